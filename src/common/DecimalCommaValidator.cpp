/*
 * Rewrites every full stop as a comma, then hands the text to the one-line rule.
 */
#include "common/DecimalCommaValidator.h"

DecimalCommaValidator::DecimalCommaValidator(const QValidator* previous, QObject* parent)
    : OneLineValidator(previous, parent) {}

QValidator::State DecimalCommaValidator::validate(QString& input, int& pos) const {
    // The text keeps its length, so pos stays valid.
    input.replace(QLatin1Char('.'), QLatin1Char(','));
    return OneLineValidator::validate(input, pos);
}
