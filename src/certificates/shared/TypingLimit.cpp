#include "certificates/shared/TypingLimit.h"

#include "common/OneLineValidator.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>

#include <algorithm>

TypingLimit::TypingLimit(int limit, QLineEdit* box)
    : QValidator(box), m_limit(limit), m_box(box), m_before(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

QValidator::State TypingLimit::validate(QString& input, int& pos) const {
    // The box keeps one line; what is left of a paste then counts.
    OneLineValidator::fold(input, pos);
    if (input.size() <= m_limit || input.size() <= m_before.size())
        return Acceptable;
    // Text the program sets reaches here without an undo step (the box drops
    // its history first) and is kept whole; only the user's edits are cut.
    if (!m_box->isUndoAvailable())
        return Invalid;
    showCut(m_box, m_limit);
    // What was inserted ends at the cursor: its end goes, so the box grows to
    // its limit (or not at all, when it was already over it).
    qsizetype cut = input.size() - std::max<qsizetype>(m_limit, m_before.size());
    if (pos < cut)
        return Invalid;
    if (cut < pos && input.at(pos - cut - 1).isHighSurrogate())
        ++cut; // never half a character
    input.remove(pos - cut, cut);
    pos -= int(cut);
    // Nothing of it fitted: the box refuses the change and stays as it was. A
    // box over its limit takes the text back as it was instead, since it would
    // not undo a change of text it already holds as too long.
    if (input == m_before && m_before.size() <= m_limit)
        return Invalid;
    return Acceptable;
}

QString TypingLimit::cutText(int limit) {
    return QStringLiteral("Aquesta casella admet com a màxim %1 caràcters.").arg(limit);
}

void TypingLimit::showCut(QWidget* box, int limit) {
    QApplication::beep();
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), cutText(limit), box);
}
