#include "common/KeyFilters.h"

#include "common/NumericKeyValidator.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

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

void AplicarSoloNumeros(QLineEdit* box) {
    box->setValidator(new NumericKeyValidator(NumericKeyValidator::Mode::Digits, box));
}

void AplicarSoloNumerosDecimales(QLineEdit* box) {
    box->setValidator(new NumericKeyValidator(NumericKeyValidator::Mode::DecimalComma, box));
}

void AplicarNumeroDecimal(QLineEdit* box) {
    box->setValidator(new NumericKeyValidator(NumericKeyValidator::Mode::Decimal, box));
}

void AplicarSoloNumeros(QComboBox* editableCombo) {
    editableCombo->setValidator(
        new NumericKeyValidator(NumericKeyValidator::Mode::Digits, editableCombo));
}

void AplicarSoloNumerosDecimales(QComboBox* editableCombo) {
    editableCombo->setValidator(
        new NumericKeyValidator(NumericKeyValidator::Mode::DecimalComma, editableCombo));
}
