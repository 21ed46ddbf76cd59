#pragma once

#include <QPlainTextEdit>

// A multi-line box that takes at most `limit` characters from the user, line
// breaks included, whether typed, pasted or dropped: pasted text is cut to what
// fits, and the box says so (TypingLimit::showCut). Text the program sets is
// kept whole.
class LimitedMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    LimitedMemo(int limit, QWidget* parent);

    int limit() const { return m_limit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Characters that still fit, with the selection replaced.
    qsizetype room() const;

    int m_limit;
};
