/*
 * Opens a modal dialog that shows one of two fixed report templates, picked by the flag through
 * plantilla, in a ReportViewer. When ReportEngine cannot prepare the template, a centred, wrapped
 * label with the engine's message takes the viewer's place. The kept status then tells
 * MostrarInfo, after exec() returns, whether the sheet was shown.
 */
#include "reports/Info2Window.h"

#include "reports/ReportEngine.h"
#include "reports/ReportViewer.h"

#include <QLabel>
#include <QVBoxLayout>

Info2Window::Info2Window(bool realitzat, QWidget* parent)
    : QDialog(parent), m_templateName(plantilla(realitzat)) {
    setObjectName(QStringLiteral("frmInfo2"));
    setWindowTitle(QStringLiteral("Informació"));
    setFixedSize(846, 640); // the design's client area
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);

    ReportRenderer report;
    // The status stays in m_status for status(), and the report reaches the viewer only when
    // preparation succeeded.
    m_status = ReportEngine::prepareFixed(m_templateName, &report);
    if (!m_status) {
        auto* message = new QLabel(
            QStringLiteral("No es pot mostrar la informació.\n%1").arg(m_status.message()), this);
        message->setObjectName(QStringLiteral("lblMensaje"));
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        layout->addWidget(message);
        return;
    }
    auto* viewer = new ReportViewer(this);
    layout->addWidget(viewer);
    viewer->view(std::move(report));
}

QString Info2Window::plantilla(bool realitzat) {
    return realitzat ? QStringLiteral("rptInfo2") : QStringLiteral("rptInfo");
}

bool MostrarInfo(bool realitzat, QWidget* parent) {
    Info2Window window(realitzat, parent);
    window.exec();
    return window.status().ok();
}
