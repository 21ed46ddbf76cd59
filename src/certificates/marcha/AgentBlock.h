#pragma once

#include "certificates/marcha/RegMarcha.h"
#include "certificates/shared/ControlBinding.h"
#include "database/Db.h"

#include <QObject>

class AddressBlock;
class QComboBox;
class QLineEdit;
class QWidget;
struct DatosEmpresa;

// The commissioning agent ("Dades de l'agent de posada en marxa"): name, tax
// id, e-mail, registry number, category, an address of its own (street type,
// street, number, staircase, floor, door, postal code with its town lookup,
// town) and the ENAC, SAT and manufacturer boxes. It starts as the company
// and is the certificate's own afterwards: nothing goes back to the company.
class AgentBlock : public QObject {
    Q_OBJECT
public:
    explicit AgentBlock(QWidget* form);

    QLineEdit* txtEmpresa() const { return m_txtEmpresa; }
    QLineEdit* txtDniCif() const { return m_txtDniCif; }
    QLineEdit* txtEmail() const { return m_txtEmail; }
    QLineEdit* txtReic() const { return m_txtReic; }
    QLineEdit* txtCategoria() const { return m_txtCategoria; }
    QComboBox* cboViaEmp() const;
    QLineEdit* txtDireccion() const;
    QLineEdit* txtNumEmpresa() const;
    QLineEdit* txtEscalera() const;
    QLineEdit* txtPiso() const;
    QLineEdit* txtPuerta() const;
    QLineEdit* txtCp() const;
    QLineEdit* txtPoblacion() const;
    QLineEdit* txtENAC() const { return m_txtENAC; }
    QLineEdit* txtSAT() const { return m_txtSAT; }
    QLineEdit* txtFabricant() const { return m_txtFabricant; }

    // The street types, "Carrer" chosen.
    bool fillLists(Db::Error* error);

    // A new certificate: the company's data. The postal code's lookup runs,
    // then the company's own town replaces what it found.
    void showCompany(const DatosEmpresa& company);
    // A stored certificate's agent.
    void show(const MarchaRecord& record);

    // The block bound to the record, for DataForm::bind, in tab order: the
    // agent shown as stored; copied with the cleaned id, the registry number
    // padded to nine digits, the rest as typed, and the agent's own
    // street-type and town codes looked up.
    ControlBinding binding(MarchaRecord& record);

private:
    AddressBlock* m_address;
    QLineEdit* m_txtEmpresa;
    QLineEdit* m_txtDniCif;
    QLineEdit* m_txtEmail;
    QLineEdit* m_txtReic;
    QLineEdit* m_txtCategoria;
    QLineEdit* m_txtENAC;
    QLineEdit* m_txtSAT;
    QLineEdit* m_txtFabricant;
};
