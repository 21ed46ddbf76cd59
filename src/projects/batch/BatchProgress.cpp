#include "projects/batch/BatchProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

BatchProgress::BatchProgress(const QString& title, int projects)
    : m_window(std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint |
                                                      Qt::WindowTitleHint)),
      m_total(projects) {
    m_window->setObjectName(QStringLiteral("BatchProgress"));
    m_window->setWindowTitle(title);
    m_text = new QLabel(m_window.get());
    m_text->setMinimumWidth(300);
    m_bar = new QProgressBar(m_window.get());
    m_bar->setRange(0, projects);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    // Shown now, as the batch starts, and so under every question it asks.
    m_window->show();
}

BatchProgress::~BatchProgress() = default;

void BatchProgress::project(int number) {
    m_text->setText(
        QStringLiteral("Projecte %1 (%2 de %3)").arg(number).arg(m_done + 1).arg(m_total));
    m_bar->setValue(m_done++);
    // The batch does not return to the event loop between projects: the
    // window paints now, and the user's clicks wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
