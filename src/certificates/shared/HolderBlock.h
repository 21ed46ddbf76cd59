#pragma once

#include "certificates/shared/ControlBinding.h"
#include "certificates/shared/RegProyecto.h"
#include "database/Db.h"

#include <QObject>

#include <cstdint>

class AddressBlock;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The holder and the representative of a data form. The holder list
// (cboTitular) runs beside a hidden list of customer ids (cboIdTitular);
// choosing a holder copies the customer's NIF and address into the form and
// makes the holder the representative. "+" opens the customer window and
// chooses the same holder again afterwards, with its data as now stored.
class HolderBlock : public QObject {
    Q_OBJECT
public:
    // The record members the holder is shown from and copied into; a null
    // pointer is a part the type does not store.
    struct Members {
        std::int32_t* IdCliente = nullptr; // the holder's customer id
        QString* NifTitular = nullptr;
        QString* NombreRepre = nullptr;
        QString* DniRepre = nullptr;
        // Taken from the holder's customer row when it has them.
        QString* Provincia = nullptr;
        QString* Municipio = nullptr;
        // The installation certificates' record (the id in gIdCliente).
        static Members of(ProjectRecord& record);
    };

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

    // Whether no holder chosen (the list left with none current) empties the
    // boxes the holder fills, the representative's included (the default),
    // or leaves what the user typed there.
    void setClearsBoxesWithoutHolder(bool clears) { m_clearsBoxesWithoutHolder = clears; }

    // Lays the block out at the end of `page`: `title` over the holder's
    // name, "+", NIF and the hidden id list, then `representative` over the
    // representative's name and NIF.
    void layOut(QVBoxLayout* page, QWidget* title, QWidget* representative) const;

    // Chooses the stored holder, when still a customer (its current data is
    // shown), and keeps the id.
    void showStored(std::int32_t idCliente);
    // The stored holder and representative.
    void show(const Members& members);
    // The holder's id and NIF, the representative, and the province and
    // town of the holder's customer row when it exists (a Null column leaves
    // its member as it was).
    void copy(const Members& members) const;
    // The block bound to the members, for DataForm::bind.
    ControlBinding binding(const Members& members);
    // The same, for a form that shows the NIF it stored over the chosen
    // customer's current one.
    ControlBinding storedBinding(const Members& members);

    // Parts of copy() and show() on the installation certificates' record:
    // gIdCliente and NifTitular; Provincia and Municipio; the representative.
    void copyHolder(ProjectRecord& record) const;
    void copyCustomerRegion(ProjectRecord& record) const;
    void copyRepresentative(ProjectRecord& record) const;
    void showRepresentative(const ProjectRecord& record);
    // Every control, in tab order.
    QList<QWidget*> widgets() const;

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
    bool m_clearsBoxesWithoutHolder = true;
};
