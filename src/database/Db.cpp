#include "database/Db.h"

#include "common/SystemRoutines.h"
#include "database/LockWait.h"
#include "database/SearchColumns.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <QHash>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Db {

namespace {

Error toError(const QSqlError& e) {
    Error err;
    if (!e.isValid())
        return err;
    bool ok = false;
    err.number = e.nativeErrorCode().toLong(&ok);
    if (!ok || err.number == 0)
        err.number = -1;
    err.description = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return err;
}

const QString kDiscPleText =
    QStringLiteral("El disc és ple: no hi ha espai per desar els canvis a la base de dades.");
const QString kTransaccioDesfeta =
    QStringLiteral("La base de dades ha desfet la transacció per un error del disc; no s'ha "
                   "desat cap dels seus canvis.");

// Why the database's file failed, as the user is told it, and what to do.
struct FileFailure {
    QString reason;
    QString advice;
};

// The failures of the file itself, which SQLite words in English ("database
// is locked", "attempt to write a readonly database", ...), in Catalan; none
// for a failure of the statement.
std::optional<FileFailure> fileFailure(const Error& error) {
    if (error.number == ErrorDiscPle)
        return FileFailure{QStringLiteral("El disc és ple"),
                           QStringLiteral("Alliberi espai al disc i torni-ho a provar.")};
    if (error.number <= 0)
        return std::nullopt;
    const QString checkRights =
        QStringLiteral("Comprovi que el fitxer de la base de dades i la seva carpeta es poden "
                       "modificar.");
    switch (error.number & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FileFailure{
            QStringLiteral("La base de dades està bloquejada per un altre programa que la fa "
                           "servir"),
            QStringLiteral("Tanqui l'altre programa i torni-ho a provar.")};
    case SQLITE_READONLY:
        return FileFailure{QStringLiteral("La base de dades és només de lectura"), checkRights};
    case SQLITE_CANTOPEN:
        return FileFailure{QStringLiteral("No es pot obrir o crear un fitxer de la base de dades"),
                           checkRights};
    case SQLITE_IOERR:
        return FileFailure{QStringLiteral("El disc no ha pogut llegir o escriure la base de dades"),
                           QStringLiteral("Comprovi el disc i torni-ho a provar.")};
    case SQLITE_CORRUPT:
        return FileFailure{QStringLiteral("La base de dades està malmesa"),
                           QStringLiteral("Recuperi'n una còpia de seguretat.")};
    default:
        return std::nullopt;
    }
}

// A failure of a statement on `db`, with a failure of the file told in
// Catalan. A lack of room gets a number of its own: SQLite says "database or
// disk is full" when the disk is full, and "disk I/O error" when a write goes
// over a file-size limit or a quota.
Error toError(const QSqlDatabase& db, const QSqlError& e) {
    Error err = toError(e);
    const long primary = err.number & 0xff;
    bool full = err.number > 0 && primary == SQLITE_FULL;
    if (err.number > 0 && primary == SQLITE_IOERR) {
        if (sqlite3* handle = sqliteHandle(db)) {
            const int cause = sqlite3_system_errno(handle);
            full = cause == ENOSPC || cause == EFBIG || cause == EDQUOT;
        }
    }
    if (full)
        return {ErrorDiscPle, kDiscPleText};
    if (const std::optional<FileFailure> failure = fileFailure(err))
        err.description = failure->reason + QStringLiteral(". ") + failure->advice;
    return err;
}

// fold() without its shortcut: canonical decomposition, combining marks
// dropped, case folded.
QString foldFully(QStringView text) {
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c;
    }
    return out.toCaseFolded();
}

// Below U+0370 a character decomposes into characters of that range plus
// combining marks, which fold() drops, so folding character by character
// gives the very text fold() gives for the whole string. The table holds
// each character's folded text, made once by the full folding.
constexpr char32_t kTableEnd = 0x370;

struct FoldedChar {
    char16_t units[4] = {};
    quint8 size = 0;
    bool fits = true; // false: longer than four units, fold the text fully
};

