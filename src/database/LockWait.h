#pragma once

#include <chrono>

struct sqlite3;

// The wait for a lock another program holds on the database file. While the
// file is held, SQLite asks the program's connection again and again whether
// to wait on; it asks here.
//
// A user's action (a key, a click, the wheel: from its input event until the
// program is back in the event loop it came from) waits once: its statements
// share one deadline, which starts when the first of them finds the file
// held. A save of several statements, an opening that reads several tables,
// or a list that reads a page after a search, costs the action one wait,
// never a wait for each statement, nor a new wait after the box that said
// why it failed. A LockWait in scope sets its own deadline (inside an
// action, no later than the action's). Outside both, each statement waits as
// long on its own.
class LockWait {
public:
    // A wait of `length` from now; none when it is zero. Inside another
    // wait it ends no later than that one. Waits are scoped: the innermost
    // goes first.
    explicit LockWait(std::chrono::milliseconds length = LockWait::length());
    ~LockWait();
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    // How long an action waits for a held file: five seconds unless set.
    static std::chrono::milliseconds length();
    static void setLength(std::chrono::milliseconds length);

    // Makes the connection behind `handle` wait as above, and starts telling
    // the user's actions apart (once the application exists).
    static void install(sqlite3* handle);
};
