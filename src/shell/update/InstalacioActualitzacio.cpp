#include "shell/update/InstalacioActualitzacio.h"

#include "common/AtomicFile.h"
#include "common/FileReasons.h"
#include "common/SystemRoutines.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

const QByteArray kCapcalera = "VESK-ACTUALITZACIO 1";
const QString kStaging = QStringLiteral(".actualitzacio-");
const QString kApartats = QStringLiteral(".apartats-");

// The user's database and settings file, and every companion of theirs
// (SQLite's "-journal", "-wal" and "-shm", a saved copy "vesk.ini.bak"...):
// a companion file installed beside the database can roll it back.
bool esDadesUsuari(const QString& name) {
    return name.startsWith(QLatin1String("vesk.mdb"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("vesk.ini"), Qt::CaseInsensitive);
}

// The user's documents: the signed certificates, in their folder at the top of
// the program folder.
bool esDocumentsUsuari(const QString& top) {
    return top.compare(QLatin1String("butlletins"), Qt::CaseInsensitive) == 0;
}

// The names at the top of the program folder that belong to the install and
// to the installation: an entry under one of them would replace the journal
// (which the next start follows), the update key or the driver list.
bool esNomInstallacio(const QString& top) {
    static const QStringList exact = {InstalacioActualitzacio::Diari,
                                      InstalacioActualitzacio::Backup,
                                      QStringLiteral("installacio.ini"), QStringLiteral("odbc")};
    return exact.contains(top, Qt::CaseInsensitive) ||
           top.startsWith(kStaging, Qt::CaseInsensitive) ||
           top.startsWith(kApartats, Qt::CaseInsensitive);
}

std::function<void(int)>& despresDePas() {
    static std::function<void(int)> hook;
    return hook;
}

void pas(int numero) {
    if (despresDePas())
        despresDePas()(numero);
}

// What one install touches; the journal holds exactly this.
struct Pla {
    QString staging; // folder names, relative to the program folder
    QString apartats;
    QStringList carpetes; // folders the install creates, parents first
    QStringList fitxers;  // files, the program last
};

QByteArray escriurePla(const Pla& pla) {
    QByteArray text = kCapcalera + '\n';
    text += "staging=" + pla.staging.toUtf8() + '\n';
    text += "apartats=" + pla.apartats.toUtf8() + '\n';
    for (const QString& carpeta : pla.carpetes)
        text += "carpeta=" + carpeta.toUtf8() + '\n';
    for (const QString& fitxer : pla.fitxers)
        text += "fitxer=" + fitxer.toUtf8() + '\n';
    text += "fi\n";
    return text;
}

// A journal that is not whole (no end line) was never acted on: the journal
// is written in one step before the first file moves. A journal that names
// what no install writes, or folders that are not there, is not one this
// program wrote and is not followed: following it would remove or replace the
// files it names.
bool llegirPla(const QString& programFolder, const QByteArray& text, Pla* pla) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 4 || lines.first() != kCapcalera || !lines.contains("fi"))
        return false;
    for (const QByteArray& line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        // Every name stays inside the program folder.
        if (value.isEmpty() || value.startsWith(QLatin1Char('/')) ||
            InstalacioActualitzacio::passos(value).contains(QStringLiteral("..")))
            return false;
        if (key == "staging") {
            pla->staging = value;
        } else if (key == "apartats") {
            pla->apartats = value;
        } else if (key == "carpeta" || key == "fitxer") {
            if (!InstalacioActualitzacio::motiuNomReservat(value).isEmpty())
                return false;
            (key == "carpeta" ? pla->carpetes : pla->fitxers) << value;
        }
    }
    const auto carpetaPropia = [&](const QString& name, const QString& prefix) {
        const QFileInfo info(QDir(programFolder).filePath(name));
        return name.startsWith(prefix) && !name.contains(QLatin1Char('/')) && info.isDir() &&
               !info.isSymLink();
    };
    return carpetaPropia(pla->staging, kStaging) && carpetaPropia(pla->apartats, kApartats);
}

