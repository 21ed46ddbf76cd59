/*
 * Folds tabs and line breaks out of a box's text, keeping the cursor in place, and then lets the
 * box's previous validator judge the folded text.
 */
#include "common/OneLineValidator.h"

#include <algorithm>

namespace {

bool breaksTheLine(QChar c) {
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

} // namespace

OneLineValidator::OneLineValidator(const QValidator* previous, QObject* parent)
    : QValidator(parent), m_previous(previous) {}

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
    fold(input, pos);
    // Folding comes first, so the previous rule never sees a break.
    return m_previous ? m_previous->validate(input, pos) : Acceptable;
}

void OneLineValidator::fold(QString& text, int& pos) {
    // Text without breaks leaves both text and cursor untouched.
    if (std::none_of(text.cbegin(), text.cend(), breaksTheLine))
        return;
    QString result;
    result.reserve(text.size());
    int newPos = -1;
    qsizetype i = 0;
    while (i < text.size()) {
        if (i == pos)
            newPos = int(result.size());
        if (!breaksTheLine(text.at(i))) {
            result += text.at(i++);
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && breaksTheLine(text.at(i)))
            ++i;
        // A cursor inside the run goes after its space.
        const bool between = start > 0 && i < text.size();
        if (between)
            result += QLatin1Char(' ');
        if (pos > start && pos <= i)
            newPos = int(result.size());
    }
    if (newPos < 0)
        newPos = int(result.size());
    text = result;
    pos = newPos;
}
