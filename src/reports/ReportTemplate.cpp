// Report templates are text files of our own, one element to a line.
//
// Lengths are millimetres from the top-left corner of an A4 portrait page
// (210 x 297). Blank lines and lines starting with '#' are skipped. Words are
// separated by blanks; a word holding blanks goes in double quotes, with \",
// \\ and \n (a line break) inside. After its positional words an element takes
// options, either flags or key=value.
//
//   style  [text options]                   style of the texts that follow
//   text   X Y W H "text" [text options]    text; {Column}, {Column:format} and
//                                            {N.Column} (data source N) insert data
//   field  X Y W H Column [format] [opts]   the same as text "{Column:format}"
//   check  X Y SIZE Column [equals=VALUE]   a box, marked X when the value is yes
//                                            (or equals VALUE, ignoring case)
//   line   X1 Y1 X2 Y2 [pen=W]
//   box    X Y W H [pen=W] [fill=G]          G a grey level, 0 black .. 1 white
//   image  X Y W H "path"                    path from the program folder, or
//                                            absolute; placeholders allowed
//   table  X Y ROWHEIGHT [source=N] [rows=N] [header=H] [fill=G] [text options]
//   column WIDTH "heading" "cell" [text options]    (only inside table ... end)
//   end
//
// Text options: size=N bold italic left center right top bottom wrap frame
// gaps. A text with gaps is a sentence with values to fill in: a value that
// holds nothing prints as a line the installer writes on by hand ("pressió
// d'entrada ______ bar"); elsewhere it prints nothing, with the punctuation
// that joined it to the other values.
// Any element but a table takes when=Column: it is drawn only when that column
// holds a value.
// A text too long for its box is wrapped inside it between words, then made
// smaller, down to 6 points; a word is broken only where it is wider than the
// box at that size, and the text is never cut. Typed line breaks are kept while the lines fit
// the box; more lines than it holds run on together, joined by " / ".
// Formats: date (dd/mm/yyyy), power ("###,##0.#0"), power0 (blank for zero),
// num, num0 (decimal comma), int, int0, upper, mark (X for yes), sino (Sí/No).
// In a table '#' inside a placeholder stands for the row number (1, 2, ...):
// "{Potencia#:power0}" reads Potencia1, Potencia2, ...; "{#}" prints the number. A table with a
// source prints one row per row of that data source; without one it prints `rows` numbered rows.

#include "reports/ReportTemplate.h"

#include "common/FileReasons.h"
#include "common/RegularFile.h"
#include "reports/ReportData.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace {

struct Line {
    int number = 0;
    QStringList words; // positional words
    QStringList flags; // options without '='
    QHash<QString, QString> options;
};

QString lineError(int number, const QString& what) {
    return QStringLiteral("Plantilla incorrecta, línia %1: %2").arg(number).arg(what);
}

// Splits a line into words, honouring double quotes. False on an open quote.
bool splitWords(const QString& text, QStringList* words, QList<bool>* quoted) {
    QString word;
    bool inWord = false, inQuote = false, wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuote) {
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                // \n is a line break (a heading that must break at one
                // place); any other character after \ stands for itself.
                const QChar next = text[++i];
                word += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next;
            } else if (c == QLatin1Char('"')) {
                inQuote = false;
            } else {
                word += c;
            }
        } else if (c.isSpace()) {
            if (inWord) {
                words->append(word);
                quoted->append(wasQuoted);
                word.clear();
                inWord = wasQuoted = false;
            }
        } else if (c == QLatin1Char('"')) {
            inQuote = inWord = wasQuoted = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inQuote)
        return false;
    if (inWord) {
        words->append(word);
        quoted->append(wasQuoted);
    }
    return true;
}

