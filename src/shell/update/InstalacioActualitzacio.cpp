#include "shell/update/InstalacioActualitzacio.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

namespace {

// One file put in place, and where the file it replaced waits meanwhile.
struct Substitucio {
    QString target;
    QString apartat; // empty when nothing was there
};

class Transaccio {
public:
    Transaccio(QString programFolder, QString apartats, QString executable)
        : m_folder(std::move(programFolder)), m_apartats(std::move(apartats)),
          m_executable(std::move(executable)) {}

    bool posar(const QString& staged, const QString& relative) {
        const QString target = QDir(m_folder).filePath(relative);
        const QString parent = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(parent) || !QFileInfo(parent).isDir())
            return false;
        Substitucio pas{target, QString()};
        const QFileInfo existing(target);
        if (existing.exists() || existing.isSymLink()) {
            if (existing.isDir() && !existing.isSymLink())
                return false;
            pas.apartat = QDir(m_apartats).filePath(relative);
            if (!QDir().mkpath(QFileInfo(pas.apartat).absolutePath()) ||
                !QFile::rename(target, pas.apartat))
                return false;
        }
        m_fets.push_back(pas);
        return QFile::rename(staged, target);
    }

    bool posarPrograma(const QString& staged, const QString& backup) {
        const QString target = QDir(m_folder).filePath(m_executable);
        if (QFileInfo::exists(backup) && !QFile::remove(backup))
            return false;
        if (QFileInfo::exists(target)) {
            if (!QFile::rename(target, backup))
                return false;
            m_backup = backup;
        }
        m_programa = target;
        if (!QFile::rename(staged, target))
            return false;
        return QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner |
                                                 QFile::ExeGroup | QFile::ExeOther |
                                                 QFile::ReadOwner);
    }

    void desfer() {
        if (!m_programa.isEmpty()) {
            if (!m_backup.isEmpty()) {
                QFile::remove(m_programa);
                QFile::rename(m_backup, m_programa);
            }
        }
        for (auto it = m_fets.rbegin(); it != m_fets.rend(); ++it) {
            QFile::remove(it->target);
            if (!it->apartat.isEmpty())
                QFile::rename(it->apartat, it->target);
        }
    }

private:
    QString m_folder;
    QString m_apartats;
    QString m_executable;
    std::vector<Substitucio> m_fets;
    QString m_programa;
    QString m_backup;
};

QStringList fitxersDe(const QString& staging) {
    QStringList relatives;
    const QDir root(staging);
    QDirIterator it(staging, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        relatives << root.relativeFilePath(it.next());
    return relatives;
}

} // namespace

namespace InstalacioActualitzacio {

bool instalar(const QString& staging, const QString& programFolder, const QString& executable,
              QString* motiu) {
    const QString nouPrograma = QDir(staging).filePath(executable);
    const QFileInfo programInfo(nouPrograma);
    if (!programInfo.isFile() || programInfo.isSymLink() || programInfo.size() == 0) {
        *motiu = QStringLiteral("L'actualització no conté el programa.");
        return false;
    }
    QTemporaryDir apartats(QDir(programFolder).filePath(QStringLiteral(".apartats-XXXXXX")));
    if (!apartats.isValid()) {
        *motiu = QStringLiteral("No s'ha pogut preparar la instal·lació de l'actualització.");
        return false;
    }
    Transaccio transaccio(programFolder, apartats.path(), executable);
    bool ok = true;
    for (const QString& relative : fitxersDe(staging)) {
        if (relative != executable &&
            !transaccio.posar(QDir(staging).filePath(relative), relative)) {
            ok = false;
            break;
        }
    }
    if (ok)
        ok = transaccio.posarPrograma(nouPrograma, QDir(programFolder).filePath(Backup));
    if (!ok) {
        transaccio.desfer();
        *motiu = QStringLiteral(
            "No s'ha pogut instal·lar l'actualització; es manté el programa anterior.");
    }
    return ok;
}

} // namespace InstalacioActualitzacio
