/*
 * Shows a modal progress dialog, which cannot be cancelled, for a batch of projects: each
 * project() call names the next project and advances the bar, and the destructor fills the bar and
 * closes the dialog.
 */
#include "reports/batch/BatchProgress.h"

#include <QProgressDialog>

BatchProgress::BatchProgress(const QString& title, int projects)
    : m_dialog(std::make_unique<QProgressDialog>()), m_total(projects) {
    m_dialog->setObjectName(QStringLiteral("BatchProgress"));
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setCancelButton(nullptr);
    m_dialog->setMinimumDuration(0);
    m_dialog->setRange(0, projects);
    m_dialog->setValue(0);
}

BatchProgress::~BatchProgress() {
    m_dialog->setValue(m_total);
    m_dialog->close();
}

void BatchProgress::project(int number) {
    m_dialog->setLabelText(
        QStringLiteral("Projecte %1 (%2 de %3)").arg(number).arg(m_done + 1).arg(m_total));
    // The bar counts the projects finished before this one: for the first of 3 it shows 0 while
    // the label reads 1 de 3.
    m_dialog->setValue(m_done++);
}
