/*
 * Maps the inspection records onto three database tables and exposes reset, load and save through
 * RecordStore. Each table is a RecordTable that lists its columns in order, each tied to a member
 * of RegProyecto, RegInspeccion, the company and technician snapshots, or the EsReceptora5 flag. A
 * family binds a run of array elements to numbered columns. The receiving inspection splits the
 * shared appliance arrays over Inspeccion and Inspeccion2 by index range, while the common
 * inspection uses InspeccionComuna alone. Each binding is built once and reused by every later
 * call.
 */
#include "certificates/inspeccion/ProyectoInspeccion.h"

#include "certificates/inspeccion/RegInspeccion.h"
#include "certificates/shared/InstallationFields.h"
#include "certificates/shared/RecordStore.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/SnapshotFields.h"
#include "common/Globals.h"

namespace {

using F = RecordField;
// Columns marked with this leave their member as it was when the stored value is Null.
constexpr auto kSkipped = F::OnNull::Skipped;

const QString kReceptora5 = QStringLiteral("Receptora5");

// Holder, site, gas, use and power: the head both inspection tables share
// after the snapshots.
QList<RecordField> holderAndSite() {
    // Inspeccion and InspeccionComuna both append this list right after the two snapshots, so the
    // two tables keep the same head columns in the same order.
    auto& r = RegProyecto;
    return InstallationFields::holder() +
           QList<RecordField>{F::int16("GN", r.GN), F::int16("GLP", r.GLP)} +
           InstallationFields::uses() +
           QList<RecordField>{F::real("PotenciaNominal", r.PotenciaNominal)};
}

// Shared tail of Inspeccion2 and InspeccionComuna: the five state options as int16 flags, followed
// by the correction text.
QList<RecordField> resultAndState() {
    auto& i = RegInspeccion;
    return {
        F::int16("InspeFavorable", i.InspeFavorable),
        F::int16("InspeDefectos", i.InspeDefectos),
        F::int16("InspeEnServicio", i.InspeEnServicio),
        F::int16("InspeParcFuera", i.InspeParcFuera),
        F::int16("InspeFueraServicio", i.InspeFueraServicio),
        F::text("InspeCorreccion", i.InspeCorreccion),
    };
}

RecordTable inspeccion() {
    auto& r = RegProyecto;
    RecordTable t(QStringLiteral("Inspeccion"));
    t.add(F::text("Fecha", r.Fecha))
        .add(SnapshotFields::company())
        .add(SnapshotFields::technician())
        .add(holderAndSite())
        .family("Cantidad", r.Cantidad, 0, 4)
        .family("Tipo", r.Tipo, 0, 4)
        .family("Contraseña", r.Contraseña, 0, 4)
        .family("PotenciaKcal", r.PotenciaKcal, 0, 4)
        .family("Potencia", r.Potencia, 0, 4)
        // "Receptora5" above 5 bar, "" otherwise; read back both ways.
        .add(F::flagMark("Campo1", EsReceptora5, kReceptora5))
        .add(F::text("Observs", r.Observs));
    return t;
}

RecordTable inspeccion2() {
    auto& r = RegProyecto;
    auto& i = RegInspeccion;
    RecordTable t(QStringLiteral("Inspeccion2"));
    t.add(F::text("Provincia", r.Provincia))
        .add(F::text("DescVia", r.DescVia))
        .family("Cantidad", r.Cantidad, 4, 5)
        .family("Tipo", r.Tipo, 4, 5)
        .family("Contraseña", r.Contraseña, 4, 5)
        .family("PotenciaKcal", r.PotenciaKcal, 4, 5)
        .family("Potencia", r.Potencia, 4, 5)
        .family("AnomaPrc", i.AnomaPrc, 0, 9)
        .family("AnomaSecB", i.AnomaSecB, 0, 10)
        .family("AnomaFuncPrc", i.AnomaFuncPrc, 0, 4)
        .family("AnomaSecA", i.AnomaSecA, 0, 9)
        .family("AnomaFuncSec", i.AnomaFuncSec, 0, 8)
        .add(resultAndState())
        // Rows older than the column hold Null: the code stays as it was.
        .add(F::text("NumCups", i.NumCups).onNull(kSkipped));
    return t;
}

RecordTable inspeccionComuna() {
    auto& r = RegProyecto;
    auto& i = RegInspeccion;
    RecordTable t(QStringLiteral("InspeccionComuna"));
    t.add(F::text("Fecha", r.Fecha))
        .add(SnapshotFields::company())
        .add(SnapshotFields::technician())
        .add(holderAndSite())
        .add(F::constant("Campo1", QStringLiteral("")))
        .add(F::text("Observs", r.Observs))
        .add(F::text("Provincia", r.Provincia))
        .add(F::text("DescVia", r.DescVia))
        .family("AnomaPrc", i.AnomaPrc, 0, 1)
        .family("AnomaSecA", i.AnomaSecA, 0, 9)
        .add(resultAndState());
    return t;
}

} // namespace

const RecordBinding& tablasInspeccion() {
    // A function-local static is built on the first call and shared by all later ones, so the
    // field lists are assembled only once.
    static const RecordBinding tables = {inspeccion(), inspeccion2()};
    return tables;
}

const RecordBinding& tablasInspeccionComuna() {
    static const RecordBinding tables = {inspeccionComuna()};
    return tables;
}

void InicializarVariablesInspeccion() {
    RecordStore::reset(tablasInspeccion());
}

bool CargarProyectoInspeccion(std::int32_t IdProyecto) {
    return RecordStore::load(tablasInspeccion(), IdProyecto,
                             QStringLiteral("Funciones - CargarProyectoInspeccion"));
}

bool GrabarProyectoInspeccion(std::int32_t IdProyecto) {
    return RecordStore::save(tablasInspeccion(), IdProyecto,
                             QStringLiteral("Funciones - GrabarProyectoInspeccion"));
}

bool CargarProyectoInspeccionComuna(std::int32_t IdProyecto) {
    return RecordStore::load(tablasInspeccionComuna(), IdProyecto,
                             QStringLiteral("Funciones - CargarProyectoInspeccionComuna"));
}

bool GrabarProyectoInspeccionComuna(std::int32_t IdProyecto) {
    return RecordStore::save(tablasInspeccionComuna(), IdProyecto,
                             QStringLiteral("Funciones - GrabarProyectoInspeccionComuna"));
}
