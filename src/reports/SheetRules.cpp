/*
 * Builds report-window rows from lambdas that capture their texts by value, so a rule reads
 * SheetArgs, or the EsNova global, only when it is called.
 */
#include "reports/SheetRules.h"

#include "common/Globals.h"

namespace SheetRules {

Rule fixed(const QString& text) {
    return [text](const SheetArgs&) { return text; };
}

Rule byEsNova(const QString& nova, const QString& plain) {
    return [nova, plain](const SheetArgs&) { return EsNova ? nova : plain; };
}

Queries byNumber(const QString& sql) {
    return [sql](const SheetArgs& a) { return QList<SourceQuery>{{sql, {a.n}}}; };
}

Queries noData() {
    return [](const SheetArgs&) { return QList<SourceQuery>{}; };
}

SheetDef sheet(const QString& window, const QString& caption, Rule plantilla, Queries consulta,
               const QString& sufijo, bool firma) {
    SheetDef d;
    d.window = window;
    d.caption = caption;
    d.plantilla = std::move(plantilla);
    d.consulta = std::move(consulta);
    // The PDF suffix never depends on the arguments, so it is wrapped as a fixed rule.
    d.sufijo = fixed(sufijo);
    d.firma = firma;
    return d;
}

} // namespace SheetRules
