/*
 * Copies one technician's row from Tecnicos into the RegTecnico snapshot, building the full name
 * from the first name and the surnames. A missing row leaves the snapshot empty, and a failed
 * query is shown once at the end.
 */
#include "masterdata/DatosTecnico.h"

#include "database/Db.h"
#include "masterdata/ErrorReport.h"

void CargarDatosTecnico(int IdTecnico) {
    ErrorReport report(QStringLiteral("Funciones - CargarDatosTecnico"));
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT * FROM Tecnicos WHERE IdTecnico = ?"), {IdTecnico});
    report.note(rows);
    DatosTecnico t;
    if (rows.count() == 1) {
        const auto texto = [&rows](const char* column) {
            return rows.value(QLatin1String(column)).toString();
        };
        // The name and surnames are joined by one space, so with both Null the result is a single
        // space, not an empty text.
        t.NombreTecnico = texto("nombre") + QLatin1Char(' ') + texto("apellidos");
        t.NifTecnico = texto("dni");
        t.CarnetTecnico = texto("carnet");
        t.CategoriaTecnico = texto("categoria");
        t.ExpeditTecnico = texto("expedit1");
        t.IdentificadorSoldador = texto("identificador");
        t.ExpeditSoldador = texto("expedit2");
    }
    // Replaced even when no row matched.
    RegTecnico = t;
    report.show();
}
