#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The inspection block of the project record (types 8 and 9): the coded
// anomaly check lists, the result and the state the installation is left in,
// the correction term and the supply point. Element i of a list is code i + 1
// and is stored in the column numbered i + 1.
//
// A check-list element holds what the form copied (1 ticked, 0 clear) or, once
// loaded, -1 / 0; the options hold -1 for the chosen one and 0 otherwise.
struct InspeccionRecord {
    std::array<std::int16_t, 9> AnomaPrc{};
    std::array<std::int16_t, 9> AnomaSecA{};
    std::array<std::int16_t, 10> AnomaSecB{};
    std::array<std::int16_t, 4> AnomaFuncPrc{};
    std::array<std::int16_t, 8> AnomaFuncSec{};
    std::int16_t InspeFavorable = 0;
    std::int16_t InspeDefectos = 0;
    std::int16_t InspeEnServicio = 0;
    std::int16_t InspeParcFuera = 0;
    std::int16_t InspeFueraServicio = 0;
    QString InspeCorreccion;
    QString NumCups;

    bool operator==(const InspeccionRecord&) const = default;
};

inline InspeccionRecord RegInspeccion;
