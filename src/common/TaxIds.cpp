/*
 * LetraNIF picks a letter by the number modulo 23, and ValidarNIF checks the last character
 * against it. ValidarCIF derives a control from the seven digits after the leading letter. That
 * control is a digit, a letter from a table, or, for X, Y and Z, the NIF letter of the digits with
 * 0, 1 or 2 put in front.
 */
#include "common/TaxIds.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace {

const QString kLetters = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
const QString kOrganisationLetters = QStringLiteral("ABCDEFGHJKLMNPQRSUVWXYZ");
// Indexed by the control value 0 to 9 for K, P, Q and S.
const QString kLetterControls = QStringLiteral("JABCDEFGHI");

bool allDigits(QStringView text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The number as a 32-bit signed value; nothing when it is not plain digits or
// does not fit.
std::optional<std::int32_t> toInt32(QStringView digits) {
    if (!allDigits(digits))
        return std::nullopt;
    std::int64_t value = 0;
    for (const QChar c : digits) {
        value = value * 10 + (c.unicode() - '0');
        // Checked after each digit in 64 bits, so a long string stops early and never overflows;
        // "2147483648" fails.
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Sum of the seven digits: odd positions (from 1) doubled with the two digits
// of the product added, even positions as they are.
int organisationSum(QStringView digits) {
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) {
        const int digit = digits[i].unicode() - '0';
        // Index 0 is position 1. For "1234567" the terms are 2, 2, 6, 4, 1 (10 gives 1+0), 6 and
        // 5, summing 26.
        if (i % 2 == 0) {
            const int doubled = digit * 2;
            sum += doubled / 10 + doubled % 10;
        } else {
            sum += digit;
        }
    }
    return sum;
}

QString expectedControl(QChar first, QStringView digits) {
    // A sum of 26 gives (10 - 6) % 10 = 4. The outer % 10 turns a sum ending in 0 into control 0,
    // not 10.
    const int control = (10 - organisationSum(digits) % 10) % 10;
    switch (first.unicode()) {
    case 'K':
    case 'P':
    case 'Q':
    case 'S':
        return QString(kLetterControls[control]);
    case 'X':
        return LetraNIF(QLatin1Char('0') + digits.toString());
    case 'Y':
        return LetraNIF(QLatin1Char('1') + digits.toString());
    case 'Z':
        return LetraNIF(QLatin1Char('2') + digits.toString());
    default:
        return QString::number(control);
    }
}

} // namespace

QString LetraNIF(const QString& number) {
    if (number.size() < 7)
        return QString();
    const auto value = toInt32(number);
    if (!value)
        return QString();
    // 12345678 % 23 = 14, which picks Z; the value is never negative, so the index stays in range.
    return QString(kLetters[*value % 23]);
}

bool ValidarNIF(const QString& value) {
    const QString upper = value.toUpper();
    if (upper.isEmpty())
        return false;
    const QString numberPart = upper.left(upper.size() - 1);
    if (numberPart.size() < 7 || !allDigits(numberPart))
        return false;
    const QString letter = LetraNIF(numberPart);
    // The number part is all digits, so this holds when the last character is the computed letter.
    return !letter.isEmpty() && (numberPart + letter).trimmed() == upper.trimmed();
}

bool ValidarCIF(const QString& value) {
    const QString upper = value.toUpper();
    if (upper.size() < 9)
        return false;
    const QStringView digits = QStringView(upper).mid(1, 7);
    if (!allDigits(digits))
        return false;
    const QChar first = upper.at(0);
    if (!kOrganisationLetters.contains(first))
        return false;
    // Everything from the ninth character on; a longer value cannot equal a one-character control.
    const QString control = upper.mid(8);
    const QString expected = expectedControl(first, digits);
    return !expected.isEmpty() && control == expected;
}
