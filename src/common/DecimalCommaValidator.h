#pragma once

#include <QPointer>
#include <QValidator>

// The typing rule of a decimal number box whose numbers never group
// thousands: a full stop, typed (the numeric keypad's decimal key) or pasted,
// is the decimal comma. Nothing else is dropped: a text that is no number
// stays in the box for the form to refuse, naming the box, instead of
// losing a character unseen ("1.5" would read 15). The box's previous rule,
// a typing limit, still applies.
class DecimalCommaValidator : public QValidator {
    Q_OBJECT
public:
    DecimalCommaValidator(const QValidator* previous, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    QPointer<const QValidator> m_previous;
};
