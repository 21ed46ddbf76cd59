#pragma once

#include <QValidator>

// A validator that lets through only text whose every character passes one of
// the numeric key filters. A line edit consults it for typed keys and for
// pasted or dropped text alike, so pasting "12.5" into a decimal box is
// refused just as typing "." is.
class NumericKeyValidator : public QValidator {
    Q_OBJECT
public:
    // Digits; digits and commas (the classic filter); a decimal number:
    // digits with at most one comma.
    enum class Mode { Digits, DecimalComma, Decimal };

    explicit NumericKeyValidator(Mode mode, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
    Mode mode() const { return m_mode; }

private:
    Mode m_mode;
};
