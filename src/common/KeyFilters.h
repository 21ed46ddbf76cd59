#pragma once

class QLineEdit;

// Key filters of the numeric text boxes. They look at one key code only, not
// at the text already in the box: a comma may be typed any number of times.

// True for a digit, a comma or Backspace (code 8).
bool SoloNumerosDecimales(int keyCode);
// True for a digit or Backspace.
bool SoloNumeros(int keyCode);

// A decimal number box: a full stop typed or pasted becomes the decimal
// comma. No key is dropped: what is not a number stays in the box, and the
// form refuses it by the box's name when it is accepted.
void AplicarComaDecimal(QLineEdit* box);
