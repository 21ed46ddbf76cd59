#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// What a caller hands a report window for one sheet.
struct SheetArgs {
    int n = 0;          // project number (IdProyecto, or ProId for the vehicle and
                        // anomaly-correction certificates)
    int tipo = 0;       // certificate type, for the declaration sheets
    QString variante;   // inspection variant: "RECEPTORA", "RECEPTORA5", "COMUNA"
    QVariantMap values; // named values for the template, e.g. RutaImatgeCroquis
};

// One data source of a sheet: SQL with its bound values.
struct SourceQuery {
    QString sql;
    QVariantList params;
};

// One row of the table of report windows: everything that tells one sheet
// from another. The frame (ReportWindow) does the rest the same way for all.
struct SheetDef {
    QString window;  // "frmRptIndividual"
    QString caption; // "Imprimir Certificat Individual"
    // The template's base name in rpt/ (without ".rpt"), chosen at each call;
    // empty when the arguments name no template.
    std::function<QString(const SheetArgs&)> plantilla;
    // The data sources 1, 2, ... of the template; none for a fixed sheet.
    std::function<QList<SourceQuery>(const SheetArgs&)> consulta;
    // The ending of the PDF file name after the number: "_Individual1.pdf".
    std::function<QString(const SheetArgs&)> sufijo;
    // The signing step after a PDF export (see ReportSheets::setSigningStep).
    bool firma = false;
    // A caption that viewing sets in place of `caption` (empty: keep it).
    std::function<QString(const SheetArgs&)> captionVista;
};
