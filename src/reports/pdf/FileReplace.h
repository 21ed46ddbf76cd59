#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

// Moves a file onto another name in one step, replacing what was there, so a
// reader never sees a half-written file under the final name.
inline bool renameOver(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(),
                            error);
    return !error;
}
