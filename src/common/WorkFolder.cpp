/*
 * Gives each object its own folder in the system's temporary folder, named with the prefix, this
 * process's id and a random suffix, and removes it with the object. sweepStale() reads the id back
 * from each name and removes the folders whose process no longer runs.
 */
#include "common/WorkFolder.h"

#include "common/FileReasons.h"
#include "common/SystemRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral("vesk-treball-");

// The process id a work folder's name carries, or 0.
qint64 ownerOf(const QString& name) {
    if (!name.startsWith(kPrefix))
        return 0;
    bool ok = false;
    // For "vesk-treball-1234-aB3xYz" the text before the first dash after the prefix is "1234",
    // giving 1234; a non-numeric part gives 0.
    const qint64 pid = name.mid(kPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    return ok ? pid : 0;
}

bool running(qint64 pid) {
    // Signal 0 only checks the id; EPERM means the process exists but belongs to another user, so
    // it counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

WorkFolder::WorkFolder() {
    QTemporaryDir dir(QDir(QDir::tempPath())
                          .filePath(kPrefix + QString::number(QCoreApplication::applicationPid()) +
                                    QStringLiteral("-XXXXXX")));
    if (!dir.isValid()) {
        // Kept for motiu(), which turns it into the reason shown to the user.
        m_errno = errno;
        return;
    }
    // Without this the folder would be removed when dir goes out of scope at the end of the
    // constructor.
    dir.setAutoRemove(false);
    m_path = dir.path();
}

WorkFolder::~WorkFolder() {
    if (isValid())
        QDir(m_path).removeRecursively();
}

QString WorkFolder::motiu() const {
    const QString temp = QDir::tempPath();
    return FileReasons::message(QStringLiteral("No es pot crear una carpeta de treball a"), temp,
                                FileReasons::newFolderReason(temp + QStringLiteral("/x"), m_errno));
}

QString WorkFolder::file(const QString& name) const {
    return QDir(m_path).filePath(name);
}

int WorkFolder::sweepStale() {
    int removed = 0;
    const QDir temp(QDir::tempPath());
    for (const QString& name : CarpetesAmbPrefix(temp.path(), kPrefix)) {
        const qint64 pid = ownerOf(name);
        // Keeps this process's own folders and those of live processes; a pid of 0 covers names
        // ownerOf rejected.
        if (pid <= 0 || pid == QCoreApplication::applicationPid() || running(pid))
            continue;
        const QFileInfo entry(temp.filePath(name));
        // A link could lead outside the temporary folder, and another user's folder is left alone.
        if (entry.isSymLink() || entry.ownerId() != ::getuid())
            continue;
        if (QDir(entry.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}