const std::array<FoldedChar, kTableEnd>& foldTable() {
    static const std::array<FoldedChar, kTableEnd> table = [] {
        std::array<FoldedChar, kTableEnd> t{};
        for (char32_t c = 0; c < kTableEnd; ++c) {
            const QString folded = foldFully(QString(QChar(char16_t(c))));
            FoldedChar& entry = t[c];
            entry.fits = folded.size() <= 4;
            for (qsizetype i = 0; entry.fits && i < folded.size(); ++i)
                entry.units[entry.size++] = folded[i].unicode();
        }
        return t;
    }();
    return table;
}

bool appendFolded(char32_t c, std::u16string& out) {
    if (c >= kTableEnd)
        return false;
    const FoldedChar& entry = foldTable()[c];
    if (!entry.fits)
        return false;
    out.append(entry.units, entry.size);
    return true;
}

// Folds UTF-8 text into `out` through the table; false when the text holds a
// character beyond it (or is not valid UTF-8), for the full folding to do it.
bool foldUtf8ByTable(const unsigned char* text, int size, std::u16string& out) {
    out.clear();
    for (int i = 0; i < size; ++i) {
        const unsigned char b = text[i];
        char32_t c = b;
        if (b >= 0x80) {
            // Two-byte sequences cover the table; anything longer is beyond it.
            if ((b & 0xE0) != 0xC0 || i + 1 >= size || (text[i + 1] & 0xC0) != 0x80)
                return false;
            c = (char32_t(b & 0x1F) << 6) | (text[i + 1] & 0x3F);
            if (c < 0x80)
                return false; // overlong
            ++i;
        }
        if (!appendFolded(c, out))
            return false;
    }
    return true;
}

// The folded text of an SQL value, in a buffer of the calling thread that the
// next call with the same slot reuses.
std::u16string_view foldValue(sqlite3_value* value, int slot) {
    thread_local std::u16string buffers[2];
    std::u16string& out = buffers[slot];
    const auto* text = sqlite3_value_text(value);
    const int size = sqlite3_value_bytes(value);
    if (!foldUtf8ByTable(text, size, out)) {
        const QString folded =
            foldFully(QString::fromUtf8(reinterpret_cast<const char*>(text), size));
        out.assign(reinterpret_cast<const char16_t*>(folded.utf16()), size_t(folded.size()));
    }
    return out;
}

void foldFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::u16string_view folded = foldValue(argv[0], 0);
    const QByteArray utf8 = QStringView(folded.data(), qsizetype(folded.size())).toUtf8();
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// What an address search leaves out of folded text.
bool ignoredInAddress(char16_t c) {
    const QChar ch(c);
    return ch.isSpace() || (ch.isPunct() && c != u'%' && c != u'_');
}

// The folded text of an SQL value without what an address search leaves
// out, in a buffer of the calling thread that the next call reuses.
std::u16string_view compactValue(sqlite3_value* value, int slot) {
    thread_local std::u16string kept;
    const std::u16string_view folded = foldValue(value, slot);
    kept.clear();
    for (const char16_t c : folded)
        if (!ignoredInAddress(c))
            kept += c;
    return kept;
}

void compactFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::u16string_view kept = compactValue(argv[0], 0);
    const QByteArray utf8 = QStringView(kept.data(), qsizetype(kept.size())).toUtf8();
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// What folding makes of each ASCII character, and with `Compact` what an
// address search does (0: left out): one character each.
template <bool Compact> const std::array<char, 0x80>& asciiFolded() {
    static const std::array<char, 0x80> table = [] {
        std::array<char, 0x80> t{};
        for (char16_t c = 1; c < 0x80; ++c)
            if (!Compact || !ignoredInAddress(c))
                t[c] = char(foldTable()[c].units[0]);
        return t;
    }();
    return table;
}

// The folded part a search looks for, in UTF-8 and UTF-16.
struct FoldedPart {
    std::string utf8;
    std::u16string utf16;
};

