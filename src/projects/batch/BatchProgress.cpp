#include "projects/batch/BatchProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr qint64 kRepaintIntervalMs = 100;

} // namespace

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
    // The label always names the project in hand, so a question the batch
    // asks about it shows over the right name.
    m_text->setText(
        QStringLiteral("Projecte %1 (%2 de %3)").arg(number).arg(m_done + 1).arg(m_total));
    const int done = m_done++;
    // Painting the window costs more than a quick sheet: it is brought up to
    // date a few times a second, as the eye can follow.
    if (m_shown.isValid() && !m_shown.hasExpired(kRepaintIntervalMs))
        return;
    m_shown.start();
    m_bar->setValue(done);
    // The batch does not return to the event loop between projects: the
    // window paints now, and the user's clicks wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