bool existeix(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Puts one file back as it was before the install. The three states of a file:
// not moved yet (staged copy still there); old file set aside, new one not in
// yet; new one in (the old one, if any, set aside).
bool desferFitxer(const QDir& folder, const Pla& pla, const QString& relative) {
    const QString target = folder.filePath(relative);
    const QString staged = folder.filePath(pla.staging + QLatin1Char('/') + relative);
    const QString apartat = folder.filePath(pla.apartats + QLatin1Char('/') + relative);
    if (existeix(apartat)) {
        if (existeix(target) && !QFile::remove(target))
            return false;
        return QFile::rename(apartat, target);
    }
    if (existeix(staged))
        return true; // never moved
    // Moved in where nothing was before.
    return !existeix(target) || QFile::remove(target);
}

bool desfer(const QString& programFolder, const Pla& pla) {
    const QDir folder(programFolder);
    bool ok = true;
    for (auto it = pla.fitxers.crbegin(); it != pla.fitxers.crend(); ++it)
        ok = desferFitxer(folder, pla, *it) && ok;
    // The folders it created go, children first, when nothing else is in them.
    for (auto it = pla.carpetes.crbegin(); it != pla.carpetes.crend(); ++it)
        folder.rmdir(*it);
    return ok;
}

void esborrarCarpetes(const QString& programFolder, const QString& prefix) {
    const QDir folder(programFolder);
    for (const QString& name : CarpetesAmbPrefix(programFolder, prefix))
        QDir(folder.filePath(name)).removeRecursively();
}

QStringList fitxersDe(const QString& staging) {
    QStringList relatives;
    const QDir root(staging);
    QDirIterator it(staging, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        relatives << root.relativeFilePath(it.next());
    relatives.sort();
    return relatives;
}

// The ELF identity of a file: class, byte order and machine; empty when the
// file is not an ELF executable or shared object.
QByteArray identitatElf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(sizeof(Elf64_Ehdr));
    if (header.size() < 20 || !header.startsWith(QByteArray(ELFMAG, SELFMAG)))
        return {};
    const auto type = quint8(header[16]) | quint8(header[17]) << 8;
    const bool littleEndian = header[EI_DATA] == ELFDATA2LSB;
    const auto typeValue = littleEndian ? type : ((type & 0xff) << 8 | type >> 8);
    if (typeValue != ET_EXEC && typeValue != ET_DYN)
        return {};
    // e_ident's class and data bytes, and e_machine as stored.
    return header.mid(EI_CLASS, 2) + header.mid(18, 2);
}

class Instal {
public:
    Instal(QString programFolder, Pla pla) : m_folder(std::move(programFolder)), m_pla(pla) {}

    // Moves the files in; false at the first step that fails, with what
    // failed and why in motiu().
    bool executar() {
        const QDir folder(m_folder);
        for (const QString& carpeta : m_pla.carpetes) {
            if (::mkdir(QFile::encodeName(folder.filePath(carpeta)).constData(), 0755) != 0)
                return fallar(QStringLiteral("No es pot crear la carpeta"), carpeta, errno);
        }
        int numero = 0;
        for (const QString& relative : m_pla.fitxers) {
            const QString target = folder.filePath(relative);
            const QString staged = folder.filePath(m_pla.staging + QLatin1Char('/') + relative);
            const QFileInfo existing(target);
            if (existeix(target)) {
                if (existing.isDir() && !existing.isSymLink())
                    return fallar(QStringLiteral("No es pot substituir"), relative, EISDIR);
                const QString apartat =
                    folder.filePath(m_pla.apartats + QLatin1Char('/') + relative);
                if (!QDir().mkpath(QFileInfo(apartat).absolutePath()) || !moure(target, apartat))
                    return fallar(QStringLiteral("No es pot apartar el fitxer"), relative, errno);
            }
            if (!moure(staged, target))
                return fallar(QStringLiteral("No es pot posar al seu lloc el fitxer"), relative,
                              errno);
            pas(++numero);
        }
        return true;
    }

    const QString& motiu() const { return m_motiu; }

private:
    static bool moure(const QString& from, const QString& to) {
        return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) ==
               0;
    }

    bool fallar(const QString& what, const QString& relative, int err) {
        m_motiu = FileReasons::message(what, relative, err);
        return false;
    }

    QString m_folder;
    Pla m_pla;
    QString m_motiu;
};

} // namespace

namespace InstalacioActualitzacio {

void setDespresDePas(std::function<void(int)> hook) {
    despresDePas() = std::move(hook);
}

QStringList passos(const QString& relativePath) {
    QString unified = relativePath;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList steps = unified.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    steps.removeAll(QStringLiteral("."));
    return steps;
}

QString motiuNomReservat(const QString& relativePath) {
    const QStringList steps = passos(relativePath);
    if (std::any_of(steps.cbegin(), steps.cend(), esDadesUsuari) ||
        (!steps.isEmpty() && esDocumentsUsuari(steps.first())))
        return QStringLiteral("L'actualització tocaria les dades de l'usuari: ") + relativePath;
    if (!steps.isEmpty() && esNomInstallacio(steps.first()))
        return QStringLiteral("L'actualització tocaria un fitxer propi de la instal·lació: ") +
               relativePath;
    return {};
}

QString motiuProgramaNoValid(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() || info.size() == 0)
        return QStringLiteral("L'actualització no conté el programa.");
    const QByteArray own = identitatElf(QStringLiteral("/proc/self/exe"));
    const QByteArray theirs = identitatElf(path);
    if (theirs.isEmpty() || (!own.isEmpty() && theirs != own))
        return QStringLiteral("El programa de l'actualització no és un executable per a aquest "
                              "ordinador.");
    return {};
}

QString motiuCarpetaNoEscrivible(const QString& folder) {
    const QString why = FileReasons::folderReason(folder);
    if (why.isEmpty())
        return {};
    return FileReasons::message(QStringLiteral("No es pot instal·lar l'actualització a la carpeta"),
                                folder, why);
}

QString motiuCarpetaDeTreball(const QString& programFolder, int err) {
    const QString why = FileReasons::folderReason(programFolder);
    return FileReasons::message(QStringLiteral("No es pot preparar l'actualització a la carpeta"),
                                programFolder, why.isEmpty() ? FileReasons::reason(err) : why);
}

