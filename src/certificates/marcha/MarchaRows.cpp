/*
 * Builds and runs the eleven appliance rows of the commissioning form. The constructor creates
 * seven controls per row, each tagged with its row in the property "Index", and addTo places them
 * under a heading line. prepare fills every type list from TipusAparell. show and copyInto move
 * values between the controls and a MarchaRecord, where element i of each array is row i. binding
 * gives both of them to Bind::custom together with refusedNumber, so the number check and the two
 * transfers work on the same controls.
 */
#include "certificates/marcha/MarchaRows.h"

#include "certificates/shared/FormControls.h"
#include "certificates/shared/NumberEntry.h"
#include "common/KeyFilters.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace {

using FormControls::numberText;

// The heading line and the labels built by refusedNumber both use these two texts, so a refused
// cell is named the way its column heading reads.
const QString kQuantityHeading = QStringLiteral("quantitat");
const QString kPowerHeading = QStringLiteral("potència (kW)");
// Quantities are 16-bit in the record.
constexpr double kMaxQuantity = std::numeric_limits<std::int16_t>::max();

// Stores the row in the dynamic property "Index" and returns the same widget, so each control can
// be created and tagged in one expression inside the Row initializer.
template <typename W> W* indexed(W* widget, int row) {
    widget->setProperty("Index", row);
    return widget;
}

// Returns a centred line edit named after its column, with `limit` passed on to
// FormControls::lineEdit and `row` stored as its index. The quantity and power columns pass 0.
QLineEdit* cell(QWidget* form, const char* name, int limit, int row) {
    return indexed(FormControls::lineEdit(form, QString::fromLatin1(name), limit, Qt::AlignCenter),
                   row);
}

} // namespace

// The form is the QObject parent, so this object is deleted with the form.
MarchaRows::MarchaRows(QWidget* form) : QObject(form), m_form(form) {
    for (int i = 0; i < MarchaRecord::kAppliances; ++i) {
        // Aggregate initialization follows Row's member order, so these seven calls must stay in
        // the same order as the members.
        Row row{
            cell(form, "quantitat", 0, i),
            indexed(FormControls::editableList(form, QStringLiteral("tipus")), i),
            cell(form, "marca", 15, i),
            cell(form, "model", 15, i),
            cell(form, "potencia", 0, i),
            cell(form, "contrasenya", 15, i),
            cell(form, "resultat", 15, i),
        };
        AplicarComaDecimal(row.potencia);
        // A type is chosen from the list; nothing can be typed.
        row.tipus->lineEdit()->setReadOnly(true);
        row.quantitat->setMaximumWidth(60);
        row.tipus->setMaximumWidth(70);
        row.potencia->setMaximumWidth(90);
        for (QLineEdit* text : {row.marca, row.model, row.contrasenya, row.resultat})
            text->setMinimumWidth(135);
        m_rows.append(row);
    }
}

// Six headings go into columns 0..5 of firstRow. The result heading and `info` share one
// horizontal layout in column 6, so the info button sits beside that heading. Row i goes to grid
// row firstRow + 1 + i, in Row's column order. With firstRow 0, the eleventh row (i = 10) lands in
// grid row 11.
void MarchaRows::addTo(QGridLayout* grid, int firstRow, QWidget* info) {
    const QStringList headings = {
        kQuantityHeading,        QStringLiteral("tipus *"),
        QStringLiteral("marca"), QStringLiteral("model"),
        kPowerHeading,           QStringLiteral("contrasenya"),
    };
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(FormControls::label(m_form, headings.at(c)), firstRow, c, Qt::AlignCenter);
    auto* last = new QHBoxLayout;
    last->addWidget(FormControls::label(m_form, QStringLiteral("res. combustió (ppm) **")));
    last->addWidget(info);
    // This column comes from the heading count, but the cell columns below come from the order of
    // `cells`. Both lists must change together for the result heading to stay above the result
    // cells.
    grid->addLayout(last, firstRow, static_cast<int>(headings.size()), Qt::AlignCenter);
    for (int i = 0; i < rowCount(); ++i) {
        const Row& r = m_rows.at(i);
        const QList<QWidget*> cells = {r.quantitat, r.tipus,       r.marca,   r.model,
                                       r.potencia,  r.contrasenya, r.resultat};
        for (int c = 0; c < cells.size(); ++c)
            grid->addWidget(cells.at(c), firstRow + 1 + i, c);
    }
}

