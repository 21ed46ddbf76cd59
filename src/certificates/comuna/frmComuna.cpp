/*
 * Data form of the common-installation certificate, built on the form shared with the service
 * line. The constructor turns off the holder block's clearing, builds the pages, then wires the
 * info buttons and loads the record. The order matters: the buttons exist only once the statements
 * are built. This class supplies the statements page (UNE standards, pressure tests, optional
 * regulation-set tests), the documents page and the resistance pressures. It also binds those
 * controls to RegProyecto and RegComunaEscomesa, adds the checks that refuse to save an incomplete
 * sheet, and maps reset and save to the Comuna record functions.
 */
#include "common/Globals.h"
#include "reports/InfoWindow.h"
#include "certificates/comuna/frmComuna.h"

#include "certificates/comuna/ProyectoComuna.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/HolderBlock.h"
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

const QString frmComuna::kCaption = QStringLiteral("CERTIFICAT D'INSTAL·LACIÓ COMUNA DE GAS");

// TipoComuna selects this certificate's type in the shared form.
frmComuna::frmComuna() : ComunaEscomesaForm(TipoComuna, QStringLiteral("frmComuna"), kCaption, true) {
    // With no holder chosen the holder, site and representative boxes keep
    // what was typed in them.
    m_holder->setClearsBoxesWithoutHolder(false);
    build();
    // Must follow build(): m_cmdInfo1 and m_cmdInfo3 are created in buildStatements.
    connectInfoButtons();
    // Fills the controls from the record only after the controls and bindings exist.
    load();
}

void frmComuna::buildStatements(QVBoxLayout* page) {
    addUneStatement(this, page,
                    QStringLiteral("1. La instal·lació comuna de gas s'ha executat "
                                   "d'acord amb la Reglamentació vigent que li és "
                                   "d'aplicació¹ i la norma UNE que s'aplica:"),
                    &m_chkUne60620, &m_chkUne60670);

    // Statement 2: the resistance pressure combo (created by the base form) and the test duration
    // share one line with the text.
    QHBoxLayout* line = row(page);
    line->addWidget(label(
        this,
        QStringLiteral(
            "2. S'han realitzat amb resultat satisfactori les proves de resistència mecànica i "
            "estanquitat que les esmentades normes preveuen, a la pressió de")));
    // Created here but placed after the combo, so the info button sits beside the pressure it
    // explains.
    m_cmdInfo3 = infoButton(this, QStringLiteral("cmdInfo3"));
    m_txtHoresProves = lineEdit(this, QStringLiteral("txtHoresProves"), 5);
    line->addWidget(m_cboResistencia);
    line->addWidget(m_cmdInfo3);
    line->addWidget(label(this, QStringLiteral("(bar) i durada de")));
    line->addWidget(m_txtHoresProves);
    line->addWidget(label(this, QStringLiteral("h.")));
    line->addStretch();

    // Statement 3 is long enough to need wrapping, so it takes its own line and its pressure and
    // duration boxes go on the next.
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
    // The sketch box belongs to the base form; the two boxes made here follow it on the page.
    for (QCheckBox* box : {m_chkCroquis, m_chkServitud, m_chkPlanol})
        page->addWidget(box);
}

// Each control is tied to the member it loads from and saves to. Duracion1 and Duracion2 are free
// text. PresionEntrada must read as a number and carries a caption for its messages. Dret and
// Planol land in RegComunaEscomesa and so in table Comuna2.
QList<ControlBinding> frmComuna::ownBindings() {
    ProjectRecord& r = RegProyecto;
    return {
        Bind::check(m_chkUne60620, r.Une60620),
        Bind::check(m_chkUne60670, r.Une60670),
        Bind::editText(m_cboResistencia, r.ResistenciaMecanica),
        Bind::widgets({m_cmdInfo3}),
        Bind::text(m_txtHoresProves, r.Duracion1),
        Bind::number(m_txtPressioEntrada, r.PresionEntrada, QStringLiteral("Pressió d'entrada")),
        Bind::widgets({m_cmdInfo1}),
        Bind::text(m_txtHoresPressio, r.Duracion2),
        Bind::check(m_chkCroquis, r.Croquis),
        Bind::check(m_chkServitud, RegComunaEscomesa.Dret),
        Bind::check(m_chkPlanol, RegComunaEscomesa.Planol),
    };
}

// Pressures offered in the resistance combo, in bar with decimal commas as stored. The leading
// empty item lets the combo show no choice, which addOwnChecks then refuses.
QStringList frmComuna::resistanceItems() const {
    return {QString(),          QStringLiteral("0,05"), QStringLiteral("0,065"),
            QStringLiteral("0,56"), QStringLiteral("1,1"),  QStringLiteral("4"),
            QStringLiteral("5"),    QStringLiteral("7,1")};
}

// Both pressure info buttons open the same pressure comparison.
void frmComuna::connectInfoButtons() {
    for (QPushButton* button : {m_cmdInfo1, m_cmdInfo3})
        connect(button, &QPushButton::clicked, this, [this] { MostrarComparativaPressions(this); });
    // m_cmdInfo4 comes from the base form; its info depends on whether the first works option is
    // checked.
    connect(m_cmdInfo4, &QPushButton::clicked, this,
            [this] { MostrarInfo(m_works->option(0)->isChecked(), this); });
}

void frmComuna::resetRecord() {
    InicializarVariablesComuna();
}


// Standards, tests, documents.
void frmComuna::addOwnChecks() {
    // Statement 1 needs at least one of the two standards.
    require([this] { return m_chkUne60620->isChecked() || m_chkUne60670->isChecked(); },
            QStringLiteral("Falta marcar les normes UNE."));
    // Statement 2 is required whole. Statement 3's inlet pressure and duration are not checked,
    // since those tests apply only with a regulation set.
    require([this] { return !m_cboResistencia->currentText().isEmpty(); },
            QStringLiteral("Falta la pressió de les proves de resistència mecànica i "
                           "estanquitat."));
    require([this] { return !m_txtHoresProves->text().isEmpty(); },
            QStringLiteral("Falta la duració de les proves de resistència mecànica i "
                           "estanquitat."));
    // At least one accompanying document must be ticked.
    require(
        [this] {
            return m_chkCroquis->isChecked() || m_chkPlanol->isChecked() ||
                   m_chkServitud->isChecked();
        },
        QStringLiteral("No ha indicat la documentació que acompanya."));
}

bool frmComuna::saveRecord(std::int32_t& numProyecto) {
    // The number is read, not changed, here; GrabarProyectoComuna takes it by value.
    return GrabarProyectoComuna(numProyecto);
}
