/*
 * Parses the number boxes of data forms and composes the Catalan messages Acceptar shows: read()
 * converts and limits, holds() and firstRefused() apply it to boxes.
 */
#include "certificates/shared/NumberEntry.h"

#include "common/Regional.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace NumberEntry {
namespace {

// Digits of other scripts are no digits here: the number would not read.
bool asciiDigits(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

std::optional<double> read(const QString& input, Kind kind, double max) {
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (kind == Kind::Digits && !asciiDigits(text))
        return std::nullopt;
    bool ok = false;
    double value = Regional::toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    // Rounding comes before the max check: with max 32767, "32767,4" becomes 32767 and passes,
    // while "32767,6" becomes 32768 and is refused.
    if (kind == Kind::Whole)
        value = Regional::roundHalfEven(value, 0);
    if (value > max)
        return std::nullopt;
    return value;
}

bool holds(const Box& box) {
    const QString text = box.box->text();
    // A box holding only blanks counts as empty and passes, so nothing is refused for it.
    return text.trimmed().isEmpty() || read(text, box.kind, box.max).has_value();
}

QString firstRefused(const QList<Box>& boxes) {
    for (const Box& box : boxes)
        if (!holds(box))
            return box.label;
    return {};
}

QString refusal(const QString& label) {
    return QStringLiteral("El valor de %1 no és un número vàlid.").arg(label);
}

QString rowLabel(const QString& heading, int row) {
    return QStringLiteral("%1 de la línia %2").arg(heading).arg(row + 1);
}

} // namespace NumberEntry
