#pragma once

#include "certificates/shared/RegProyecto.h"
#include "database/Db.h"

#include <QObject>

#include <cstdint>

class AddressBlock;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The holder and the representative of a data form. The holder list
// (cboTitular) runs beside a hidden list of customer ids (cboIdTitular);
// choosing a holder copies the customer's NIF and address into the form and
// makes the holder the representative. "+" opens the customer window and
// chooses the same holder again afterwards, with its data as now stored.
class HolderBlock : public QObject {
    Q_OBJECT
public:
    HolderBlock(QWidget* form, AddressBlock* address);

    QLabel* lbTitular() const { return m_lbTitular; }
    QComboBox* cboTitular() const { return m_cboTitular; }
    QComboBox* cboIdTitular() const { return m_cboIdTitular; }
    QPushButton* cmdAddTitular() const { return m_cmdAddTitular; }
    QLineEdit* txtNif() const { return m_txtNif; }
    QLineEdit* txtNomRepre() const { return m_txtNomRepre; }
    QLineEdit* txtDniRepre() const { return m_txtDniRepre; }

    // The IdCliente of the holder chosen (-1 after "+" with none chosen).
    std::int32_t idTitular() const { return m_idTitular; }
    bool hasHolder() const;

    bool fillLists(Db::Error* error);

    // Chooses the stored holder, when still a customer (its current data is
    // shown), and keeps the id.
    void showStored(std::int32_t idCliente);
    // The representative as stored.
    void showRepresentative(const ProjectRecord& record);

    // gIdCliente and NifTitular.
    void copyHolder(ProjectRecord& record) const;
    // Provincia and Municipio of the holder's customer row, when it exists.
    void copyCustomerRegion(ProjectRecord& record) const;
    // NombreRepre and DniRepre.
    void copyRepresentative(ProjectRecord& record) const;

private:
    void holderChosen();
    void addHolder();
    void clearHolderBoxes();

    QWidget* m_form;
    AddressBlock* m_address;
    QLabel* m_lbTitular;
    QComboBox* m_cboTitular;
    QComboBox* m_cboIdTitular;
    QPushButton* m_cmdAddTitular;
    QLineEdit* m_txtNif;
    QLineEdit* m_txtNomRepre;
    QLineEdit* m_txtDniRepre;
    std::int32_t m_idTitular = -1;
};
