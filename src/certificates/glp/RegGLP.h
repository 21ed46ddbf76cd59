#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The record block of the two LPG certificates: the own-use cylinder
// installation (table GLPPropio) and the tank storage (GLPDepositos, with its
// tanks in GLPDepositos2 and its pipe, extinguisher and fire-protection rows
// in GLPDepositos3). The holder, address and snapshots live in RegProyecto,
// RegEmpresa and RegTecnico like every installation certificate's.
//
// The works options hold -1 when chosen and 0 otherwise; the check boxes 1
// when ticked and 0 otherwise; both read back as "non-zero is yes".
struct GLPRecord {
    static constexpr int kTanks = 5;
    static constexpr int kLines = 3;
    template <typename T> using Tanks = std::array<T, kTanks>;
    template <typename T> using Lines = std::array<T, kLines>;

    // Both certificates.
    std::int16_t Nueva = 0;
    std::int16_t Modificacion = 0;
    std::int16_t Ampliacion = 0;
    std::int16_t Revision = 0;

    // Own use.
    double PresionMaxima = 0;
    double NumeroEnvases = 0; // a count, kept as the column keeps it
    double CapacidadEnvases = 0;

    // Tank storage: the certificate sheet.
    std::array<std::int16_t, 6> Pruebas{};
    QString PruebasOtras1;
    QString PruebasOtras2;
    std::array<std::int16_t, 7> Docs{};
    QString Certificados;
    double CapacidadTotal = 0;
    QString CategoriaDepositos;
    QString Suministrador;
    std::int16_t UsoIndividual = 0;
    std::int16_t UsoColectivo = 0;
    std::int16_t UsoComercial = 0;
    std::int16_t UsoIndustrial = 0;
    std::int16_t EmpEnterrado = 0;
    std::int16_t EmpSuperficie = 0;
    std::int16_t EmpPatio = 0;
    std::int16_t EmpTerrado = 0;
    QString FirmaMemoria;

    // Tank storage: the tanks.
    Tanks<double> Volumen{};
    Tanks<QString> NumSerie;
    Tanks<QString> PlacaInstalacion;
    Tanks<QString> AnyoInstalacion;
    Tanks<QString> Fabricante;
    Tanks<QString> NumFabricacion;
    Tanks<QString> AnyoFabricacion;
    Tanks<double> PresionDisenyo{};
    Tanks<double> PresionPrueba{};

    // Tank storage: pipes and corrosion protection, extinguishers, other
    // fire-protection systems (row k of each section is suffix k).
    Lines<double> LongitudAerea{};
    Lines<double> LongitudEnterrada{};
    Lines<QString> Material;
    Lines<QString> TipoBoca;
    Lines<QString> ProtCatodica;
    Lines<QString> ProtAdicional;
    Lines<QString> RegulaValvula;
    Lines<QString> ResistTierra;
    Lines<QString> Retimbrado;
    Lines<std::int16_t> CantidadExtintores{};
    Lines<QString> TipoExtintores;
    Lines<double> CapacidadExtintores{};
    Lines<QString> OtrosDCI;
    Lines<double> OtrosCaudal{};
    Lines<double> OtrosAutonomia{};
    QString Notas;

    bool operator==(const GLPRecord&) const = default;
};

inline GLPRecord RegGLP;
