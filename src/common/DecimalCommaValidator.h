#pragma once

#include "common/OneLineValidator.h"

// The typing rule of a decimal number box whose numbers never group
// thousands: a full stop, typed (the numeric keypad's decimal key) or pasted,
// is the decimal comma. Nothing else is dropped: a text that is no number
// stays in the box for the form to refuse, naming the box, instead of
// losing a character unseen ("1.5" would read 15). The box keeps one line,
// and its previous rule, a typing limit, still applies.
class DecimalCommaValidator : public OneLineValidator {
    Q_OBJECT
public:
    DecimalCommaValidator(const QValidator* previous, QObject* parent);

    State validate(QString& input, int& pos) const override;
};
