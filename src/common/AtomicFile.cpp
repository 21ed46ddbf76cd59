/*
 * Writes files atomically on Linux: the bytes go to an unnamed O_TMPFILE file, or to a hidden
 * randomly named one, in the target's folder, and only a rename puts them under the final name. A
 * caller opens, writes through QIODevice::write into writeData, then calls commit() or
 * commitAll(); discard() or the destructor drops anything not placed. The first failure is kept in
 * m_failed, m_diskFull and m_error, and each later step checks it and discards. The file is
 * flushed with fsync before the rename and its folder after it.
 */
#include "common/AtomicFile.h"
#include "common/FileReasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// EDQUOT is a quota and EFBIG a file size limit; all three count as lack of space for diskFull()
// and the message.
bool isLackOfSpace(int err) {
    return err == ENOSPC || err == EDQUOT || err == EFBIG;
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// POSIX has no call that only reads the umask, so it is set to 0 and put back at once.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Base 36 of a random 64-bit value; callers retry on a clash.
QString hiddenTemporaryName(const QString& folder) {
    return folder + QStringLiteral("/.vesk-tmp-") +
           QString::number(QRandomGenerator::global()->generate64(), 36);
}

// Syncing the folder makes the rename itself survive a crash; a folder that cannot be opened is
// skipped.
void syncFolder(const QString& folder) {
    const int dir = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

QString missatgeErrorEscriptura(const QString& path, int err) {
    if (isLackOfSpace(err))
        return QStringLiteral("No queda espai al disc per escriure el fitxer %1.")
            .arg(QDir::toNativeSeparators(path));
    return FileReasons::message(QStringLiteral("No es pot escriure el fitxer"), path,
                                FileReasons::newFileReason(path, err));
}

AtomicFile::AtomicFile(QString path) : m_path(QFileInfo(path).absoluteFilePath()) {}

AtomicFile::~AtomicFile() {
    discard();
}

// Only the first failure is kept, so the message and diskFull() name the cause and not a later
// knock-on error.
void AtomicFile::fail(int err) {
    if (m_failed)
        return;
    m_failed = true;
    m_diskFull = isLackOfSpace(err);
    m_error = missatgeErrorEscriptura(m_path, err);
}

void AtomicFile::closeHandle() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // A named temporary is unlinked so a discarded write leaves no file behind; an unnamed one
    // vanishes with its descriptor.
    if (!m_named.isEmpty())
        ::unlink(encoded(m_named).constData());
    m_named.clear();
    if (isOpen())
        QIODevice::close();
}

bool AtomicFile::open() {
    closeHandle();
    m_failed = false;
    m_diskFull = false;
    m_error.clear();
    const QString folder = QFileInfo(m_path).absolutePath();
    m_fd = ::open(encoded(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: a hidden name, removed on failure.
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            const QString name = hiddenTemporaryName(folder);
            m_fd = ::open(encoded(name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC,
                          0666 & ~currentUmask());
            if (m_fd >= 0)
                m_named = name;
            else if (errno != EEXIST)
                break;
        }
    }
    if (m_fd < 0) {
        fail(errno);
        return false;
    }
    // For example, an existing 0755 file set owner-only becomes 0755 & 0700 = 0700, a new
    // owner-only file gets 0600, and a new ordinary one keeps its creation mode.
    const mode_t allowed = m_ownerOnly ? 0700 : 0777;
    struct stat existing {};
    if (::stat(encoded(m_path).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(m_fd, existing.st_mode & allowed);
    else if (m_ownerOnly)
        ::fchmod(m_fd, 0600);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 AtomicFile::writeData(const char* data, qint64 size) {
    if (m_fd < 0 || m_failed)
        return -1;
    qint64 done = 0;
    while (done < size) {
        // A short write is continued: if 4 of 10 bytes go through, the loop writes the remaining
        // 6, and EINTR retries. A write of 0 bytes counts as a full disk.
        const ssize_t n = ::write(m_fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            return -1;
        }
        done += n;
    }
    return done;
}

bool AtomicFile::commit() {
    if (!writable())
        return false;
    // A scratch file skips both the flush and the folder sync.
    if (!m_scratch && ::fsync(m_fd) != 0) {
        fail(errno);
        discard();
        return false;
    }
    if (!place())
        return false;
    if (!m_scratch)
        syncFolder(QFileInfo(m_path).absolutePath());
    return true;
}

std::vector<bool> AtomicFile::commitAll(const std::vector<AtomicFile*>& files) {
    std::vector<bool> placed(files.size(), false);
    // Every file heads for the disk before the first wait: the waits overlap
    // and one journal commit covers them all. Each file still gets its own
    // flush, so that a write error is told for the file it hit.
    for (AtomicFile* file : files)
        file->startWriteOut();
    // A failed flush discards only that file; the others go on.
    for (AtomicFile* file : files) {
        if (file->writable() && ::fsync(file->m_fd) != 0) {
            file->fail(errno);
            file->discard();
        }
    }
    QStringList folders;
    // Failed files stay false, and each folder is synced only once.
    for (size_t i = 0; i < files.size(); ++i) {
        AtomicFile* file = files[i];
        if (file->m_fd < 0 || file->m_failed || !file->place())
            continue;
        placed[i] = true;
        const QString folder = QFileInfo(file->m_path).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    for (const QString& folder : folders)
        syncFolder(folder);
    return placed;
}

void AtomicFile::startWriteOut() {
    if (m_fd >= 0 && !m_failed)
        ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool AtomicFile::writable() {
    if (m_fd < 0) {
        if (!m_failed)
            fail(EBADF);
        return false;
    }
    if (m_failed) {
        discard();
        return false;
    }
    return true;
}

bool AtomicFile::place() {
    const QString folder = QFileInfo(m_path).absolutePath();
    QString staged = m_named;
    if (staged.isEmpty()) {
        // Gives the unnamed file a hidden name for the instant before the rename.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        // linkat through /proc/self/fd with AT_SYMLINK_FOLLOW gives the unnamed file a name,
        // retried on a clash as in open().
        for (int attempt = 0; attempt < 16 && staged.isEmpty(); ++attempt) {
            const QString name = hiddenTemporaryName(folder);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, encoded(name).constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                staged = name;
            else if (errno != EEXIST)
                break;
        }
        if (staged.isEmpty()) {
            fail(errno);
            discard();
            return false;
        }
        m_named = staged;
    }
    // Closing before the rename lets an error reported only at close stop the file from replacing
    // the old one.
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0) {
        fail(errno);
        discard();
        return false;
    }
    // The temporary sits in the target's folder, so the rename stays on one file system and
    // replaces the old file in one step.
    if (::rename(encoded(staged).constData(), encoded(m_path).constData()) != 0) {
        fail(errno);
        discard();
        return false;
    }
    // Cleared so that a later discard or the destructor unlinks nothing.
    m_named.clear();
    QIODevice::close();
    return true;
}

void AtomicFile::discard() {
    closeHandle();
}

bool AtomicFile::writeFile(const QString& path, const QByteArray& data, QString* error) {
    AtomicFile file(path);
    // Short-circuit order: a failed open skips the write, and a short write skips commit.
    const bool ok = file.open() && file.write(data) == data.size() && file.commit();
    if (!ok && error)
        *error = file.errorText();
    return ok;
}

bool AtomicFile::copyFile(const QString& from, const QString& to, QString* error) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = FileReasons::readMessage(from);
        return false;
    }
    AtomicFile target(to);
    bool ok = target.open();
    while (ok && !source.atEnd()) {
        // Copied in blocks of 1 << 20 = 1048576 bytes; an empty source skips the loop and commits
        // an empty file.
        const QByteArray block = source.read(1 << 20);
        // An empty block with an error is a failed read and is reported as a read error, not a
        // write error.
        if (block.isEmpty() && source.error() != QFileDevice::NoError) {
            target.m_error = FileReasons::readMessage(from);
            ok = false;
            break;
        }
        ok = target.write(block) == block.size();
    }
    ok = ok && target.commit();
    if (!ok) {
        target.discard();
        if (error)
            *error = target.errorText();
    }
    return ok;
}
