#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QLabel;
class QProgressBar;
class QWidget;

// The progress of a batch: one step per project, the project in hand named.
// It is up from the start of the batch to its end and never modal: a question
// the batch asks meanwhile opens over it and is answered as any other (a
// progress window that blocked input would block the question too). The
// batch works without returning to the event loop, so nothing else can be
// clicked while it works.
class BatchProgress {
public:
    BatchProgress(const QString& title, int projects);
    ~BatchProgress();
    BatchProgress(const BatchProgress&) = delete;
    BatchProgress& operator=(const BatchProgress&) = delete;

    // Announces the next project.
    void project(int number);

private:
    std::unique_ptr<QWidget> m_window;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QElapsedTimer m_shown;
    int m_done = 0;
    int m_total = 0;
};
