#include "common/Regional.h"

#include <QRegularExpression>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace Regional {

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // Snap values within a few ulps of a half onto the half itself, so the
    // decimal the user sees decides, not the binary approximation.
    const double floorPart = std::floor(scaled);
    const double fraction = scaled - floorPart;
    // The tolerance grows with the magnitude and is at least 1e-9. Example: 2.675 at 2 decimals
    // scales to 267.49999999999997; its fraction is about 3e-14 from 0.5, well under 2.675e-7, so
    // it snaps to 267.5, rounds to the even 268 and gives 2.68.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(scaled));
    if (std::fabs(fraction - 0.5) < tolerance)
        scaled = floorPart + 0.5;
    // nearbyint follows the current rounding mode: it is set to nearest (ties to even) and
    // restored afterwards, leaving the caller's mode as it was.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(scaled);
    std::fesetround(previous);
    return rounded / scale;
}

long long cint(double value) {
    return static_cast<long long>(roundHalfEven(value, 0));
}

double toDouble(const QString& input, bool* ok) {
    QString text = input.trimmed();
    bool good = false;
    double result = 0;
    // Only an optional sign, digits, periods and commas get past this.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9.,]+$"));
    if (!text.isEmpty() && pattern.match(text).hasMatch()) {
        QString normal;
        // The last comma is the decimal separator: "1.234,5" gives integral "1234" and normal
        // "1234.5".
        const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
        if (comma >= 0) {
            // Decimal comma: periods before it are grouping.
            QString integral = text.left(comma);
            integral.remove(QLatin1Char('.'));
            normal = integral + QLatin1Char('.') + text.mid(comma + 1);
            // A period after the comma ("1,2.3") rejects the text; a second comma ("1,2,3") leaves
            // one in normal and is rejected below.
            if (normal.count(QLatin1Char(',')) == 0 && text.mid(comma + 1).contains(QLatin1Char('.')))
                normal.clear();
        } else {
            static const QRegularExpression grouped(
                QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+$"));
            normal = text;
            // Only whole groups of three count as grouping: "1.234.567" becomes 1234567, while
            // "1.23" stays a decimal 1.23.
            if (grouped.match(text).hasMatch())
                normal.remove(QLatin1Char('.'));
        }
        if (!normal.isEmpty() && normal.count(QLatin1Char('.')) <= 1 &&
            !normal.contains(QLatin1Char(','))) {
            result = normal.toDouble(&good);
        }
    }
    if (ok)
        *ok = good;
    return good ? result : 0;
}

QString fromDouble(double value, int maxDecimals) {
    // A double carries about 15 significant digits: decimals beyond them show
    // only the binary approximation (8888888.88 is not 8888888,8800000008).
    if (std::isfinite(value) && value != 0) {
        // Digits before the point, at least 1: 8888888.88 has 7, leaving 8 decimals, so the text
        // is "8888888,88".
        const int whole = std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1);
        maxDecimals = std::clamp(15 - whole, 0, maxDecimals);
    }
    QString text = QString::number(roundHalfEven(value, maxDecimals), 'f', maxDecimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative that rounds to zero prints as "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString fixed(double value, int decimals) {
    QString text = QString::number(roundHalfEven(value, decimals), 'f', decimals);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString formatPower(double value) {
    const QString plain = QString::number(roundHalfEven(value, 2), 'f', 2);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QString digits = negative ? plain.mid(1) : plain;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString integral = digits.left(point);
    QString grouped;
    for (qsizetype i = 0; i < integral.size(); ++i) {
        // A period goes before each digit that starts a group of three counted from the right:
        // "1234567" gives "1.234.567".
        if (i > 0 && (integral.size() - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += integral[i];
    }
    QString result = grouped + QLatin1Char(',') + digits.mid(point + 1);
    // A negative value that rounds to zero (-0.001 gives "-0.00") loses its sign.
    if (negative && result != QLatin1String("0,00"))
        result.prepend(QLatin1Char('-'));
    return result;
}

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate parseDate(const QString& text) {
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

} // namespace Regional
