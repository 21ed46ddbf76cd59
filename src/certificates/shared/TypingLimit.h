#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;
class QWidget;

// The limit of a text box in characters, for what the user types or pastes
// only: text the program writes is kept whole, so a stored value longer than
// the box allows survives being shown and saved again. A box already over its
// limit can still be shortened. Typed or pasted text that does not fit is cut
// to what fits, and the box says so without stopping the user (showCut).
// The box keeps one line, as OneLineValidator says, before its limit counts.
class TypingLimit : public QValidator {
    Q_OBJECT
public:
    TypingLimit(int limit, QLineEdit* box);

    State validate(QString& input, int& pos) const override;
    int limit() const { return m_limit; }

    // A beep and a tip under the box: it takes at most `limit` characters.
    static void showCut(QWidget* box, int limit);
    static QString cutText(int limit);

private:
    int m_limit;
    QLineEdit* m_box;
    QString m_before; // the box's text before the change being validated
};
