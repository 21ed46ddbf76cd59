#include "reports/ReportData.h"

#include "reports/ReportFormat.h"

#include <QRegularExpression>

namespace {

struct Placeholder {
    int source = 0; // 0: the current one
    QString column;
    QString format;
};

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
        if (c == QLatin1Char('{') && i + 1 < text.size() && text[i + 1] == QLatin1Char('{')) {
            literal(QStringLiteral("{"));
            i += 2;
        } else if (c == QLatin1Char('}') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('}')) {
            literal(QStringLiteral("}"));
            i += 2;
        } else if (c == QLatin1Char('{')) {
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

} // namespace

int ReportData::rowCount(int source) const {
    const auto it = m_sources.constFind(source);
    return it == m_sources.cend() ? 0 : it->count();
}

QVariant ReportData::value(int source, int row, const QString& column) const {
    const auto it = m_sources.constFind(source);
    if (it != m_sources.cend() && row < it->count()) {
        const QSqlRecord& record = it->row(row);
        const int index = record.indexOf(column); // ignores case
        if (index >= 0)
            return record.value(index);
    }
    return m_values.value(column);
}

QString ReportData::expand(const QString& text, int source, int row, int number) const {
    QString out;
    bool inserted = false;
    scan(
        text, [&](const QString& s) { out += s; },
        [&](const Placeholder& p) {
            QString column = p.column;
            column.replace(QLatin1Char('#'), QString::number(number));
            // {#} alone is the row number itself.
            const QVariant v = p.column == QLatin1String("#") ? QVariant(number)
                               : p.source > 0                 ? value(p.source, 0, column)
                                                              : value(source, row, column);
            out += ReportFormat::apply(v, p.format);
            inserted = true;
        });
    if (!inserted)
        return out;
    static const QRegularExpression blanks(QStringLiteral("[ \\t]{2,}"));
    out.replace(blanks, QStringLiteral(" "));
    return out.trimmed();
}

bool ReportData::checkPlaceholders(const QString& text, QString* why) {
    QString bad;
    bool emptyName = false;
    const bool closed = scan(
        text, [](const QString&) {},
        [&](const Placeholder& p) {
            if (p.column.isEmpty())
                emptyName = true;
            else if (!ReportFormat::isKnown(p.format) && bad.isEmpty())
                bad = p.format;
        });
    if (!closed)
        *why = QStringLiteral("clau \"{\" sense tancar");
    else if (emptyName)
        *why = QStringLiteral("camp sense nom");
    else if (!bad.isEmpty())
        *why = QStringLiteral("format desconegut \"%1\"").arg(bad);
    return closed && !emptyName && bad.isEmpty();
}
