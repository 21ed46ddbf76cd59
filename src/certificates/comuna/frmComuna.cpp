#include "common/Globals.h"
#include "reports/InfoWindow.h"
#include "certificates/comuna/frmComuna.h"

#include "certificates/comuna/FormSteps.h"
#include "certificates/comuna/ProyectoComuna.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/OptionGroup.h"
#include "certificates/shared/RegComunaEscomesa.h"
#include "certificates/shared/RegProyecto.h"
#include "common/WindowRegistry.h"
#include "reports/Info2Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FormControls;
using namespace FormSteps;

const QString frmComuna::kCaption = QStringLiteral("CERTIFICAT D'INSTAL·LACIÓ COMUNA DE GAS");

frmComuna::frmComuna() : ComunaEscomesaForm(TipoComuna, QStringLiteral("frmComuna"), kCaption, true) {
    build();
    connectInfoButtons();
    load();
}

void frmComuna::buildStatements(QVBoxLayout* page) {
    QLabel* first = label(this, QStringLiteral("1. La instal·lació comuna de gas s'ha executat "
                                               "d'acord amb la Reglamentació vigent que li és "
                                               "d'aplicació¹ i la norma UNE que s'aplica:"));
    first->setWordWrap(true);
    page->addWidget(first);
    QHBoxLayout* line = row(page);
    m_chkUne60620 =
        checkBox(this, QStringLiteral("chkUne60620"), QStringLiteral("UNE 60620 (alta pressió)"));
    m_chkUne60670 =
        checkBox(this, QStringLiteral("chkUne60670"),
                 QStringLiteral("UNE 60670 (usos domèstics, col·lectius o comercials)"));
    line->addWidget(m_chkUne60620);
    line->addWidget(m_chkUne60670);
    line->addWidget(
        label(this, QStringLiteral("i que els dispositius de maniobra funcionen correctament.")));
    line->addStretch();

    line = row(page);
    line->addWidget(label(
        this,
        QStringLiteral(
            "2. S'han realitzat amb resultat satisfactori les proves de resistència mecànica i "
            "estanquitat que les esmentades normes preveuen, a la pressió de")));
    m_cmdInfo3 = infoButton(this, QStringLiteral("cmdInfo3"));
    m_txtHoresProves = lineEdit(this, QStringLiteral("txtHoresProves"), 5);
    line->addWidget(m_cboResistencia);
    line->addWidget(m_cmdInfo3);
    line->addWidget(label(this, QStringLiteral("(bar) i durada de")));
    line->addWidget(m_txtHoresProves);
    line->addWidget(label(this, QStringLiteral("h.")));
    line->addStretch();

    QLabel* third = label(
        this,
        QStringLiteral(
            "3. En cas d'incorporar conjunt de regulació i/o estació de regulació i mesura, s'han "
            "realitzat amb resultat satisfactori les proves de resistència mecànica i estanquitat "
            "que les esmentades normes preveuen,"));
    third->setWordWrap(true);
    page->addWidget(third);
    line = row(page);
    m_txtPressioEntrada = lineEdit(this, QStringLiteral("txtPressioEntrada"));
    m_cmdInfo1 = infoButton(this, QStringLiteral("cmdInfo1"));
    m_txtHoresPressio = lineEdit(this, QStringLiteral("txtHoresPressio"), 5);
    line->addWidget(label(this, QStringLiteral("a la pressió d'entrada de")));
    line->addWidget(m_txtPressioEntrada);
    line->addWidget(m_cmdInfo1);
    line->addWidget(label(this, QStringLiteral("(bar) i durada de")));
    line->addWidget(m_txtHoresPressio);
    line->addWidget(label(this, QStringLiteral("h.")));
    line->addStretch();
}

