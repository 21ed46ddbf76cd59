#pragma once

#include "certificates/shared/RecordTable.h"

#include <QString>

#include <cstdint>

// The periodic review certificate's record: one row of table Revision, keyed
// by IdProyecto. Tipo holds the form variant (TipoRevision): 1 for the gas and
// supply form, any other value for the distributor form.

// The table as bindings to RegProyecto, the snapshots, RegRevision, EsNova
// and TipoRevision.
const RecordBinding& tablasRevision();

// Resets the review's members: texts "", flags 0, gIdCliente -1, the
// technician's name "". The company snapshot, the rest of the technician
// snapshot and TipoRevision keep their values. EsNova is cleared: a review is
// a new building only when its own stored row says so, never because an
// installation certificate handled before it was one.
void InicializarVariablesRevision();

// Loads a stored review (only when exactly one row has the number). Campo1
// "nova" sets EsNova; Tipo sets TipoRevision. The codes, Tipo, IdCliente and
// the distributor columns keep their member when Null (rows older than those
// columns). False when a failure was reported.
bool CargarProyectoRevision(std::int32_t IdProyecto);

// Saves the record under the number (update, or insert when new), Tipo from
// TipoRevision. Campo1 gets "nova" only while EsNova is set. False (after the
// error box) when nothing was saved.
bool GrabarProyectoRevision(std::int32_t IdProyecto);

// The accreditation categories of the distributor form: the list items and
// the codes stored for them. Both ways compare exactly (case-sensitive);
// any other text is stored trimmed and shown as stored.
namespace CategoriaAcreditacion {
const QStringList& items();
QString codeOf(const QString& shown);
QString textOf(const QString& code);
} // namespace CategoriaAcreditacion
