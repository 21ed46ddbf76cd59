#pragma once

#include <QString>

#include <cstdint>

// The anomaly-correction certificate in hand: one member per column of table
// CorreccionAnomalias, named after it (AnoEmpDistriduidora keeps the column's
// spelling). The row's number (ProId) is not a member: the database gives it.
//
// Codes: AnoTipoGas 1 natural gas, 2 piped LPG; AnoInstCarac 1 individual,
// 2 common; AnoInstTipo 1 domestic, 2 commercial, 3 industrial; 0 is none.
// AnoCorregit and AnoVerificat are -1 for yes and 0 for no.
struct CorreccionAnomaliasRecord {
    QString ProData; // dd/mm/yyyy
    std::int32_t CliId = -1;
    QString CliNom;
    QString CliNif;
    QString CliDirNom; // the holder's whole address on one line
    QString CliTelefon;
    QString CliDirMunicipi;
    QString CliDirProvincia;
    QString CliMobil;
    QString CliPolissa;
    QString CliCUPS;
    QString AnoEmpDistriduidora;
    QString AnoEmpComercialitzadora;
    std::int16_t AnoTipoGas = 0;
    std::int16_t AnoInstCarac = 0;
    std::int16_t AnoInstTipo = 0;
    QString AnoNom1;
    QString AnoCodi1;
    QString AnoDesc1;
    QString AnoNom2;
    QString AnoCodi2;
    QString AnoDesc2;
    std::int16_t AnoCorregit = 0;
    std::int16_t AnoVerificat = 0;
    QString AnoDataExp; // dd/mm/yyyy or empty
    QString AnoEmesPer;

    bool operator==(const CorreccionAnomaliasRecord&) const = default;
};

inline CorreccionAnomaliasRecord RegCorreccionAnomalias;
