/*
 * Cleans typed text before it is checked and stored. recortar trims spaces; identificador and
 * telefono also drop separators; and comprobarIdentificador sorts a cleaned tax id by the check it
 * fails.
 */
#include "masterdata/TextRules.h"

#include "common/TaxIds.h"

namespace TextRules {

QString recortar(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Both ends move inward, so "  a b  " gives "a b", and a text of spaces only meets in the
    // middle and gives an empty text.
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

namespace {
// Removes each space, hyphen and dot anywhere in the text: " 12.345.678-z " gives "12345678z".
QString sinSeparadores(const QString& text) {
    QString out = recortar(text);
    out.remove(QLatin1Char(' '));
    out.remove(QLatin1Char('-'));
    out.remove(QLatin1Char('.'));
    return out;
}
} // namespace

// For example, "12.345.678-z" gives "12345678Z".
QString identificador(const QString& text) {
    return sinSeparadores(text).toUpper();
}

QString telefono(const QString& text) {
    return sinSeparadores(text);
}

DefectoIdentificador comprobarIdentificador(const QString& limpio) {
    // Length is checked first, so an empty or short id never reaches the validators.
    if (limpio.size() != 9)
        return DefectoIdentificador::LongitudIncorrecta;
    const QChar first = limpio.at(0);
    // A leading digit sends the id to the NIF check, and any other first character sends it to the
    // CIF check.
    if (first >= QLatin1Char('0') && first <= QLatin1Char('9'))
        return ValidarNIF(limpio) ? DefectoIdentificador::Correcto
                                  : DefectoIdentificador::NifIncorrecto;
    return ValidarCIF(limpio) ? DefectoIdentificador::Correcto
                              : DefectoIdentificador::CifNieIncorrecto;
}

} // namespace TextRules
