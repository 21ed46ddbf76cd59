#include "common/PrivateFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles {

bool create(const QString& path) {
    // Links are followed, as the program's later opening of the file follows
    // them; a FIFO does not hold the call up waiting for a reader.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_CREAT | O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool empty = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
    const bool own = empty && info.st_uid == ::geteuid();
    if (own && (info.st_mode & 077) != 0)
        ::fchmod(fd, info.st_mode & 0700);
    return ::close(fd) == 0 && empty;
}

bool restrictToOwner(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT;
    // A link is not followed: what it points to is not ours to change.
    if (!S_ISREG(info.st_mode))
        return false;
    if ((info.st_mode & 077) == 0)
        return true;
    return ::chmod(name.constData(), info.st_mode & 0700) == 0;
}

} // namespace PrivateFiles
