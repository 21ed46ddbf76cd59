#pragma once

#include "database/Db.h"

#include <QString>

#include <cstdint>
#include <optional>

// Opens a stored project in its type's data form for modification: sets the
// variant globals from the stored row, opens the registered data form (which
// reads Accion and NumProyecto itself), sets its caption (and the holder label
// of the types 1 to 3) and puts the technician chooser over it (not for
// anomaly corrections). The main window stays disabled; the data form enables
// it when it closes. Returns the data form (nullptr when none could be
// opened); `error` holds the last failure of any step.
class QWidget;
QWidget* AbrirProyectoParaModificar(int tipo, std::int32_t numProyecto, Db::Error* error);

// Whether the project's row is still stored: another program may have
// deleted it since a list showed it. Nothing, with `error` set, when the row
// could not be read.
std::optional<bool> ProyectoExiste(int tipo, std::int32_t numProyecto, Db::Error* error);
// The same for a project whose main row is in `firstTable`, keyed by
// `keyColumn`.
std::optional<bool> ProyectoExiste(const QString& firstTable, const QString& keyColumn,
                                   std::int32_t numProyecto, Db::Error* error);

// For a batch over several projects: nothing when project `numProyecto` is
// still stored, else the line that says why it is skipped ("3: ...": gone, or
// the failure that kept it from being read).
std::optional<QString> ProyectoNoDisponible(int tipo, std::int32_t numProyecto);
// That line for a project found gone, or, with `failure` set, not read.
QString LineaProyectoNoDisponible(std::int32_t numProyecto, const Db::Error& failure = {});
