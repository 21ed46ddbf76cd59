#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <vector>

// Writes a file that appears under its final name whole or not at all.
//
// The bytes go to an unnamed file in the target's folder (O_TMPFILE, so a
// killed process strands nothing; a hidden ".vesk-tmp-*" name where the file
// system lacks it). Every write is checked, short writes are continued, and
// commit() flushes the data to disk before it puts the file in place with one
// rename. A failed write (a full disk, a quota, a read-only folder) makes
// commit() return false and leaves whatever was under the final name as it
// was. A new file gets 0666 less the umask; a replaced one keeps its mode.
// A file set owner-only (settings that hold passwords) gets 0600, and a
// replaced one loses the rights of the group and of others.
class AtomicFile : public QIODevice {
public:
    explicit AtomicFile(QString path);
    ~AtomicFile() override; // discards the bytes unless committed

    // Before open(): the file is readable by its owner only.
    void setOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }
    // Before commit(): the file is read back at once and then removed (a
    // download to unpack), so commit() puts it in place without waiting for
    // the disk. It still appears whole or not at all while the system runs.
    void setScratch(bool scratch) { m_scratch = scratch; }
    // Opens for writing; false with errorText() when the folder is unusable.
    bool open();
    // Puts the written bytes in place; false (nothing in place) on any failure.
    bool commit();
    // Puts several written files in place, each as commit() does, with one
    // wait for the disk for all of them instead of one each: every file is
    // flushed before any takes its name. Whether each is in place, in order.
    static std::vector<bool> commitAll(const std::vector<AtomicFile*>& files);
    // Starts putting the bytes written so far on disk without waiting for
    // them: a later commit has less to wait for.
    void startWriteOut();
    // Throws the written bytes away.
    void discard();

    // What went wrong, in the user's language, naming the file.
    QString errorText() const { return m_error; }
    // True when the failure was a lack of space (full disk, quota, size limit).
    bool diskFull() const { return m_diskFull; }

    bool isSequential() const override { return true; }
    using QIODevice::write;

    // Writes all of `data` to `path` as one step.
    static bool writeFile(const QString& path, const QByteArray& data, QString* error = nullptr);
    // Copies the file `from` to `to` as one step (across file systems too).
    static bool copyFile(const QString& from, const QString& to, QString* error = nullptr);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(int err);
    void closeHandle();
    // False (and the bytes discarded) when nothing can be committed.
    bool writable();
    // Gives the flushed file its final name.
    bool place();

    QString m_path;
    QString m_named; // the temporary's name when O_TMPFILE is unavailable
    int m_fd = -1;
    bool m_failed = false;
    bool m_diskFull = false;
    bool m_ownerOnly = false;
    bool m_scratch = false;
    QString m_error;
};

// The message for a failed write of `path` with the system error `err`.
QString missatgeErrorEscriptura(const QString& path, int err);
