/*
 * Builds and runs the own-use LPG cylinder certificate form as one fixed-size column. The shared
 * LPG head block adds the header, holder and site rows, then come a grid of three decimal boxes
 * and an observations memo beside the accept and cancel buttons. The constructor lays out the
 * widgets, binds them to RegGLP and RegProyecto, registers the head's checks followed by one check
 * per number box, and then calls load(). fillLists fills the head's lists and resets the three
 * boxes to "0", and afterCopy copies the address codes of RegProyecto.
 */
#include "common/Globals.h"
#include "certificates/glp/frmGLPUsoPropio.h"

#include "certificates/glp/LpgFormParts.h"
#include "certificates/glp/LpgHeadBlock.h"
#include "certificates/glp/ProyectoGLPPropio.h"
#include "certificates/glp/RegGLP.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/RegProyecto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace FormControls;

using LpgFormParts::heading;

const QString frmGLPUsoPropio::kCaption =
    QStringLiteral("CERTIFICAT INSTAL·LACIÓ ENVASOS GLP PER A ÚS PROPI");

// The head block is created first because the header, holder and site rows, the bindings and the
// checks all come from it.
frmGLPUsoPropio::frmGLPUsoPropio() : DataForm(TipoGLPPropio, QStringLiteral("frmGLPUsoPropio"), kCaption) {
    m_head = new LpgHeadBlock(this);
    auto* page = new QVBoxLayout(this);
    page->setSizeConstraint(QLayout::SetFixedSize);
    m_head->addHeader(page, dateBox(), numberLabel());
    m_head->addHolder(page);
    m_head->addSite(page);

    page->addWidget(heading(this, QStringLiteral("Característiques")));
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    // Each number box is a decimal entry made by LpgFormParts::decimalBox with the argument 10,
    // and all three get the same fixed width of 90 so they line up in column 1.
    auto numberBox = [this](const QString& name) {
        QLineEdit* box = LpgFormParts::decimalBox(this, name, 10);
        box->setFixedWidth(90);
        return box;
    };
    m_txtPresionMaxima = numberBox(QStringLiteral("txtPresionMaxima"));
    m_txtNumeroEnvases = numberBox(QStringLiteral("txtNumeroEnvases"));
    m_txtCapacidadEnvases = numberBox(QStringLiteral("txtCapacidadEnvases"));
    grid->addWidget(label(this, QStringLiteral("Pressió màxima d'operació (MOP):")), 0, 0);
    grid->addWidget(m_txtPresionMaxima, 0, 1);
    grid->addWidget(label(this, QStringLiteral("Nombre total d'envasos:")), 1, 0);
    grid->addWidget(m_txtNumeroEnvases, 1, 1);
    grid->addWidget(label(this, QStringLiteral("Capacitat unitària dels envasos (kg):")), 2, 0);
    grid->addWidget(m_txtCapacidadEnvases, 2, 1);
    // Only the empty third column stretches, so the labels and boxes keep their width and the
    // spare room goes to the right.
    grid->setColumnStretch(2, 1);

    page->addWidget(heading(this, QStringLiteral("Observacions")));
    auto* bottom = new QHBoxLayout;
    page->addLayout(bottom);
    m_txtObservs = memo(this, QStringLiteral("txtObservs"), 200);
    m_txtObservs->setFixedHeight(60);
    bottom->addWidget(m_txtObservs, 1);
    bottom->addWidget(acceptButton());
    bottom->addWidget(cancelButton());

    GLPRecord& g = RegGLP;
    // The head's bindings are added before the characteristics, so its controls come first in
    // binding order; the form's date box is handed in for the head to bind.
    bind(m_head->bindings(dateBox()));
    bind({
        Bind::number(m_txtPresionMaxima, g.PresionMaxima,
                     QStringLiteral("Pressió màxima d'operació (MOP)")),
        Bind::number(m_txtNumeroEnvases, g.NumeroEnvases, QStringLiteral("Nombre total d'envasos")),
        Bind::number(m_txtCapacidadEnvases, g.CapacidadEnvases,
                     QStringLiteral("Capacitat unitària dels envasos (kg)")),
        Bind::text(m_txtObservs, RegProyecto.Observs),
    });
    // The head's checks are registered before the three number checks, so a missing head field is
    // reported before a missing number.
    for (const auto& [holds, message] : m_head->checks())
        require(holds, message);
    const QList<std::pair<QLineEdit*, QString>> numbers = {
        {m_txtPresionMaxima, QStringLiteral("Falta indicar la pressió màxima.")},
        {m_txtNumeroEnvases, QStringLiteral("Falta indicar el nombre total d'envasos.")},
        {m_txtCapacidadEnvases, QStringLiteral("Falta indicar la capacitat unitària dels envasos.")},
    };
    // A box passes only when readNumber accepts its text; the null second argument means the
    // parsed value is not kept, only the yes or no.
    for (const auto& [box, message] : numbers)
        require([box] { return readNumber(box->text(), nullptr); }, message);
    // load() runs last, once every widget, binding and check exists.
    load();
}

void frmGLPUsoPropio::fillLists() {
    Db::Error error;
    // A failure in the head's lists is noted, but the number boxes are still reset afterwards.
    if (!m_head->fillLists(&error))
        noteFailure(error);
    // The three numbers start at "0" on a new certificate as on a stored one
    // before its fill.
    for (QLineEdit* box : {m_txtPresionMaxima, m_txtNumeroEnvases, m_txtCapacidadEnvases})
        box->setText(QStringLiteral("0"));
}

void frmGLPUsoPropio::afterCopy() {
    AddressBlock::copyCodes(RegProyecto);
}
