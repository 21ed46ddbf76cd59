/*
 * Describes the tank-storage certificate's record as three RecordTable bindings over the global
 * RegGLP and hands them to RecordStore for reset, load and save. sheet(), tanks() and lines() each
 * name a table and list its columns: single members with add(), arrays with family(). sheet()
 * starts with the lpgHead() columns, which GLPPropio also uses. The bindings are built once, on
 * the first call to tablasGLPDepositos(), and all three entry points share that object.
 */
#include "certificates/glp/ProyectoGLPDepositos.h"

#include "certificates/glp/LpgHead.h"
#include "certificates/glp/RegGLP.h"
#include "certificates/shared/RecordStore.h"

namespace {

using F = RecordField;

RecordTable sheet() {
    auto& g = RegGLP;
    RecordTable t(QStringLiteral("GLPDepositos"));
    // family() is given 0 and the array's size, so Pruebas binds all six of its elements and Docs
    // all seven.
    t.add(lpgHead())
        .add(F::int16("Nueva", g.Nueva))
        .add(F::int16("Modificacion", g.Modificacion))
        .add(F::int16("Ampliacion", g.Ampliacion))
        .add(F::int16("Revision", g.Revision))
        .family("Pruebas", g.Pruebas, 0, 6)
        .add(F::text("PruebasOtras1", g.PruebasOtras1))
        .add(F::text("PruebasOtras2", g.PruebasOtras2))
        .family("Docs", g.Docs, 0, 7)
        .add(F::text("Certificados", g.Certificados))
        .add(F::real("CapacidadTotal", g.CapacidadTotal))
        .add(F::text("CategoriaDepositos", g.CategoriaDepositos))
        .add(F::text("Suministrador", g.Suministrador))
        .add(F::int16("UsoIndividual", g.UsoIndividual))
        .add(F::int16("UsoColectivo", g.UsoColectivo))
        .add(F::int16("UsoComercial", g.UsoComercial))
        .add(F::int16("UsoIndustrial", g.UsoIndustrial))
        .add(F::int16("EmpEnterrado", g.EmpEnterrado))
        .add(F::int16("EmpSuperficie", g.EmpSuperficie))
        .add(F::int16("EmpPatio", g.EmpPatio))
        .add(F::int16("EmpTerrado", g.EmpTerrado))
        .add(F::text("FirmaMemoria", g.FirmaMemoria));
    return t;
}

RecordTable tanks() {
    auto& g = RegGLP;
    // n is the size of every Tanks<> array, so each family covers all five tanks; changing kTanks
    // changes the arrays and this table together.
    constexpr int n = GLPRecord::kTanks;
    RecordTable t(QStringLiteral("GLPDepositos2"));
    t.family("Volumen", g.Volumen, 0, n)
        .family("NumSerie", g.NumSerie, 0, n)
        .family("PlacaInstalacion", g.PlacaInstalacion, 0, n)
        .family("AnyoInstalacion", g.AnyoInstalacion, 0, n)
        .family("Fabricante", g.Fabricante, 0, n)
        .family("NumFabricacion", g.NumFabricacion, 0, n)
        .family("AnyoFabricacion", g.AnyoFabricacion, 0, n)
        .family("PresionDisenyo", g.PresionDisenyo, 0, n)
        .family("PresionPrueba", g.PresionPrueba, 0, n);
    return t;
}

RecordTable lines() {
    auto& g = RegGLP;
    // Every Lines<> array is sized by kLines, so each family spans its three rows; Notas, a single
    // member, goes in this table too.
    constexpr int n = GLPRecord::kLines;
    RecordTable t(QStringLiteral("GLPDepositos3"));
    t.family("LongitudAerea", g.LongitudAerea, 0, n)
        .family("LongitudEnterrada", g.LongitudEnterrada, 0, n)
        .family("Material", g.Material, 0, n)
        .family("TipoBoca", g.TipoBoca, 0, n)
        .family("ProtCatodica", g.ProtCatodica, 0, n)
        .family("ProtAdicional", g.ProtAdicional, 0, n)
        .family("RegulaValvula", g.RegulaValvula, 0, n)
        .family("ResistTierra", g.ResistTierra, 0, n)
        .family("Retimbrado", g.Retimbrado, 0, n)
        .family("CantidadExtintores", g.CantidadExtintores, 0, n)
        .family("TipoExtintores", g.TipoExtintores, 0, n)
        .family("CapacidadExtintores", g.CapacidadExtintores, 0, n)
        .family("OtrosDCI", g.OtrosDCI, 0, n)
        .family("OtrosCaudal", g.OtrosCaudal, 0, n)
        .family("OtrosAutonomia", g.OtrosAutonomia, 0, n)
        .add(F::text("Notas", g.Notas));
    return t;
}

} // namespace

const RecordBinding& tablasGLPDepositos() {
    // A function-local static, built on the first call and reused afterwards; the initializer
    // order sheet, tanks, lines is the table order RecordStore receives.
    static const RecordBinding tables = {sheet(), tanks(), lines()};
    return tables;
}

void InicializarVariablesGLPDepositos() {
    RecordStore::reset(tablasGLPDepositos());
}

// Each entry point passes the shared binding and a label naming itself to RecordStore, and returns
// RecordStore's result unchanged.
bool CargarProyectoGLPDepositos(std::int32_t IdProyecto) {
    return RecordStore::load(tablasGLPDepositos(), IdProyecto,
                             QStringLiteral("Funciones - CargarProyectoGLPDepositos"));
}

bool GrabarProyectoGLPDepositos(std::int32_t IdProyecto) {
    return RecordStore::save(tablasGLPDepositos(), IdProyecto,
                             QStringLiteral("Funciones - GrabarProyectoGLPDepositos"));
}
