#pragma once

#include <QString>

#include <memory>

class QProgressDialog;

// The progress of a batch: one step per project, the project in hand named.
// Input to the other windows is blocked while it runs.
class BatchProgress {
public:
    BatchProgress(const QString& title, int projects);
    ~BatchProgress();
    BatchProgress(const BatchProgress&) = delete;
    BatchProgress& operator=(const BatchProgress&) = delete;

    // Announces the next project.
    void project(int number);

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    int m_done = 0;
    int m_total = 0;
};
