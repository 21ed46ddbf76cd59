#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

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

} // namespace ProgramFolder
