#include "certificates/shared/TypingLimit.h"

#include <QLineEdit>

TypingLimit::TypingLimit(int limit, QLineEdit* box) : QValidator(box), m_limit(limit), m_box(box) {}

QValidator::State TypingLimit::validate(QString& input, int&) const {
    if (input.size() <= m_limit || input.size() < m_box->text().size())
        return Acceptable;
    return Invalid;
}
