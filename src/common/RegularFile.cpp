#include "common/RegularFile.h"

#include "common/FileReasons.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

// Why the file cannot be read, said of the file itself where it can be (no
// such file, a folder, no regular file, no permission), else of `err`.
bool refuse(QString* why, const QString& path, int err) {
    if (why)
        *why = FileReasons::readReason(path, err);
    return false;
}

} // namespace

bool open(QFile& file, const QString& path, QString* why) {
    file.close();
    if (path.isEmpty())
        return refuse(why, path, ENOENT);
    // Not blocking: opening a FIFO for reading would otherwise wait for a
    // writer. What was opened is looked at before a byte is read, so a file
    // swapped after a look at its name cannot slip in.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(why, path, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int err = errno;
        ::close(fd);
        return refuse(why, path, err);
    }
    return true;
}

} // namespace RegularFile
