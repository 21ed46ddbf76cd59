#pragma once

#include <QString>
#include <QVariant>

// The formats a template can give a field: dates as dd/mm/yyyy, numbers with
// the decimal comma, powers as "###,##0.#0", yes/no values as a mark.
namespace ReportFormat {

// True for a format name the engine knows ("" is plain text).
bool isKnown(const QString& format);

// The value as the sheet prints it. A Null value prints as "" in every format.
QString apply(const QVariant& value, const QString& format);

// "Yes" as the database keeps it: a non-zero number, or a text such as
// "-1", "1", "True", "Sí"; an empty text, "0", "False" and Null are "no".
bool isYes(const QVariant& value);

} // namespace ReportFormat
