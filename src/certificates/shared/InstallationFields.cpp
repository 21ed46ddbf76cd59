/*
 * Builds fresh lists of RecordField bindings over the global RegProyecto record (and gIdCliente)
 * that several installation tables reuse, so each table's own list can append them instead of
 * repeating them. Each function returns a new list by value whose fields point at the same global
 * members, so the lists stay usable as long as those globals live. The two withNullRule overloads
 * take such a list by value and return a copy with another Null rule, leaving the shared defaults
 * as they are.
 */
#include "certificates/shared/InstallationFields.h"

#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"

namespace InstallationFields {

using F = RecordField;

QList<RecordField> holder() {
    auto& r = RegProyecto;
    // IdCliente binds gIdCliente, not RegProyecto: a reset sets it to -1 instead of 0, and a Null
    // in the column leaves it as it was.
    return {
        F::int32("IdCliente", gIdCliente).resetTo(-1).onNull(F::OnNull::Skipped),
        F::text("Cliente", r.Cliente),
        F::text("NifTitular", r.NifTitular),
        F::text("Via", r.Via),
        F::text("IdVia", r.IdVia),
        F::text("Direccion", r.Direccion),
        F::text("Num", r.Num),
        F::text("Esc", r.Esc),
        F::text("Piso", r.Piso),
        F::text("Puerta", r.Puerta),
        F::text("CodigoPostal", r.CodigoPostal),
        F::text("Poblacion", r.Poblacion),
        F::text("IdPob", r.IdPob),
        F::text("Telefono", r.Telefono),
    };
}

QList<RecordField> representativeAndSite() {
    auto& r = RegProyecto;
    return {
        F::text("NombreRepre", r.NombreRepre),
        F::text("DniRepre", r.DniRepre),
        F::text("Reglamentario", r.Reglamentario),
        F::text("Digitos", r.Digitos),
        F::text("NumContador", r.NumContador),
        F::text("LetraControl", r.LetraControl),
        F::text("Bloque", r.Bloque),
        F::text("Poligono", r.Poligono),
        F::text("Nave", r.Nave),
        F::text("Provincia", r.Provincia),
        F::text("Comarca", r.Comarca),
        F::text("Municipio", r.Municipio),
        F::text("Pais", r.Pais),
        F::text("DescVia", r.DescVia),
    };
}

QList<RecordField> gases() {
    auto& r = RegProyecto;
    return {F::int16("GN", r.GN), F::int16("GLP", r.GLP), F::int16("BioGas", r.BioGas),
            F::int16("GNL", r.GNL), F::int16("GNC", r.GNC)};
}

QList<RecordField> supply() {
    auto& r = RegProyecto;
    return {F::int16("Envasat", r.Envasat), F::int16("Granel", r.Granel),
            F::int16("Canalitzat", r.Canalitzat)};
}

QList<RecordField> uses() {
    auto& r = RegProyecto;
    return {F::int16("Domestico", r.Domestico), F::int16("Colectivo", r.Colectivo),
            F::int16("Comercial", r.Comercial), F::int16("Industrial", r.Industrial)};
}

QList<RecordField> withNullRule(QList<RecordField> fields, const QStringList& columns,
                                RecordField::OnNull rule) {
    for (RecordField& field : fields) {
        // Columns not named keep their own rule, and a name that matches no field changes nothing;
        // matching is exact and case-sensitive, as QStringList::contains is by default.
        if (columns.contains(field.column()))
            field = field.onNull(rule);
    }
    return fields;
}

QList<RecordField> withNullRule(QList<RecordField> fields, RecordField::OnNull rule) {
    for (RecordField& field : fields)
        field = field.onNull(rule);
    return fields;
}

} // namespace InstallationFields
