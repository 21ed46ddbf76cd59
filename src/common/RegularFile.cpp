#include "common/RegularFile.h"

#include "common/FileReasons.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

bool refuse(QString* why, const QString& reason) {
    if (why)
        *why = reason;
    return false;
}

QString kindReason(mode_t mode) {
    return S_ISDIR(mode) ? FileReasons::reason(EISDIR) : QStringLiteral("no és un fitxer normal");
}

} // namespace

bool open(QFile& file, const QString& path, QString* why) {
    file.close();
    if (path.isEmpty())
        return refuse(why, FileReasons::reason(ENOENT));
    // Not blocking: opening a FIFO for reading would otherwise wait for a
    // writer. What was opened is looked at before a byte is read, so a file
    // swapped after a look at its name cannot slip in.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(why, FileReasons::reason(errno, false));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        return refuse(why, FileReasons::reason(err, false));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(why, kindReason(info.st_mode));
    }
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int err = errno;
        ::close(fd);
        return refuse(why, FileReasons::reason(err, false));
    }
    return true;
}

} // namespace RegularFile
