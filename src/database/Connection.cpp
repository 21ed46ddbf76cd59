#include "database/Connection.h"

#include "common/Globals.h"
#include "common/PrivateFiles.h"
#include "common/ProgramFolder.h"
#include "common/SystemRoutines.h"
#include "database/DeliveredTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>

#include <sqlite3.h>

namespace {

// SQLite's own code for "file is not a database".
constexpr long kNotADatabase = 26;

Db::Error notADatabase(const QString& path) {
    return {kNotADatabase,
            QStringLiteral("El fitxer %1 no és una base de dades d'aquest programa; no s'ha "
                           "obert ni modificat.")
                .arg(QDir::toNativeSeparators(path))};
}

bool setError(Db::Error* error, const Db::Error& value) {
    if (error)
        *error = value;
    return false;
}

bool& heldAtLastOpening() {
    static bool held = false;
    return held;
}

// The database and the companions SQLite makes beside it (which take its
// mode) hold the customers' personal data: the owner's only.
void keepPrivate(const QString& path) {
    for (const char* companion : {"", "-journal", "-wal", "-shm"})
        PrivateFiles::restrictToOwner(path + QLatin1String(companion));
}

// A newly created file gets the delivered tables; when that fails the half
// made file goes, so the next start tries again from nothing.
bool createDeliveredFile(const QString& path, Db::Error* error) {
    // The owner's only before its first byte, also where a link leads: SQLite
    // would make it with the umask's mode.
    PrivateFiles::create(path);
    keepPrivate(path);
    if (!Db::open(path, error))
        return false;
    if (CrearTablasEntregadas(error))
        return true;
    Db::close();
    QFile::remove(path);
    return false;
}

} // namespace

bool EsFicheroSQLite(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray header("SQLite format 3\0", 16);
    return file.read(16) == header;
}

IniFile::Entry ClaveBaseDatos() {
    return {QStringLiteral("BASE DE DATOS"), QStringLiteral("Ruta"), QStringLiteral("\\vesk.mdb")};
}

bool BaseDatosRetinguda() {
    return heldAtLastOpening();
}

Db::Error ExplicarFalloBaseDatos(const Db::Error& error) {
    if (!Db::isHeld(error))
        return error;
    return Db::explainFailure(error, QStringLiteral("no s'ha pogut obrir %1; el programa l'obrirà "
                                                    "quan l'altre programa la deixi")
                                         .arg(QDir::toNativeSeparators(RutaBD)));
}

bool AbrirBaseDatos(Db::Error* error) {
    heldAtLastOpening() = false;
    if (FitxerINI.isEmpty())
        FitxerINI = ProgramFolder::file(QStringLiteral("vesk.ini"));
    // The settings file stays whole when this write fails; the start then says
    // why instead of opening a database from a value it could not store.
    QString writeError;
    bool diskFull = false;
    const IniFile::Entry clave = ClaveBaseDatos();
    if (!EscribirINI(FitxerINI, {clave}, &writeError, &diskFull))
        return setError(error, {diskFull ? ErrorDiscPle : ErrorAccesFitxer, writeError});
    // The stored value keeps its Windows form; here the backslash is the
    // folder separator.
    QString ruta = LeerINI(FitxerINI, clave.section, clave.key);
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    RutaBD = ProgramFolder::path() + ruta;
    CadenaConexion = RutaBD;
    Db::close();

    const QFileInfo info(RutaBD);
    // An empty file holds nothing to lose: it is treated as a missing one.
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return createDeliveredFile(RutaBD, error);
    if (!info.isFile())
        return setError(error, notADatabase(RutaBD));
    // Checked before SQLite sees the file, which would otherwise take any
    // file for an empty database and write into it.
    if (!EsFicheroSQLite(RutaBD))
        return setError(error, notADatabase(RutaBD));
    keepPrivate(RutaBD);
    if (!Db::open(RutaBD, error))
        return false;
    const Db::Rows probe = Db::query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!probe.ok()) {
        Db::close();
        heldAtLastOpening() = Db::isHeld(probe.error());
        // A file that starts as a database and is not one (SQLite: "file is
        // not a database", "database disk image is malformed").
        const long code = probe.error().number & 0xff;
        return setError(error, code == SQLITE_NOTADB || code == SQLITE_CORRUPT
                                   ? notADatabase(RutaBD)
                                   : probe.error());
    }
    return true;
}

bool BaseDatosAdmetCanvis(Db::Error* error) {
    Db::Transaction probe(Db::Transaction::Lock::Write);
    Db::Error failure = probe.error();
    if (probe.isActive()) {
        // Setting the header's own value again makes a page ready to change:
        // SQLite makes its journal then, as at a save.
        const Db::Rows version = Db::query(QStringLiteral("PRAGMA user_version"));
        if (!version.ok())
            failure = version.error();
        else
            Db::exec(QStringLiteral("PRAGMA user_version = %1")
                         .arg(version.value(QStringLiteral("user_version")).toLongLong()),
                     {}, &failure);
        probe.rollback();
    }
    if (!failure.isSet())
        return true;
    return setError(error, failure);
}

bool ExisteCampo(const QSqlDatabase& db, const QString& table, const QString& column) {
    if (!db.isOpen() || table.isEmpty() || column.isEmpty())
        return false;
    // The schema upkeep asks this of some seventy tables at every start: a
    // column that is there is found in SQLite's own reading of the schema,
    // without a statement. That lookup knows tables only, folds the case of
    // ASCII letters only and also answers for the row id (no column of the
    // table), so whatever it does not settle is looked up below.
    const auto rowid = [](const QString& name) {
        return name.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 ||
               name.compare(QLatin1String("oid"), Qt::CaseInsensitive) == 0 ||
               name.compare(QLatin1String("_rowid_"), Qt::CaseInsensitive) == 0;
    };
    sqlite3* handle = rowid(column) ? nullptr : Db::sqliteHandle(db);
    if (handle) {
        const QByteArray tableName = table.toUtf8();
        const QByteArray columnName = column.toUtf8();
        if (sqlite3_table_column_metadata(handle, nullptr, tableName.constData(),
                                          columnName.constData(), nullptr, nullptr, nullptr,
                                          nullptr, nullptr) == SQLITE_OK)
            return true;
    }
    // SQLite leaves out the names that cannot match: those of other letters
    // than the column's when both are plain ASCII. A name or a column with
    // other characters is compared here, as Qt folds case beyond ASCII.
    const auto ascii = [](const QString& text) {
        return std::all_of(text.cbegin(), text.cend(),
                           [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
    };
    QSqlQuery columns(db);
    columns.setForwardOnly(true);
    const bool filtered = ascii(column);
    if (!columns.prepare(filtered ? QStringLiteral("SELECT name FROM pragma_table_info(?) "
                                                   "WHERE name = ? COLLATE NOCASE "
                                                   "OR name GLOB '*[^ -~]*'")
                                  : QStringLiteral("SELECT name FROM pragma_table_info(?)")))
        return false;
    columns.addBindValue(table);
    if (filtered)
        columns.addBindValue(column);
    if (!columns.exec())
        return false;
    while (columns.next())
        if (columns.value(0).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ExisteCampo(const QString& table, const QString& column) {
    return ExisteCampo(Db::cn(), table, column);
}
