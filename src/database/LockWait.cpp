#include "database/LockWait.h"

#include <sqlite3.h>

#include <algorithm>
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

// SQLite's busy handler: 1 to try again, 0 to give up with "database is
// locked". `attempt` is 0 at a statement's first try.
int onBusy(void*, int attempt) {
    thread_local Clock::time_point firstTry;
    const Clock::time_point now = Clock::now();
    if (attempt == 0)
        firstTry = now;
    const Clock::time_point deadline =
        deadlines().empty() ? firstTry + configuredLength() : deadlines().back();
    if (now >= deadline)
        return 0;
    // Short naps: the statement goes on soon after the other program lets go.
    std::this_thread::sleep_for(std::min<Clock::duration>(deadline - now, milliseconds(10)));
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
}
