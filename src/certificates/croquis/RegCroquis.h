#pragma once

#include <QString>

#include <cstdint>

// The installation sketch in hand (type 0): one row of table Croquis. Its
// holder and address live in RegProyecto (with gIdCliente), its company and
// technician snapshots in RegEmpresa and RegTecnico, like every certificate's.
//
// The kind options hold -1 when chosen and 0 otherwise; a sheet saved from the
// form has exactly one of them chosen.
struct CroquisRecord {
    std::int16_t TipoEscomesa = 0;
    std::int16_t TipoComuna = 0;
    std::int16_t TipoIndividual = 0;
    QString Descripcion; // description and route of the installation
    QString Fecha;       // the sheet's own date, as typed

    bool operator==(const CroquisRecord&) const = default;
};

inline CroquisRecord RegCroquis;

// The sketch chosen in the sketch list; the sheet form opens it for
// modification. Not a column.
inline std::int32_t IdCroquis = 0;

// Full path of the sketch's picture file; "" for none. At most 100 characters.
inline QString RutaImatgeCroquis;
