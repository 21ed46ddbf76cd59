/*
 * Reads the simultaneity table and turns typed boxes, reference certificates and combo items into
 * the values that the header's design power calculation uses. readFactors gives the rows that
 * factorFor searches. readCount and readPower read the boxes through NumberEntry. itemText builds
 * a reference's combo entry, and itemId reads the project number back from it.
 */
#include "certificates/shared/DesignPower.h"

#include "certificates/shared/FormControls.h"
#include "common/Regional.h"

namespace DesignPower {

// When the query fails, the error is copied only if the caller passed a pointer, and the list
// stays empty, so factorFor finds no row for any total.
QList<FactorRow> readFactors(Db::Error* error) {
    QList<FactorRow> factors;
    const Db::Rows rows = Db::query(
        QStringLiteral("SELECT NumViviendas, FactorSimNoCalefaccion, FactorSimSiCalefaccion "
                       "FROM Simultaneidad ORDER BY NumViviendas"));
    if (!rows.ok()) {
        if (error)
            *error = rows.error();
        return factors;
    }
    for (int i = 0; i < rows.count(); ++i)
        factors.append({rows.value(i, QStringLiteral("NumViviendas")).toInt(),
                        rows.value(i, QStringLiteral("FactorSimNoCalefaccion")).toDouble(),
                        rows.value(i, QStringLiteral("FactorSimSiCalefaccion")).toDouble()});
    return factors;
}

// A linear search that does not rely on the query's ORDER BY. With rows for 10 and 15 dwellings, a
// total of 12 picks the 15 row, a total of 10 picks the 10 row, and 16 gives nothing.
std::optional<double> factorFor(const QList<FactorRow>& rows, int total, bool heating) {
    const FactorRow* best = nullptr;
    for (const FactorRow& row : rows)
        if (row.numViviendas >= total && (!best || row.numViviendas < best->numViviendas))
            best = &row;
    if (!best)
        return std::nullopt;
    return heating ? best->conCalefaccion : best->sinCalefaccion;
}

std::optional<std::int16_t> readCount(const QString& text, NumberEntry::Kind kind) {
    // Blank or whitespace-only text counts as zero rather than as a failure, so an unused
    // reference row adds no dwellings.
    if (text.trimmed().isEmpty())
        return std::int16_t(0);
    // The read is bounded by kMaxCount (32767, the largest 16-bit value), so the cast keeps the
    // number.
    const std::optional<double> value = NumberEntry::read(text, kind, kMaxCount);
    if (!value)
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::optional<double> readPower(const QString& text) {
    return NumberEntry::read(text, NumberEntry::Kind::Decimal);
}

int total(const std::array<int, 3>& counts) {
    return counts[0] + counts[1] + counts[2];
}

// For example, factor 0.5 times 10.25 kW is 5.125, which rounds to 5.12 because the half goes to
// the even digit.
double roundedDesign(double factor, double installed) {
    return Regional::roundHalfEven(factor * installed, 2);
}

QString noReferenceMessage() {
    return QStringLiteral("Falta seleccionar un Certificat Individual per obtenir la Potència "
                          "Nominal de referència.");
}

// %1 is the largest tabulated count and %2 the total. With largest 50 and total 60 the text reads
// "fins a 50 instal·lacions: per a 60".
QString beyondTableMessage(int total, int largest) {
    return QStringLiteral("La taula de simultaneïtat arriba fins a %1 instal·lacions: per a %2 "
                          "instal·lacions cal indicar la Potència de Disseny a mà.")
        .arg(largest)
        .arg(total);
}

// A Null column gives an empty piece, so the separators always stay in place. The power goes
// through numberText, so 23.5 shows as "23,5", e.g. "12-Client-Carrer,3 A 2-1(23,5)".
QString itemText(const Db::Rows& rows, int row) {
    auto text = [&](const char* column) {
        const QVariant v = rows.value(row, QString::fromLatin1(column));
        return v.isNull() ? QString() : v.toString();
    };
    const QVariant power = rows.value(row, QStringLiteral("PotenciaNominal"));
    const QString powerText =
        power.isNull() ? QString() : FormControls::numberText(power.toDouble());
    return text("IdProyecto") + QLatin1Char('-') + text("Cliente") + QLatin1Char('-') +
           text("Direccion") + QLatin1Char(',') + text("Num") + QLatin1Char(' ') + text("Esc") +
           QLatin1Char(' ') + text("Piso") + QLatin1Char('-') + text("Puerta") + QLatin1Char('(') +
           powerText + QLatin1Char(')');
}

// Only the text before the first "-" is used; with no "-", indexOf gives -1 and left(-1) takes the
// whole text. Only ASCII digits are kept, so "12-..." gives 12. No digits, or too many for an int,
// make toInt fail and give nothing.
std::optional<std::int32_t> itemId(const QString& text) {
    QString digits;
    for (const QChar ch : text.left(text.indexOf(QLatin1Char('-'))))
        if (ch.isDigit() && ch.unicode() < 128)
            digits += ch;
    bool ok = false;
    const int id = digits.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

} // namespace DesignPower
