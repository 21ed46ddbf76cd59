/*
 * Builds and runs the reference block: three rows of a certificate list and a dwelling count, a
 * design-power box, a read-only total and a "Calcular" button. fillLists() loads the lists from
 * Individual, and choosing an item writes its id straight into the global
 * RegComunaEscomesa.Campo2..4. cmdCalcular_Click() reads the counts, the reference powers and the
 * factor table, then hands them to DesignPower::calculate and shows the result. show() and
 * binding() move values between a record and the boxes. fillLists() must run before show(), which
 * selects a reference by finding its text in the lists.
 */
#include "certificates/shared/ReferenceBlock.h"

#include "certificates/shared/DesignPower.h"
#include "certificates/shared/FormControls.h"
#include "common/Combos.h"
#include "common/Messages.h"
#include "common/Regional.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FormControls;

namespace {

// Serves as the column caption and also as the base of each count box's name in refusal messages
// (see numberBoxes()).
const QString kCountLabel = QStringLiteral("Núm. Inst.");

// The columns DesignPower::itemText builds a list entry from. fillLists() orders this query, and
// show() narrows it to one id, so both produce the same text and findText() can match it.
const QString kItemsQuery =
    QStringLiteral("SELECT IdProyecto,Cliente,Direccion,Num,Esc,Piso,Puerta,PotenciaNominal "
                   "FROM Individual");

// font() hands back a copy, so the bold copy has to be set back on the widget.
void makeBold(QWidget* w) {
    QFont bold = w->font();
    bold.setBold(true);
    w->setFont(bold);
}

} // namespace

// The count kind is fixed here, so count() and numberBoxes() read and check the boxes the same
// way.
ReferenceBlock::ReferenceBlock(QWidget* form, bool digitsOnly)
    : QObject(form), m_form(form),
      m_countKind(digitsOnly ? NumberEntry::Kind::Digits : NumberEntry::Kind::Whole) {
    m_caption = label(form, QStringLiteral("Certificat Individual de Gas"), true);
    m_countCaption = label(form, kCountLabel);
    for (int i = 0; i < 3; ++i) {
        // A list without typing: a reference is chosen from it or not at all.
        // Typed characters are dropped, so a key cannot jump to another
        // certificate (and another design power) unseen.
        QComboBox* cbo = list(form, QStringLiteral("cboNumProjecte"));
        Combos::refuseTypedCharacters(cbo);
        cbo->setProperty("Index", i);
        cbo->setMinimumWidth(330);
        cbo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        m_cbo.at(std::size_t(i)) = cbo;
        QLineEdit* count =
            lineEdit(form, QStringLiteral("txtNumInstalaciones"), 0, Qt::AlignCenter);
        count->setProperty("Index", i);
        count->setMaximumWidth(60);
        m_count.at(std::size_t(i)) = count;
        // activated is emitted only on a user's choice, not on setCurrentIndex(), so fillLists()
        // and show() never overwrite a stored reference id.
        connect(cbo, &QComboBox::activated, this, [this, i] { chosen(i); });
    }
    m_txtPotenciaDisseny = lineEdit(form, QStringLiteral("txtPotenciaDisseny"), 0, Qt::AlignCenter);
    m_txtPotenciaDisseny->setText(QStringLiteral("0"));
    makeBold(m_txtPotenciaDisseny);
    m_txtPotenciaDisseny->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    m_txtTotalInstalaciones =
        lineEdit(form, QStringLiteral("txtTotalInstalaciones"), 0, Qt::AlignCenter);
    m_txtTotalInstalaciones->setText(QStringLiteral("0"));
    // Only Calcular and show() write the total, yet binding() still copies it back into
    // NumInstalaciones.
    m_txtTotalInstalaciones->setReadOnly(true);
    makeBold(m_txtTotalInstalaciones);
    m_txtTotalInstalaciones->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    m_cmdCalcular = button(form, QStringLiteral("cmdCalcular"), QStringLiteral("Calcular"));
    makeBold(m_cmdCalcular);
    connect(m_cmdCalcular, &QPushButton::clicked, this, &ReferenceBlock::cmdCalcular_Click);
}

