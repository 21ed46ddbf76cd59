/*
 * Fills the global project, common-installation/service-line, company and technician records with
 * a separate value for each member, and captures them so tests can compare before and after.
 * fillEverything runs one Distinct counter through each listed member in argument order, so each
 * member takes the next number from start + 1 upward. It also sets gIdCliente from start. Snapshot
 * copies the four globals and gIdCliente when it is constructed, and the defaulted == compares
 * them all. Tests call fillEverything, take a Snapshot, act on the globals, then compare a later
 * Snapshot against the first.
 */
#pragma once

// The record of the common-installation and service-line tests: every member
// of the blocks they use given its own value, and a snapshot to compare.
// Header only.

#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "masterdata/DatosEmpresa.h"
#include "masterdata/DatosTecnico.h"

#include <QString>

#include <array>
#include <cstdint>

namespace ComunaFixture {

// Gives every member of the record, of RegComunaEscomesa and of both
// snapshots its own value, member by member (not through the bindings, so a
// member the bindings forget shows).
class Distinct {
public:
    // The counter begins at start, and each member filled takes the next value, so the first
    // member gets start + 1.
    explicit Distinct(int start) : m_n(start) {}
    // Strings carry the number plus non-ASCII letters, so a round trip that mangles the encoding
    // shows up as a difference.
    void one(QString& s) { s = QStringLiteral("v%1 àç").arg(++m_n); }
    void one(std::int16_t& v) { v = static_cast<std::int16_t>(++m_n); }
    // 32-bit members are offset by 70000, a value that would not fit in 16 bits; with start 0 the
    // third member filled would get 70003.
    void one(std::int32_t& v) { v = 70000 + ++m_n; }
    // The .125 fraction is exact in binary floating point, so equality comparisons after a round
    // trip are not spoiled by rounding.
    void one(double& v) { v = ++m_n + 0.125; }
    // An array takes one value per element, in element order.
    template <typename T, std::size_t N> void one(std::array<T, N>& rows) {
        for (T& v : rows)
            one(v);
    }
    // The fold over the comma operator fills the members left to right, so the values follow the
    // order of the argument list.
    template <typename... T> void all(T&... members) { (one(members), ...); }

private:
    int m_n;
};

// Values come only from the counter, so a fill from start 1000 differs in every member from a fill
// from start 0.
inline void fillEverything(int start = 0) {
    Distinct d(start);
    auto& r = RegProyecto;
    d.all(r.Observs, r.Fecha, r.Realizado, r.Modificado, r.Ampliado, r.Revisado, r.Comprobado,
          r.Cliente, r.NifTitular, r.Via, r.IdVia, r.Direccion, r.Num, r.Esc, r.Piso, r.Puerta,
          r.CodigoPostal, r.Poblacion, r.IdPob, r.Telefono, r.GN, r.GLP, r.BioGas, r.GNL, r.GNC,
          r.Campo3Individual, r.Campo2Individual, r.Domestico, r.Colectivo, r.Comercial,
          r.Industrial, r.Envasat, r.Granel, r.Canalitzat, r.PotenciaNominal, r.Campo8, r.Campo9,
          r.CabalMaxim, r.Cantidad, r.Tipo, r.InstaladoPrevisto, r.PotenciaKcal, r.Potencia,
          r.Contraseña, r.Une60620, r.Une60670, r.ResistenciaMecanica, r.Duracion1, r.Duracion2,
          r.PresionEntrada, r.PresionSalida, r.Croquis, r.Certificado, r.Otros, r.Texto1,
          r.NombreRepre, r.DniRepre, r.Reglamentario, r.Digitos, r.NumContador, r.LetraControl,
          r.Poligono, r.Nave, r.Bloque, r.Comarca, r.Municipio, r.Pais, r.DescVia, r.Provincia);
    auto& c = RegComunaEscomesa;
    d.all(c.NumEnvasos, c.Telemesura, c.ValvulesExces, c.ConjuntoReg, c.PotenciaDiseño,
          c.NumInstalaciones, c.Actas, c.Planol, c.Dret, c.Campo2, c.Campo3, c.Campo4, c.Campo5,
          c.Campo6, c.Campo7, c.Campo10, c.MOPEntrada, c.MOPSalida, c.Documentacion, c.Aerea,
          c.Enterrada, c.PresionServicio, c.MaterialAcer, c.MaterialPe80, c.MaterialPe100,
          c.MaterialCu, c.Diametro, c.Sdr, c.Tecnica, c.gPotTotal);
    auto& e = RegEmpresa;
    d.all(e.NombreEmpresa, e.NifEmpresa, e.ReicEmpresa, e.CategoriaEmpresa, e.ViaEmpresa,
          e.IdViaEmpresa, e.DireccionEmpresa, e.NumEmpresa, e.EscaleraEmpresa, e.PisoEmpresa,
          e.PuertaEmpresa, e.CodigoPostalEmpresa, e.PoblacionEmpresa, e.IdPobEmpresa,
          e.TelefonoEmpresa, e.InscritaEmpresa, e.EmailEmpresa);
    auto& t = RegTecnico;
    d.all(t.NombreTecnico, t.NifTecnico, t.CarnetTecnico, t.CategoriaTecnico, t.ExpeditTecnico,
          t.IdentificadorSoldador, t.ExpeditSoldador);
    // The client id follows start as well: 31234 for start 0 and 32234 for start 1000.
    gIdCliente = 31234 + start;
}

// Each member is initialised from the current global, so a default-constructed Snapshot records
// the state at that moment.
struct Snapshot {
    ProjectRecord record = RegProyecto;
    ComunaEscomesaRecord comuna = RegComunaEscomesa;
    DatosEmpresa empresa = RegEmpresa;
    DatosTecnico tecnico = RegTecnico;
    std::int32_t idCliente = gIdCliente;
    // The defaulted == compares the four records and the id member by member, so each record type
    // needs its own ==.
    bool operator==(const Snapshot&) const = default;
};

} // namespace ComunaFixture
