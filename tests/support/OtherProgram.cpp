/*
 * Stands in for a second process on a database file through SQLite's C interface. run() works on
 * the connection opened at construction. hold() gives a worker thread its own connection, which
 * keeps an exclusive transaction open. The worker and release() meet through m_release, guarded by
 * m_mutex and signalled by m_released.
 */
#include "OtherProgram.h"

#include <sqlite3.h>

#include <future>

OtherProgram::OtherProgram(const QString& path) : m_path(path) {
    // A failed open can still leave a handle, which errmsg reads and the destructor closes.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
}

OtherProgram::~OtherProgram() {
    release();
    sqlite3_close(m_db);
}

bool OtherProgram::run(const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
    sqlite3_free(message);
    return false;
}

bool OtherProgram::hold(std::optional<std::chrono::milliseconds> holdFor) {
    // An earlier hold ends first, so at most one holder thread runs.
    release();
    m_release = false;
    std::promise<bool> held;
    std::future<bool> taken = held.get_future();
    m_holder = std::thread([this, holdFor, held = std::move(held)]() mutable {
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                                        nullptr) == SQLITE_OK &&
                        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        // The caller resumes as soon as the attempt's outcome is known, before the holding starts.
        held.set_value(ok);
        if (ok) {
            std::unique_lock lock(m_mutex);
            const auto released = [this] { return m_release; };
            // With holdFor, the wait also ends at that timeout, whether or not release() came; the
            // predicate skips spurious wakeups.
            if (holdFor)
                m_released.wait_for(lock, *holdFor, released);
            else
                m_released.wait(lock, released);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    });
    return taken.get();
}

void OtherProgram::release() {
    if (!m_holder.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_release = true;
    }
    m_released.notify_all();
    m_holder.join();
}
