/*
 * Turns a field's raw database value into the text a sheet prints for a named format. apply picks
 * the branch by format name. The yes/no formats go through isYes. Dates go through formatDate. The
 * numeric formats go through toNumber and then formatNumber. isKnown checks a name against a fixed
 * list in which the empty name means plain text.
 */
#include "reports/ReportFormat.h"

#include "common/Regional.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace ReportFormat {
namespace {

// Built once on first call; the list holds twelve names, the empty one included.
const QStringList& knownFormats() {
    static const QStringList formats = {QString(),
                                        QStringLiteral("text"),
                                        QStringLiteral("date"),
                                        QStringLiteral("power"),
                                        QStringLiteral("power0"),
                                        QStringLiteral("num"),
                                        QStringLiteral("num0"),
                                        QStringLiteral("int"),
                                        QStringLiteral("int0"),
                                        QStringLiteral("upper"),
                                        QStringLiteral("mark"),
                                        QStringLiteral("sino")};
    return formats;
}

// Numbers may come back as numbers or, from older rows, as text with the
// decimal comma.
double toNumber(const QVariant& value, bool* ok) {
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        double number = Regional::toDouble(text, ok);
        if (!*ok)
            number = text.toDouble(ok);
        return number;
    }
    return value.toDouble(ok);
}

QString formatDate(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate)
        return Regional::formatDate(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return Regional::formatDate(value.toDateTime().date());
    const QString text = value.toString().trimmed();
    QDate date = Regional::parseDate(text);
    // A text Regional cannot parse is tried as ISO on its first ten characters, so a timestamp
    // keeps only its date part; failing both, the trimmed text prints as it is.
    if (!date.isValid())
        date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? Regional::formatDate(date) : text;
}

QString formatNumber(const QVariant& value, const QString& format) {
    bool ok = false;
    const double number = toNumber(value, &ok);
    // A value that is not a number prints as its own text.
    if (!ok)
        return value.toString();
    // The names ending in "0" blank a zero: "num0" with 0 gives "", with 2 gives Regional's form
    // of 2.
    if (format.endsWith(QLatin1Char('0')) && number == 0)
        return QString();
    if (format.startsWith(QLatin1String("power")))
        return Regional::formatPower(number);
    if (format.startsWith(QLatin1String("int")))
        return QString::number(Regional::cint(number));
    return Regional::fromDouble(number);
}

} // namespace

bool isKnown(const QString& format) {
    return knownFormats().contains(format);
}

bool isYes(const QVariant& value) {
    if (value.isNull())
        return false;
    // Trimmed and lower-cased, only "", "0", "false" and "no" are no; any other text, "x" say, is
    // yes.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        if (text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("false") ||
            text == QLatin1String("no"))
            return false;
        return true;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A value that is neither text nor a number falls back to QVariant::toBool.
    return ok ? number != 0 : value.toBool();
}

QString apply(const QVariant& value, const QString& format) {
    // These two come before the Null check, so a Null gives "" for "mark" and "No" for "sino".
    if (format == QLatin1String("mark"))
        return isYes(value) ? QStringLiteral("X") : QString();
    if (format == QLatin1String("sino"))
        return isYes(value) ? QStringLiteral("Sí") : QStringLiteral("No");
    if (value.isNull())
        return QString();
    if (format == QLatin1String("date"))
        return formatDate(value);
    if (format == QLatin1String("upper"))
        return value.toString().toUpper();
    // Prefix tests let "power0", "num0" and "int0" share this branch with their base names.
    if (format.startsWith(QLatin1String("power")) || format.startsWith(QLatin1String("num")) ||
        format.startsWith(QLatin1String("int")))
        return formatNumber(value, format);
    // "text", "" and any unlisted name print the value's own text.
    return value.toString();
}

} // namespace ReportFormat