// Positional words come first; an unquoted word with '=' or a known flag after
// them is an option.
bool readLine(const QString& raw, int number, Line* line, QString* error) {
    QStringList words;
    QList<bool> quoted;
    if (!splitWords(raw, &words, &quoted)) {
        *error = lineError(number, QStringLiteral("cometes sense tancar"));
        return false;
    }
    static const QStringList flags = {"bold", "italic", "left", "center", "right",
                                      "top",  "bottom", "wrap", "frame",  "gaps"};
    line->number = number;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        const qsizetype eq = w.indexOf(QLatin1Char('='));
        if (!quoted[i] && i > 0 && eq > 0) {
            line->options.insert(w.left(eq), w.mid(eq + 1));
        } else if (!quoted[i] && i > 0 && flags.contains(w)) {
            line->flags.append(w);
        } else if (line->options.isEmpty() && line->flags.isEmpty()) {
            line->words.append(w);
        } else {
            *error =
                lineError(number, QStringLiteral("paraula \"%1\" després de les opcions").arg(w));
            return false;
        }
    }
    return true;
}

bool onPage(const ReportElement& e) {
    const QRectF area = e.bounds().normalized();
    const QSizeF page = ReportTemplate::pageSize();
    return area.right() >= 0 && area.bottom() >= 0 && area.left() <= page.width() &&
           area.top() <= page.height();
}

class Parser {
public:
    ReportStatus run(const QString& text, QList<ReportElement>* out);

private:
    bool element(const Line& line, QList<ReportElement>* out);
    bool number(const Line& line, int index, double* value);
    bool numbers(const Line& line, int count, QList<double>* values);
    bool option(const Line& line, const QString& key, double* value, double min, double max);
    bool textStyle(const Line& line, TextStyle* style);
    bool checkText(const Line& line, const QString& text);
    bool expectWords(const Line& line, int min, int max);
    bool fail(int number, const QString& what) {
        m_error = lineError(number, what);
        return false;
    }

    QString m_error;
    TextStyle m_style;
    ReportElement* m_table = nullptr;
};

bool Parser::expectWords(const Line& line, int min, int max) {
    const int n = static_cast<int>(line.words.size()) - 1;
    if (n < min || n > max)
        return fail(line.number,
                    QStringLiteral("nombre de valors incorrecte per a \"%1\"").arg(line.words[0]));
    return true;
}

bool Parser::number(const Line& line, int index, double* value) {
    bool ok = false;
    *value = line.words.value(index).toDouble(&ok);
    if (!ok || *value < -1000 || *value > 1000)
        return fail(line.number,
                    QStringLiteral("\"%1\" no és una mida vàlida").arg(line.words.value(index)));
    return true;
}

bool Parser::numbers(const Line& line, int count, QList<double>* values) {
    for (int i = 1; i <= count; ++i) {
        double v = 0;
        if (!number(line, i, &v))
            return false;
        values->append(v);
    }
    return true;
}

bool Parser::option(const Line& line, const QString& key, double* value, double min, double max) {
    if (!line.options.contains(key))
        return true;
    bool ok = false;
    const double v = line.options.value(key).toDouble(&ok);
    if (!ok || v < min || v > max)
        return fail(line.number, QStringLiteral("valor incorrecte per a %1").arg(key));
    *value = v;
    return true;
}

bool Parser::textStyle(const Line& line, TextStyle* style) {
    if (!option(line, QStringLiteral("size"), &style->size, 3, 40))
        return false;
    Qt::Alignment h = style->align & Qt::AlignHorizontal_Mask;
    Qt::Alignment v = style->align & Qt::AlignVertical_Mask;
    for (const QString& flag : line.flags) {
        if (flag == QLatin1String("bold"))
            style->bold = true;
        else if (flag == QLatin1String("italic"))
            style->italic = true;
        else if (flag == QLatin1String("wrap"))
            style->wrap = true;
        else if (flag == QLatin1String("left"))
            h = Qt::AlignLeft;
        else if (flag == QLatin1String("center"))
            h = Qt::AlignHCenter;
        else if (flag == QLatin1String("right"))
            h = Qt::AlignRight;
        else if (flag == QLatin1String("top"))
            v = Qt::AlignTop;
        else if (flag == QLatin1String("bottom"))
            v = Qt::AlignBottom;
    }
    style->align = h | v;
    return true;
}

