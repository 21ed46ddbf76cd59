/*
 * Defines how the vehicle certificates map RegVehiclesEsbarjo onto their two tables and runs
 * loads, saves and resets through RecordStore. certificate() binds the VehiclesEsbarjo row in two
 * kinds that differ only in TipGas and EsCertGLP. appliances() binds the nine slots of
 * VehiclesEsbarjoAparells by DecPosicio. Three static bindings combine them: the installation (row
 * and slots), the review save (row only), and the review load and copy (row and slots). load()
 * also marks the slot positions after RecordStore::load, and save() passes back the assigned
 * number.
 */
#include "certificates/vehicles/ProyectoVehiclesEsbarjo.h"

#include "certificates/shared/RecordStore.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "common/Regional.h"
#include "database/Db.h"

#include <QDate>

namespace {

using F = RecordField;

const QString kVehicles = QStringLiteral("VehiclesEsbarjo");
const QString kAppliances = QStringLiteral("VehiclesEsbarjoAparells");

// How a table writes the two columns the review added.
enum class Kind {
    // A stored row keeps them; a row the save adds (a new one, or one another
    // program deleted meanwhile) is an installation.
    Installation,
    Review, // TipGas from the record, EsCertGLP true
};

RecordTable certificate(Kind kind) {
    auto& r = RegVehiclesEsbarjo;
    RecordTable t(kVehicles, QStringLiteral("ProId"));
    // The database assigns ProId. save() then reads the assigned number back through the pointer
    // it hands to RecordStore::save.
    t.autoKey();
    // resetTo and keptOnReset decide what RecordStore::reset does per column: CliId becomes -1,
    // CerCroquis becomes true, and the Emp and Tec snapshot columns keep their values.
    t.add(F::text("ProData", r.ProData))
        .add(F::int32("CliId", r.CliId).resetTo(-1))
        .add(F::text("CliNom", r.CliNom))
        .add(F::text("CliNif", r.CliNif))
        .add(F::text("CliTelefon", r.CliTelefon))
        .add(F::text("CliMobil", r.CliMobil))
        .add(F::text("CliEmail", r.CliEmail))
        .add(F::text("CliWeb", r.CliWeb))
        .add(F::text("CliDirTipus", r.CliDirTipus))
        .add(F::text("CliDirNom", r.CliDirNom))
        .add(F::text("CliDirNum", r.CliDirNum))
        .add(F::text("CliDirPis", r.CliDirPis))
        .add(F::text("CliDirCP", r.CliDirCP))
        .add(F::text("CliDirPoblacio", r.CliDirPoblacio))
        .add(F::int32("EmpId", r.EmpId).keptOnReset())
        .add(F::text("EmpNom", r.EmpNom).keptOnReset())
        .add(F::text("EmpNif", r.EmpNif).keptOnReset())
        .add(F::text("EmpTelefon", r.EmpTelefon).keptOnReset())
        .add(F::text("EmpEmail", r.EmpEmail).keptOnReset())
        .add(F::text("EmpDirTipus", r.EmpDirTipus).keptOnReset())
        .add(F::text("EmpDirNom", r.EmpDirNom).keptOnReset())
        .add(F::text("EmpDirNum", r.EmpDirNum).keptOnReset())
        .add(F::text("EmpDirPis", r.EmpDirPis).keptOnReset())
        .add(F::text("EmpDirCP", r.EmpDirCP).keptOnReset())
        .add(F::text("EmpDirPoblacio", r.EmpDirPoblacio).keptOnReset())
        .add(F::int32("TecId", r.TecId).keptOnReset())
        .add(F::text("TecNomCognom", r.TecNomCognom).keptOnReset())
        .add(F::text("TecNif", r.TecNif).keptOnReset())
        .add(F::int16("DecHaver", r.DecHaver))
        .add(F::int16("DecVehicle", r.DecVehicle))
        .add(F::text("DecCat", r.DecCat))
        .add(F::text("DecMat", r.DecMat))
        .add(F::text("DecBas", r.DecBas))
        .add(F::text("DecFab", r.DecFab))
        .add(F::text("DecMod", r.DecMod))
        .add(F::text("DecCon", r.DecCon))
        .add(F::text("DecDen", r.DecDen))
        .add(F::text("DecPressio", r.DecPressio))
        .add(F::real("DecPotDiss", r.DecPotDiss))
        .add(F::text("CerPressio", r.CerPressio))
        .add(F::yesNo("CerCroquis", r.CerCroquis).resetTo(true))
        .add(F::yesNo("CerAltra", r.CerAltra))
        .add(F::text("CerAltraText", r.CerAltraText));
    // Only these last two columns differ between the kinds. An installation never writes TipGas
    // from the record, and EsCertGLP is stored as 0 for false and -1 for true.
    switch (kind) {
    case Kind::Installation:
        t.add(F::untouched("TipGas")).add(F::whenAdded("EsCertGLP", QStringLiteral("0")));
        break;
    case Kind::Review:
        t.add(F::int16("TipGas", r.TipGas)).add(F::constant("EsCertGLP", QStringLiteral("-1")));
        break;
    }
    return t;
}

RecordTable appliances() {
    auto& r = RegVehiclesEsbarjo;
    // Each appliance row is keyed by ProId and DecPosicio, with one possible row per slot, so
    // kSlots (9) rows at most.
    RecordTable t =
        RecordTable::slotRows(kAppliances, QStringLiteral("ProId"), QStringLiteral("DecPosicio"),
                              VehiclesEsbarjoRecord::kSlots);
    // Only these four members are bound per slot. DecPosicio is the position column and is set
    // separately by markLoadedPositions and the initialisers.
    t.slotField("DecAparell", r.DecAparell)
        .slotField("DecPotNom", r.DecPotNom)
        .slotField("DecEnvas", r.DecEnvas)
        .slotField("DecQuantitat", r.DecQuantitat);
    return t;
}

// Loading and the review's own load: the row, then its appliances.
const RecordBinding& reviewWithAppliances() {
    // Like the public bindings below, this is built once, on the first call, and shared
    // afterwards.
    static const RecordBinding tables = {certificate(Kind::Review), appliances()};
    return tables;
}

// A slot that a stored row filled holds its own position.
void markLoadedPositions(std::int32_t proId) {
    // Runs its own query after the load. Slots with no stored row keep the position they already
    // held.
    const Db::Rows rows = Db::query(
        QStringLiteral("SELECT DecPosicio FROM VehiclesEsbarjoAparells WHERE ProId = ?"), {proId});
    for (int i = 0; i < rows.count(); ++i) {
        bool ok = false;
        const int position = rows.value(i, QStringLiteral("DecPosicio")).toInt(&ok);
        // For example, a stored row at position 3 sets DecPosicio[3] to 3, while positions -1 or
        // 9, or a value that does not convert, are skipped.
        if (ok && position >= 0 && position < VehiclesEsbarjoRecord::kSlots)
            RegVehiclesEsbarjo.DecPosicio.at(static_cast<std::size_t>(position)) =
                static_cast<std::int16_t>(position);
    }
}

bool load(const RecordBinding& tables, std::int32_t proId, const QString& title) {
    const bool ok = RecordStore::load(tables, proId, title);
    // Positions are marked even when the load reported a failure, and the marking does not change
    // the returned result.
    markLoadedPositions(proId);
    return ok;
}

// The number goes back only when the save landed.
bool save(const RecordBinding& tables, std::int32_t& proId, const QString& title) {
    // RecordStore::save writes through &id, so a local copy keeps the caller's ProId untouched
    // unless the save returns true.
    std::int32_t id = proId;
    if (!RecordStore::save(tables, &id, title))
        return false;
    proId = id;
    // Both the caller's number and the global record receive the assigned number.
    RegVehiclesEsbarjo.ProId = id;
    return true;
}

} // namespace

