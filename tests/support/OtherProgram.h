#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;

// Another program on the database file: SQLite's own connection (none of
// this program's functions), which never waits for a lock.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs statements; false, with SQLite's message in error(), on failure.
    bool run(const QString& sql);
    const QString& error() const { return m_error; }

    // Holds the whole file (BEGIN EXCLUSIVE: no other connection reads it)
    // from a thread of its own, until release() or, when given, until
    // `holdFor` has passed. Returns once the file is held; false when it
    // could not be taken.
    bool hold(std::optional<std::chrono::milliseconds> holdFor = std::nullopt);
    void release();

private:
    QString m_path;
    sqlite3* m_db = nullptr;
    QString m_error;
    std::thread m_holder;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
};
