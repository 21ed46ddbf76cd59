#pragma once

#include <QValidator>

class QLineEdit;

// A number box that takes digits and at most one decimal comma: "1,2,3", "."
// and pasted "abc" are refused whole instead of being stored as 0 later.
class DecimalBoxValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Puts the validator on a box.
void applyDecimalBox(QLineEdit* box);
