#include "common/DecimalCommaValidator.h"

DecimalCommaValidator::DecimalCommaValidator(const QValidator* previous, QObject* parent)
    : QValidator(parent), m_previous(previous) {}

QValidator::State DecimalCommaValidator::validate(QString& input, int& pos) const {
    input.replace(QLatin1Char('.'), QLatin1Char(','));
    return m_previous ? m_previous->validate(input, pos) : Acceptable;
}
