#pragma once

#include "reports/ReportSheet.h"

// Small builders of report-window rows, shared by the certificate types'
// descriptions.
namespace SheetRules {

using Rule = std::function<QString(const SheetArgs&)>;
using Queries = std::function<QList<SourceQuery>(const SheetArgs&)>;

// Always the same text.
Rule fixed(const QString& text);
// A template with a new-building variant, chosen by EsNova at the call.
Rule byEsNova(const QString& nova, const QString& plain);
// One query over the project number; the number is bound, never pasted.
Queries byNumber(const QString& sql);
// No data source (a fixed sheet).
Queries noData();

// A row: window, caption, template rule, data, PDF suffix, signing step.
SheetDef sheet(const QString& window, const QString& caption, Rule plantilla, Queries consulta,
               const QString& sufijo, bool firma);

} // namespace SheetRules
