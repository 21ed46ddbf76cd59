#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The vehicle certificate in hand, shared by the installation in a
// recreational vehicle (type 12) and the LPG-cylinder review of a habitable
// vehicle (type 14): one member per column of VehiclesEsbarjo but EsCertGLP,
// named after it, and the nine appliance slots of VehiclesEsbarjoAparells.
//
// Codes: DecHaver 1 done, 2 modified, 3 extended, 4 reviewed; DecVehicle 1
// caravan, 2 motor caravan, 3 mobile home; TipGas 1 natural gas, 2 LPG.
struct VehiclesEsbarjoRecord {
    static constexpr int kSlots = 9;
    template <typename T> using Slots = std::array<T, kSlots>;

    std::int32_t ProId = 0; // 0 until the first save gives the number
    QString ProData;        // dd/mm/yyyy
    std::int32_t CliId = -1;
    QString CliNom;
    QString CliNif;
    QString CliTelefon;
    QString CliMobil;
    QString CliEmail;
    QString CliWeb;
    QString CliDirTipus; // the street type, by name
    QString CliDirNom;
    QString CliDirNum;
    QString CliDirPis; // staircase, floor and door in one text
    QString CliDirCP;
    QString CliDirPoblacio;
    std::int32_t EmpId = 0;
    QString EmpNom;
    QString EmpNif;
    QString EmpTelefon;
    QString EmpEmail;
    QString EmpDirTipus;
    QString EmpDirNom;
    QString EmpDirNum;
    QString EmpDirPis;
    QString EmpDirCP;
    QString EmpDirPoblacio;
    std::int32_t TecId = 0;
    QString TecNomCognom;
    QString TecNif;
    std::int16_t DecHaver = 0;
    std::int16_t DecVehicle = 0;
    QString DecCat;
    QString DecMat;
    QString DecBas;
    QString DecFab;
    QString DecMod;
    QString DecCon; // the vehicle's type-approval mark
    QString DecDen;
    QString DecPressio;    // the supply pressure as chosen ("0,03 bar")
    double DecPotDiss = 0; // design power, kW
    std::int16_t TipGas = 0;
    QString CerPressio; // the test pressure as chosen
    bool CerCroquis = true;
    bool CerAltra = false;
    QString CerAltraText;

    // Slot i is row i of the form and position i of the printed sheet.
    Slots<std::int16_t> DecPosicio{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    Slots<QString> DecAparell;
    Slots<double> DecPotNom{};
    Slots<QString> DecEnvas;
    Slots<std::int16_t> DecQuantitat{};
};

inline VehiclesEsbarjoRecord RegVehiclesEsbarjo;
