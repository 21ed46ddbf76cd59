#pragma once

#include <QDate>
#include <QString>

// Numbers and dates as the program shows them, whatever the machine's locale:
// the decimal comma, the period between thousands, dates as dd/mm/yyyy.
namespace Regional {

// Rounds to the given number of decimals, a half going to the even digit.
// Tiny binary errors (2.675 stored as 2.67499999...) count as the half they
// stand for.
double roundHalfEven(double value, int decimals);

// Integer rounding with halves to even (CInt).
long long cint(double value);

// Reads a number typed with the decimal comma ("2,5", "1.234,5", "-3").
// A period followed by exactly three digits is a thousands separator; any other
// period is read as a decimal point. Returns 0 and ok=false for text that is
// not a number (empty text included).
double toDouble(const QString& text, bool* ok = nullptr);

// The shortest plain form with the decimal comma: 2.5 -> "2,5", 3 -> "3".
QString fromDouble(double value, int maxDecimals = 10);

// Fixed decimals with the comma and no grouping: (2.5, 2) -> "2,50".
QString fixed(double value, int decimals);

// The power pattern "###,##0.#0": rounded half-to-even to two decimals,
// thousands grouped with ".", exactly two decimals: 1234.5 -> "1.234,50".
QString formatPower(double value);

// dd/mm/yyyy; an invalid date gives "".
QString formatDate(const QDate& date);
// Parses dd/mm/yyyy (also d/m/yyyy); invalid date when it does not parse.
QDate parseDate(const QString& text);

} // namespace Regional
