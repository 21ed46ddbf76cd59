#pragma once

#include "reports/PreparedSheet.h"
#include "reports/ReportStatus.h"

#include <QList>
#include <QWidget>

class QLabel;
class QTabWidget;
class QToolBar;
class ReportViewer;

// The viewer of a project: one window holding every sheet of the project,
// one tab a sheet, with page navigation, zoom (fit width, whole page, larger,
// smaller) and printing or writing PDF files of the sheets from there. It
// opens on the top of the first sheet. It prints and writes the sheets it
// shows, as they were read: nothing is read again, so a project another
// program changed or deleted meanwhile comes out as the user sees it.
class ProjectSheetsWindow : public QWidget {
    Q_OBJECT

public:
    explicit ProjectSheetsWindow(const QString& title, QWidget* owner = nullptr);

    // Adds a prepared sheet as the next tab; a sheet that could not be
    // prepared says why in its tab.
    void addSheet(PreparedSheet sheet);

    int sheetCount() const;
    int currentSheet() const;
    // The name of a sheet's tab: "Full 1", "Full 2", ... for the
    // certificate's own sheets, "Declaració responsable 1", ... for the
    // declaration's.
    QString sheetName(int sheet) const;
    ReportViewer* viewer(int sheet) const; // nullptr for a sheet that failed

public slots:
    void goToSheet(int sheet);
    void fitWidth();
    void fitPage();
    void imprimir();
    void exportarPdf();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString tabName(const ReportSheets::ProjectSheet& sheet) const;
    void updatePageLabel();
    void showTopOfCurrent();
    // Writes the PDF file of every sheet into `carpeta`; the last failure.
    ReportStatus produce(const QString& carpeta) const;

    QTabWidget* m_tabs;
    QLabel* m_page;
    QList<PreparedSheet> m_sheets;
    QList<ReportViewer*> m_viewers;
    bool m_fitPage = false;
};
