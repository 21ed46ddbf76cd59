/*
 * Describes the review's single table, Revision, as field bindings and runs the shared record
 * store's reset, load and save over it. It also maps the accreditation categories between the
 * texts in the list and the codes that are stored. The table is built on the first call of
 * tablasRevision, and every later call returns that same binding, so InicializarVariablesRevision,
 * CargarProyectoRevision and GrabarProyectoRevision all work over one field list. One
 * function-local category list feeds both directions of the mapping and the items the distributor
 * form offers.
 */
#include "certificates/revision/ProyectoRevision.h"

#include "certificates/revision/RegRevision.h"
#include "certificates/shared/InstallationFields.h"
#include "certificates/shared/RecordStore.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/SnapshotFields.h"
#include "common/Globals.h"

#include <type_traits>

namespace {

using F = RecordField;
// Tipo is bound straight to the navigation global.
static_assert(std::is_same_v<decltype(TipoRevision), std::int32_t>);
// Used for the holder's street and town codes, for Tipo and for every distributor column, so a
// Null column leaves its member as it was.
constexpr auto kSkipped = F::OnNull::Skipped;

RecordTable revision() {
    auto& r = RegProyecto;
    auto& d = RegRevision;
    RecordTable t(QStringLiteral("Revision"));
    t.add(F::text("Fecha", r.Fecha))
        .add(SnapshotFields::company())
        .add(SnapshotFields::technician())
        .add(InstallationFields::withNullRule(InstallationFields::holder(), {"IdVia", "IdPob"},
                                              kSkipped))
        .add(F::int16("GN", r.GN))
        .add(F::int16("GLP", r.GLP))
        .add(F::int16("Envasat", r.Envasat))
        .add(F::int16("Granel", r.Granel))
        .add(F::int16("Une60620", r.Une60620))
        .add(F::int16("Une60670", r.Une60670))
        .add(F::marker("Campo1", EsNova, QStringLiteral("nova")))
        .add(F::int32("Tipo", TipoRevision).keptOnReset().onNull(kSkipped));
    // The distributor and accreditation columns came with the second variant.
    const QList<RecordField> distributor = {
        F::text("NombreDist", d.NombreDist),       F::text("NifDist", d.NifDist),
        F::text("DireccionDist", d.DireccionDist), F::text("NumDist", d.NumDist),
        F::text("EscaleraDist", d.EscaleraDist),   F::text("PisoDist", d.PisoDist),
        F::text("PuertaDist", d.PuertaDist),       F::text("CodigoPostalDist", d.CodigoPostalDist),
        F::text("PoblacionDist", d.PoblacionDist), F::text("NumAcredita", d.NumAcredita),
        F::text("CatAcredita", d.CatAcredita),     F::text("ExpedAcredita", d.ExpedAcredita),
    };
    // Each of the twelve distributor and accreditation columns is added with the same Skipped
    // rule, so an older row without them keeps RegRevision's current values.
    for (const RecordField& field : distributor)
        t.add(field.onNull(kSkipped));
    return t;
}

// One accreditation category: the code stored in CatAcredita and the text shown for it in the
// list.
struct Category {
    QString code;
    QString text;
};

const QList<Category>& categories() {
    static const QList<Category> list = {
        {QStringLiteral("IG-A"), QStringLiteral("IG-A (totes pressions)")},
        {QStringLiteral("IG-B"), QStringLiteral("IG-B (fins a 5 Bar)")},
        {QStringLiteral("IG-C"), QStringLiteral("IG-C (fins a 0,4 Bar)")},
    };
    return list;
}

} // namespace

const RecordBinding& tablasRevision() {
    // Function-local static: built on the first call, then shared by the reset, the load, the save
    // and the type registration.
    static const RecordBinding tables = {revision()};
    return tables;
}

void InicializarVariablesRevision() {
    RecordStore::reset(tablasRevision());
    EsNova = false;
}

bool CargarProyectoRevision(std::int32_t IdProyecto) {
    return RecordStore::load(tablasRevision(), IdProyecto,
                             QStringLiteral("Funciones - CargarProyectoRevision"));
}

bool GrabarProyectoRevision(std::int32_t IdProyecto) {
    return RecordStore::save(tablasRevision(), IdProyecto,
                             QStringLiteral("Funciones - GrabarProyectoRevision"));
}

namespace CategoriaAcreditacion {

const QStringList& items() {
    // Built once from categories() in the same order, so list item i is category i; for example,
    // item 1 is "IG-B (fins a 5 Bar)".
    static const QStringList texts = [] {
        QStringList list;
        for (const Category& c : categories())
            list << c.text;
        return list;
    }();
    return texts;
}

QString codeOf(const QString& shown) {
    // Only the shown text is trimmed before the exact comparison. For example, " IG-B (fins a 5
    // Bar) " gives "IG-B", while a typed "ig-b" matches nothing and is stored as "ig-b".
    const QString text = shown.trimmed();
    for (const Category& c : categories())
        if (text == c.text)
            return c.code;
    return text;
}

// The stored code is compared as it is, without trimming; an unknown code comes back unchanged, so
// the edit text shows what was typed.
QString textOf(const QString& code) {
    for (const Category& c : categories())
        if (code == c.code)
            return c.text;
    return code;
}

} // namespace CategoriaAcreditacion