bool Parser::checkText(const Line& line, const QString& text) {
    QString why;
    if (!ReportData::checkPlaceholders(text, &why))
        return fail(line.number, why);
    return true;
}

bool Parser::element(const Line& line, QList<ReportElement>* out) {
    const QString kind = line.words[0];
    ReportElement e;
    e.line = line.number;
    e.style = m_style;
    e.frame = line.flags.contains(QStringLiteral("frame"));
    e.gaps = line.flags.contains(QStringLiteral("gaps"));
    e.when = line.options.value(QStringLiteral("when"));
    QList<double> v;
    if (kind == QLatin1String("style")) {
        if (!expectWords(line, 0, 0))
            return false;
        m_style = TextStyle();
        return textStyle(line, &m_style);
    }
    if (kind == QLatin1String("text") || kind == QLatin1String("field")) {
        const bool field = kind == QLatin1String("field");
        if (!expectWords(line, 5, field ? 6 : 5) || !numbers(line, 4, &v) ||
            !textStyle(line, &e.style))
            return false;
        e.kind = ReportElement::Kind::Text;
        e.rect = QRectF(v[0], v[1], v[2], v[3]);
        e.text = field ? QStringLiteral("{%1%2}").arg(
                             line.words[5], line.words.size() > 6 ? ":" + line.words[6] : QString())
                       : line.words[5];
        if (!checkText(line, e.text))
            return false;
    } else if (kind == QLatin1String("check")) {
        if (!expectWords(line, 4, 4) || !numbers(line, 3, &v))
            return false;
        e.kind = ReportElement::Kind::Check;
        e.rect = QRectF(v[0], v[1], v[2], v[2]);
        e.text = QStringLiteral("{%1}").arg(line.words[4]);
        e.equals = line.options.value(QStringLiteral("equals"));
        if (!checkText(line, e.text) || !option(line, QStringLiteral("pen"), &e.pen, 0, 5))
            return false;
    } else if (kind == QLatin1String("line")) {
        if (!expectWords(line, 4, 4) || !numbers(line, 4, &v) ||
            !option(line, QStringLiteral("pen"), &e.pen, 0, 5))
            return false;
        e.kind = ReportElement::Kind::Line;
        e.from = QPointF(v[0], v[1]);
        e.to = QPointF(v[2], v[3]);
    } else if (kind == QLatin1String("box")) {
        if (!expectWords(line, 4, 4) || !numbers(line, 4, &v) ||
            !option(line, QStringLiteral("pen"), &e.pen, 0, 5) ||
            !option(line, QStringLiteral("fill"), &e.fill, 0, 1))
            return false;
        e.kind = ReportElement::Kind::Box;
        e.rect = QRectF(v[0], v[1], v[2], v[3]);
    } else if (kind == QLatin1String("image")) {
        if (!expectWords(line, 5, 5) || !numbers(line, 4, &v) || !checkText(line, line.words[5]))
            return false;
        e.kind = ReportElement::Kind::Image;
        e.rect = QRectF(v[0], v[1], v[2], v[3]);
        e.text = line.words[5];
    } else if (kind == QLatin1String("table")) {
        if (!expectWords(line, 3, 3) || !numbers(line, 3, &v) || !textStyle(line, &e.style))
            return false;
        e.kind = ReportElement::Kind::Table;
        e.rect = QRectF(v[0], v[1], 0, 0);
        e.rowHeight = v[2];
        double source = 0, rows = 0;
        if (!option(line, QStringLiteral("source"), &source, 1, 99) ||
            !option(line, QStringLiteral("rows"), &rows, 0, 200) ||
            !option(line, QStringLiteral("header"), &e.headerHeight, 0, 50) ||
            !option(line, QStringLiteral("fill"), &e.fill, 0, 1) ||
            !option(line, QStringLiteral("pen"), &e.pen, 0, 5))
            return false;
        if (e.rowHeight <= 0)
            return fail(line.number, QStringLiteral("l'alçada de fila ha de ser positiva"));
        e.source = static_cast<int>(source);
        e.rows = static_cast<int>(rows);
        out->append(e);
        m_table = &out->last();
        return true;
    } else {
        return fail(line.number, QStringLiteral("element desconegut \"%1\"").arg(kind));
    }
    out->append(e);
    return true;
}

