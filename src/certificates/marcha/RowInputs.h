#pragma once

#include <QValidator>

// What the appliance rows let the user type.

// A quantity: digits only, at most 32767 (the record keeps 16-bit counts).
class QuantityValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// A power in kW: digits and at most one decimal comma.
class OneCommaValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
