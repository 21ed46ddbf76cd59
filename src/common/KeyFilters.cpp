/*
 * Tests single key codes for the numeric boxes, and gives a box a decimal-comma validator.
 */
#include "common/KeyFilters.h"

#include "common/DecimalCommaValidator.h"

#include <QLineEdit>

namespace {

// Codes are character codes: 8 is Backspace, 44 the comma.
constexpr int kBackspace = 8;
constexpr int kComma = 44;

bool isDigitCode(int keyCode) {
    return keyCode >= '0' && keyCode <= '9';
}

} // namespace

bool SoloNumerosDecimales(int keyCode) {
    return isDigitCode(keyCode) || keyCode == kComma || keyCode == kBackspace;
}

bool SoloNumeros(int keyCode) {
    return isDigitCode(keyCode) || keyCode == kBackspace;
}

void AplicarComaDecimal(QLineEdit* box) {
    // The box's current validator is handed to the new one, which the box owns as its parent.
    box->setValidator(new DecimalCommaValidator(box->validator(), box));
}
