#include "shell/update/ExtraccioActualitzacio.h"

#include <QDir>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;
using Writer = std::unique_ptr<archive, decltype(&archive_write_free)>;

// Both separators count: an archive made on Windows may use either.
QStringList parts(const QString& path) {
    QString unified = path;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return unified.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool esDadesUsuari(const QString& name) {
    return name.compare(QLatin1String("vesk.mdb"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("vesk.ini"), Qt::CaseInsensitive) == 0;
}

QString errorDe(archive* a, const QString& fallback) {
    const char* text = archive_error_string(a);
    return text ? fallback + QStringLiteral(" (") + QString::fromUtf8(text) + QLatin1Char(')')
                : fallback;
}

QString nomEntrada(archive_entry* entry) {
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    const char* raw = archive_entry_pathname(entry);
    return raw ? QString::fromLocal8Bit(raw) : QString();
}

// A symbolic link may only point at a sibling or below, never out.
QString motiuEnllac(const QString& path, const QString& target) {
    if (target.startsWith(QLatin1Char('/')) || target.startsWith(QLatin1Char('\\')) ||
        parts(target).contains(QStringLiteral("..")) || target.isEmpty())
        return QStringLiteral("L'actualització conté un enllaç que surt de la seva carpeta: ") +
               path + QStringLiteral(" -> ") + target;
    return {};
}

QString motiuEntrada(archive_entry* entry, const QString& path) {
    QString motiu = ExtraccioActualitzacio::motiuCamiNoPermes(path);
    if (!motiu.isEmpty())
        return motiu;
    if (const char* hard = archive_entry_hardlink(entry)) {
        motiu = ExtraccioActualitzacio::motiuCamiNoPermes(QString::fromUtf8(hard));
        if (!motiu.isEmpty())
            return motiu;
    }
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        return {};
    case AE_IFLNK: {
        const char* target = archive_entry_symlink(entry);
        return motiuEnllac(path, target ? QString::fromUtf8(target) : QString());
    }
    default:
        return QStringLiteral("L'actualització conté un fitxer especial: ") + path;
    }
}

bool copiarDades(archive* reader, archive* writer, QString* motiu) {
    const void* buffer = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int r = archive_read_data_block(reader, &buffer, &size, &offset);
        if (r == ARCHIVE_EOF)
            return true;
        if (r != ARCHIVE_OK) {
            *motiu = errorDe(reader, QStringLiteral("No s'ha pogut llegir l'actualització"));
            return false;
        }
        if (archive_write_data_block(writer, buffer, size, offset) != ARCHIVE_OK) {
            *motiu = errorDe(writer, QStringLiteral("No s'ha pogut desar l'actualització"));
            return false;
        }
    }
}

} // namespace

namespace ExtraccioActualitzacio {

QString motiuCamiNoPermes(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral("L'actualització conté una entrada sense nom.");
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')) ||
        (path.size() > 1 && path.at(1) == QLatin1Char(':')))
        return QStringLiteral("L'actualització conté un camí absolut: ") + path;
    const QStringList steps = parts(path);
    if (steps.contains(QStringLiteral("..")))
        return QStringLiteral("L'actualització conté un camí que surt de la seva carpeta: ") + path;
    for (const QString& step : steps) {
        if (esDadesUsuari(step))
            return QStringLiteral("L'actualització tocaria les dades de l'usuari: ") + path;
    }
    return {};
}

bool extreure(const QByteArray& arxiu, const QByteArray& contrasenya, const QString& carpeta,
              QString* motiu) {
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
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                     ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                     ARCHIVE_EXTRACT_PERM);
    if (archive_read_open_memory(reader.get(), arxiu.constData(),
                                 static_cast<size_t>(arxiu.size())) != ARCHIVE_OK) {
        *motiu = errorDe(reader.get(), QStringLiteral("L'actualització no és un arxiu vàlid"));
        return false;
    }
    const QDir root(carpeta);
    archive_entry* entry = nullptr;
    for (;;) {
        const int r = archive_read_next_header(reader.get(), &entry);
        if (r == ARCHIVE_EOF)
            return true;
        if (r != ARCHIVE_OK) {
            *motiu = errorDe(reader.get(), QStringLiteral("L'actualització no és un arxiu vàlid"));
            return false;
        }
        const QString path = nomEntrada(entry);
        *motiu = motiuEntrada(entry, path);
        if (!motiu->isEmpty())
            return false;
        archive_entry_update_pathname_utf8(
            entry, root.filePath(parts(path).join(QLatin1Char('/'))).toUtf8().constData());
        if (const char* hard = archive_entry_hardlink(entry)) {
            const QString target =
                root.filePath(parts(QString::fromUtf8(hard)).join(QLatin1Char('/')));
            archive_entry_update_hardlink_utf8(entry, target.toUtf8().constData());
        }
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK) {
            *motiu = errorDe(writer.get(), QStringLiteral("No s'ha pogut desar l'actualització"));
            return false;
        }
        if (archive_entry_filetype(entry) == AE_IFREG &&
            !copiarDades(reader.get(), writer.get(), motiu))
            return false;
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK) {
            *motiu = errorDe(writer.get(), QStringLiteral("No s'ha pogut desar l'actualització"));
            return false;
        }
    }
}

} // namespace ExtraccioActualitzacio
