/*
 * Expands template texts over the data. scan() splits a text into literal runs and parsed
 * placeholders; expand() turns those into Pieces of words, joints and values; and joinPresent()
 * drops empty values together with the punctuation that only tied them in, before runs of blanks
 * collapse. value() looks a column up in the numbered source's row first, then in the named
 * values. checkPlaceholders() runs the same scan without any data to validate a template text.
 */
#include "reports/ReportData.h"

#include "reports/ReportFormat.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

struct Placeholder {
    int source = 0; // 0: the current one
    QString column;
    QString format;
};

// The colon is split off first, so a format may contain dots. For example, " 2.Nom : x " gives
// source 2, column "Nom" and format "x". A prefix before the dot that is not an integer, or a dot
// at the start, leaves the name whole: "a.b" stays the column "a.b".
Placeholder parsePlaceholder(const QString& inside) {
    Placeholder p;
    QString name = inside.trimmed();
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        p.format = name.mid(colon + 1).trimmed();
        name = name.left(colon).trimmed();
    }
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        bool ok = false;
        const int source = name.left(dot).toInt(&ok);
        if (ok) {
            p.source = source;
            name = name.mid(dot + 1);
        }
    }
    p.column = name;
    return p;
}

// Calls `each` for every placeholder and `literal` for the text between; false
// when a brace is left open.
template <typename Literal, typename Each>
bool scan(const QString& text, Literal literal, Each each) {
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // Doubled braces are taken as literals before any placeholder is looked for, so "{{x}}"
        // gives the text "{x}".
        if (c == QLatin1Char('{') && i + 1 < text.size() && text[i + 1] == QLatin1Char('{')) {
            literal(QStringLiteral("{"));
            i += 2;
        } else if (c == QLatin1Char('}') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('}')) {
            literal(QStringLiteral("}"));
            i += 2;
        } else if (c == QLatin1Char('{')) {
            // A placeholder ends at the first '}', so placeholders cannot nest. A lone '}' falls
            // to the literal branch and is kept; only an unclosed '{' makes the scan fail.
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
            if (close < 0)
                return false;
            each(parsePlaceholder(text.mid(i + 1, close - i - 1)));
            i = close + 1;
        } else {
            literal(QString(c));
            ++i;
        }
    }
    return true;
}

// A run of a text once its placeholders are replaced.
struct Piece {
    enum class Kind { Words, Joint, Value };
    Kind kind = Kind::Words;
    QString text;
    QString before, after; // brackets that belong to a value: "(" and ")"

    static Piece literal(const QString& text) {
        // Literal text without a letter or digit only joins values together.
        const bool words =
            std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
        return {words ? Kind::Words : Kind::Joint, text, {}, {}};
    }
    static Piece value(const QString& text) { return {Kind::Value, text, {}, {}}; }
    // Words and joints always count as present; a value counts only when it holds more than
    // blanks.
    bool present() const { return kind != Kind::Value || !text.trimmed().isEmpty(); }
};

// Opening brackets at the end of a joint belong to the value after it, closing
// ones at its start to the value before it: "{Poblacion} ({IdPob})" drops
// both brackets with an empty IdPob.
void attachBrackets(QList<Piece>& pieces) {
    static const QString opening = QStringLiteral("([«");
    static const QString closing = QStringLiteral(")]»");
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        Piece& joint = pieces[i];
        if (joint.kind != Piece::Kind::Joint)
            continue;
        // For "{Poblacion} ({IdPob})", the joint " (" gives "(" to IdPob's before and keeps " ",
        // and the last joint ")" gives ")" to IdPob's after. With IdPob empty, both brackets then
        // go with it and the result is just the town.
        if (i > 0 && pieces[i - 1].kind == Piece::Kind::Value) {
            qsizetype n = 0;
            while (n < joint.text.size() && closing.contains(joint.text[n]))
                ++n;
            pieces[i - 1].after = joint.text.left(n);
            joint.text.remove(0, n);
        }
        if (i + 1 < pieces.size() && pieces[i + 1].kind == Piece::Kind::Value) {
            qsizetype n = 0;
            // The opening brackets are counted backwards from the joint's end, so only the
            // brackets next to the following value move to it.
            while (n < joint.text.size() && opening.contains(joint.text[joint.text.size() - 1 - n]))
                ++n;
            pieces[i + 1].before = joint.text.right(n);
            joint.text.chop(n);
        }
    }
}