const RecordBinding& tablasVehiclesEsbarjo() {
    static const RecordBinding tables = {certificate(Kind::Installation), appliances()};
    return tables;
}

const RecordBinding& tablasVehiclesEsbarjoGLP() {
    // This binding has no slot table, so saving a review neither writes nor deletes appliance
    // rows.
    static const RecordBinding tables = {certificate(Kind::Review)};
    return tables;
}

const RecordBinding& tablasCopiaVehiclesEsbarjoGLP() {
    return reviewWithAppliances();
}

void InicializarVariablesVehiclesEsbarjo() {
    // The reset follows each field's reset rule. ProData and the slot positions are then set
    // directly: today's date in the regional format, and -1 in every slot.
    RecordStore::reset(tablasVehiclesEsbarjo());
    RegVehiclesEsbarjo.ProData = Regional::formatDate(QDate::currentDate());
    RegVehiclesEsbarjo.DecPosicio.fill(-1);
}

void InicializarVariablesVehiclesEsbarjoGLP() {
    // The slots are cleared too: a review copied after an installation must
    // not carry its appliances.
    InicializarVariablesVehiclesEsbarjo();
    // The installation binding used by the reset leaves TipGas untouched, so it is cleared here by
    // hand.
    RegVehiclesEsbarjo.TipGas = 0;
}

bool CargarProyectoVehiclesEsbarjo(std::int32_t ProId) {
    return load(tablasVehiclesEsbarjo(), ProId,
                QStringLiteral("Funciones - CargarProyectoVehiclesEsbarjo"));
}

bool CargarProyectoVehiclesEsbarjoGLP(std::int32_t ProId) {
    // Loads with the review's row binding plus the slots, so TipGas is read from the row.
    return load(reviewWithAppliances(), ProId,
                QStringLiteral("Funciones - CargarProyectoVehiclesEsbarjoGLP"));
}

bool GrabarProyectoVehiclesEsbarjo(std::int32_t& ProId) {
    return save(tablasVehiclesEsbarjo(), ProId,
                QStringLiteral("Funciones - GrabarProyectoVehiclesEsbarjo"));
}

bool GrabarProyectoVehiclesEsbarjoGLP(std::int32_t& ProId) {
    // Saves with the row-only binding, so the appliance rows stored under the number stay as they
    // are.
    return save(tablasVehiclesEsbarjoGLP(), ProId,
                QStringLiteral("Funciones - GrabarProyectoVehiclesEsbarjoGLP"));
}
