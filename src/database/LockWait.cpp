#include "database/LockWait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

milliseconds& configuredLength() {
    static milliseconds length{5000};
    return length;
}

// The deadlines of the waits in scope on this thread, innermost last.
std::vector<Clock::time_point>& deadlines() {
    thread_local std::vector<Clock::time_point> open;
    return open;
}

// The user's actions under way on this thread, outermost first: each with
// the event loop level its input came in at, and its one deadline, set when
// one of its statements first finds the file held. An action that shows a
// box runs on after the box's loop: the click that closes the box is an
// action of that loop, and the rest of the outer action still waits no more
// than its own deadline allows.
struct Action {
    int level = 0;
    std::optional<Clock::time_point> deadline;
};

std::vector<Action>& actions() {
    thread_local std::vector<Action> open;
    return open;
}

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

// The actions of `level` and of the loops inside it are over.
void endFrom(int level) {
    std::vector<Action>& open = actions();
    while (!open.empty() && open.back().level >= level)
        open.pop_back();
}

// Sees the user's input before the window it goes to: a key, a click or the
// wheel begins an action, which ends when the program is back in the event
// loop it came from (a marker posted at its start is handled there, or that
// loop waits for more input). The release that ends a press belongs to the
// press's action.
class ActionWatch : public QObject {
public:
    explicit ActionWatch(QObject* parent) : QObject(parent) {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                    [] { endFrom(loopLevel()); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
            begin(true);
            break;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
            begin(false);
            break;
        case QEvent::Close:
            // The window manager's close box; a close the program asks for
            // is part of whatever asked.
            if (event->spontaneous())
                begin(true);
            break;
        default:
            break;
        }
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() != endType())
            return QObject::event(event);
        endFrom(loopLevel());
        return true;
    }

private:
    static QEvent::Type endType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    void begin(bool fresh) {
        const int level = loopLevel();
        if (!fresh && !actions().empty() && actions().back().level == level)
            return;
        endFrom(level);
        actions().push_back({level, std::nullopt});
        QCoreApplication::postEvent(this, new QEvent(endType()));
    }
};

void watchActions() {
    static QPointer<ActionWatch> watch;
    QCoreApplication* app = QCoreApplication::instance();
    if (watch || !app || QThread::currentThread() != app->thread())
        return;
    watch = new ActionWatch(app);
    app->installEventFilter(watch);
}

// SQLite's busy handler: 1 to try again, 0 to give up with "database is
// locked". `attempt` is 0 at a statement's first try.
int onBusy(void*, int attempt) {
    thread_local Clock::time_point firstTry;
    const Clock::time_point now = Clock::now();
    if (attempt == 0)
        firstTry = now;
    std::optional<Clock::time_point> deadline;
    if (!deadlines().empty()) {
        deadline = deadlines().back();
        // A wait of no length (work tried at once) spends none of the
        // action's.
        if (now >= *deadline)
            return 0;
    }
    // Code that runs after a box's loop has ended is the outer action's.
    endFrom(loopLevel() + 1);
    if (!actions().empty()) {
        Action& current = actions().back();
        if (!current.deadline)
            current.deadline = now + configuredLength();
        deadline = deadline ? std::min(*deadline, *current.deadline) : *current.deadline;
    }
    if (!deadline)
        deadline = firstTry + configuredLength();
    if (now >= *deadline)
        return 0;
    // Short naps: the statement goes on soon after the other program lets go.
    std::this_thread::sleep_for(std::min<Clock::duration>(*deadline - now, milliseconds(10)));
    return 1;
}

} // namespace

LockWait::LockWait(milliseconds length) {
    Clock::time_point deadline = Clock::now() + length;
    if (!deadlines().empty())
        deadline = std::min(deadline, deadlines().back());
    deadlines().push_back(deadline);
}

LockWait::~LockWait() {
    // Scoped objects: the innermost goes first.
    deadlines().pop_back();
}

milliseconds LockWait::length() {
    return configuredLength();
}

void LockWait::setLength(milliseconds length) {
    configuredLength() = length;
}

void LockWait::install(sqlite3* handle) {
    if (handle)
        sqlite3_busy_handler(handle, onBusy, nullptr);
    watchActions();
}
