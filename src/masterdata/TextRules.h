#pragma once

#include <QString>

// The text clean-ups that the customer and company windows apply before they
// check and store what the user typed.
namespace TextRules {

// Removes the spaces at both ends (spaces only, as the stored data expects:
// tabs and other blanks are kept).
QString recortar(const QString& text);

// A tax id or card number as checked and stored: trimmed, every " ", "-" and
// "." removed, upper case.
QString identificador(const QString& text);

// A telephone as stored: trimmed, every " ", "-" and "." removed, case kept.
QString telefono(const QString& text);

// Which of the three tax-id questions a cleaned id brings.
enum class DefectoIdentificador {
    Correcto,
    NifIncorrecto,    // nine characters, a digit first, not a valid NIF
    CifNieIncorrecto, // nine characters, a letter first, not a valid CIF/NIE
    LongitudIncorrecta,
};
DefectoIdentificador comprobarIdentificador(const QString& limpio);

} // namespace TextRules