// The codes are queried once and the same list is added to every row's combo. If the query fails,
// only the error is set (when a pointer is given) and no list changes. addItem appends, so each
// call adds the codes again.
void MarchaRows::prepare(Db::Error* error) {
    const Db::Rows codes =
        Db::query(QStringLiteral("SELECT Codi FROM TipusAparell ORDER BY IdCodi"));
    if (!codes.ok()) {
        if (error)
            *error = codes.error();
        return;
    }
    for (const Row& r : m_rows) {
        for (int i = 0; i < codes.count(); ++i)
            r.tipus->addItem(codes.value(i, QStringLiteral("Codi")).toString());
        // Index -1 leaves no type chosen, so a new record starts with the type empty.
        r.tipus->setCurrentIndex(-1);
    }
}

// Only empty text counts as empty: a box holding "0" makes the result false.
bool MarchaRows::allQuantitiesEmpty() const {
    for (const Row& r : m_rows)
        if (!r.quantitat->text().isEmpty())
            return false;
    return true;
}

// Quantity "12" is stored as 12. A box that gives no value from NumberEntry::read is stored as 0.
// The mark "ab12" is stored as "AB12".
void MarchaRows::copyInto(MarchaRecord& record) const {
    for (int i = 0; i < rowCount(); ++i) {
        const Row& r = m_rows.at(i);
        const auto at = static_cast<std::size_t>(i);
        // Empty is 0; the form refused any other text that is no number first.
        record.Cantidad.at(at) = static_cast<std::int16_t>(
            NumberEntry::read(r.quantitat->text(), NumberEntry::Kind::Digits, kMaxQuantity)
                .value_or(0));
        // currentText of an editable combo is the text in its edit box. A code that show() put
        // there without a list entry is therefore written back unchanged.
        record.Tipo.at(at) = r.tipus->currentText();
        record.Marca.at(at) = r.marca->text();
        record.Modelo.at(at) = r.model->text();
        record.Potencia.at(at) =
            NumberEntry::read(r.potencia->text(), NumberEntry::Kind::Decimal).value_or(0);
        record.Contraseña.at(at) = r.contrasenya->text().toUpper();
        record.Resultado.at(at) = r.resultat->text();
    }
}

// This is the reverse of copyInto, except that 0 is shown as an empty box. An entered quantity or
// power of 0 therefore reads back empty.
void MarchaRows::show(const MarchaRecord& record) {
    for (int i = 0; i < rowCount(); ++i) {
        const Row& r = m_rows.at(i);
        const auto at = static_cast<std::size_t>(i);
        const std::int16_t quantity = record.Cantidad.at(at);
        r.quantitat->setText(quantity == 0 ? QString() : QString::number(quantity));
        // findText gives -1 when the list lacks the code, which clears the selection. setEditText
        // then writes the stored text in either case.
        r.tipus->setCurrentIndex(r.tipus->findText(record.Tipo.at(at)));
        r.tipus->setEditText(record.Tipo.at(at));
        r.marca->setText(record.Marca.at(at));
        r.model->setText(record.Modelo.at(at));
        const double power = record.Potencia.at(at);
        r.potencia->setText(power == 0 ? QString() : numberText(power));
        r.contrasenya->setText(record.Contraseña.at(at));
        r.resultat->setText(record.Resultado.at(at));
    }
}

// The lambdas capture this and a reference to `record`, so both must outlive the returned binding.
// There are seven controls per row, 77 in all.
ControlBinding MarchaRows::binding(MarchaRecord& record) {
    QList<QWidget*> controls;
    for (const Row& r : m_rows)
        controls << r.quantitat << r.tipus << r.marca << r.model << r.potencia << r.contrasenya
                 << r.resultat;
    return Bind::custom(
        controls, [this, &record] { show(record); }, [this, &record] { copyInto(record); },
        [this] { return refusedNumber(); });
}

// Each row adds two boxes, quantity first and then power, so the checking order is row 1 quantity,
// row 1 power, row 2 quantity, and so on. The power box names no kind or limit and takes the Box
// defaults.
QString MarchaRows::refusedNumber() const {
    QList<NumberEntry::Box> boxes;
    for (int i = 0; i < rowCount(); ++i) {
        const Row& r = m_rows.at(i);
        boxes.append({r.quantitat, NumberEntry::rowLabel(kQuantityHeading, i),
                      NumberEntry::Kind::Digits, kMaxQuantity});
        boxes.append({r.potencia, NumberEntry::rowLabel(kPowerHeading, i)});
    }
    return NumberEntry::firstRefused(boxes);
}
