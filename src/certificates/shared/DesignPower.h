#pragma once

#include "certificates/shared/ControlBinding.h"
#include "database/Db.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The design power of an installation that feeds identical dwellings (the
// common installation and the service line): up to three reference
// individual certificates, each standing for a number of dwellings; their
// nominal powers times their counts, summed, reduced by the simultaneity
// factor of table Simultaneidad for the total number of dwellings, with or
// without heating.
namespace DesignPower {

inline constexpr int kReferences = 3;

// The list item of one Individual row: "Id-Cliente-Direccion,Num Esc
// Piso-Puerta(Pot)"; a Null part gives nothing and keeps its separators.
QString itemText(const Db::Rows& rows, int row);
// The project number an item names: the digits before its first "-"; 0
// without any.
std::int32_t idFromItem(const QString& item);

// A count box's value: 0 when empty; the regional number rounded half to
// even; nullopt for a text that is no number or lies outside 16 bits.
std::optional<int> count(const QString& text);

struct Result {
    enum class Status {
        Done,        // design power computed
        NoReference, // no row has a reference: nothing asked, nothing computed
        Cancelled,   // the heating question was not answered
        TooMany,     // the total has no row in Simultaneidad
    };
    Status status = Status::Done;
    int total = 0;        // dwellings
    double installed = 0; // kW, before the factor
    double design = 0;    // kW, rounded to two decimals, halves to even
    int maxDwellings = 0; // the table's largest NumViviendas (TooMany)
    Db::Error error;      // the last failing statement; the result stands
};

// The calculation, over the reference ids and the count boxes' texts.
// `heating` is asked only when some reference is chosen; it gives true for
// heating, false without, nullopt when not answered.
Result calculate(const std::array<std::int32_t, kReferences>& ids,
                 const std::array<QString, kReferences>& counts,
                 const std::function<std::optional<bool>()>& heating);

} // namespace DesignPower

// The window block of the design power: three reference combos
// (cboNumProjecte0..2, chosen from the list only), three count boxes
// (txtNumInstalaciones0..2, digits only), "Calcular" (cmdCalcular), the
// total (txtTotalInstalaciones, locked) and the design power
// (txtPotenciaDisseny).
class DesignPowerBlock : public QObject {
    Q_OBJECT
public:
    // The record members the block shows and fills.
    struct Members {
        std::array<std::int32_t*, DesignPower::kReferences> ids{};
        std::array<std::int16_t*, DesignPower::kReferences> counts{};
        std::int16_t* total = nullptr;
        double* design = nullptr;
        double* installed = nullptr; // kept for the form, never stored
    };

    DesignPowerBlock(QWidget* form, const Members& members);

    QComboBox* reference(int i) const { return m_references.at(i); }
    QLineEdit* countBox(int i) const { return m_counts.at(i); }
    QPushButton* cmdCalcular() const { return m_cmdCalcular; }
    QLineEdit* txtTotalInstalaciones() const { return m_txtTotal; }
    QLineEdit* txtPotenciaDisseny() const { return m_txtDesign; }

    // Fills the three lists with the stored individual certificates.
    bool fillLists(Db::Error* error);
    // "Calcular".
    void calcular();
    // The block bound to its members, in tab order. A stored reference shows
    // its current item (a certificate deleted since leaves the combo empty
    // and the id as stored); a stored design power is shown as stored.
    ControlBinding binding();

private:
    void referenceChosen(int i);

    QWidget* m_form;
    Members m_members;
    std::array<QComboBox*, DesignPower::kReferences> m_references{};
    std::array<QLineEdit*, DesignPower::kReferences> m_counts{};
    QPushButton* m_cmdCalcular;
    QLineEdit* m_txtTotal;
    QLineEdit* m_txtDesign;
};
