/*
 * Builds rows of appliance controls, keeps each row's two power cells converted into each other
 * while the user types, and moves the rows to and from the record's per-appliance arrays. The
 * event filter records which power cell last received a typing key; the textChanged handlers
 * convert only away from that side, so the conversion's own write into the other cell does not
 * convert back. m_showing stops all conversion while show() fills in stored values. prepare()
 * fills the type lists, and refusedNumber() is checked before copyInto() stores numbers.
 */
#include "certificates/shared/ApplianceRows.h"

#include "certificates/shared/FormControls.h"
#include "certificates/shared/NumberEntry.h"
#include "certificates/shared/PowerCalc.h"
#include "common/Messages.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <limits>

namespace {

const QString kQuantityHeading = QStringLiteral("Quantitat");
const QString kKcalHeading = QStringLiteral("Potència (Kcal)");
const QString kKwHeading = QStringLiteral("Potència (kW)");
// Quantities are 16-bit in the record.
constexpr double kMaxQuantity = std::numeric_limits<std::int16_t>::max();
// Powers have in effect no upper bound; only the quantity is capped.
constexpr double kMaxPower = std::numeric_limits<double>::max();

using FormControls::numberText;
using FormControls::readNumber;

// A zero shows as an empty cell, and copyInto() reads an empty cell back as 0, so stored zeros
// round-trip.
QString cellText(double value) {
    return value == 0 ? QString() : numberText(value);
}

// A key counts for the direction when it types something, Backspace included;
// Delete and the arrows do not.
bool typesSomething(const QKeyEvent* key) {
    // Arrow keys carry no text and are excluded; Delete is excluded explicitly, whatever text it
    // carries.
    return key->key() == Qt::Key_Backspace ||
           (!key->text().isEmpty() && key->key() != Qt::Key_Delete);
}

// Every column of a row shares one object name, and the "Index" property tells the rows apart.
template <typename W> W* indexed(W* widget, int row) {
    widget->setProperty("Index", row);
    return widget;
}

} // namespace

// Each lambda captures its own i, so a row's handlers always act on that row; only the two power
// cells are watched for keys.
ApplianceRows::ApplianceRows(QWidget* form, int rows) : QObject(form), m_form(form) {
    using namespace FormControls;
    for (int i = 0; i < rows; ++i) {
        Row row{
            indexed(lineEdit(form, QStringLiteral("quantitat"), 0, Qt::AlignCenter), i),
            indexed(editableList(form, QStringLiteral("tipus")), i),
            indexed(lineEdit(form, QStringLiteral("instalatprevist"), 1, Qt::AlignCenter), i),
            indexed(lineEdit(form, QStringLiteral("PotenciaKcal"), 7, Qt::AlignCenter), i),
            indexed(lineEdit(form, QStringLiteral("potencia"), 0, Qt::AlignCenter), i),
            indexed(lineEdit(form, QStringLiteral("contrasenya"), 15, Qt::AlignCenter), i),
        };
        connect(row.quantitat, &QLineEdit::textChanged, this, [this, i] { quantityChanged(i); });
        connect(row.kw, &QLineEdit::textChanged, this, [this, i] { kwChanged(i); });
        connect(row.kcal, &QLineEdit::textChanged, this, [this, i] { kcalChanged(i); });
        row.kw->installEventFilter(this);
        row.kcal->installEventFilter(this);
        m_rows.append(row);
    }
}

// Headings go on firstRow and data row i on firstRow + 1 + i; with firstRow 3, row 0 lands on grid
// row 4.
void ApplianceRows::addTo(QGridLayout* grid, int firstRow) {
    const QStringList headings = {
        kQuantityHeading,
        QStringLiteral("Tipus (*)"),
        QStringLiteral("(I) (P)"),
        kKcalHeading,
        kKwHeading,
        QStringLiteral("Núm. inscripció RITE"),
    };
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(FormControls::label(m_form, headings.at(c)), firstRow, c, Qt::AlignCenter);
    for (int i = 0; i < rowCount(); ++i) {
        const Row& r = m_rows.at(i);
        const QList<QWidget*> cells = {r.quantitat, r.tipus, r.instalatprevist,
                                       r.kcal,      r.kw,    r.contrasenya};
        for (int c = 0; c < cells.size(); ++c)
            grid->addWidget(cells.at(c), firstRow + 1 + i, c);
    }
}

