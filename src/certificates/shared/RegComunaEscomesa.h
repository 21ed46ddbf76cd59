#pragma once

#include <QString>

#include <cstdint>

// The record block shared by the common-installation and service-line
// certificates. The individual certificate keeps its number and type of
// cylinders in NumEnvasos.
//
// Flags are 16-bit like those of RegProyecto: an option gives -1 when chosen,
// a check box 1 when ticked; stored flags read back as "non-zero is yes".
struct ComunaEscomesaRecord {
    QString NumEnvasos;

    // Both types.
    std::int16_t Telemesura = 0;
    std::int16_t ValvulesExces = 0;
    std::int16_t ConjuntoReg = 0;
    double PotenciaDiseño = 0; // design power, kW
    std::int16_t NumInstalaciones = 0;
    std::int16_t Actas = 0;
    std::int16_t Planol = 0; // plan of the service line attached
    std::int16_t Dret = 0;   // right of way attached
    // Up to three reference individual certificates (IdProyecto of
    // Individual, 0 = none) and the dwellings each stands for.
    std::int32_t Campo2 = 0;
    std::int32_t Campo3 = 0;
    std::int32_t Campo4 = 0;
    std::int16_t Campo5 = 0;
    std::int16_t Campo6 = 0;
    std::int16_t Campo7 = 0;
    QString Campo10;
    QString MOPEntrada;
    QString MOPSalida;

    // The common installation only.
    std::int16_t Documentacion = 0;

    // The service line only.
    std::int16_t Aerea = 0;
    std::int16_t Enterrada = 0;
    double PresionServicio = 0;
    std::int16_t MaterialAcer = 0;
    std::int16_t MaterialPe80 = 0;
    std::int16_t MaterialPe100 = 0;
    std::int16_t MaterialCu = 0;
    std::int16_t Diametro = 0;
    std::int16_t Sdr = 0;
    std::int16_t Tecnica = 0;

    // The installed power of the last design-power calculation, kW: neither
    // stored nor reset.
    double gPotTotal = 0;

    bool operator==(const ComunaEscomesaRecord&) const = default;
};

inline ComunaEscomesaRecord RegComunaEscomesa;
