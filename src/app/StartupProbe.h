#pragma once

// Start-up measurement for the start-up benchmark, off unless the environment
// variable VESK_MESURA_INICI is set. Then, once the first main window has
// finished its first paint, the moment is written to standard output as
// "finestra <nanoseconds of CLOCK_MONOTONIC>" and the program quits. The
// benchmark compares that moment with the one it took just before starting
// the process. Qt only, so the bare comparison window uses the same probe.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>

class StartupProbe : public QObject {
public:
    static void installIfAsked(QApplication& app) {
        if (qEnvironmentVariableIsSet("VESK_MESURA_INICI"))
            app.installEventFilter(new StartupProbe(&app));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        if (!qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window()))
            return false;
        // The first paint event of the main window opens a repaint that ends
        // with the flush to the screen; the zero timer fires after both.
        m_seen = true;
        QTimer::singleShot(0, this, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("finestra %lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        return false;
    }

private:
    using QObject::QObject;
    bool m_seen = false;
};
