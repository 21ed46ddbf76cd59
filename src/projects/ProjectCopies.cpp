#include "projects/ProjectCopies.h"

#include "common/Globals.h"
#include "common/Messages.h"
#include "common/Regional.h"
#include "database/Db.h"
#include "database/Numbering.h"
#include "projects/ProjectOpening.h"

#include <QHash>

#include <algorithm>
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

} // namespace

void add(int tipo, Routines routines) {
    table().insert(tipo, std::move(routines));
}

bool has(int tipo) {
    return table().contains(tipo);
}

QList<int> types() {
    QList<int> tipos = table().keys();
    std::sort(tipos.begin(), tipos.end());
    return tipos;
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

Result copiarProyecto(int tipo, std::int32_t source, int count, const Progress& progress,
                      int* made) {
    if (made)
        *made = 0;
    const auto it = table().constFind(tipo);
    if (it == table().constEnd() || count <= 0)
        return Result::Failed;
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
        return Result::Failed;
    }
    // The source is looked for under the write lock: another program may
    // have deleted it since it was chosen, and the load of a missing row
    // would copy an empty record. Once found it stays until the commit.
    Db::Error failure;
    const std::optional<bool> stored =
        ProyectoExiste(routines.firstTable, routines.keyColumn, source, &failure);
    if (!stored) {
        const Db::Error shown =
            Db::explainFailure(failure, QStringLiteral("no s'ha desat cap còpia"));
        MostrarError(title, shown.number, shown.description);
        return Result::Failed;
    }
    if (!*stored)
        return Result::Gone;
    // 0 means numbering failed (and said so).
    std::int32_t next = numbered ? ObtenerNumProyecto(routines.numberedTable) : 0;
    if (numbered && next <= 0)
        return Result::Failed;
    if (progress)
        progress(0, count + 1);
    // Nothing of earlier work may reach the copies.
    routines.reset();
    EsNova = false;
    EsReceptora5 = false;
    // A load that failed on some columns has said which; what it read is
    // copied, as the user asked.
    routines.load(source);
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
    return ok ? Result::Copied : Result::Failed;
}

bool crearCopias(int tipo, std::int32_t source, int count, const Progress& progress, int* made) {
    return copiarProyecto(tipo, source, count, progress, made) == Result::Copied;
}

} // namespace ProjectCopies
