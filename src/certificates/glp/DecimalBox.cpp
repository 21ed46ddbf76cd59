/*
 * Checks each character of the whole text: a comma is counted, and any other character that is not
 * 0 to 9 refuses the text at once. Any text with more than one comma is refused too. Empty text is
 * accepted.
 */
#include "certificates/glp/DecimalBox.h"

#include <QLineEdit>

QValidator::State DecimalBoxValidator::validate(QString& input, int&) const {
    int commas = 0;
    for (const QChar c : input) {
        if (c == QLatin1Char(','))
            ++commas;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    }
    // For example, "1,2,3" has two commas and is refused, while "12," is accepted.
    return commas <= 1 ? Acceptable : Invalid;
}

void applyDecimalBox(QLineEdit* box) {
    // The box is made the validator's parent, so the validator is destroyed along with the box.
    box->setValidator(new DecimalBoxValidator(box));
}
