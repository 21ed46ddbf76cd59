#pragma once

#include "certificates/shared/DataForm.h"

#include <QList>

class OptionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class VehicleHolder;

// The data form of the installation in a recreational vehicle (type 12):
// holder, declared work, vehicle, nine appliance rows with their design
// power, supply and test pressures and the documents. The number is the
// database's, shown as 0 until the first save.
class frmVehiclesEsbarjo : public DataForm {
    Q_OBJECT
public:
    frmVehiclesEsbarjo();

    static const QString kCaption;

    // "Sumar kW": the design power of the rows into txtDecPotDiss and its
    // note into Label2; a power beside an empty quantity counts 0 and is
    // reported after the result.
    void cmdSumarPotencies_Click();

protected:
    void fillLists() override;
    void prepareNew() override;
    void afterCopy() override;

private:
    struct Row {
        QComboBox* aparell;
        QLineEdit* potencia;
        QLineEdit* envas;
        QLineEdit* quantitat;
    };

    QWidget* buildLeft();
    QWidget* buildRight();
    // Each row's quantity x power; a power without a quantity counts 0 and
    // sets `failed`.
    QList<double> rowPowers(bool* failed) const;
    // Computes the design power and shows it; its value.
    double showDesignPower(bool* failed);
    bool anyQuantity() const;

    VehicleHolder* m_holder;
    OptionGroup* m_haver;
    OptionGroup* m_vehicle;
    QList<QLineEdit*> m_vehicleTexts;
    QList<Row> m_rows;
    QPushButton* m_cmdSumarPotencies;
    QLabel* m_label2;
    QLineEdit* m_txtDecPotDiss;
    QComboBox* m_cmbDecPressio;
    QComboBox* m_cmbCerPressio;
    QPushButton* m_cmdInfo;
    QCheckBox* m_chkCerCroquis;
    QCheckBox* m_chkCerAltra;
    QPlainTextEdit* m_txtCerAltraText;
};