// vfoldcontains(text, part) is vcontains(vfold(text), part), and
// vcompactcontains the same with vcompact, without the folded text made as
// a value of its own: what a search reads of the rows whose copies it
// cannot use, row after row. A text of ASCII alone is folded byte for byte;
// the part, folded already, is kept by SQLite between the rows of one
// statement.
template <bool Compact>
void foldContainsFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* part = static_cast<const FoldedPart*>(sqlite3_get_auxdata(context, 1));
    FoldedPart* made = nullptr;
    if (!part) {
        made = new FoldedPart;
        made->utf8.assign(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])),
                          size_t(sqlite3_value_bytes(argv[1])));
        const QString text = QString::fromStdString(made->utf8);
        made->utf16.assign(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
        part = made;
    }
    const auto* text = sqlite3_value_text(argv[0]);
    const int size = sqlite3_value_bytes(argv[0]);
    thread_local std::string folded;
    folded.clear();
    const std::array<char, 0x80>& ascii = asciiFolded<Compact>();
    int i = 0;
    for (; i < size && text[i] && text[i] < 0x80; ++i)
        if (const char c = ascii[text[i]])
            folded += c;
    bool found = part->utf8.empty();
    if (!found && i == size)
        found = ::memmem(folded.data(), folded.size(), part->utf8.data(), part->utf8.size());
    else if (!found)
        found = (Compact ? compactValue : foldValue)(argv[0], 0).find(part->utf16) !=
                std::u16string_view::npos;
    if (made)
        sqlite3_set_auxdata(context, 1, made, [](void* p) { delete static_cast<FoldedPart*>(p); });
    sqlite3_result_int(context, found ? 1 : 0);
}

// vcontains(text, part): whether the text holds the part, byte for byte (a
// search of folded text with folded text: no folding per row). UTF-8 never
// matches across a character's bytes.
void containsFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const void* text = sqlite3_value_text(argv[0]);
    const size_t textSize = size_t(sqlite3_value_bytes(argv[0]));
    const void* part = sqlite3_value_text(argv[1]);
    const size_t partSize = size_t(sqlite3_value_bytes(argv[1]));
    sqlite3_result_int(context, partSize == 0 || ::memmem(text, textSize, part, partSize) ? 1 : 0);
}

int foldCollation(void*, int lenA, const void* a, int lenB, const void* b) {
    const QString fa = fold(QString::fromUtf8(static_cast<const char*>(a), lenA));
    const QString fb = fold(QString::fromUtf8(static_cast<const char*>(b), lenB));
    return fa.compare(fb);
}

// LIKE over folded text: '%' any run, '_' one character, the escape character
// makes the next one literal.
bool likeMatch(std::u16string_view pattern, size_t p, std::u16string_view text, size_t t,
               char16_t escape) {
    while (p < pattern.size()) {
        const char16_t c = pattern[p];
        if (escape && c == escape && p + 1 < pattern.size()) {
            if (t >= text.size() || text[t] != pattern[p + 1])
                return false;
            p += 2;
            ++t;
        } else if (c == u'%') {
            while (p < pattern.size() && pattern[p] == u'%')
                ++p;
            if (p == pattern.size())
                return true;
            for (size_t k = t; k <= text.size(); ++k)
                if (likeMatch(pattern, p, text, k, escape))
                    return true;
            return false;
        } else if (c == u'_') {
            if (t >= text.size())
                return false;
            ++p;
            ++t;
        } else {
            if (t >= text.size() || text[t] != c)
                return false;
            ++p;
            ++t;
        }
    }
    return t == text.size();
}

// A folded LIKE pattern, kept by SQLite between the rows of one statement.
// A pattern that is one literal text between runs of '%' (what the searches
// send) is matched as a plain substring search.
struct LikePattern {
    std::u16string folded;
    char16_t escape = 0;
    bool isContains = false;
    std::u16string literal;

    LikePattern(std::u16string_view pattern, char16_t esc) : folded(pattern), escape(esc) {
        size_t p = 0;
        while (p < folded.size() && folded[p] == u'%')
            ++p;
        if (p == 0)
            return;
        while (p < folded.size()) {
            const char16_t c = folded[p];
            if (escape && c == escape && p + 1 < folded.size()) {
                literal += folded[p + 1];
                p += 2;
            } else if (c == u'%') {
                break;
            } else if (c == u'_') {
                return;
            } else {
                literal += c;
                ++p;
            }
        }
        while (p < folded.size() && folded[p] == u'%')
            ++p;
        isContains = p == folded.size();
    }

