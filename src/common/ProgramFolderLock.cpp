#include "common/ProgramFolderLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ProgramFolderLock::ProgramFolderLock(const QString& folder) : m_folder(folder) {
    // The folder itself is locked: no lock file to leave behind or to lose.
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        m_acquired = true;
        return;
    }
    int result = 0;
    do
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    m_acquired = result == 0 || errno != EWOULDBLOCK;
}

ProgramFolderLock::~ProgramFolderLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}
