#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFolder {

QString path() {
    const QString home = qEnvironmentVariable("VESK_HOME");
    QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    folder = QDir(folder).absolutePath();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString file(const QString& relative) {
    return QDir(path()).filePath(relative);
}

QString shipped(const QString& relative) {
    const QString own = file(relative);
    if (QFileInfo::exists(own))
        return own;
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(relative);
    return QFileInfo::exists(beside) ? beside : own;
}

} // namespace ProgramFolder
