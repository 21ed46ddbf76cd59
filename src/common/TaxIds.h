#pragma once

#include <QString>

// Checks of the Spanish tax identifiers. They only answer; they show nothing.
// A number part must be plain digits: signs, blanks, separators and letters
// are refused, and so is a number beyond the 32-bit range.

// True when the value (upper-cased first) is a number of at least 7 digits
// followed by its control letter.
bool ValidarNIF(const QString& value);

// The control letter of a number of at least 7 digits; "" when the text is
// empty, shorter than 7 characters, not all digits or beyond the 32-bit range.
QString LetraNIF(const QString& number);

// True when the value (upper-cased first) is an organisation code (an allowed
// letter, 7 digits and a control digit or letter) or a foreigner's identity
// number (X, Y or Z, 7 digits and a control letter). Exactly 9 characters.
bool ValidarCIF(const QString& value);
