/*
 * Loads the company's single row into the RegEmpresa snapshot. On the way it turns the stored
 * street-type name into its abbreviation and the postal code into a town code by looking them up.
 * Every query's failure goes to one ErrorReport, so the routine goes on past a failing look-up and
 * reports the last failure at its end, or hands it to the caller.
 */
#include "masterdata/DatosEmpresa.h"

#include "database/Db.h"
#include "masterdata/ErrorReport.h"
#include "masterdata/TextRules.h"

using TextRules::recortar;

namespace {

// A Null column gives an empty text through QVariant::toString.
QString texto(const Db::Rows& rows, const char* column) {
    return rows.value(QLatin1String(column)).toString();
}

// The abbreviation of a street-type name; "c." unless exactly one row has it.
QString abreviaturaVia(const QVariant& via, ErrorReport& report) {
    // Empresa keeps the street type by name, so the look-up runs on Nombre and returns the Id, the
    // reverse of the customers' tables. Null goes straight to "c." without a query.
    if (via.isNull())
        return QStringLiteral("c.");
    const Db::Rows vias =
        Db::query(QStringLiteral("SELECT Id FROM Vias WHERE Nombre = ? COLLATE VNOCASE"),
                  {recortar(via.toString())});
    report.note(vias);
    return vias.count() == 1 ? recortar(vias.value(QStringLiteral("Id")).toString())
                             : QStringLiteral("c.");
}

// The town code of a postal code, when exactly one town has it; otherwise the
// town in capitals, "-" and the postal code.
QString codigoPoblacion(const QVariant& codigoPostal, const DatosEmpresa& empresa,
                        ErrorReport& report) {
    QString codigo;
    if (!codigoPostal.isNull()) {
        const Db::Rows pobs =
            Db::query(QStringLiteral("SELECT Poblacion FROM Poblaciones WHERE IdCodigoPostal = ?"),
                      {recortar(codigoPostal.toString())});
        report.note(pobs);
        // Only a code with exactly one town gives that town's Poblacion column, trimmed.
        if (pobs.count() == 1)
            codigo = recortar(pobs.value(QStringLiteral("Poblacion")).toString());
    }
    // The fallback reads the town and postal code already copied into `empresa`, so those two
    // fields must be set before this runs: town " Vic " and code "08500" give "VIC-08500".
    if (codigo.isEmpty())
        codigo = recortar(empresa.PoblacionEmpresa).toUpper() + QLatin1Char('-') +
                 recortar(empresa.CodigoPostalEmpresa);
    return codigo;
}

} // namespace

void CargarDatosEmpresa(Db::Error* failure) {
    ErrorReport report(QStringLiteral("Funciones - CargarDatosEmpresa"));
    // Only the row with IdEmpresa 1 is read.
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT * FROM Empresa WHERE IdEmpresa = ?"), {1});
    report.note(rows);
    DatosEmpresa e;
    if (rows.count() == 1) {
        e.NombreEmpresa = texto(rows, "nombre");
        e.NifEmpresa = texto(rows, "dni");
        e.ReicEmpresa = texto(rows, "registro");
        e.CategoriaEmpresa = texto(rows, "categoria");
        e.ViaEmpresa = texto(rows, "via");
        // ViaEmpresa keeps the stored name as read, and IdViaEmpresa keeps the abbreviation looked
        // up from it.
        e.IdViaEmpresa = abreviaturaVia(rows.value(QStringLiteral("via")), report);
        e.DireccionEmpresa = texto(rows, "calle");
        e.NumEmpresa = texto(rows, "numero");
        e.EscaleraEmpresa = texto(rows, "escalera");
        e.PisoEmpresa = texto(rows, "piso");
        e.PuertaEmpresa = texto(rows, "puerta");
        e.CodigoPostalEmpresa = texto(rows, "codigopostal");
        e.PoblacionEmpresa = texto(rows, "poblacion");
        // Runs after CodigoPostalEmpresa and PoblacionEmpresa are set, because codigoPoblacion
        // falls back on them.
        e.IdPobEmpresa = codigoPoblacion(rows.value(QStringLiteral("codigopostal")), e, report);
        e.TelefonoEmpresa = texto(rows, "telefono");
        e.InscritaEmpresa = texto(rows, "inscrita");
        e.EspecialidadEmpresa = texto(rows, "especialidad");
        // The email is kept in the column campo1.
        e.EmailEmpresa = texto(rows, "campo1");
    }
    // Assigned whether or not the row was found, so a missing row leaves an empty snapshot.
    RegEmpresa = e;
    // With a `failure` slot and a pending error, the error is handed over and no box is shown.
    // Otherwise show() shows any pending error, and does nothing when there is none.
    if (failure && report.failed())
        *failure = report.last();
    else
        report.show();
}
