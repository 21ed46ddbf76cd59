#pragma once

#include "database/Db.h"

#include <QString>

#include <cstdint>

// What a view of a stored project came to.
enum class ViewEnd {
    Shown,   // the viewer is open (none for a project without sheets)
    Refused, // its type's check refused the project, and said why
    Gone,    // another program deleted it: nothing was opened nor said
    Failed,  // it could not be read: nothing was opened, the error says why
};

// Viewing a stored project's certificate sheets: the declaration question
// (types that carry the declaration), then one read that finds the project,
// sets the variant globals from its stored row and prepares every sheet (the
// report subsystem's table of sheets says which), then one viewer window
// holding them all and the end message. The viewer stays open.
ViewEnd VisualizarProyecto(int tipo, std::int32_t numProyecto, Db::Error* error = nullptr);

// The read and the viewer alone, titled `title`, with the declaration's
// sheets when `declaracio`.
ViewEnd VisualizarFulls(int tipo, std::int32_t numProyecto, bool declaracio, const QString& title,
                        Db::Error* error = nullptr);
