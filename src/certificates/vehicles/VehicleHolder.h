#pragma once

#include "certificates/shared/ControlBinding.h"
#include "database/Db.h"

#include <QObject>

#include <cstdint>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The holder and address of both vehicle forms, over RegVehiclesEsbarjo.
// Choosing a holder (cmbCliNom, beside its id list cmbCliId) shows the
// customer's NIF and address and puts the customer's street type and
// contacts into the record; a column the customer leaves Null shows "".
// "+" opens the customer window and chooses the same holder again after it.
class VehicleHolder : public QObject {
    Q_OBJECT
public:
    explicit VehicleHolder(QWidget* form);

    QComboBox* cmbCliNom() const { return m_cmbCliNom; }
    QComboBox* cmbCliId() const { return m_cmbCliId; }

    // The customers and the street types ("Carrer" chosen).
    bool fillLists(Db::Error* error);
    bool hasHolder() const;

    // "Client" and "Direcció" as two grids.
    void addHolderTo(QGridLayout* grid);
    void addAddressTo(QGridLayout* grid);

    // The stored holder (chosen again when still a customer, with its current
    // contacts), then the stored NIF and address with its street type; a
    // street type the list lacks is added to it.
    void show();
    // The holder's id, name, NIF and address into the record.
    void copy() const;
    ControlBinding binding();

private:
    void holderChosen();
    void addHolder();
    void postalCodeChanged();

    QWidget* m_form;
    QComboBox* m_cmbCliNom;
    QComboBox* m_cmbCliId;
    QPushButton* m_cmdCliAfegir;
    QLineEdit* m_txtCliNif;
    QComboBox* m_cmbDirVia;
    QLineEdit* m_txtDirNom;
    QLineEdit* m_txtDirNum;
    QLineEdit* m_txtDirPis;
    QLineEdit* m_txtDirCP;
    QLineEdit* m_txtDirPoblacio;
    std::int32_t m_idCliente = -1;
};