// Words and the values that hold something, in order. A joint is kept where
// it stands between two of them (the first joint after a value, when empty
// values come between), at the start before one, and at the end right after
// one.
QString joinPresent(QList<Piece> pieces) {
    attachBrackets(pieces);
    QString out;
    QString pending;
    bool havePending = false, skippedSincePending = false;
    bool started = false, lastPresent = false, emitted = false;
    for (const Piece& piece : pieces) {
        if (piece.kind == Piece::Kind::Joint) {
            // Only one joint waits at a time: the first one after a shown value, or one before any
            // value. Later joints are ignored while it waits. So "{A}, {B} / {C}" with B empty
            // gives "A, C".
            if (!havePending && (lastPresent || !started)) {
                pending = piece.text;
                havePending = true;
                skippedSincePending = false;
            }
            continue;
        }
        started = true;
        lastPresent = piece.present();
        if (!lastPresent) {
            skippedSincePending = true;
            continue;
        }
        // A waiting joint is written only when a present value follows it, so a joint before a run
        // of empty values is carried over to the next value that holds something.
        if (havePending)
            out += pending;
        out += piece.before + piece.text + piece.after;
        havePending = false;
        emitted = true;
    }
    // A trailing joint is kept only when something was written and no empty value came after it.
    // "{Num}." keeps its full stop, while "{A}, {B}" with B empty drops the ", ".
    if (havePending && emitted && !skippedSincePending)
        out += pending;
    return out;
}

} // namespace

int ReportData::rowCount(int source) const {
    const auto it = m_sources.constFind(source);
    return it == m_sources.cend() ? 0 : it->count();
}

QVariant ReportData::value(int source, int row, const QString& column) const {
    const auto it = m_sources.constFind(source);
    // A row past the end of the source, or a source that was never set, falls through to the named
    // values.
    if (it != m_sources.cend() && row < it->count()) {
        const QSqlRecord& record = it->row(row);
        const int index = record.indexOf(column); // ignores case
        if (index >= 0)
            return record.value(index);
    }
    // The named values are the fallback for any column missing from the row, so a column of the
    // source wins over a named value of the same name. A missing name gives an invalid QVariant.
    return m_values.value(column);
}

QString ReportData::gap() {
    return QStringLiteral("__________");
}

QString ReportData::expand(const QString& text, int source, int row, int number,
                           Empty empty) const {
    QList<Piece> pieces;
    QString literal;
    bool inserted = false;
    const auto endLiteral = [&] {
        if (!literal.isEmpty())
            pieces.append(Piece::literal(literal));
        literal.clear();
    };
    scan(
        text, [&](const QString& s) { literal += s; },
        [&](const Placeholder& p) {
            endLiteral();
            QString column = p.column;
            // '#' inside a name is replaced by number, so with number 3 "{Pos#}" reads the column
            // "Pos3".
            column.replace(QLatin1Char('#'), QString::number(number));
            // {#} alone is the row number itself.
            const QVariant v = p.column == QLatin1String("#") ? QVariant(number)
                               : p.source > 0                 ? value(p.source, 0, column)
                                                              : value(source, row, column);
            QString shown = ReportFormat::apply(v, p.format);
            // In Gap mode an empty result becomes the writing line, which counts as present, so
            // the punctuation around it stays.
            if (shown.trimmed().isEmpty() && empty == Empty::Gap)
                shown = gap();
            pieces.append(Piece::value(shown));
            inserted = true;
        });
    endLiteral();
    // A text without placeholders comes back as a single literal, with doubled braces already
    // undoubled but without collapsing blanks or trimming.
    if (!inserted)
        return pieces.isEmpty() ? QString() : pieces.first().text;
    QString out = joinPresent(pieces);
    // The expression is compiled once. Only spaces and tabs collapse, so line breaks in the text
    // are kept.
    static const QRegularExpression blanks(QStringLiteral("[ \\t]{2,}"));
    out.replace(blanks, QStringLiteral(" "));
    return out.trimmed();
}

bool ReportData::checkPlaceholders(const QString& text, QString* why) {
    QString bad;
    bool emptyName = false;
    // The literal callback does nothing, because only placeholders are checked. Only the first
    // unknown format is kept for the message.
    const bool closed = scan(
        text, [](const QString&) {},
        [&](const Placeholder& p) {
            // An empty column comes from "{}", "{:x}" or "{2.}", since the source prefix and the
            // format are removed before the name is tested.
            if (p.column.isEmpty())
                emptyName = true;
            else if (!ReportFormat::isKnown(p.format) && bad.isEmpty())
                bad = p.format;
        });
    // When the check fails, `why` is written, so it must not be null then. An unclosed brace is
    // reported before an empty name, and an empty name before an unknown format.
    if (!closed)
        *why = QStringLiteral("clau \"{\" sense tancar");
    else if (emptyName)
        *why = QStringLiteral("camp sense nom");
    else if (!bad.isEmpty())
        *why = QStringLiteral("format desconegut \"%1\"").arg(bad);
    return closed && !emptyName && bad.isEmpty();
}
