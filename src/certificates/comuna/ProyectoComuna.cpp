#include "certificates/comuna/ProyectoComuna.h"

#include "certificates/shared/RecordStore.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/SnapshotFields.h"
#include "common/Globals.h"
#include "masterdata/DatosTecnico.h"

namespace {

using F = RecordField;
constexpr auto kSkipped = F::OnNull::Skipped;
constexpr auto kEmpty = F::OnNull::Empty;

RecordTable sheet1() {
    auto& r = RegProyecto;
    auto& c = RegComunaEscomesa;
    RecordTable t(QStringLiteral("Comuna"));
    t.add(F::text("Fecha", r.Fecha))
        .add(SnapshotFields::company())
        .add(SnapshotFields::technician())
        .add(F::int16("Realizado", r.Realizado))
        .add(F::int16("Modificado", r.Modificado))
        .add(F::int16("Ampliado", r.Ampliado))
        .add(F::int16("Revisado", r.Revisado))
        // Rows older than the column hold Null: no customer, silently.
        .add(F::int32("IdCliente", gIdCliente).resetTo(-1).onNull(kSkipped))
        .add(F::text("Cliente", r.Cliente))
        .add(F::text("NifTitular", r.NifTitular).onNull(kSkipped))
        .add(F::text("Via", r.Via))
        .add(F::text("IdVia", r.IdVia).onNull(kSkipped))
        .add(F::text("Direccion", r.Direccion))
        .add(F::text("Num", r.Num))
        .add(F::text("Esc", r.Esc))
        .add(F::text("Piso", r.Piso))
        .add(F::text("Puerta", r.Puerta))
        .add(F::text("CodigoPostal", r.CodigoPostal))
        .add(F::text("Poblacion", r.Poblacion))
        .add(F::text("IdPob", r.IdPob).onNull(kSkipped))
        .add(F::text("Telefono", r.Telefono))
        .add(F::int16("GN", r.GN))
        .add(F::int16("GLP", r.GLP))
        .add(F::int16("BioGas", r.BioGas))
        .add(F::int16("GNL", r.GNL))
        .add(F::int16("GNC", r.GNC))
        .add(F::int16("Envasat", r.Envasat))
        .add(F::int16("Granel", r.Granel))
        .add(F::int16("Canalitzat", r.Canalitzat))
        .add(F::int16("Telemesura", c.Telemesura))
        .add(F::int16("ValvulesExces", c.ValvulesExces))
        .add(F::int16("ConjuntoReg", c.ConjuntoReg))
        .add(F::real("PotenciaDiseño", c.PotenciaDiseño))
        .add(F::int16("NumInstalaciones", c.NumInstalaciones))
        .add(F::real("CabalMaxim", r.CabalMaxim))
        .add(F::text("NumEnvasos", c.NumEnvasos).resetTo(QStringLiteral("0")).onNull(kSkipped))
        .add(F::int16("Une60620", r.Une60620))
        .add(F::int16("Une60670", r.Une60670))
        .add(F::text("ResistenciaMecanica", r.ResistenciaMecanica))
        .add(F::text("Duracion1", r.Duracion1).onNull(kSkipped))
        .add(F::real("PresionEntrada", r.PresionEntrada).onNull(kSkipped))
        .add(F::real("PresionSalida", r.PresionSalida).onNull(kSkipped))
        .add(F::text("Duracion2", r.Duracion2).onNull(kSkipped))
        .add(F::int16("Croquis", r.Croquis))
        .add(F::int16("Actas", c.Actas))
        .add(F::int16("Certificado", r.Certificado))
        .add(F::int16("Documentacion", c.Documentacion))
        .add(F::int16("Otros", r.Otros))
        .add(F::text("Texto1", r.Texto1))
        .add(F::marker("Campo1", EsNova, QStringLiteral("nova")))
        .add(F::int32("Campo2", c.Campo2).onNull(F::OnNull::NullOrEmptyResets))
        .add(F::int32("Campo3", c.Campo3).onNull(F::OnNull::NullOrEmptyResets))
        .add(F::int32("Campo4", c.Campo4).onNull(F::OnNull::NullOrEmptyResets))
        .add(F::int16("Campo5", c.Campo5).onNull(F::OnNull::NullOrEmptyResets))
        .add(F::int16("Campo6", c.Campo6).onNull(F::OnNull::NullOrEmptyResets))
        .add(F::int16("Campo7", c.Campo7).onNull(F::OnNull::NullOrEmptyResets))
        .add(F::text("Campo8", r.Campo8).onNull(F::OnNull::NullOrEmptyResets))
        .add(F::text("Campo9", r.Campo9).onNull(F::OnNull::NullOrEmptyResets))
        .add(F::text("Campo10", c.Campo10).onNull(F::OnNull::NullOrEmptyResets))
        .add(F::text("MOPEntrada", c.MOPEntrada).onNull(F::OnNull::NullOrEmptyResets))
        .add(F::text("MOPSalida", c.MOPSalida).onNull(F::OnNull::NullOrEmptyResets))
        .add(F::text("IdentificadorSoldador", RegTecnico.IdentificadorSoldador).onNull(kSkipped))
        .add(F::text("ExpeditSoldador", RegTecnico.ExpeditSoldador).onNull(kSkipped))
        .add(F::text("Observs", r.Observs).onNull(kEmpty));
    return t;
}

// Every column of sheet 2 came with a later version: Null skips it.
RecordTable sheet2() {
    auto& r = RegProyecto;
    auto& c = RegComunaEscomesa;
    RecordTable t(QStringLiteral("Comuna2"));
    const QList<RecordField> fields = {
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
        F::int16("Domestico", r.Domestico),
        F::int16("Colectivo", r.Colectivo),
        F::int16("Comercial", r.Comercial),
        F::int16("Industrial", r.Industrial),
        F::int16("Planol", c.Planol),
        F::int16("Dret", c.Dret),
    };
    for (const RecordField& field : fields)
        t.add(field.onNull(kSkipped));
    return t;
}

} // namespace

const RecordBinding& tablasComuna() {
    static const RecordBinding tables = {sheet1(), sheet2()};
    return tables;
}

void InicializarVariablesComuna() {
    RecordStore::reset(tablasComuna());
}

bool CargarProyectoComuna(std::int32_t IdProyecto) {
    // The spare columns count as unset when Null or empty (see their bindings).
    return RecordStore::load(tablasComuna(), IdProyecto, QStringLiteral("Funciones - CargarProyectoComuna"));
}

bool GrabarProyectoComuna(std::int32_t IdProyecto) {
    return RecordStore::save(tablasComuna(), IdProyecto,
                             QStringLiteral("Funciones - GrabarProyectoComuna"));
}
