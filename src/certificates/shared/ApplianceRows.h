#pragma once

#include "certificates/shared/RegProyecto.h"
#include "database/Db.h"

#include <QList>
#include <QObject>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

// The appliance table of a data form: rows of quantity, type, installed or
// planned, power in kcal/h, power in kW and registration number (control
// arrays quantitat, tipus, instalatprevist, PotenciaKcal, potencia,
// contrasenya; each control carries its row in the property "Index").
//
// The two power cells of a row are kept consistent in the direction the user
// last typed in (KeyKw / KeyKcal, shared by all rows): typing in kW writes
// kW x 860 into kcal/h, typing in kcal/h writes kcal/h / 860 into kW, both
// rounded to two decimals. The kcal/h cells are read-only until the row's
// quantity is a number.
class ApplianceRows : public QObject {
    Q_OBJECT
public:
    ApplianceRows(QWidget* form, int rows = ProjectRecord::kAppliances);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    QLineEdit* quantitat(int row) const { return m_rows.at(row).quantitat; }
    QComboBox* tipus(int row) const { return m_rows.at(row).tipus; }
    QLineEdit* instalatprevist(int row) const { return m_rows.at(row).instalatprevist; }
    QLineEdit* potenciaKcal(int row) const { return m_rows.at(row).kcal; }
    QLineEdit* potencia(int row) const { return m_rows.at(row).kw; }
    QLineEdit* contrasenya(int row) const { return m_rows.at(row).contrasenya; }

    // Every cell, row by row, in tab order.
    QList<QWidget*> widgets() const;

    bool keyKcal() const { return m_keyKcal; }
    bool keyKw() const { return m_keyKw; }

    // Puts the column headings and the rows into a grid from `firstRow` on.
    void addTo(QGridLayout* grid, int firstRow);

    // The order of the codes in the type lists: the table's (IdCodi), or
    // alphabetical whatever the table's order.
    enum class TypeOrder { Table, Alphabetical };

    // Adds the codes of TipusAparell to every row's type list (not emptied
    // first), in `order`, and makes every kcal/h cell read-only. Failures go
    // to `error`.
    void prepare(Db::Error* error, TypeOrder order = TypeOrder::Table);

    bool allQuantitiesEmpty() const;

    // quantity x kW of each row; a row without kW counts 0. A text that is not
    // a number counts 0 too and sets `error`.
    QList<double> products(Db::Error* error) const;

    // The label of the first cell, row by row, whose text is no number its
    // member holds (a whole quantity up to 32767, powers not negative); ""
    // when every cell is empty or a number.
    QString refusedNumber() const;
    // Copies the rows into the record's arrays: whole quantities (half to
    // even), upper-case letters and registration numbers, numbers 0 when
    // empty. The form refuses the rows first when refusedNumber() names one.
    void copyInto(ProjectRecord& record) const;
    // The record's rows in their empty state.
    static void clearRecordRows(ProjectRecord& record);
    // Shows stored rows as stored (0 as an empty cell), without converting
    // one power into the other, so showing and saving again changes nothing.
    void show(const ProjectRecord& record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLineEdit* quantitat;
        QComboBox* tipus;
        QLineEdit* instalatprevist;
        QLineEdit* kcal;
        QLineEdit* kw;
        QLineEdit* contrasenya;
    };

    void quantityChanged(int row);
    void kwChanged(int row);
    void kcalChanged(int row);
    // The common path of both conversions: `from` was edited, `to` follows.
    void convert(int row, QLineEdit* from, QLineEdit* to, double (*conversion)(double));
    bool quantityIsNumber(int row) const;
    void clearPowers(int row, QLineEdit* first, QLineEdit* second);

    QWidget* m_form;
    QList<Row> m_rows;
    bool m_keyKcal = false;
    bool m_keyKw = false;
    bool m_showing = false;
};