// The kcal cells are locked before the query, so they stay read-only even when the query fails and
// the type lists are left untouched.
void ApplianceRows::prepare(Db::Error* error, TypeOrder order) {
    for (const Row& r : m_rows)
        r.kcal->setReadOnly(true);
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
        // Sorts the list's model on its only column, ascending.
        if (order == TypeOrder::Alphabetical)
            r.tipus->model()->sort(0);
        // With no code chosen, a new row starts blank.
        r.tipus->setCurrentIndex(-1);
    }
}

bool ApplianceRows::eventFilter(QObject* watched, QEvent* event) {
    // The flags are shared by all rows: typing in any kW cell blocks the kcal-to-kW direction
    // everywhere until a kcal cell is typed in.
    if (event->type() == QEvent::KeyPress && typesSomething(static_cast<QKeyEvent*>(event))) {
        for (const Row& r : m_rows) {
            if (watched == r.kw) {
                m_keyKw = true;
                m_keyKcal = false;
            } else if (watched == r.kcal) {
                m_keyKcal = true;
                m_keyKw = false;
            }
        }
    }
    // The key still goes through to the cell.
    return QObject::eventFilter(watched, event);
}

bool ApplianceRows::quantityIsNumber(int row) const {
    return readNumber(m_rows.at(row).quantitat->text(), nullptr);
}

void ApplianceRows::quantityChanged(int row) {
    // Only ever unlocks; a quantity that later stops being a number leaves the kcal cell editable.
    if (quantityIsNumber(row))
        m_rows.at(row).kcal->setReadOnly(false);
}

// Before any key has been typed both flags are false, so a change in either cell converts into the
// other.
void ApplianceRows::kwChanged(int row) {
    if (!m_keyKcal)
        convert(row, m_rows.at(row).kw, m_rows.at(row).kcal, &PowerCalc::kwToKcal);
}

void ApplianceRows::kcalChanged(int row) {
    if (!m_keyKw)
        convert(row, m_rows.at(row).kcal, m_rows.at(row).kw, &PowerCalc::kcalToKw);
}

void ApplianceRows::convert(int row, QLineEdit* from, QLineEdit* to, double (*conversion)(double)) {
    // An empty quantity skips conversion silently and leaves both powers as typed; only a
    // non-number quantity clears them and warns.
    if (m_showing || m_rows.at(row).quantitat->text().isEmpty())
        return;
    if (!quantityIsNumber(row)) {
        clearPowers(row, from, to);
        // The user counts the rows from 1.
        MsgBox(QStringLiteral("Falta quantitat en la línia ") + QString::number(row + 1),
               MsgStyle::vbOKOnly + MsgStyle::vbCritical, QStringLiteral("Error"));
        return;
    }
    double value = 0;
    // A power that is not a number, such as "abc", empties both cells instead of converting.
    if (readNumber(from->text(), &value))
        FormControls::setTextIfChanged(to, numberText(conversion(value)));
    else
        clearPowers(row, from, to);
}

void ApplianceRows::clearPowers(int, QLineEdit* first, QLineEdit* second) {
    // Blocking both cells keeps the clears from firing textChanged and re-entering convert().
    const QSignalBlocker blockFirst(first);
    const QSignalBlocker blockSecond(second);
    first->clear();
    second->clear();
}

bool ApplianceRows::allQuantitiesEmpty() const {
    for (const Row& r : m_rows) {
        if (!r.quantitat->text().isEmpty())
            return false;
    }
    return true;
}

