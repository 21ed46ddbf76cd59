#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

#include <sys/stat.h>

// Moves a file onto another name in one step, replacing what was there, so a
// reader never sees a half-written file under the final name.
inline bool renameOver(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(),
                            error);
    return !error;
}

// A temporary file is made readable by its owner only; a finished output
// gets the permissions of any new file (0666 less the umask), like the rest
// of the program's outputs.
inline bool giveUsualPermissions(const QString& path) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask) == 0;
}
