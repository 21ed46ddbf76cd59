#pragma once

#include "reports/ReportSheets.h"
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
// opens on the top of the first sheet.
class ProjectSheetsWindow : public QWidget {
    Q_OBJECT

public:
    explicit ProjectSheetsWindow(const QString& title, QWidget* owner = nullptr);

    // Prepares a sheet and adds it as the next tab; a sheet that cannot be
    // prepared says why in its tab.
    ReportStatus addSheet(const ReportSheets::ProjectSheet& sheet);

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
    ReportStatus produce(const QString& carpeta);

    QTabWidget* m_tabs;
    QLabel* m_page;
    QList<ReportSheets::ProjectSheet> m_sheets;
    QList<ReportViewer*> m_viewers;
    bool m_fitPage = false;
};
