/*
 * Sets up a temporary program folder per test. The constructor points VESK_HOME at the folder and
 * can copy the source tree's data, rpt and config folders into it. The destructor restores
 * VESK_HOME, or unsets it if it was absent. copyTree and fixturePath are free helpers for copying
 * trees and locating fixtures.
 */
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

bool copyTree(const QString& from, const QString& to) {
    QDir source(from);
    if (!source.exists())
        return false;
    if (!QDir().mkpath(to))
        return false;
    // Directories are recreated even when empty.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

QString fixturePath(const QString& relative) {
    return QDir(QStringLiteral(VESK_FIXTURES_DIR)).filePath(relative);
}

TestProgramFolder::TestProgramFolder(bool withProgramFiles) {
    CertificateTypes::all();
    // Presence is kept apart from the value, so a variable that was unset is unset again rather
    // than restored as empty.
    m_hadHome = qEnvironmentVariableIsSet("VESK_HOME");
    m_previousHome = qgetenv("VESK_HOME");
    qputenv("VESK_HOME", m_dir.path().toUtf8());
    if (withProgramFiles) {
        const QDir source(QStringLiteral(VESK_SOURCE_DIR));
        // copyTree results are ignored here; config goes into the folder's root, not a subfolder.
        copyTree(source.filePath(QStringLiteral("data")), file(QStringLiteral("data")));
        copyTree(source.filePath(QStringLiteral("rpt")), file(QStringLiteral("rpt")));
        copyTree(source.filePath(QStringLiteral("config")), path());
    }
}

TestProgramFolder::~TestProgramFolder() {
    if (m_hadHome)
        qputenv("VESK_HOME", m_previousHome);
    else
        qunsetenv("VESK_HOME");
}

QString TestProgramFolder::file(const QString& relative) const {
    return QDir(m_dir.path()).filePath(relative);
}

QString TestProgramFolder::write(const QString& relative, const QByteArray& content) const {
    const QString target = file(relative);
    // If the open fails, no file is written, yet the path is still returned.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return target;
}
