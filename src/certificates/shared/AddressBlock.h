#pragma once

#include "certificates/shared/ControlBinding.h"
#include "certificates/shared/RegProyecto.h"
#include "database/Db.h"

#include <QObject>

class QComboBox;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// The installation address of a data form: street type (cboVia), street,
// number, block, staircase, floor, door, postal code, town and telephone.
// Typing a postal code that names exactly one town fills the town.
//
// A form with a second address (a distributor's, an agent's) makes a second
// block whose controls' names end in `suffix`; a form that asks for the
// province too gets a txtProvincia box (before the telephone in tab order).
class AddressBlock : public QObject {
    Q_OBJECT
public:
    // The record members an address is shown from and copied into; a null
    // pointer is a part the type does not store.
    struct Members {
        QString* Via = nullptr;
        QString* Direccion = nullptr;
        QString* Num = nullptr;
        QString* Esc = nullptr;
        QString* Piso = nullptr;
        QString* Puerta = nullptr;
        QString* CodigoPostal = nullptr;
        QString* Poblacion = nullptr;
        QString* Telefono = nullptr;
        QString* Bloque = nullptr;
        QString* DescVia = nullptr; // the street type again, as text
        QString* Provincia = nullptr;
        // The installation certificates' record.
        static Members of(ProjectRecord& record);
    };

    explicit AddressBlock(QWidget* form, const QString& suffix = QString(),
                          bool withProvince = false);

    QComboBox* cboVia() const { return m_cboVia; }
    QLineEdit* txtAdreca() const { return m_txtAdreca; }
    QLineEdit* txtNum() const { return m_txtNum; }
    QLineEdit* txtBloc() const { return m_txtBloc; }
    QLineEdit* txtEsc() const { return m_txtEsc; }
    QLineEdit* txtPis() const { return m_txtPis; }
    QLineEdit* txtPta() const { return m_txtPta; }
    QLineEdit* txtCodiPostal() const { return m_txtCodiPostal; }
    QLineEdit* txtPoblacio() const { return m_txtPoblacio; }
    QLineEdit* txtTelefon() const { return m_txtTelefon; }
    QLineEdit* txtProvincia() const { return m_txtProvincia; } // nullptr without one
    // Every control, in tab order.
    QList<QWidget*> widgets() const;

    // The street types, "Carrer" chosen.
    bool fillLists(Db::Error* error);

    // Lays the installation's site out at the end of `page` under the
    // heading "Emplaçament": each part under its own label.
    void layOut(QVBoxLayout* page) const;

    // Empties the boxes a holder fills (all but the street type).
    void clearForHolder();
    // Shows a customer's address (one row of Clientes): street type by its
    // abbreviation (Carrer when unknown), street, number, staircase, floor,
    // door, postal code (its lookup runs), town, telephone. The block box is
    // left alone.
    void showCustomer(const Db::Rows& customer, Db::Error* error);

    // Copies every part the members name, as typed.
    void copy(const Members& members) const;
    // Writes the stored address back over what the holder's customer row
    // showed: the street type stored with it (a blank one leaves the list as
    // it is), the postal code before the town, so the stored town replaces
    // what its lookup finds.
    void show(const Members& members);
    // The block bound to the members, for DataForm::bind.
    ControlBinding binding(const Members& members);

    // Parts of copy() and show() on the installation certificates' record:
    // the address as typed (Via .. Telefono); Bloque and DescVia; all of it.
    void copyAddress(ProjectRecord& record) const;
    void copyLocation(ProjectRecord& record) const;
    void show(const ProjectRecord& record);

    // The street-type abbreviation of a name ("c." when Vias has not exactly
    // one such name).
    static QString idVia(const QString& via);
    // The town code of a postal code, or the town in capitals, "-" and the
    // postal code when Poblaciones has not exactly one row for it.
    static QString idPob(const QString& codigoPostal, const QString& poblacion);
    // The record's street-type and town codes (IdVia, IdPob) from its address.
    static void copyCodes(ProjectRecord& record);

private:
    void postalCodeChanged();

    QComboBox* m_cboVia;
    QLineEdit* m_txtAdreca;
    QLineEdit* m_txtNum;
    QLineEdit* m_txtBloc;
    QLineEdit* m_txtEsc;
    QLineEdit* m_txtPis;
    QLineEdit* m_txtPta;
    QLineEdit* m_txtCodiPostal;
    QLineEdit* m_txtPoblacio;
    QLineEdit* m_txtTelefon;
    QLineEdit* m_txtProvincia = nullptr;
};
