#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The commissioning certificate's own block (tables Marcha and Marcha2). The
// date, the holder, the site and the gas type live in RegProyecto.
//
// The commissioning agent is the certificate's own: it starts as a copy of the
// company and may be changed, so its street-type and town codes are members
// here too, and the company snapshot keeps the company's own codes.
struct MarchaRecord {
    static constexpr int kAppliances = 11;
    template <typename T> using Rows = std::array<T, kAppliances>;

    QString NombreEmpresa;
    QString NifEmpresa;
    QString ReicEmpresa;
    QString CategoriaEmpresa;
    QString ViaEmpresa;
    QString IdViaEmpresa;
    QString DireccionEmpresa;
    QString NumEmpresa;
    QString EscaleraEmpresa;
    QString PisoEmpresa;
    QString PuertaEmpresa;
    QString CodigoPostalEmpresa;
    QString PoblacionEmpresa;
    QString IdPobEmpresa;
    QString EmailEmpresa;
    // Kind of work, one of three: -1 chosen, 0 not.
    std::int16_t Nueva = 0;
    std::int16_t Correccion = 0;
    std::int16_t Verificacion = 0;
    // Appliance row r (1..11) is element r - 1.
    Rows<std::int16_t> Cantidad{};
    Rows<QString> Tipo;
    Rows<QString> Marca;
    Rows<QString> Modelo;
    Rows<double> Potencia{};
    Rows<QString> Contraseña;
    Rows<QString> Resultado;
    QString ENAC;
    QString SAT;
    QString Fabricante;

    bool operator==(const MarchaRecord&) const = default;
};

inline MarchaRecord RegMarcha;
