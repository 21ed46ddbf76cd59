#include "common/Globals.h"
#include "certificates/glp/frmGLPUsoPropio.h"

#include "common/KeyFilters.h"
#include "certificates/glp/LpgHeadBlock.h"
#include "certificates/glp/ProyectoGLPPropio.h"
#include "certificates/glp/RegGLP.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/RegProyecto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

using namespace FormControls;

namespace {

QLabel* heading(QWidget* parent, const QString& text) {
    QLabel* l = label(parent, text, true);
    QFont f = l->font();
    f.setPointSizeF(9.75);
    l->setFont(f);
    return l;
}

} // namespace

const QString frmGLPUsoPropio::kCaption =
    QStringLiteral("CERTIFICAT INSTAL·LACIÓ ENVASOS GLP PER A ÚS PROPI");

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
    auto numberBox = [this](const QString& name) {
        QLineEdit* box = lineEdit(this, name, 10, Qt::AlignRight);
        AplicarNumeroDecimal(box);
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
    grid->setColumnStretch(2, 1);

    page->addWidget(heading(this, QStringLiteral("Observacions")));
    auto* bottom = new QHBoxLayout;
    page->addLayout(bottom);
    m_txtObservs = memo(this, QStringLiteral("txtObservs"), 200);
    m_txtObservs->setFixedHeight(60);
    bottom->addWidget(m_txtObservs, 1);
    bottom->addWidget(acceptButton());
    bottom->addWidget(cancelButton());

    QList<QWidget*> chain = m_head->tabChain(dateBox());
    chain << m_txtPresionMaxima << m_txtNumeroEnvases << m_txtCapacidadEnvases << m_txtObservs
          << acceptButton() << cancelButton();
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
    load();
}

void frmGLPUsoPropio::fillLists() {
    Db::Error error;
    if (!m_head->fillLists(&error))
        noteFailure(error);
    // The three numbers start at "0" on a new certificate as on a stored one
    // before its fill.
    for (QLineEdit* box : {m_txtPresionMaxima, m_txtNumeroEnvases, m_txtCapacidadEnvases})
        box->setText(QStringLiteral("0"));
}

void frmGLPUsoPropio::resetRecord() {
    InicializarVariablesGLPPropio();
}


void frmGLPUsoPropio::openStored(std::int32_t numProyecto) {
    CargarProyectoGLPPropio(numProyecto);
    LlenarFormulario();
}

void frmGLPUsoPropio::LlenarFormulario() {
    dateBox()->setText(RegProyecto.Fecha);
    m_head->show();
    m_txtPresionMaxima->setText(numberText(RegGLP.PresionMaxima));
    m_txtNumeroEnvases->setText(numberText(RegGLP.NumeroEnvases));
    m_txtCapacidadEnvases->setText(numberText(RegGLP.CapacidadEnvases));
    m_txtObservs->setPlainText(RegProyecto.Observs);
}

bool frmGLPUsoPropio::checkAndCopy() {
    const QString failed = m_head->checkAndCopyHead(dateBox()->text());
    if (!failed.isEmpty())
        return fail(failed);
    const QList<std::tuple<QLineEdit*, double*, QString>> numbers = {
        {m_txtPresionMaxima, &RegGLP.PresionMaxima,
         QStringLiteral("Falta indicar la pressió màxima.")},
        {m_txtNumeroEnvases, &RegGLP.NumeroEnvases,
         QStringLiteral("Falta indicar el nombre total d'envasos.")},
        {m_txtCapacidadEnvases, &RegGLP.CapacidadEnvases,
         QStringLiteral("Falta indicar la capacitat unitària dels envasos.")},
    };
    for (const auto& [box, member, message] : numbers) {
        if (!readNumber(box->text(), member))
            return fail(message);
    }
    m_head->copyRest(m_txtObservs->toPlainText());
    return true;
}

bool frmGLPUsoPropio::saveRecord(std::int32_t& numProyecto) {
    return GrabarProyectoGLPPropio(numProyecto);
}