void frmComuna::buildDocuments(QVBoxLayout* page) {
    page->addWidget(label(this, QStringLiteral("Acompanya la documentació següent:"), true));
    m_chkServitud = checkBox(this, QStringLiteral("chkServitud"),
                             QStringLiteral("Dret de servitud de pas permanent, atorgat per la "
                                            "propietat en favor de l'empresa distribuïdora de gas"));
    m_chkPlanol = checkBox(this, QStringLiteral("chkPlanol"),
                           QStringLiteral("Plànol amb detall de la situació i ubicació de "
                                          "l'escomesa en planta i alçat, si s'escau"));
    for (QCheckBox* box : {m_chkCroquis, m_chkServitud, m_chkPlanol})
        page->addWidget(box);
}

QList<QWidget*> frmComuna::ownTabChain() const {
    return {m_chkUne60620,       m_chkUne60670, m_cboResistencia,  m_cmdInfo3,
            m_txtHoresProves,    m_txtPressioEntrada, m_cmdInfo1, m_txtHoresPressio,
            m_chkCroquis,        m_chkServitud, m_chkPlanol};
}

QStringList frmComuna::resistanceItems() const {
    return {QString(),          QStringLiteral("0,05"), QStringLiteral("0,065"),
            QStringLiteral("0,56"), QStringLiteral("1,1"),  QStringLiteral("4"),
            QStringLiteral("5"),    QStringLiteral("7,1")};
}

void frmComuna::connectInfoButtons() {
    for (QPushButton* button : {m_cmdInfo1, m_cmdInfo3})
        connect(button, &QPushButton::clicked, this, [this] { MostrarComparativaPressions(this); });
    connect(m_cmdInfo4, &QPushButton::clicked, this,
            [this] { MostrarInfo(m_works->option(0)->isChecked(), this); });
}

void frmComuna::resetRecord() {
    InicializarVariablesComuna();
}


void frmComuna::recordLoad(std::int32_t numProyecto) {
    CargarProyectoComuna(numProyecto);
}

void frmComuna::showTests() {
    const ProjectRecord& r = RegProyecto;
    m_chkUne60620->setChecked(r.Une60620 != 0);
    m_chkUne60670->setChecked(r.Une60670 != 0);
    m_txtHoresProves->setText(r.Duracion1);
    m_txtPressioEntrada->setText(numberText(r.PresionEntrada));
    m_txtHoresPressio->setText(r.Duracion2);
    m_chkPlanol->setChecked(RegComunaEscomesa.Planol != 0);
    m_chkServitud->setChecked(RegComunaEscomesa.Dret != 0);
}

// Standards, tests, documents, then the counts and the rest.
bool frmComuna::checkTests() {
    ProjectRecord& r = RegProyecto;
    if (!m_chkUne60620->isChecked() && !m_chkUne60670->isChecked())
        return fail(QStringLiteral("Falta marcar les normes UNE."));
    r.Une60620 = checkValue(m_chkUne60620);
    r.Une60670 = checkValue(m_chkUne60670);
    if (m_cboResistencia->currentText().isEmpty())
        return fail(QStringLiteral("Falta la pressió de les proves de resistència mecànica i "
                                   "estanquitat."));
    r.ResistenciaMecanica = m_cboResistencia->currentText();
    if (m_txtHoresProves->text().isEmpty())
        return fail(QStringLiteral("Falta la duració de les proves de resistència mecànica i "
                                   "estanquitat."));
    r.Duracion1 = m_txtHoresProves->text();
    copyNumber(m_txtPressioEntrada, r.PresionEntrada);
    r.Duracion2 = m_txtHoresPressio->text();
    if (!m_chkCroquis->isChecked() && !m_chkPlanol->isChecked() && !m_chkServitud->isChecked())
        return fail(QStringLiteral("No ha indicat la documentació que acompanya."));
    r.Croquis = checkValue(m_chkCroquis);
    RegComunaEscomesa.Planol = checkValue(m_chkPlanol);
    RegComunaEscomesa.Dret = checkValue(m_chkServitud);
    copyCountsAndRest();
    return true;
}

bool frmComuna::saveRecord(std::int32_t& numProyecto) {
    return GrabarProyectoComuna(numProyecto);
}
