#pragma once

#include <QString>

// The record block shared by the common-installation and service-line
// certificates. The individual certificate keeps its number and type of
// cylinders in NumEnvasos; the two owning types add their own members here.
struct ComunaEscomesaRecord {
    QString NumEnvasos;

    bool operator==(const ComunaEscomesaRecord&) const = default;
};

inline ComunaEscomesaRecord RegComunaEscomesa;