    bool matches(std::u16string_view text) const {
        if (isContains)
            return text.find(literal) != std::u16string_view::npos;
        return likeMatch(folded, 0, text, 0, escape);
    }
};

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    char16_t escape = 0;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString e =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0].unicode();
    }
    const auto* cached = static_cast<const LikePattern*>(sqlite3_get_auxdata(context, 0));
    if (cached && cached->escape == escape) {
        sqlite3_result_int(context, cached->matches(foldValue(argv[1], 1)) ? 1 : 0);
        return;
    }
    auto* pattern = new LikePattern(foldValue(argv[0], 0), escape);
    const bool match = pattern->matches(foldValue(argv[1], 1));
    // SQLite keeps it for the next rows while the pattern stays the same.
    sqlite3_set_auxdata(context, 0, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
    sqlite3_result_int(context, match ? 1 : 0);
}

bool prepareAndBind(QSqlQuery& q, const QString& sql, const QVariantList& params) {
    if (!q.prepare(sql))
        return false;
    for (qsizetype i = 0; i < params.size(); ++i)
        q.bindValue(static_cast<int>(i), params[i]);
    return true;
}

} // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

QString fold(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= kTableEnd || !foldTable()[c.unicode()].fits)
            return foldFully(text);
        const FoldedChar& entry = foldTable()[c.unicode()];
        out.append(reinterpret_cast<const QChar*>(entry.units), entry.size);
    }
    return out;
}

QString foldCompact(const QString& text) {
    QString folded = fold(text);
    folded.removeIf([](QChar c) { return ignoredInAddress(c.unicode()); });
    return folded;
}

QString likeEscape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString likeContains(const QString& text) {
    return QLatin1Char('%') + likeEscape(text) + QLatin1Char('%');
}

QString likeStartsWith(const QString& text) {
    return likeEscape(text) + QLatin1Char('%');
}

QVariant Rows::value(int row, const QString& column) const {
    if (row < 0 || row >= m_rows.size())
        return {};
    const QSqlRecord& r = m_rows[row];
    const int index = r.indexOf(column);
    return index < 0 ? QVariant() : r.value(index);
}

QStringList Rows::columns() const {
    QStringList names;
    for (int i = 0; i < m_columns.count(); ++i)
        names << m_columns.fieldName(i);
    return names;
}

QSqlDatabase cn() {
    return QSqlDatabase::database(QLatin1String(kConnectionName), false);
}

bool isOpen() {
    return QSqlDatabase::contains(QLatin1String(kConnectionName)) && cn().isOpen();
}

bool registerTextFolding(QSqlDatabase db) {
    sqlite3* handle = sqliteHandle(db);
    if (!handle)
        return false;
    // A double-quoted name that matches no column must be an error, not a
    // silent text literal: statements quote names with ident().
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function(handle, "vfold", 1, flags, nullptr, foldFunction, nullptr,
                                      nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "vcontains", 2, flags, nullptr, containsFunction,
                                       nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "vcompact", 1, flags, nullptr, compactFunction,
                                       nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "vfoldcontains", 2, flags, nullptr,
                                       foldContainsFunction<false>, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "vcompactcontains", 2, flags, nullptr,
                                       foldContainsFunction<true>, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "like", 2, flags, nullptr, likeFunction, nullptr,
                                       nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "like", 3, flags, nullptr, likeFunction, nullptr,
                                       nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_collation(handle, "VNOCASE", SQLITE_UTF8, nullptr, foldCollation) ==
                   SQLITE_OK;
    return ok;
}

namespace {
int& openingCount() {
    static int count = 0;
    return count;
}
} // namespace

int openings() {
    return openingCount();
}

bool open(const QString& path, Error* error) {
    close();
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnectionName));
    db.setDatabaseName(path);
    if (!db.open()) {
        if (error)
            *error = toError(db, db.lastError());
        return false;
    }
    registerTextFolding(db);
    // One wait for another program's lock per action of the user, not one
    // for each statement.
    LockWait::install(sqliteHandle(db));
    ++openingCount();
    // The file's declared references hold: an appliance row needs its
    // vehicle, and a vehicle with appliance rows cannot go before them.
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    return true;
}