// Lists go in `column`, counts in column + 1 and design power and button in column + 2. The rows
// span row..row+3, and the total line sits at row + 4 across all three columns.
void ReferenceBlock::addTo(QGridLayout* grid, int row, int column) {
    grid->addWidget(m_caption, row, column);
    grid->addWidget(m_countCaption, row, column + 1);
    grid->addWidget(label(m_form, QStringLiteral("Potència disseny(kW)")), row, column + 2);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(m_cbo.at(std::size_t(i)), row + 1 + i, column);
        grid->addWidget(m_count.at(std::size_t(i)), row + 1 + i, column + 1);
    }
    grid->addWidget(m_txtPotenciaDisseny, row + 1, column + 2);
    grid->addWidget(m_cmdCalcular, row + 2, column + 2);
    auto* total = new QHBoxLayout;
    total->addWidget(label(m_form, QStringLiteral("Núm. Instal·lacions Individuals")));
    m_txtTotalInstalaciones->setMaximumWidth(70);
    total->addWidget(m_txtTotalInstalaciones);
    total->addStretch();
    grid->addLayout(total, row + 4, column, 1, 3);
}

QList<QWidget*> ReferenceBlock::tabChain() const {
    QList<QWidget*> chain;
    for (std::size_t i = 0; i < 3; ++i)
        chain << m_cbo.at(i) << m_count.at(i);
    chain << m_txtPotenciaDisseny << m_cmdCalcular << m_txtTotalInstalaciones;
    return chain;
}

// On a failed query the lists are left untouched and the error is handed back. Otherwise each
// row's text goes into all three lists in id order, and the selection is cleared to -1 so nothing
// looks chosen.
bool ReferenceBlock::fillLists(Db::Error* error) {
    const Db::Rows rows = Db::query(kItemsQuery + QStringLiteral(" ORDER BY IdProyecto"));
    if (!rows.ok()) {
        if (error)
            *error = rows.error();
        return false;
    }
    for (int r = 0; r < rows.count(); ++r) {
        const QString item = DesignPower::itemText(rows, r);
        for (QComboBox* cbo : m_cbo)
            cbo->addItem(item);
    }
    for (QComboBox* cbo : m_cbo)
        cbo->setCurrentIndex(-1);
    return true;
}

// Maps rows 0, 1 and 2 to Campo2, Campo3 and Campo4 of the global record; any other row gives
// Campo4.
std::int32_t& ReferenceBlock::referenceId(int row) const {
    auto& c = RegComunaEscomesa;
    return row == 0 ? c.Campo2 : row == 1 ? c.Campo3 : c.Campo4;
}

// The same row mapping for the counts (Campo5..7), but on the record that is passed in.
std::int16_t& ReferenceBlock::countMember(ComunaEscomesaRecord& record, int row) const {
    return row == 0 ? record.Campo5 : row == 1 ? record.Campo6 : record.Campo7;
}

// When no id can be read from the list text, the previously stored id stays.
void ReferenceBlock::chosen(int row) {
    const std::optional<std::int32_t> id =
        DesignPower::itemId(m_cbo.at(std::size_t(row))->currentText());
    if (id)
        referenceId(row) = *id;
}

// Failures are gathered into one error, where a later one replaces an earlier one. That error is
// shown only after a successful calculation.
void ReferenceBlock::cmdCalcular_Click() {
    Db::Error failure;
    std::array<int, 3> counts{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<std::int16_t> n = count(i);
        // A count that cannot be read stays 0 in the sum, and the calculation still goes on.
        if (n)
            counts.at(i) = *n;
        else
            failure = {13, QStringLiteral("No coinciden los tipos")};
    }
    const int total = DesignPower::total(counts);
    // The total is shown before any outcome is known, so it also stays after a NoReference or
    // BeyondTable return.
    m_txtTotalInstalaciones->setText(QString::number(total));

    // The ids come from the global record, so references chosen in the lists since the last show()
    // are included.
    const std::array<std::int32_t, 3> ids = {referenceId(0), referenceId(1), referenceId(2)};
    std::array<double, 3> powers{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Id 0 means no reference: its power stays 0 and no query is made.
        if (ids.at(i) == 0)
            continue;
        const Db::Rows rows =
            Db::query(QStringLiteral("SELECT PotenciaNominal FROM Individual WHERE IdProyecto = ?"),
                      {ids.at(i)});
        if (!rows.ok()) {
            failure = rows.error();
        } else if (rows.count() == 1) {
            const QVariant power = rows.value(QStringLiteral("PotenciaNominal"));
            if (power.isNull())
                failure = {94, QStringLiteral("Ús no vàlid de Null")};
            else
                powers.at(i) = power.toDouble();
        }
    }
    Db::Error readError;
    const QList<DesignPower::FactorRow> factors = DesignPower::readFactors(&readError);
    if (readError.isSet())
        failure = readError;
    const DesignPower::Result result = DesignPower::calculate(factors, ids, powers, counts, [] {
        return MsgBox(QStringLiteral("Disposa de calefacció la Instal·lació Individual?"),
                      MsgStyle::vbYesNo + MsgStyle::vbInformation,
                      QStringLiteral("Info")) == MsgAnswer::vbYes;
    });
    // The installed power is stored whatever the outcome.
    RegComunaEscomesa.gPotTotal = result.installed;
    switch (result.outcome) {
    // Returns before collected failures are shown, leaving the design-power box as it was.
    case DesignPower::Result::Outcome::NoReference:
        MsgBox(DesignPower::noReferenceMessage(), MsgStyle::vbCritical, QStringLiteral("Error"));
        return;
    case DesignPower::Result::Outcome::BeyondTable: {
        // The old design power belongs to another total: it must not be saved.
        m_txtPotenciaDisseny->clear();
        // Uses the last factor row's numViviendas, or 0 when there are no factors. For example, a
        // total of 60 with 50 in that last row gives beyondTableMessage(60, 50).
        const int largest = factors.isEmpty() ? 0 : factors.last().numViviendas;
        MsgBox(DesignPower::beyondTableMessage(total, largest), MsgStyle::vbExclamation,
               QStringLiteral("Info"));
        return;
    }
    case DesignPower::Result::Outcome::Done:
        m_txtPotenciaDisseny->setText(Regional::formatPower(result.design));
        break;
    }
    if (failure.isSet())
        MostrarError(m_form->windowTitle(), failure.number, failure.description);
}

