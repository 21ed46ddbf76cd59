#pragma once

#include "certificates/marcha/RegMarcha.h"
#include "certificates/shared/ControlBinding.h"
#include "database/Db.h"

#include <QObject>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

// The eleven appliance rows of the commissioning form: quantity, type, brand,
// model, power in kW, type-approval mark and combustion result (control
// arrays quantitat, tipus, marca, model, potencia, contrasenya, resultat; each
// control carries its row in the property "Index").
class MarchaRows : public QObject {
    Q_OBJECT
public:
    explicit MarchaRows(QWidget* form);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    QLineEdit* quantitat(int row) const { return m_rows.at(row).quantitat; }
    QComboBox* tipus(int row) const { return m_rows.at(row).tipus; }
    QLineEdit* marca(int row) const { return m_rows.at(row).marca; }
    QLineEdit* model(int row) const { return m_rows.at(row).model; }
    QLineEdit* potencia(int row) const { return m_rows.at(row).potencia; }
    QLineEdit* contrasenya(int row) const { return m_rows.at(row).contrasenya; }
    QLineEdit* resultat(int row) const { return m_rows.at(row).resultat; }

    // Headings in `firstRow` of the grid, the rows below; the heading of the
    // result column leaves room for `info` beside it.
    void addTo(QGridLayout* grid, int firstRow, QWidget* info);

    // Every row's type list gets the codes of TipusAparell, nothing chosen.
    void prepare(Db::Error* error);

    bool allQuantitiesEmpty() const;

    // The label of the first cell, row by row, whose text is no number its
    // member holds: a quantity is digits up to 32767, a power a number not
    // negative; "" when every cell is empty or such a number.
    QString refusedNumber() const;
    // Every row into the record: empty quantities and powers as 0, marks in
    // capitals. The form refuses the rows first when refusedNumber() names
    // one.
    void copyInto(MarchaRecord& record) const;
    // The record's rows, 0 as an empty cell; a stored type code the list
    // lacks is shown all the same.
    void show(const MarchaRecord& record);
    // The rows bound to the record, row by row in tab order, for
    // DataForm::bind; their numbers are checked by refusedNumber().
    ControlBinding binding(MarchaRecord& record);

private:
    struct Row {
        QLineEdit* quantitat;
        QComboBox* tipus;
        QLineEdit* marca;
        QLineEdit* model;
        QLineEdit* potencia;
        QLineEdit* contrasenya;
        QLineEdit* resultat;
    };

    QWidget* m_form;
    QList<Row> m_rows;
};