namespace {

// The queries of the program's own connection stay prepared: sheets and lists
// run the same few again and again, and SQLite takes longer to prepare a query
// of a wide table than to read the row it finds. Each is reset after its rows
// are read, so a kept query holds no lock. Emptied when the connection closes.
constexpr qsizetype kKeptQueries = 64;

QHash<QString, std::shared_ptr<QSqlQuery>>& keptQueries() {
    // Never destroyed: at exit the driver may be gone before it.
    static auto* kept = new QHash<QString, std::shared_ptr<QSqlQuery>>;
    return *kept;
}

// The schema version the kept queries were prepared under.
int& keptSchema() {
    static int version = -1;
    return version;
}

bool keepsQueries(const QSqlDatabase& db) {
    return db.connectionName() == QLatin1String(kConnectionName);
}

// The schema's version as the file holds it now; -1 when it cannot be read.
// The driver keeps the columns a query had when it was prepared, so a kept
// query serves only while the schema stays as it was.
int schemaVersion(const QSqlDatabase& db) {
    sqlite3* handle = sqliteHandle(db);
    sqlite3_stmt* statement = nullptr;
    int version = -1;
    if (handle &&
        sqlite3_prepare_v2(handle, "PRAGMA schema_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

} // namespace

void close() {
    keptQueries().clear();
    keptSchema() = -1;
    if (!QSqlDatabase::contains(QLatin1String(kConnectionName)))
        return;
    {
        QSqlDatabase db = cn();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnectionName));
}

Rows query(const QString& sql, const QVariantList& params) {
    return query(cn(), sql, params);
}

Rows query(QSqlDatabase db, const QString& sql, const QVariantList& params) {
    Rows rows;
    if (!db.isOpen()) {
        rows.m_error = {-1, QStringLiteral("La base de dades no està oberta")};
        return rows;
    }
    bool keep = keepsQueries(db);
    if (keep) {
        const int version = schemaVersion(db);
        if (version != keptSchema()) {
            keptQueries().clear();
            keptSchema() = version;
        }
        keep = version >= 0;
    }
    std::shared_ptr<QSqlQuery> q = keep ? keptQueries().value(sql) : nullptr;
    const bool kept = q != nullptr;
    if (!kept) {
        q = std::make_shared<QSqlQuery>(db);
        q->setForwardOnly(true);
    }
    const auto failed = [&] {
        rows.m_error = toError(db, q->lastError());
        if (!rows.m_error.isSet())
            rows.m_error = {-1, QStringLiteral("Error SQL")};
    };
    if (!kept && !q->prepare(sql)) {
        failed();
        return rows;
    }
    for (qsizetype i = 0; i < params.size(); ++i)
        q->bindValue(static_cast<int>(i), params[i]);
    const bool done = q->exec();
    if (kept && !done) {
        // The driver let the statement go: prepare it again.
        q->finish();
        keptQueries().remove(sql);
        return query(db, sql, params);
    }
    if (!done) {
        failed();
        return rows;
    }
    rows.m_columns = q->record();
    while (q->next())
        rows.m_rows.append(q->record());
    if (q->lastError().isValid())
        rows.m_error = toError(db, q->lastError());
    q->finish();
    if (keep && !kept && rows.ok()) {
        if (keptQueries().size() >= kKeptQueries)
            keptQueries().clear();
        keptQueries().insert(sql, q);
    }
    return rows;
}

bool exec(const QString& sql, const QVariantList& params, Error* error, int* rowsAffected) {
    return exec(cn(), sql, params, error, rowsAffected);
}

namespace {

const Transaction* undoneGuard(const QSqlDatabase& db);

bool run(QSqlDatabase db, const QString& sql, const QVariantList& params, Error* error,
         int* rowsAffected) {
    QSqlQuery q(db);
    if (!prepareAndBind(q, sql, params) || !q.exec()) {
        *error = toError(db, q.lastError());
        if (!error->isSet())
            *error = {-1, QStringLiteral("Error SQL")};
        return false;
    }
    if (rowsAffected)
        *rowsAffected = q.numRowsAffected();
    return true;
}

// The table of search copies whose absence made a write fail ("no such
// table: main.IndividualCerca", from a trigger that names it); empty for any
// other failure or statement.
QString missingCopies(const QString& sql, const Error& failure) {
    if (failure.number <= 0 || (failure.number & 0xff) != SQLITE_ERROR)
        return {};
    static const QRegularExpression write(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression missing(QStringLiteral("^no such table: (?:\\w+\\.)?(\\w+)$"));
    const QRegularExpressionMatch table = missing.match(failure.description);
    if (!table.hasMatch() || !write.match(sql).hasMatch())
        return {};
    return SearchColumns::searchedTableOf(table.captured(1)).isEmpty() ? QString()
                                                                       : table.captured(1);
}

// Makes the table of copies `copies` again and runs the write once more, in
// one transaction (a savepoint inside the caller's), with the wait of the
// user's action as any write has; `failure` gets why, when it could not.
bool runAfterRemaking(QSqlDatabase db, const QString& copies, const QString& sql,
                      const QVariantList& params, Error* failure, int* rowsAffected) {
    // The statements of the remaking make nothing again themselves.
    static thread_local bool remaking = false;
    if (remaking)
        return false;
    remaking = true;
    const auto done = qScopeGuard([] { remaking = false; });
    Transaction transaction(db, Transaction::Lock::Write);
    Error cause = transaction.error();
    const bool remade =
        transaction.isActive() &&
        SearchColumns::remakeCopies(db, SearchColumns::searchedTableOf(copies), &cause);
    if (remade && run(db, sql, params, &cause, rowsAffected) && transaction.commit(&cause))
        return true;
    transaction.rollback();
    *failure = remade || isFileFailure(cause)
                   ? cause
                   : Error{failure->number,
                           QStringLiteral("Falta la taula %1, que un altre programa ha esborrat, "
                                          "i no s'ha pogut tornar a fer")
                               .arg(copies)};
    return false;
}

} // namespace

bool exec(QSqlDatabase db, const QString& sql, const QVariantList& params, Error* error,
          int* rowsAffected) {
    if (!db.isOpen()) {
        if (error)
            *error = {-1, QStringLiteral("La base de dades no està oberta")};
        return false;
    }
    // Inside a guard whose transaction SQLite has undone (or that was
    // abandoned), a statement would run on its own and reach the file at once:
    // half of a job that reports it failed. It fails with the guard's cause.
    if (const Transaction* undone = undoneGuard(db)) {
        if (error)
            *error =
                undone->error().isSet() ? undone->error() : Error{SQLITE_ABORT, kTransaccioDesfeta};
        return false;
    }
    Error failure;
    if (run(db, sql, params, &failure, rowsAffected))
        return true;
    const QString copies = missingCopies(sql, failure);
    if (!copies.isEmpty() && runAfterRemaking(db, copies, sql, params, &failure, rowsAffected))
        return true;
    if (error)
        *error = failure;
    return false;
}

QString ident(const QString& name) {
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool upsert(const QString& table, const QStringList& keyColumns, const Values& values,
            Error* error) {
    return upsert(cn(), table, keyColumns, values, error);
}

bool upsert(QSqlDatabase db, const QString& table, const QStringList& keyColumns,
            const Values& values, Error* error) {
    QStringList sets;
    QVariantList setValues;
    QStringList where;
    QVariantList keyValues;
    QStringList columns;
    QVariantList allValues;
    for (const auto& [column, value] : values) {
        columns << ident(column);
        allValues << value;
        if (keyColumns.contains(column, Qt::CaseInsensitive)) {
            where << ident(column) + QStringLiteral(" = ?");
            keyValues << value;
        } else {
            sets << ident(column) + QStringLiteral(" = ?");
            setValues << value;
        }
    }
    if (where.size() != keyColumns.size()) {
        if (error)
            *error = {-1, QStringLiteral("Falta el valor de la clau de ") + table};
        return false;
    }
    int affected = 0;
    if (!sets.isEmpty()) {
        const QString update = QStringLiteral("UPDATE ") + ident(table) + QStringLiteral(" SET ") +
                               sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                               where.join(QStringLiteral(" AND "));
        if (!exec(db, update, setValues + keyValues, error, &affected))
            return false;
    } else {
        const Rows existing =
            query(db,
                  QStringLiteral("SELECT 1 FROM ") + ident(table) + QStringLiteral(" WHERE ") +
                      where.join(QStringLiteral(" AND ")),
                  keyValues);
        if (!existing.ok()) {
            if (error)
                *error = existing.error();
            return false;
        }
        affected = existing.count();
    }
    if (affected > 0)
        return true;
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO ") + ident(table) + QStringLiteral(" (") +
                           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    return exec(db, insert, allValues, error);
}

bool insert(const QString& table, const Values& values, Error* error, qint64* newId) {
    QStringList columns;
    QStringList marks;
    QVariantList allValues;
    for (const auto& [column, value] : values) {
        columns << ident(column);
        marks << QStringLiteral("?");
        allValues << value;
    }
    const QString sql =
        columns.isEmpty()
            ? QStringLiteral("INSERT INTO ") + ident(table) + QStringLiteral(" DEFAULT VALUES")
            : QStringLiteral("INSERT INTO ") + ident(table) + QStringLiteral(" (") +
                  columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                  marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!exec(cn(), sql, allValues, error))
        return false;
    if (newId) {
        const Rows id = query(QStringLiteral("SELECT last_insert_rowid()"));
        if (!id.ok()) {
            if (error)
                *error = id.error();
            return false;
        }
        *newId = id.row(0).value(0).toLongLong();
    }
    return true;
}

Error lastError(const QSqlDatabase& db) {
    return toError(db, db.lastError());
}

Error errorOf(const QSqlDatabase& db, const QSqlError& error) {
    return toError(db, error);
}

bool isDiskFull(const Error& error) {
    return error.number == ErrorDiscPle;
}

bool isFileFailure(const Error& error) {
    if (isDiskFull(error))
        return true;
    if (error.number <= 0)
        return false;
    switch (error.number & 0xff) {
    case SQLITE_ABORT:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

bool isHeld(const Error& error) {
    const long primary = error.number & 0xff;
    return error.number > 0 && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

Error explainFailure(const Error& cause, const QString& consequence) {
    const std::optional<FileFailure> failure = fileFailure(cause);
    if (!failure)
        return cause;
    return {cause.number, failure->reason + QStringLiteral(": ") + consequence +
                              QStringLiteral(". ") + failure->advice};
}

QString failureReason(const Error& cause) {
    const std::optional<FileFailure> failure = fileFailure(cause);
    return failure ? failure->reason : cause.description;
}

namespace {

std::atomic<int> savepointCounter{0};

// The guards open on each connection of this thread, outermost first.
QHash<QString, QList<Transaction*>>& openGuards() {
    thread_local QHash<QString, QList<Transaction*>> guards;
    return guards;
}

bool inAutocommit(const QSqlDatabase& db) {
    sqlite3* handle = sqliteHandle(db);
    return handle && sqlite3_get_autocommit(handle) != 0;
}

const Transaction* undoneGuard(const QSqlDatabase& db) {
    const auto open = openGuards().constFind(db.connectionName());
    if (open == openGuards().cend() || open->isEmpty())
        return nullptr;
    const Transaction* outermost = open->first();
    return !outermost->isActive() || outermost->lost() ? outermost : nullptr;
}

} // namespace

Transaction::Transaction() : Transaction(cn()) {}

Transaction::Transaction(Lock lock) : Transaction(cn(), lock) {}

Transaction::Transaction(QSqlDatabase db, Lock lock) : m_db(std::move(db)) {
    m_name = QStringLiteral("vesk_sp_%1").arg(++savepointCounter);
    QList<Transaction*>& open = openGuards()[m_db.connectionName()];
    if (!open.isEmpty()) {
        // Inside a guard whose transaction is undone, a savepoint would begin
        // a new transaction and its release would commit it on its own.
        const Transaction* outer = open.last();
        if (!outer->m_active || outer->lost()) {
            m_error =
                outer->m_error.isSet() ? outer->m_error : Error{SQLITE_ABORT, kTransaccioDesfeta};
            return;
        }
    } else if (lock != Lock::Deferred && inAutocommit(m_db)) {
        m_outermostBegin = true;
    }
    const QString begin = !m_outermostBegin     ? QStringLiteral("SAVEPOINT ") + m_name
                          : lock == Lock::Write ? QStringLiteral("BEGIN IMMEDIATE")
                                                : QStringLiteral("BEGIN EXCLUSIVE");
    m_active = exec(m_db, begin, {}, &m_error);
    if (m_active)
        open.append(this);
}

Transaction::~Transaction() {
    rollback();
    openGuards()[m_db.connectionName()].removeAll(this);
}

void Transaction::end() {
    m_active = false;
    openGuards()[m_db.connectionName()].removeAll(this);
}

bool Transaction::lost() const {
    return m_active && inAutocommit(m_db);
}

void Transaction::abandon(const Error& cause) {
    const QList<Transaction*> open = openGuards()[m_db.connectionName()];
    if (!m_active || !open.contains(this))
        return;
    if (!inAutocommit(m_db))
        exec(m_db, QStringLiteral("ROLLBACK"));
    // Every guard of the transaction fails with the cause; they stay known
    // until they go, so that no guard begins inside them meanwhile.
    for (Transaction* guard : open) {
        guard->m_error = cause.isSet() ? cause : Error{SQLITE_ABORT, kTransaccioDesfeta};
        guard->m_active = false;
    }
}

bool Transaction::commit(Error* error) {
    if (lost()) {
        m_error = {SQLITE_ABORT, kTransaccioDesfeta};
        m_active = false;
    }
    if (!m_active) {
        if (!m_error.isSet())
            m_error = {-1, QStringLiteral("La transacció no està activa")};
        if (error)
            *error = m_error;
        return false;
    }
    const QString release =
        m_outermostBegin ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT ") + m_name;
    Error failure;
    if (!exec(m_db, release, {}, &failure)) {
        // A commit that fails for want of room leaves the transaction open:
        // the rollback that follows puts the file back as it was.
        m_error = failure;
        if (lost()) {
            if (!isFileFailure(failure))
                m_error = {SQLITE_ABORT, kTransaccioDesfeta};
            m_active = false;
        }
        if (error)
            *error = m_error;
        return false;
    }
    end();
    return true;
}

void Transaction::rollback() {
    if (!m_active)
        return;
    if (!inAutocommit(m_db)) {
        if (m_outermostBegin) {
            exec(m_db, QStringLiteral("ROLLBACK"));
        } else {
            exec(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
            exec(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
        }
    }
    end();
}

namespace {

QVariant pragmaValue(const QString& name) {
    const Rows rows = query(QStringLiteral("PRAGMA ") + name);
    return rows.isEmpty() ? QVariant() : rows.row(0).value(0);
}

} // namespace

BulkJob::BulkJob() {
    m_cacheSize = pragmaValue(QStringLiteral("cache_size"));
    m_secureDelete = pragmaValue(QStringLiteral("secure_delete"));
    // 256 MiB at most, taken only as pages are used.
    exec(QStringLiteral("PRAGMA cache_size = -262144"));
    exec(QStringLiteral("PRAGMA secure_delete = FAST"));
}

BulkJob::~BulkJob() {
    if (m_cacheSize.isValid())
        exec(QStringLiteral("PRAGMA cache_size = ") + QString::number(m_cacheSize.toLongLong()));
    if (m_secureDelete.isValid())
        exec(QStringLiteral("PRAGMA secure_delete = ") +
             QString::number(m_secureDelete.toLongLong()));
}

} // namespace Db
