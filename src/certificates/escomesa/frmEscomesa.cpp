/*
 * Fills in the hooks of ComunaEscomesaForm for the service line: its statements page, its
 * documents page, its own control bindings, the list of test pressures, its reset, its save and
 * its extra checks. The constructor runs build() first, because m_cmdInfo3, m_txtDurada and
 * m_chkTecnica only exist once the build hooks have run. It then adjusts the info buttons and
 * calls load() last, so the bindings find every control in place. m_cboResistencia and
 * m_chkCroquis belong to the base form; here they are only placed and bound.
 */
#include "common/Globals.h"
#include "reports/InfoWindow.h"
#include "certificates/escomesa/frmEscomesa.h"

#include "certificates/escomesa/ProyectoEscomesa.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "common/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FormControls;

const QString frmEscomesa::kCaption = QStringLiteral("CERTIFICAT D'ESCOMESA INTERIOR DE GAS");

frmEscomesa::frmEscomesa() : ComunaEscomesaForm(TipoEscomesa, QStringLiteral("frmEscomesa"), kCaption, false) {
    build();
    // The works help sheet has no counterpart for the service line.
    m_cmdInfo4->setVisible(false);
    // m_cmdInfo3 is assigned in buildStatements, so this connect is only valid after build().
    connect(m_cmdInfo3, &QPushButton::clicked, this,
            [this] { MostrarComparativaPressions(this); });
    load();
}

void frmEscomesa::buildStatements(QVBoxLayout* page) {
    // The numbered statements are fixed text, except the test pressure and duration in the second
    // one.
    page->addWidget(label(this, QStringLiteral("1. L'escomesa interior s'ha executat d'acord amb "
                                               "la Reglamentació vigent que li és d'aplicació¹.")));
    QHBoxLayout* line = row(page);
    line->addWidget(label(
        this,
        QStringLiteral(
            "2. S'han realitzat amb resultat satisfactori les proves de resistència mecànica i "
            "estanquitat que les esmentades normes preveuen, a la pressió de")));
    // These controls are created here, but the pressure combo placed next to them comes from the
    // base form.
    m_cmdInfo3 = infoButton(this, QStringLiteral("cmdInfo3"));
    m_txtDurada = lineEdit(this, QStringLiteral("txtDurada"));
    m_txtDurada->setMaximumWidth(60);
    line->addWidget(m_cboResistencia);
    line->addWidget(m_cmdInfo3);
    line->addWidget(label(this, QStringLiteral("(bar), i la durada de")));
    line->addWidget(m_txtDurada);
    line->addWidget(label(this, QStringLiteral("h.")));
    line->addStretch();
    page->addWidget(
        label(this, QStringLiteral("3. Els dispositius de maniobra funcionen correctament.")));
}

void frmEscomesa::buildDocuments(QVBoxLayout* page) {
    page->addWidget(label(this, QStringLiteral("Acompanya la documentació següent:"), true));
    // m_chkTecnica is stored in RegComunaEscomesa.Tecnica, which is saved to Escomesa2 and not to
    // Escomesa.
    m_chkTecnica = checkBox(this, QStringLiteral("chkTecnica"),
                            QStringLiteral("Documentació tècnica corresponent als dispositius "
                                           "instal·lats al conjunt de regulació i mesura, si "
                                           "s'escau"));
    page->addWidget(m_chkCroquis);
    page->addWidget(m_chkTecnica);
}

QList<ControlBinding> frmEscomesa::ownBindings() {
    ProjectRecord& r = RegProyecto;
    // The combo is bound by its edit text, so a pressure typed outside the list is kept too. The
    // info button is bound only as a widget, with no record member behind it.
    return {
        Bind::editText(m_cboResistencia, r.ResistenciaMecanica),
        Bind::widgets({m_cmdInfo3}),
        Bind::text(m_txtDurada, r.Duracion1),
        Bind::check(m_chkCroquis, r.Croquis),
        Bind::check(m_chkTecnica, RegComunaEscomesa.Tecnica),
    };
}

// Test pressures in bar, as text with the decimal comma and in rising order, from 0,05 up to 7,1.
QStringList frmEscomesa::resistanceItems() const {
    return {QStringLiteral("0,05"), QStringLiteral("0,065"), QStringLiteral("0,56"),
            QStringLiteral("1,1"),  QStringLiteral("4"),     QStringLiteral("5"),
            QStringLiteral("7,1")};
}

void frmEscomesa::resetRecord() {
    InicializarVariablesEscomesa();
}


// Test pressure and duration, documents.
void frmEscomesa::addOwnChecks() {
    // Each require pairs a condition, run later against the controls as they stand, with the
    // message shown when it fails.
    require([this] { return !m_cboResistencia->currentText().isEmpty(); },
            QStringLiteral("Falta la pressió de les proves de resistència mecànica i "
                           "estanquitat."));
    require([this] { return !m_txtDurada->text().isEmpty(); },
            QStringLiteral("Falta la durada de les proves de resistència mecànica i "
                           "estanquitat."));
    // Passes when at least one of the two document boxes is ticked; it fails only when both are
    // clear.
    require([this] { return m_chkCroquis->isChecked() || m_chkTecnica->isChecked(); },
            QStringLiteral("No ha indicat la documentació que acompanya."));
}

bool frmEscomesa::saveRecord(std::int32_t& numProyecto) {
    // The number is handed on by value, so the caller's numProyecto stays as it was.
    return GrabarProyectoEscomesa(numProyecto);
}
