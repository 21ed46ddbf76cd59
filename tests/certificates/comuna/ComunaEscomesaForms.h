#pragma once

// What the common-installation and service-line form tests share: the rows
// their reference lists and holder list read, choosing a reference as a user
// does, and filling a form as far as "Acceptar" asks. Header only.

#include "../FormDriver.h"

#include "common/Globals.h"
#include "database/Db.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QtTest>

namespace ComunaEscomesaForms {

inline const QString kSaveQuestion = QStringLiteral("Vol guardar el Projecte Actual?");
inline const QString kHeating = QStringLiteral("Disposa de calefacció la Instal·lació Individual?");

// The customer the holder list offers, the company, and two individual
// certificates the reference lists offer.
inline void seedReferenceRows() {
    QVERIFY(Db::exec(
        "INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, escalera, "
        "piso, puerta, codigopostal, poblacion, telefono) VALUES "
        "(1, 'Comunitat Major 5', 'H12345678', 'av.', 'Major', '5', 'A', '', '', '09990', "
        "'Poble del Client', '930000000')"));
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni) VALUES "
                     "(1, 'Gas Prova SL', 'B12345678')"));
    QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, Cliente, Direccion, Num, Esc, Piso, "
                     "Puerta, PotenciaNominal) VALUES (12, 'ABC', 'Major', '5', 'A', '2', '1', "
                     "23.3), (15, 'DEF', 'Major', '5', NULL, '3', '2', 28.5)"));
}

inline QComboBox* reference(const FormDriver& f, int i) {
    return f.at<QComboBox>("cboNumProjecte", i);
}

// Chooses a reference item as a user does: the list's activation.
inline void chooseReference(const FormDriver& f, int row, int item) {
    QComboBox* cbo = reference(f, row);
    cbo->setCurrentIndex(item);
    emit cbo->activated(item);
}

// The box of the tests' duration: hours on the common installation's form.
inline QString durationBox(int tipo) {
    return tipo == TipoComuna ? QStringLiteral("txtHoresProves") : QStringLiteral("txtDurada");
}

// Everything "Acceptar" asks for on the form of type `tipo`, less what
// `omit` names. Only the common installation asks for the UNE norms.
inline void fillForm(const FormDriver& f, int tipo, const QStringList& omit = {}) {
    if (!omit.contains("holder"))
        f.choose("cboTitular", "Comunitat Major 5");
    if (!omit.contains("works"))
        f.click("optRealitzat");
    if (!omit.contains("use"))
        f.click("optDomestic");
    if (!omit.contains("gas"))
        f.click("optGN");
    if (!omit.contains("supply"))
        f.click("optCanalitzat");
    if (omit.contains("power"))
        f.type("txtPotenciaDisseny", "");
    if (omit.contains("total"))
        f.find<QLineEdit>("txtTotalInstalaciones")->clear();
    if (tipo == TipoComuna && !omit.contains("une"))
        f.click("chkUne60670");
    if (!omit.contains("pressure"))
        f.find<QComboBox>("cboResistencia")->setCurrentIndex(2);
    if (!omit.contains("duration"))
        f.type(durationBox(tipo), "1");
    if (omit.contains("documents"))
        f.click("chkCroquis"); // ticked for a new project: untick it
}

} // namespace ComunaEscomesaForms
