#include "projects/ProjectCopies.h"

#include "common/Globals.h"
#include "common/Messages.h"
#include "common/Regional.h"
#include "database/Db.h"
#include "database/Numbering.h"

#include <QHash>

#include <cmath>

namespace ProjectCopies {

namespace {

QHash<int, Routines>& table() {
    static QHash<int, Routines> entries;
    return entries;
}

bool saveOneCopy(const Routines& routines, std::int32_t number, Db::Error* error) {
    Db::Transaction transaction;
    std::int32_t id = number;
    if (!routines.save(id))
        return false;
    return transaction.commit(error);
}

// Whether the source's row is there to be read: exactly one row of its first
// table has the number.
bool sourceRowExists(const Routines& routines, std::int32_t source, Db::Error* error) {
    const Db::Rows rows = Db::query(QStringLiteral("SELECT COUNT(*) AS n FROM ") +
                                        Db::ident(routines.firstTable) + QStringLiteral(" WHERE ") +
                                        Db::ident(routines.keyColumn) + QStringLiteral(" = ?"),
                                    {source});
    if (!rows.ok()) {
        *error = rows.error();
        return false;
    }
    return rows.value(QStringLiteral("n")).toInt() == 1;
}

} // namespace

void add(int tipo, Routines routines) {
    table().insert(tipo, std::move(routines));
}

bool has(int tipo) {
    return table().contains(tipo);
}

void clear() {
    table().clear();
}

int llegirNombreCopies(const QString& answer) {
    bool ok = false;
    const double value = Regional::toDouble(answer.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return 0;
    const long long whole = Regional::cint(value);
    if (whole < -32768 || whole > 32767)
        return 0;
    return static_cast<int>(whole);
}

bool crearCopias(int tipo, std::int32_t source, int count, const Progress& progress, int* made) {
    if (made)
        *made = 0;
    const auto it = table().constFind(tipo);
    if (it == table().constEnd() || count <= 0)
        return false;
    const Routines& routines = *it;
    const bool numbered = !routines.numberedTable.isEmpty();
    const QString title = QStringLiteral("Funciones - ") + routines.name;
    // Each copy is a savepoint of its own inside one transaction of the whole
    // batch: a failed copy leaves nothing, and the batch reaches the disk in
    // one commit instead of one per copy. The transaction holds the write
    // lock from the start, so the numbers taken inside stay free until the
    // commit even with another program saving projects of the same type.
    Db::Transaction batch(Db::Transaction::Lock::Write);
    if (!batch.isActive()) {
        const Db::Error shown =
            Db::explainFailure(batch.error(), QStringLiteral("no s'ha desat cap còpia"));
        MostrarError(title, shown.number, shown.description);
        return false;
    }
    // 0 means numbering failed (and said so).
    std::int32_t next = numbered ? ObtenerNumProyecto(routines.numberedTable) : 0;
    if (numbered && next <= 0)
        return false;
    Db::Error failure;
    if (progress)
        progress(0, count + 1);
    // Nothing of earlier work may reach the copies.
    routines.reset();
    EsNova = false;
    EsReceptora5 = false;
    // A load that failed on some columns has said which; what it read is
    // copied, as the user asked. A source whose row cannot be read would be
    // copied as an empty record.
    if (!routines.load(source) && !sourceRowExists(routines, source, &failure)) {
        if (failure.isSet())
            MostrarError(QStringLiteral("Funciones - ") + routines.name, failure.number,
                         failure.description);
        return false;
    }
    if (progress)
        progress(1, count + 1);
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        if (!saveOneCopy(routines, numbered ? next : 0, &failure)) {
            ok = false;
            break;
        }
        if (made)
            ++*made;
        if (progress)
            progress(i + 2, count + 1);
        ++next;
    }
    // The copies made before a failure stay, unless the disk took them all.
    Db::Error commitFailure;
    if (!batch.commit(&commitFailure)) {
        ok = false;
        if (made)
            *made = 0;
        if (!failure.isSet())
            failure = commitFailure;
    }
    if (failure.isSet()) {
        const Db::Error shown = Db::explainFailure(
            failure, made && *made > 0 ? QStringLiteral("no s'ha desat cap còpia més")
                                       : QStringLiteral("no s'ha desat cap còpia"));
        MostrarError(title, shown.number, shown.description);
    }
    return ok;
}

} // namespace ProjectCopies