// Returns one entry per row, in row order; when several rows fail, `error` holds the last failure
// and each failing row counts 0.
QList<double> ApplianceRows::products(Db::Error* error) const {
    QList<double> result;
    for (const Row& r : m_rows) {
        double product = 0;
        if (!r.kw->text().isEmpty()) {
            double quantity = 0;
            double kw = 0;
            if (readNumber(r.quantitat->text(), &quantity) && readNumber(r.kw->text(), &kw))
                product = quantity * kw;
            else if (error)
                *error = {13, QStringLiteral("No coinciden los tipos")};
        }
        result.append(product);
    }
    return result;
}

// Quantities must be whole and at most kMaxQuantity; the power boxes use NumberEntry::Box's
// default limits. Boxes are checked row by row, quantity first.
QString ApplianceRows::refusedNumber() const {
    using NumberEntry::rowLabel;
    QList<NumberEntry::Box> boxes;
    for (int i = 0; i < rowCount(); ++i) {
        const Row& r = m_rows.at(i);
        boxes.append(
            {r.quantitat, rowLabel(kQuantityHeading, i), NumberEntry::Kind::Whole, kMaxQuantity});
        boxes.append({r.kcal, rowLabel(kKcalHeading, i)});
        boxes.append({r.kw, rowLabel(kKwHeading, i)});
    }
    return NumberEntry::firstRefused(boxes);
}

void ApplianceRows::copyInto(ProjectRecord& record) const {
    // Empty is 0; the form refused any other text that is no number first.
    const auto number = [](const QLineEdit* box, NumberEntry::Kind kind, double max) {
        // An empty text, or one read() refuses, becomes 0.
        return NumberEntry::read(box->text(), kind, max).value_or(0.0);
    };
    for (int i = 0; i < rowCount(); ++i) {
        const Row& r = m_rows.at(i);
        // The kMaxQuantity cap on the read keeps the value within int16_t before the cast.
        record.Cantidad[i] =
            static_cast<std::int16_t>(number(r.quantitat, NumberEntry::Kind::Whole, kMaxQuantity));
        record.Tipo[i] = r.tipus->currentText();
        record.InstaladoPrevisto[i] = r.instalatprevist->text().toUpper();
        record.Contraseña[i] = r.contrasenya->text().toUpper();
        record.PotenciaKcal[i] = number(r.kcal, NumberEntry::Kind::Decimal, kMaxPower);
        record.Potencia[i] = number(r.kw, NumberEntry::Kind::Decimal, kMaxPower);
    }
}

// Static: it touches only the record, not any form's controls.
void ApplianceRows::clearRecordRows(ProjectRecord& record) {
    record.Cantidad.fill(0);
    record.Tipo.fill(QString());
    record.InstaladoPrevisto.fill(QString());
    record.Contraseña.fill(QString());
    record.PotenciaKcal.fill(0);
    record.Potencia.fill(0);
}

void ApplianceRows::show(const ProjectRecord& record) {
    // textChanged still fires for every setText, so quantityChanged runs and a stored numeric
    // quantity unlocks that row's kcal cell; only convert() is held off.
    m_showing = true;
    for (int i = 0; i < rowCount(); ++i) {
        const Row& r = m_rows.at(i);
        r.quantitat->setText(record.Cantidad[i] == 0 ? QString()
                                                     : QString::number(record.Cantidad[i]));
        r.kcal->setText(cellText(record.PotenciaKcal[i]));
        r.kw->setText(cellText(record.Potencia[i]));
        // Set as edit text, so a stored code that is missing from the list still shows.
        r.tipus->setEditText(record.Tipo[i]);
        r.instalatprevist->setText(record.InstaladoPrevisto[i]);
        r.contrasenya->setText(record.Contraseña[i]);
    }
    m_showing = false;
}

QList<QWidget*> ApplianceRows::widgets() const {
    QList<QWidget*> cells;
    for (const Row& row : m_rows)
        cells << row.quantitat << row.tipus << row.instalatprevist << row.kcal << row.kw
              << row.contrasenya;
    return cells;
}
