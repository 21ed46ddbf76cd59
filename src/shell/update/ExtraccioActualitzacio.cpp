#include "shell/update/ExtraccioActualitzacio.h"

#include "common/FileReasons.h"
#include "shell/update/InstalacioActualitzacio.h"

#include <QDir>
#include <QSet>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;
using Writer = std::unique_ptr<archive, decltype(&archive_write_free)>;

quint32 le32(const QByteArray& bytes, qsizetype at) {
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
           quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
}

quint16 le16(const QByteArray& bytes, qsizetype at) {
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// The raw names of the zip's central directory. A name with a NUL byte in it
// would be cut short by the extraction and land under another name; it is
// found here, where the names keep every byte.
QString motiuNomsCentrals(const QByteArray& zip) {
    constexpr quint32 kEnd = 0x06054b50;
    constexpr quint32 kCentral = 0x02014b50;
    qsizetype end = -1;
    for (qsizetype at = zip.size() - 22; at >= 0 && at >= zip.size() - 22 - 65535; --at) {
        if (le32(zip, at) == kEnd) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return {}; // not a zip: the extraction says so
    const quint16 count = le16(zip, end + 10);
    qsizetype at = le32(zip, end + 16);
    for (quint16 i = 0; i < count; ++i) {
        if (at < 0 || at + 46 > zip.size() || le32(zip, at) != kCentral)
            return {};
        const qsizetype nameSize = le16(zip, at + 28);
        const qsizetype next = at + 46 + nameSize + le16(zip, at + 30) + le16(zip, at + 32);
        if (at + 46 + nameSize > zip.size())
            return {};
        const QByteArray name = zip.mid(at + 46, nameSize);
        if (name.contains('\0')) {
            QByteArray shown = name;
            shown.replace('\0', "\\0");
            return QStringLiteral("L'actualització conté un nom amb un caràcter nul: ") +
                   QString::fromUtf8(shown);
        }
        at = next;
    }
    return {};
}

// Why the archive could not be read: libarchive's own texts are in English.
// With the signature checked, an entry that does not read is one whose
// password is not the installation's, or else the maker's archive is bad.
QString motiuLectura(archive_entry* entry) {
    if (entry && archive_entry_is_encrypted(entry))
        return QStringLiteral("La contrasenya de l'actualització no és la de la instal·lació.");
    return QStringLiteral("L'actualització no és un arxiu vàlid.");
}

// Why an entry could not be written into the staging folder.
QString motiuEscriptura(archive* writer, const QString& relative) {
    const int err = archive_errno(writer);
    const QString what = QStringLiteral("No es pot desar el fitxer de l'actualització");
    if (err > 0)
        return FileReasons::message(what, relative, err);
    return what + QLatin1Char(' ') + relative + QLatin1Char('.');
}

QString nomEntrada(archive_entry* entry) {
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    const char* raw = archive_entry_pathname(entry);
    return raw ? QString::fromLocal8Bit(raw) : QString();
}

QString motiuEntrada(archive_entry* entry, const QString& path) {
    QString motiu = ExtraccioActualitzacio::motiuCamiNoPermes(path);
    if (!motiu.isEmpty())
        return motiu;
    // Links of any kind: a link can make a later entry, or the program,
    // write or read where no entry may.
    if (const char* hard = archive_entry_hardlink(entry))
        return QStringLiteral("L'actualització conté un enllaç: ") + path + QStringLiteral(" => ") +
               QString::fromUtf8(hard);
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        break;
    case AE_IFLNK: {
        const char* target = archive_entry_symlink(entry);
        return QStringLiteral("L'actualització conté un enllaç: ") + path + QStringLiteral(" -> ") +
               (target ? QString::fromUtf8(target) : QString());
    }
    default:
        return QStringLiteral("L'actualització conté un fitxer especial: ") + path;
    }
    // Set-id bits, the sticky bit and write access for others have no place in
    // a program folder.
    const int perm = archive_entry_perm(entry);
    if (perm & 07000)
        return QStringLiteral("L'actualització conté permisos especials (%1): ")
                   .arg(perm & 07777, 4, 8, QLatin1Char('0')) +
               path;
    if (perm & 0022)
        return QStringLiteral("L'actualització conté un fitxer que tothom pot modificar (%1): ")
                   .arg(perm & 07777, 4, 8, QLatin1Char('0')) +
               path;
    return {};
}

QString motiuMida(qint64 limit) {
    return QStringLiteral("L'actualització desplegada passa de la mida màxima (%1 MB).")
        .arg(limit / (1024 * 1024));
}

// Copies an entry's data, counting it against what the archive may unpack
// to: the sizes the entries declare are not to be trusted.
bool copiarDades(archive* reader, archive_entry* entry, archive* writer, const QString& relative,
                 qint64* restant, qint64 limit, QString* motiu) {
    const void* buffer = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int r = archive_read_data_block(reader, &buffer, &size, &offset);
        if (r == ARCHIVE_EOF)
            return true;
        if (r != ARCHIVE_OK) {
            *motiu = motiuLectura(entry);
            return false;
        }
        *restant -= static_cast<qint64>(size);
        if (*restant < 0) {
            *motiu = motiuMida(limit);
            return false;
        }
        if (archive_write_data_block(writer, buffer, size, offset) != ARCHIVE_OK) {
            *motiu = motiuEscriptura(writer, relative);
            return false;
        }
    }
}

} // namespace