ReportStatus Parser::run(const QString& text, QList<ReportElement>* out) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString raw = lines[i].trimmed();
        if (raw.isEmpty() || raw.startsWith(QLatin1Char('#')))
            continue;
        Line line;
        if (!readLine(raw, i + 1, &line, &m_error))
            return ReportStatus::failure(ReportStatus::BadTemplate, m_error);
        const QString& kind = line.words.value(0);
        bool good = true;
        if (m_table && kind == QLatin1String("column")) {
            TableColumn column;
            column.style = m_table->style;
            double width = 0;
            good = expectWords(line, 3, 3) && number(line, 1, &width) &&
                   textStyle(line, &column.style) && checkText(line, line.words[3]);
            if (good && width <= 0)
                good = fail(line.number, QStringLiteral("l'amplada de columna ha de ser positiva"));
            column.width = width;
            column.header = line.words.value(2);
            column.cell = line.words.value(3);
            m_table->columns.append(column);
        } else if (m_table && kind == QLatin1String("end")) {
            if (m_table->columns.isEmpty())
                good = fail(line.number, QStringLiteral("taula sense columnes"));
            for (const TableColumn& c : m_table->columns)
                m_table->rect.setWidth(m_table->rect.width() + c.width);
            m_table = nullptr;
        } else if (m_table) {
            good = fail(line.number, QStringLiteral("falta \"end\" de la taula"));
        } else if (kind == QLatin1String("column") || kind == QLatin1String("end")) {
            good = fail(line.number, QStringLiteral("\"%1\" fora d'una taula").arg(kind));
        } else {
            good = element(line, out);
        }
        if (!good)
            return ReportStatus::failure(ReportStatus::BadTemplate, m_error);
    }
    if (m_table)
        return ReportStatus::failure(
            ReportStatus::BadTemplate,
            lineError(m_table->line, QStringLiteral("taula sense \"end\"")));
    // An empty file, or one whose elements all fall off the page, would print
    // a blank sheet as if it were the certificate.
    if (std::none_of(out->cbegin(), out->cend(), onPage))
        return ReportStatus::failure(
            ReportStatus::BadTemplate,
            QStringLiteral("Plantilla incorrecta: no té cap element dins la pàgina"));
    return ReportStatus::success();
}

} // namespace

QRectF ReportElement::bounds() const {
    if (kind == Kind::Line)
        return QRectF(from, to).normalized();
    if (kind == Kind::Table)
        return QRectF(rect.x(), rect.y(), rect.width(), headerHeight + rowHeight * rows);
    return rect;
}

ReportStatus ReportTemplate::parse(const QString& text, ReportTemplate* out) {
    QList<ReportElement> elements;
    Parser parser;
    const ReportStatus status = parser.run(text, &elements);
    if (status)
        out->m_elements = elements;
    return status;
}

ReportStatus ReportTemplate::load(const QString& path, ReportTemplate* out) {
    if (!QFileInfo::exists(path))
        return ReportStatus::failure(ReportStatus::MissingTemplate,
                                     QStringLiteral("No es troba la plantilla %1.").arg(path));
    QFile file;
    QString why;
    if (!RegularFile::open(file, path, &why))
        return ReportStatus::failure(
            ReportStatus::MissingTemplate,
            FileReasons::message(QStringLiteral("No es pot llegir la plantilla"), path, why));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        return ReportStatus::failure(
            ReportStatus::BadTemplate,
            QStringLiteral("La plantilla %1 no és un text UTF-8.").arg(path));
    ReportStatus status = parse(text, out);
    if (!status)
        return ReportStatus::failure(status.code(),
                                     QStringLiteral("%1 (%2)").arg(status.message(), path));
    return status;
}