// Nothing is cleared first: a reference without exactly one matching row, or a count of 0, leaves
// its widget as it was.
void ReferenceBlock::show(const ComunaEscomesaRecord& record) {
    m_txtPotenciaDisseny->setText(Regional::formatPower(record.PotenciaDiseño));
    m_txtTotalInstalaciones->setText(QString::number(record.NumInstalaciones));
    const std::array<std::int32_t, 3> ids = {record.Campo2, record.Campo3, record.Campo4};
    const std::array<std::int16_t, 3> counts = {record.Campo5, record.Campo6, record.Campo7};
    for (std::size_t i = 0; i < 3; ++i) {
        if (ids.at(i) != 0) {
            const Db::Rows rows =
                Db::query(kItemsQuery + QStringLiteral(" WHERE IdProyecto = ?"), {ids.at(i)});
            if (rows.count() == 1)
                m_cbo.at(i)->setCurrentIndex(m_cbo.at(i)->findText(DesignPower::itemText(rows, 0)));
        }
        if (counts.at(i) != 0)
            m_count.at(i)->setText(QString::number(counts.at(i)));
    }
}

// The design power is checked first, so it is reported even when the total is empty too.
QString ReferenceBlock::missing() const {
    if (m_txtPotenciaDisseny->text().isEmpty())
        return QStringLiteral("Falta la Potència de Disseny.");
    if (m_txtTotalInstalaciones->text().isEmpty())
        return QStringLiteral("Falta el nombre d'instal·lacions individuals.");
    return {};
}

std::optional<std::int16_t> ReferenceBlock::count(std::size_t row) const {
    return DesignPower::readCount(m_count.at(row)->text(), m_countKind);
}

// The three count boxes are bounded by kMaxCount; the design power uses the default kind.
QList<NumberEntry::Box> ReferenceBlock::numberBoxes() const {
    QList<NumberEntry::Box> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.append({m_count.at(std::size_t(i)), NumberEntry::rowLabel(kCountLabel, i),
                      m_countKind, DesignPower::kMaxCount});
    boxes.append({m_txtPotenciaDisseny, QStringLiteral("Potència disseny")});
    return boxes;
}

// Both lambdas hold `record` by reference, so the record must outlive the binding. Reference ids
// are not copied here, because chosen() writes them into the global directly.
ControlBinding ReferenceBlock::binding(ComunaEscomesaRecord& record) {
    return Bind::custom(
        tabChain(), [this, &record] { show(record); },
        [this, &record] {
            // A design power or total that does not read leaves its member unchanged.
            if (const auto power = DesignPower::readPower(m_txtPotenciaDisseny->text()))
                record.PotenciaDiseño = *power;
            if (const auto total = DesignPower::readCount(m_txtTotalInstalaciones->text()))
                record.NumInstalaciones = *total;
            // The same holds for each count; the last lambda names the first box that refuses its
            // text.
            for (int i = 0; i < 3; ++i)
                if (const auto n = count(std::size_t(i)))
                    countMember(record, i) = *n;
        },
        [this] { return NumberEntry::firstRefused(numberBoxes()); });
}
