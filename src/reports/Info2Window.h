#pragma once

#include "reports/ReportStatus.h"

#include <QDialog>

// frmInfo2, "Informació": the fixed information sheet that the individual and
// common-installation windows show from their "Info" button. The sheet depends
// on the kind of work chosen there: "Realitzat" shows rptInfo2, any other
// choice (or none) rptInfo.
class Info2Window : public QDialog {
    Q_OBJECT

public:
    explicit Info2Window(bool realitzat, QWidget* parent = nullptr);

    // The template for the state of the "Realitzat" option.
    static QString plantilla(bool realitzat);

    const ReportStatus& status() const { return m_status; }
    const QString& templateName() const { return m_templateName; }

private:
    QString m_templateName;
    ReportStatus m_status;
};

// Shows the information sheet modally; `realitzat` is the live state of the
// calling window's optRealitzat. Returns whether the sheet could be shown (a
// missing template shows its message in the window instead).
bool MostrarInfo(bool realitzat, QWidget* parent = nullptr);
