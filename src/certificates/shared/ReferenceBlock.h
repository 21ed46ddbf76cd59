#pragma once

#include "certificates/shared/ControlBinding.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "database/Db.h"

#include <QObject>

#include <array>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The reference individual certificates of the common-installation and
// service-line forms: three rows of a certificate list (cboNumProjecte) and
// its dwelling count (txtNumInstalaciones), "Calcular", the total
// (txtTotalInstalaciones) and the design power (txtPotenciaDisseny). A
// reference is chosen from the list only; its id lives in
// RegComunaEscomesa.Campo2..4.
class ReferenceBlock : public QObject {
    Q_OBJECT
public:
    // `digitsOnly`: the count boxes hold digits only (otherwise a number,
    // rounded to a whole one).
    ReferenceBlock(QWidget* form, bool digitsOnly);

    QComboBox* cboNumProjecte(int i) const { return m_cbo.at(std::size_t(i)); }
    QLineEdit* txtNumInstalaciones(int i) const { return m_count.at(std::size_t(i)); }
    QLineEdit* txtPotenciaDisseny() const { return m_txtPotenciaDisseny; }
    QLineEdit* txtTotalInstalaciones() const { return m_txtTotalInstalaciones; }
    QPushButton* cmdCalcular() const { return m_cmdCalcular; }

    // Lays the block out: caption, the three rows, the result boxes.
    void addTo(QGridLayout* grid, int row, int column);
    // The widgets in tab order.
    QList<QWidget*> tabChain() const;

    // Fills the three lists with the stored individual certificates
    // (LlenarComboProyectos); false with the error when the query failed.
    bool fillLists(Db::Error* error);

    // Shows the stored references, counts, total and design power. A
    // reference whose certificate is gone leaves its list empty (the id stays
    // in the record); a count of 0 leaves its box empty.
    void show(const ComunaEscomesaRecord& record);

    // The first of "Falta la Potència de Disseny." and "Falta número de
    // instal·lacions individuals." whose box is empty; "" when none is.
    QString missing() const;
    // The block bound to the record, for DataForm::bind: show() to fill; the
    // copy stores the design power, the total and the counts (empty is 0);
    // a count or design power that is no number is refused, naming its box.
    ControlBinding binding(ComunaEscomesaRecord& record);

public slots:
    void cmdCalcular_Click();

private:
    void chosen(int row);
    std::int32_t& referenceId(int row) const;
    std::int16_t& countMember(ComunaEscomesaRecord& record, int row) const;
    // A row's count (empty is 0); nothing when the box holds no count.
    std::optional<std::int16_t> count(std::size_t row) const;
    QList<NumberEntry::Box> numberBoxes() const;

    QWidget* m_form;
    NumberEntry::Kind m_countKind;
    QLabel* m_caption;
    QLabel* m_countCaption;
    std::array<QComboBox*, 3> m_cbo{};
    std::array<QLineEdit*, 3> m_count{};
    QLineEdit* m_txtPotenciaDisseny;
    QLineEdit* m_txtTotalInstalaciones;
    QPushButton* m_cmdCalcular;
};
