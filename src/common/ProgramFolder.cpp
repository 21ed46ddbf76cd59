/*
 * Works out the folder every program file lives under: the folder named by VESK_HOME when set,
 * else the executable's folder, both passed through clean. file and shipped build paths from that
 * root. sameAs compares a folder with it by cleaned spelling and then by canonical path, so links
 * and relative spellings match. ownCopies uses sameAs to return nothing when both folders are one.
 */
#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFolder {

namespace {

// QDir makes a relative folder absolute against the current working directory; the loop strips
// trailing slashes but stops at one character, so "/" stays "/".
QString clean(const QString& folder) {
    QString absolute = QDir(folder).absolutePath();
    while (absolute.size() > 1 && absolute.endsWith(QLatin1Char('/')))
        absolute.chop(1);
    return absolute;
}

} // namespace

QString path() {
    const QString home = qEnvironmentVariable("VESK_HOME");
    return home.isEmpty() ? installation() : clean(home);
}

QString installation() {
    return clean(QCoreApplication::applicationDirPath());
}

bool sameAs(const QString& folder) {
    const QString own = path();
    const QString canonical = QFileInfo(own).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the emptiness check keeps two
    // missing folders from matching through equal empty strings.
    return own == clean(folder) ||
           (!canonical.isEmpty() && canonical == QFileInfo(folder).canonicalFilePath());
}

QStringList ownCopies(const QString& folder, const QStringList& relatives) {
    if (sameAs(folder))
        return {};
    QStringList copies;
    for (const QString& relative : relatives) {
        if (QFileInfo::exists(file(relative)))
            copies << relative;
    }
    return copies;
}

QString file(const QString& relative) {
    return QDir(path()).filePath(relative);
}

QString shipped(const QString& relative) {
    const QString own = file(relative);
    if (QFileInfo::exists(own))
        return own;
    const QString beside = QDir(installation()).filePath(relative);
    // When neither copy exists, the program folder's path is returned.
    return QFileInfo::exists(beside) ? beside : own;
}

} // namespace ProgramFolder
