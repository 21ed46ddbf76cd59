#pragma once

#include <QValidator>

class QLineEdit;

// The limit of a text box in characters, for what the user types or pastes
// only: text the program writes is kept whole, so a stored value longer than
// the box allows survives being shown and saved again. A box already over its
// limit can still be shortened.
class TypingLimit : public QValidator {
    Q_OBJECT
public:
    TypingLimit(int limit, QLineEdit* box);

    State validate(QString& input, int& pos) const override;
    int limit() const { return m_limit; }

private:
    int m_limit;
    QLineEdit* m_box;
};