namespace ExtraccioActualitzacio {

QString motiuCamiNoPermes(const QString& path) {
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')) ||
        (path.size() > 1 && path.at(1) == QLatin1Char(':')))
        return QStringLiteral("L'actualització conté un camí absolut: ") + path;
    // An archive made on Windows may use either separator; "./a" is "a".
    const QStringList steps = InstalacioActualitzacio::passos(path);
    if (steps.isEmpty())
        return QStringLiteral("L'actualització conté una entrada sense nom.");
    if (steps.contains(QStringLiteral("..")))
        return QStringLiteral("L'actualització conté un camí que surt de la seva carpeta: ") + path;
    return InstalacioActualitzacio::motiuNomReservat(path);
}

bool extreure(const QByteArray& arxiu, const QByteArray& contrasenya, const QString& carpeta,
              qint64 midaMaxima, QString* motiu) {
    *motiu = motiuNomsCentrals(arxiu);
    if (!motiu->isEmpty())
        return false;
    const Reader reader(archive_read_new(), &archive_read_free);
    const Writer writer(archive_write_disk_new(), &archive_write_free);
    if (!reader || !writer) {
        *motiu = QStringLiteral("No s'ha pogut preparar l'extracció de l'actualització.");
        return false;
    }
    archive_read_support_format_zip(reader.get());
    if (!contrasenya.isEmpty())
        archive_read_add_passphrase(reader.get(), contrasenya.constData());
    // Second line of defence behind the checks of each entry.
    // The archive's own modes are not used: files get 0644 and folders 0755
    // (the program file is made executable when it is installed).
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                     ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    if (archive_read_open_memory(reader.get(), arxiu.constData(),
                                 static_cast<size_t>(arxiu.size())) != ARCHIVE_OK) {
        *motiu = motiuLectura(nullptr);
        return false;
    }
    const QDir root(carpeta);
    QSet<QString> vistos;
    qint64 restant = midaMaxima;
    archive_entry* entry = nullptr;
    for (;;) {
        const int r = archive_read_next_header(reader.get(), &entry);
        if (r == ARCHIVE_EOF)
            return true;
        if (r != ARCHIVE_OK) {
            *motiu = motiuLectura(nullptr);
            return false;
        }
        const QString path = nomEntrada(entry);
        *motiu = motiuEntrada(entry, path);
        if (!motiu->isEmpty())
            return false;
        // Two entries with one name, however it is spelt ("./rpt/a.rpt" and
        // "rpt/a.rpt"): which one wins would be up to the order.
        const QString relative = InstalacioActualitzacio::passos(path).join(QLatin1Char('/'));
        const bool carpeta = archive_entry_filetype(entry) == AE_IFDIR;
        if (!carpeta && vistos.contains(relative.toLower())) {
            *motiu =
                QStringLiteral("L'actualització conté dues entrades amb el mateix nom: ") + path;
            return false;
        }
        vistos.insert(relative.toLower());
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > restant) {
            *motiu = motiuMida(midaMaxima);
            return false;
        }
        archive_entry_set_perm(entry, carpeta ? 0755 : 0644);
        archive_entry_update_pathname_utf8(entry, root.filePath(relative).toUtf8().constData());
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK) {
            *motiu = motiuEscriptura(writer.get(), relative);
            return false;
        }
        if (archive_entry_filetype(entry) == AE_IFREG &&
            !copiarDades(reader.get(), entry, writer.get(), relative, &restant, midaMaxima, motiu))
            return false;
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK) {
            *motiu = motiuEscriptura(writer.get(), relative);
            return false;
        }
    }
}

} // namespace ExtraccioActualitzacio
