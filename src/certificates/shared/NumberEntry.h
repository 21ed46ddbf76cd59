#pragma once

#include <QList>
#include <QString>

#include <limits>
#include <optional>

class QLineEdit;

// What a number box of a data form may hold. The text is read with the
// decimal comma (a "." that cannot group thousands reads as the comma, see
// Regional::toDouble). A text that is no number, a negative number and a
// number the member cannot hold are refused: Acceptar names the box and
// stores nothing, instead of keeping an old value or 0.
namespace NumberEntry {

enum class Kind {
    Decimal, // any number
    Whole,   // a number, rounded to a whole one with halves to even
    Digits,  // digits only (a year, a count typed as digits)
};

// The value of a text (blanks around it ignored), rounded for Whole; nothing
// when it is empty, no number of its kind, negative, or above `max`.
std::optional<double> read(const QString& text, Kind kind,
                           double max = std::numeric_limits<double>::max());

// A number box as Acceptar checks it: empty, or a number its member holds.
struct Box {
    const QLineEdit* box = nullptr;
    QString label; // the box as the user sees it on the form
    Kind kind = Kind::Decimal;
    double max = std::numeric_limits<double>::max();
};

bool holds(const Box& box);
// The label of the first box that does not hold its text; "" when all do.
QString firstRefused(const QList<Box>& boxes);

// "El valor de <label> no és un número vàlid."
QString refusal(const QString& label);

// The label of row `row` (counted from 0) of a column of boxes:
// "<heading> de la línia <row + 1>".
QString rowLabel(const QString& heading, int row);

} // namespace NumberEntry
