/*
 * Fills the global project, inspection, company and technician records with values that differ
 * member by member, and captures them in one comparable snapshot along with the client id and the
 * above-5-bar flag. Distinct hands out a rising counter, so each assigned value is unique.
 * fillEverything walks every member by hand through one Distinct. Snapshot copies the globals when
 * it is constructed, so a single == tells whether a save, load or reset changed anything.
 */
#pragma once

// Helpers of the inspection tests (header only: each test is one executable).

#include "certificates/inspeccion/RegInspeccion.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "masterdata/DatosEmpresa.h"
#include "masterdata/DatosTecnico.h"

#include <array>
#include <cstdint>

namespace InspeccionFixture {

// Gives every member an inspection stores its own value, member by member
// (not through the bindings, so a member the bindings forget shows).
class Distinct {
public:
    // The counter starts at start and is pre-incremented on each use, so the first value handed
    // out is start + 1.
    explicit Distinct(int start) : m_n(start) {}
    // Each text carries its counter and two accented letters, so a round trip also checks
    // non-ASCII text; with start 0 the first text is "v1 àç".
    void one(QString& s) { s = QStringLiteral("v%1 àç").arg(++m_n); }
    // The counter is cast to 16 bits, so it must stay below 32768 for these members to keep
    // distinct values.
    void one(std::int16_t& v) { v = static_cast<std::int16_t>(++m_n); }
    // The .125 fraction is one a double holds exactly; a counter of 3 gives 3.125.
    void one(double& v) { v = ++m_n + 0.125; }
    // Fills each element of a fixed-size array in index order, each taking the next counter value.
    template <typename T, std::size_t N> void all(std::array<T, N>& rows) {
        for (T& v : rows)
            one(v);
    }

private:
    int m_n;
};

// start shifts every value, so two calls with different starts (for example 0 and 1000) give
// records that differ in each member filled here. The order of the steps below fixes which counter
// value each member gets.
inline void fillEverything(int start = 0) {
    Distinct d(start);
    auto& r = RegProyecto;
    for (QString* s :
         {&r.Fecha, &r.Cliente, &r.NifTitular, &r.Via, &r.IdVia, &r.Direccion, &r.Num, &r.Esc,
          &r.Piso, &r.Puerta, &r.CodigoPostal, &r.Poblacion, &r.IdPob, &r.Telefono, &r.Observs,
          &r.Provincia, &r.DescVia})
        d.one(*s);
    for (std::int16_t* v : {&r.GN, &r.GLP, &r.Domestico, &r.Colectivo, &r.Comercial, &r.Industrial})
        d.one(*v);
    d.one(r.PotenciaNominal);
    d.all(r.Cantidad);
    d.all(r.Tipo);
    d.all(r.Contraseña);
    d.all(r.PotenciaKcal);
    d.all(r.Potencia);
    auto& i = RegInspeccion;
    d.all(i.AnomaPrc);
    d.all(i.AnomaSecA);
    d.all(i.AnomaSecB);
    d.all(i.AnomaFuncPrc);
    d.all(i.AnomaFuncSec);
    for (std::int16_t* v : {&i.InspeFavorable, &i.InspeDefectos, &i.InspeEnServicio,
                            &i.InspeParcFuera, &i.InspeFueraServicio})
        d.one(*v);
    d.one(i.InspeCorreccion);
    d.one(i.NumCups);
    auto& e = RegEmpresa;
    for (QString* s :
         {&e.NombreEmpresa, &e.NifEmpresa, &e.ReicEmpresa, &e.CategoriaEmpresa, &e.ViaEmpresa,
          &e.IdViaEmpresa, &e.DireccionEmpresa, &e.NumEmpresa, &e.EscaleraEmpresa, &e.PisoEmpresa,
          &e.PuertaEmpresa, &e.CodigoPostalEmpresa, &e.PoblacionEmpresa, &e.IdPobEmpresa,
          &e.TelefonoEmpresa, &e.InscritaEmpresa, &e.EmailEmpresa})
        d.one(*s);
    auto& t = RegTecnico;
    for (QString* s : {&t.NombreTecnico, &t.NifTecnico, &t.CarnetTecnico, &t.CategoriaTecnico,
                       &t.ExpeditTecnico})
        d.one(*s);
    // The client id comes from start, not from the counter: 31234 for the default start.
    gIdCliente = 31234 + start;
}

// The whole record of an inspection, to compare before and after.
struct Snapshot {
    // Each member copies its global at construction, so `const Snapshot before;` freezes the
    // current state.
    ProjectRecord record = RegProyecto;
    InspeccionRecord inspeccion = RegInspeccion;
    DatosEmpresa empresa = RegEmpresa;
    DatosTecnico tecnico = RegTecnico;
    std::int32_t idCliente = gIdCliente;
    bool esReceptora5 = EsReceptora5;
    // The defaulted comparison needs an == on every member type, including the four record types.
    bool operator==(const Snapshot&) const = default;
};

} // namespace InspeccionFixture
