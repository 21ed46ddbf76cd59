#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>

// The rule of a one-line text box: it holds what it shows on its one line.
// Tabs and line breaks (LF, CR, CR LF, vertical tab, form feed, the Unicode
// line and paragraph separators) reach a box only pasted, dropped or set by
// the program; a run of them between two other characters becomes one space
// ("Major\r\n12" is "Major 12"), and a run at the start or the end of the
// box's text goes, since it separates nothing (a copied line or cell ends in
// a line break, and a trailing blank would be stored unseen). The box's
// previous rule, if any, then applies to the result.
class OneLineValidator : public QValidator {
    Q_OBJECT
public:
    explicit OneLineValidator(const QValidator* previous = nullptr, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // Applies the rule to `text`; `pos`, a cursor position in it, keeps its
    // place among the characters that stay.
    static void fold(QString& text, int& pos);

private:
    QPointer<const QValidator> m_previous;
};
