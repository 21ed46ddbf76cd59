/*
 * Maps the commissioning certificate onto its two tables and offers reset, load and save over that
 * mapping. header() binds each Marcha column to a member of RegMarcha, RegProyecto or gIdCliente.
 * appliances() binds Marcha2's column families to the eleven-element arrays. tablasMarcha() builds
 * both once, and every RecordStore call receives that same binding. A member missing from these
 * tables is neither loaded, saved nor reset by RecordStore.
 */
#include "certificates/marcha/ProyectoMarcha.h"

#include "certificates/marcha/RegMarcha.h"
#include "certificates/shared/RecordStore.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "masterdata/DatosTecnico.h"

namespace {

using F = RecordField;
// Columns a later version added: rows older than them hold Null.
constexpr auto kLater = F::OnNull::Skipped;

// The date, holder, site and gas flags are read from RegProyecto; the agent, kind of work and
// ENAC, SAT and manufacturer come from RegMarcha. IdCliente resets to -1, not 0.
RecordTable header() {
    auto& m = RegMarcha;
    auto& r = RegProyecto;
    RecordTable t(QStringLiteral("Marcha"));
    // Campo1 keeps whatever the row holds: this type never writes it.
    t.add(F::untouched("Campo1"))
        .add(F::text("Fecha", r.Fecha))
        .add(F::text("NombreEmpresa", m.NombreEmpresa))
        .add(F::text("NifEmpresa", m.NifEmpresa))
        .add(F::text("EmailEmpresa", m.EmailEmpresa))
        .add(F::text("ReicEmpresa", m.ReicEmpresa))
        .add(F::text("CategoriaEmpresa", m.CategoriaEmpresa))
        .add(F::text("ViaEmpresa", m.ViaEmpresa).onNull(kLater))
        .add(F::text("IdViaEmpresa", m.IdViaEmpresa).onNull(kLater))
        .add(F::text("DireccionEmpresa", m.DireccionEmpresa))
        .add(F::text("NumEmpresa", m.NumEmpresa))
        .add(F::text("EscaleraEmpresa", m.EscaleraEmpresa))
        .add(F::text("PisoEmpresa", m.PisoEmpresa))
        .add(F::text("PuertaEmpresa", m.PuertaEmpresa))
        .add(F::text("CodigoPostalEmpresa", m.CodigoPostalEmpresa))
        .add(F::text("PoblacionEmpresa", m.PoblacionEmpresa))
        .add(F::text("IdPobEmpresa", m.IdPobEmpresa).onNull(kLater))
        .add(F::int16("Nueva", m.Nueva))
        .add(F::int16("Correccion", m.Correccion))
        .add(F::int16("Verificacion", m.Verificacion))
        .add(F::int32("IdCliente", gIdCliente).resetTo(-1).onNull(kLater))
        .add(F::text("Cliente", r.Cliente))
        .add(F::text("NifTitular", r.NifTitular))
        .add(F::text("Via", r.Via).onNull(kLater))
        .add(F::text("IdVia", r.IdVia).onNull(kLater))
        .add(F::text("Direccion", r.Direccion))
        .add(F::text("Num", r.Num))
        .add(F::text("Esc", r.Esc))
        .add(F::text("Piso", r.Piso))
        .add(F::text("Puerta", r.Puerta))
        .add(F::text("CodigoPostal", r.CodigoPostal))
        .add(F::text("Poblacion", r.Poblacion))
        .add(F::text("IdPob", r.IdPob).onNull(kLater))
        .add(F::int16("GN", r.GN))
        .add(F::int16("GLP", r.GLP))
        .add(F::int16("Biogas", r.BioGas))
        .add(F::int16("GNL", r.GNL))
        .add(F::int16("GNC", r.GNC))
        .add(F::text("ENAC", m.ENAC))
        .add(F::text("SAT", m.SAT))
        .add(F::text("Fabricante", m.Fabricante));
    return t;
}

RecordTable appliances() {
    auto& m = RegMarcha;
    constexpr int n = MarchaRecord::kAppliances;
    RecordTable t(QStringLiteral("Marcha2"));
    // All seven stems take the same bounds, 0 and kAppliances (11), so every family covers the
    // same rows of the arrays.
    t.family("Cantidad", m.Cantidad, 0, n)
        .family("Tipo", m.Tipo, 0, n)
        .family("Marca", m.Marca, 0, n)
        .family("Modelo", m.Modelo, 0, n)
        .family("Potencia", m.Potencia, 0, n)
        .family("Contraseña", m.Contraseña, 0, n)
        .family("Resultado", m.Resultado, 0, n);
    return t;
}

} // namespace

const RecordBinding& tablasMarcha() {
    // The local static is built on the first call (C++ makes this initialization thread-safe), and
    // every later call returns the same object.
    static const RecordBinding tables = {header(), appliances()};
    return tables;
}

// RegTecnico.NombreTecnico is bound in neither table, so RecordStore::reset does not reach it and
// it is cleared here.
void InicializarVariablesMarcha() {
    RecordStore::reset(tablasMarcha());
    RegTecnico.NombreTecnico.clear();
}

// The text is the caption RecordStore receives for its reports. Load and save use different
// captions, so a reported failure names its operation.
bool CargarProyectoMarcha(std::int32_t IdProyecto) {
    return RecordStore::load(tablasMarcha(), IdProyecto,
                             QStringLiteral("Funciones - CargarProyectoMarcha"));
}

bool GrabarProyectoMarcha(std::int32_t IdProyecto) {
    return RecordStore::save(tablasMarcha(), IdProyecto,
                             QStringLiteral("Funciones - GrabarProyectoMarcha"));
}
