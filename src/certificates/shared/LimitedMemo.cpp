/*
 * Implements a plain-text box that refuses input beyond its limit. Typed keys are checked one
 * event at a time, while pasted or dropped text is normalised and cut before QPlainTextEdit
 * inserts it. Both paths measure free space with room().
 */
#include "certificates/shared/LimitedMemo.h"

#include "certificates/shared/TypingLimit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

LimitedMemo::LimitedMemo(int limit, QWidget* parent) : QPlainTextEdit(parent), m_limit(limit) {}

qsizetype LimitedMemo::room() const {
    // The selection counts as free space because the insert replaces it: limit 10, text 9, 3
    // selected gives 10 - (9 - 3) = 4; negative when the program set longer text.
    return m_limit - (toPlainText().size() - textCursor().selectedText().size());
}

void LimitedMemo::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only line breaks and keys whose text starts with a printable character are checked;
    // Backspace, arrows and control keys pass even when the box is full.
    const bool inserts = lineBreak || (!text.isEmpty() && text.at(0).isPrint());
    if (inserts && room() < (lineBreak ? 1 : text.size())) {
        TypingLimit::showCut(this, m_limit);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedMemo::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return;
    // Line breaks from other programs come as CR LF or CR; each is one
    // character here, as the box keeps it.
    QString text = source->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const qsizetype fits = std::max<qsizetype>(0, room());
    if (text.size() > fits) {
        qsizetype keep = fits;
        if (keep > 0 && text.at(keep - 1).isHighSurrogate())
            --keep; // never half a character
        text.truncate(keep);
        TypingLimit::showCut(this, m_limit);
        if (text.isEmpty())
            return;
    }
    QMimeData fitted;
    fitted.setText(text);
    QPlainTextEdit::insertFromMimeData(&fitted);
}
