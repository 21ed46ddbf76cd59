#pragma once

#include "reports/ReportRenderer.h"
#include "reports/ReportSheet.h"
#include "reports/ReportStatus.h"

#include <QWidget>

class QLabel;
class ReportViewer;

// The report window: one class for every sheet, driven by the table of sheets
// (ReportSheets). Each sheet's window exists once; get() loads it hidden.
//
// Viewing:   ReportWindow::get("frmRptIndividual")->Cargar_Report(n); then show().
// Printing and PDF: ReportWindow::get(name)->ImprimirReport(n, copias, carpeta,
// certif) prints (blank carpeta) or writes carpeta/n<suffix>, then unloads the
// window. Both return a status; nothing is shown in a message box.
class ReportWindow : public QWidget {
    Q_OBJECT

public:
    // The window's one instance, created hidden at the first call; nullptr for
    // a name that is not in the table of sheets.
    static ReportWindow* get(const QString& window);
    // The instance when it is loaded, else nullptr.
    static ReportWindow* loaded(const QString& window);

    // Prepares the sheet in the viewer. On failure the viewer shows why.
    ReportStatus Cargar_Report(int n);
    ReportStatus Cargar_Report(int n, int tipo);                // declaration sheets
    ReportStatus Cargar_Report(int n, const QString& variante); // inspection sheets
    ReportStatus Cargar_Report(const SheetArgs& args);

    // Prints `copias` copies without a dialog when the trimmed `carpeta` is
    // empty, otherwise writes the PDF file; then unloads the window. `certif`
    // is not read: a signing sheet's step reads the signing globals itself.
    ReportStatus ImprimirReport(int n, int copias, const QString& carpeta,
                                const QString& certif = QString());
    ReportStatus ImprimirReport(int n, int tipo, int copias, const QString& carpeta,
                                const QString& certif);
    ReportStatus ImprimirReport(int n, const QString& variante, int copias, const QString& carpeta,
                                const QString& certif);
    ReportStatus ImprimirReport(const SheetArgs& args, int copias, const QString& carpeta);

    // The message the viewer shows instead of a sheet ("" when a sheet shows).
    QString message() const;
    // The template of the sheet in the viewer ("" before one is loaded).
    const QString& templateName() const { return m_templateName; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit ReportWindow(const SheetDef& sheet);
    void showReport(ReportRenderer report);
    void showMessage(const QString& text);

    const SheetDef& m_sheet;
    QString m_templateName;
    ReportViewer* m_viewer = nullptr;
    QLabel* m_message = nullptr;
};
