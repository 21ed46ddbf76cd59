#pragma once

#include <QChar>

class QComboBox;
class QLineEdit;

// Key filters of the numeric text boxes. They look at one key code only, not
// at the text already in the box: a comma may be typed any number of times.

// True for a digit, a comma or Backspace (code 8).
bool SoloNumerosDecimales(int keyCode);
// True for a digit or Backspace.
bool SoloNumeros(int keyCode);

// Puts the filter on a box: typed keys and pasted or dropped text that hold
// any character the filter refuses are refused as a whole.
void AplicarSoloNumeros(QLineEdit* box);
void AplicarSoloNumerosDecimales(QLineEdit* box);
// A decimal number box: digits and one decimal comma at most, typed or
// pasted ("1,2,3", "." and "abc" are refused).
void AplicarNumeroDecimal(QLineEdit* box);
void AplicarSoloNumeros(QComboBox* editableCombo);
void AplicarSoloNumerosDecimales(QComboBox* editableCombo);
