#pragma once

#include "certificates/shared/NumberEntry.h"
#include "database/Db.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The design power of a common installation or a service line: up to three
// reference individual certificates, each standing for a number of
// identical dwellings; their installed power (nominal power x dwellings,
// summed) times the simultaneity factor of the total number of dwellings,
// with or without heating.
namespace DesignPower {

// One row of Simultaneidad.
struct FactorRow {
    int numViviendas = 0;
    double sinCalefaccion = 0;
    double conCalefaccion = 0;
};

// The rows of Simultaneidad by number of dwellings; empty (and the error set)
// when the table cannot be read.
QList<FactorRow> readFactors(Db::Error* error);

// The factor of the row with the smallest NumViviendas not below the total;
// nothing when the total is above the largest row.
std::optional<double> factorFor(const QList<FactorRow>& rows, int total, bool heating);

// The largest count a box holds (the columns are 16-bit).
constexpr double kMaxCount = 32767;

// A count box: blank is 0; else the number typed with the decimal comma,
// rounded to a whole number with halves to even ("2,5" -> 2, "3,5" -> 4), or
// digits only for a `Digits` box; nothing when it is no such number, is
// negative or does not fit 16 bits.
std::optional<std::int16_t> readCount(const QString& text,
                                      NumberEntry::Kind kind = NumberEntry::Kind::Whole);

// The design power box as typed or as calculated ("1.234,50" is 1234.5); a
// period that cannot group thousands is the decimal comma ("1.5" is 1.5);
// nothing when it is no number or negative.
std::optional<double> readPower(const QString& text);

struct Result {
    enum class Outcome {
        Done,         // design holds the design power
        NoReference,  // no row has a reference certificate
        BeyondTable,  // the total is above the largest tabulated number
    };
    Outcome outcome = Outcome::Done;
    double installed = 0; // kW, the sum of nominal power x dwellings
    double design = 0;    // kW, rounded to two decimals, halves to even
};

// The calculation for reference ids (0 = none), their nominal powers and
// dwelling counts. `askHeating` is called only when its answer matters: not
// for NoReference nor BeyondTable.
template <typename AskHeating>
Result calculate(const QList<FactorRow>& rows, const std::array<std::int32_t, 3>& ids,
                 const std::array<double, 3>& powers, const std::array<int, 3>& counts,
                 AskHeating askHeating);

// The total of the counts.
int total(const std::array<int, 3>& counts);

// The message when no reference is chosen, and when the total is above the
// table (then the design power box is emptied, so no stale value is saved).
QString noReferenceMessage();
QString beyondTableMessage(int total, int largest);

// A reference certificate as its combo item: "Id-Cliente-Direccion,Num Esc
// Piso-Puerta(Pot)", a Null piece empty between its separators, the power
// with the decimal comma.
QString itemText(const Db::Rows& rows, int row);
// The project number an item begins with (the digits before the first "-");
// nothing when there is none.
std::optional<std::int32_t> itemId(const QString& text);

// --- implementation -------------------------------------------------------

double roundedDesign(double factor, double installed);

template <typename AskHeating>
Result calculate(const QList<FactorRow>& rows, const std::array<std::int32_t, 3>& ids,
                 const std::array<double, 3>& powers, const std::array<int, 3>& counts,
                 AskHeating askHeating) {
    Result result;
    for (std::size_t i = 0; i < 3; ++i)
        result.installed += ids[i] != 0 ? powers[i] * counts[i] : 0.0;
    if (ids[0] == 0 && ids[1] == 0 && ids[2] == 0) {
        result.outcome = Result::Outcome::NoReference;
        return result;
    }
    // Beyond the table the answer would change nothing: no question then.
    if (!factorFor(rows, total(counts), false)) {
        result.outcome = Result::Outcome::BeyondTable;
        return result;
    }
    result.design = roundedDesign(*factorFor(rows, total(counts), askHeating()), result.installed);
    return result;
}

} // namespace DesignPower
