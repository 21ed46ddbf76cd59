#include "certificates/individual/ProyectoIndividual.h"

#include "certificates/shared/RecordStore.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "certificates/shared/SnapshotFields.h"
#include "common/Globals.h"

namespace {

using F = RecordField;
constexpr auto kSkipped = F::OnNull::Skipped;
constexpr auto kEmpty = F::OnNull::Empty;

RecordTable sheet1() {
    auto& r = RegProyecto;
    RecordTable t(QStringLiteral("Individual"));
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
        .add(F::text("NifTitular", r.NifTitular).onNull(kEmpty))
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
        .add(F::int16("Domestico", r.Domestico))
        .add(F::int16("Colectivo", r.Colectivo))
        .add(F::int16("Comercial", r.Comercial))
        .add(F::int16("Industrial", r.Industrial))
        .add(F::int16("Envasat", r.Envasat))
        .add(F::int16("Granel", r.Granel))
        .add(F::int16("Canalitzat", r.Canalitzat))
        .add(F::real("PotenciaNominal", r.PotenciaNominal))
        .family("Cantidad", r.Cantidad, 0, 4)
        .family("Tipo", r.Tipo, 0, 4)
        .family("InstaladoPrevisto", r.InstaladoPrevisto, 0, 4)
        .family("Contraseña", r.Contraseña, 0, 4, kSkipped)
        .family("PotenciaKcal", r.PotenciaKcal, 0, 4)
        .family("Potencia", r.Potencia, 0, 4)
        .add(F::int16("Une60620", r.Une60620))
        .add(F::int16("Une60670", r.Une60670))
        .add(F::text("ResistenciaMecanica", r.ResistenciaMecanica))
        .add(F::text("Duracion1", r.Duracion1).onNull(kSkipped))
        .add(F::real("PresionEntrada", r.PresionEntrada))
        .add(F::real("PresionSalida", r.PresionSalida))
        .add(F::text("Duracion2", r.Duracion2).onNull(kSkipped))
        .add(F::int16("Croquis", r.Croquis))
        .add(F::int16("Certificado", r.Certificado))
        .add(F::int16("Otros", r.Otros))
        .add(F::text("Texto1", r.Texto1))
        .add(F::marker("Campo1", EsNova, QStringLiteral("nova")))
        .add(F::text("Campo2", r.Campo2Individual))
        .add(F::text("Campo3", r.Campo3Individual))
        .add(F::text("Campo4", RegComunaEscomesa.NumEnvasos))
        .add(F::text("Observs", r.Observs).onNull(kEmpty))
        .add(F::int16("Comprobado", r.Comprobado).onNull(kSkipped));
    return t;
}

// Every column of sheet 2 came with a later version: Null skips it.
RecordTable sheet2() {
    auto& r = RegProyecto;
    RecordTable t(QStringLiteral("Individual2"));
    const QList<RecordField> texts = {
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
    for (const RecordField& field : texts)
        t.add(field.onNull(kSkipped));
    t.family("Cantidad", r.Cantidad, 4, 5, kSkipped)
        .family("Tipo", r.Tipo, 4, 5, kSkipped)
        .family("InstaladoPrevisto", r.InstaladoPrevisto, 4, 5, kSkipped)
        .family("Contraseña", r.Contraseña, 4, 5, kSkipped)
        .family("PotenciaKcal", r.PotenciaKcal, 4, 5, kSkipped)
        .family("Potencia", r.Potencia, 4, 5, kSkipped);
    return t;
}

} // namespace

const RecordBinding& tablasIndividual() {
    static const RecordBinding tables = {sheet1(), sheet2()};
    return tables;
}

void InicializarVariablesIndividual() {
    RecordStore::reset(tablasIndividual());
}

bool CargarProyectoIndividual(std::int32_t IdProyecto) {
    return RecordStore::load(tablasIndividual(), IdProyecto,
                             QStringLiteral("Funciones - CargarProyectoIndividual"));
}

bool GrabarProyectoIndividual(std::int32_t IdProyecto) {
    return RecordStore::save(tablasIndividual(), IdProyecto,
                             QStringLiteral("Funciones - GrabarProyectoIndividual"));
}