bool instalar(const QString& staging, const QString& programFolder, const QString& executable,
              QString* motiu, QStringList* instalats) {
    *motiu = motiuProgramaNoValid(QDir(staging).filePath(executable));
    if (!motiu->isEmpty())
        return false;
    const QString fallit =
        QStringLiteral("No s'ha pogut instal·lar l'actualització; es manté el programa anterior.");
    const QDir folder(programFolder);
    QTemporaryDir apartats(folder.filePath(kApartats + QStringLiteral("XXXXXX")));
    if (!apartats.isValid()) {
        *motiu = motiuCarpetaDeTreball(programFolder, errno);
        return false;
    }
    if (!QFileInfo(staging).absolutePath().startsWith(
            QFileInfo(programFolder).absoluteFilePath())) {
        *motiu = QStringLiteral("No s'ha pogut preparar la instal·lació de l'actualització.");
        return false;
    }

    Pla pla;
    pla.staging = folder.relativeFilePath(staging);
    pla.apartats = folder.relativeFilePath(apartats.path());
    QStringList fitxers = fitxersDe(staging);
    fitxers.removeAll(executable);
    // The extraction refuses these already; the journal must never name one.
    for (const QString& relative : fitxers) {
        *motiu = motiuNomReservat(relative);
        if (!motiu->isEmpty())
            return false;
    }
    // The modes are the installation's own, whatever the archive said.
    for (const QString& relative : fitxers)
        QFile::setPermissions(QDir(staging).filePath(relative),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                  QFile::ReadOther);
    QFile::setPermissions(QDir(staging).filePath(executable),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                              QFile::ExeOther);
    pla.fitxers = fitxers;
    pla.fitxers << executable;
    for (const QString& relative : pla.fitxers) {
        QString parent = QFileInfo(relative).path();
        QStringList chain;
        while (parent != QLatin1String(".") && !parent.isEmpty() &&
               !existeix(folder.filePath(parent))) {
            chain.prepend(parent);
            parent = QFileInfo(parent).path();
        }
        for (const QString& carpeta : chain)
            if (!pla.carpetes.contains(carpeta))
                pla.carpetes << carpeta;
    }
    std::sort(pla.carpetes.begin(), pla.carpetes.end(), [](const QString& a, const QString& b) {
        return a.count(QLatin1Char('/')) < b.count(QLatin1Char('/'));
    });
    // Each file's folder, or the nearest one there is where the install makes
    // the rest, must take it: found out here, before anything moves.
    for (const QString& relative : pla.fitxers) {
        QString parent = QFileInfo(folder.filePath(relative)).absolutePath();
        while (!existeix(parent))
            parent = QFileInfo(parent).absolutePath();
        if (QFileInfo(parent).isDir())
            *motiu = motiuCarpetaNoEscrivible(parent);
        if (!motiu->isEmpty())
            return false;
    }

    const QString diari = folder.filePath(Diari);
    QString error;
    if (!AtomicFile::writeFile(diari, escriurePla(pla), &error)) {
        *motiu = error;
        return false;
    }
    apartats.setAutoRemove(false);
    pas(0);

    Instal instal(programFolder, pla);
    if (!instal.executar()) {
        // Everything goes back; the journal stays if that fails, for the next
        // start to try again.
        if (desfer(programFolder, pla))
            QFile::remove(diari);
        QDir(apartats.path()).removeRecursively();
        *motiu = fallit + QLatin1Char('\n') + instal.motiu();
        return false;
    }
    // Once the journal goes the install is done; then the running program's
    // file becomes the backup and the set-aside files go.
    if (::unlink(QFile::encodeName(diari).constData()) != 0) {
        const int err = errno;
        desfer(programFolder, pla);
        *motiu = fallit + QLatin1Char('\n') +
                 FileReasons::message(QStringLiteral("No es pot esborrar el fitxer"), Diari, err);
        return false;
    }
    pas(int(pla.fitxers.size()) + 1);
    const QString oldProgram = QDir(apartats.path()).filePath(executable);
    const QString backup = folder.filePath(Backup);
    QFile::remove(backup);
    if (existeix(oldProgram))
        QFile::rename(oldProgram, backup);
    QDir(apartats.path()).removeRecursively();
    if (instalats)
        *instalats = pla.fitxers;
    return true;
}

bool recuperar(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString diari = folder.filePath(Diari);
    bool ok = true;
    if (existeix(diari)) {
        QFile file(diari);
        Pla pla;
        if (file.open(QIODevice::ReadOnly) && llegirPla(programFolder, file.readAll(), &pla))
            ok = desfer(programFolder, pla);
        if (ok)
            QFile::remove(diari);
    }
    // Without a journal these folders belong to no install: an update that
    // finished, or one stopped before anything moved.
    if (!existeix(diari)) {
        esborrarCarpetes(programFolder, kStaging);
        esborrarCarpetes(programFolder, kApartats);
    }
    QFile::remove(folder.filePath(Backup));
    return ok;
}

} // namespace InstalacioActualitzacio
