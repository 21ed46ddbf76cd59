/*
 * Groups the commissioning agent's widgets on a certificate form and moves data between them and a
 * MarchaRecord or the company data. The constructor creates the name, id and registry boxes and an
 * AddressBlock, then gives the address widgets the form's object names. The address accessors
 * forward to that block. showCompany fills a new certificate from DatosEmpresa, show displays a
 * stored MarchaRecord, and binding packages both directions for DataForm::bind.
 */
#include "certificates/marcha/AgentBlock.h"

#include "certificates/marcha/AgentId.h"
#include "certificates/shared/AddressBlock.h"
#include "certificates/shared/FormControls.h"
#include "common/Combos.h"
#include "masterdata/DatosEmpresa.h"

#include <QComboBox>
#include <QLineEdit>

using FormControls::lineEdit;

// The parent is the form, so the block lives as long as the form does. The numbers passed to
// lineEdit are the length limits: 50 for most texts, 9 for the registry number and 15 for the
// category.
AgentBlock::AgentBlock(QWidget* form)
    : QObject(form), m_address(new AddressBlock(form)),
      m_txtEmpresa(lineEdit(form, QStringLiteral("txtEmpresa"), 50)),
      m_txtDniCif(lineEdit(form, QStringLiteral("txtDniCif"), 50, Qt::AlignCenter)),
      m_txtEmail(lineEdit(form, QStringLiteral("txtEmail"), 50)),
      m_txtReic(lineEdit(form, QStringLiteral("txtReic"), 9, Qt::AlignCenter)),
      m_txtCategoria(lineEdit(form, QStringLiteral("txtCategoria"), 15, Qt::AlignCenter)),
      // The columns hold 50 characters.
      m_txtENAC(lineEdit(form, QStringLiteral("txtENAC"), 50, Qt::AlignCenter)),
      m_txtSAT(lineEdit(form, QStringLiteral("txtSAT"), 50, Qt::AlignCenter)),
      m_txtFabricant(lineEdit(form, QStringLiteral("txtFabricant"), 50, Qt::AlignCenter)) {
    // The agent's address is a second address block under the agent's names;
    // the agent has no block or telephone box.
    const QList<QPair<QWidget*, const char*>> names = {
        {m_address->cboVia(), "cboViaEmp"},       {m_address->txtAdreca(), "txtDireccion"},
        {m_address->txtNum(), "txtNumEmpresa"},   {m_address->txtEsc(), "txtEscalera"},
        {m_address->txtPis(), "txtPiso"},         {m_address->txtPta(), "txtPuerta"},
        {m_address->txtCodiPostal(), "txtCp"},    {m_address->txtPoblacio(), "txtPoblacion"},
        {m_address->txtBloc(), "txtBlocEmpresa"}, {m_address->txtTelefon(), "txtTelefonEmpresa"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));
    // The two widgets are hidden rather than removed. They still exist and carry their new names,
    // but show and binding never fill or read them.
    m_address->txtBloc()->hide();
    m_address->txtTelefon()->hide();
    for (QLineEdit* box : {txtNumEmpresa(), txtEscalera(), txtPiso(), txtPuerta(), txtCp()})
        box->setAlignment(Qt::AlignCenter);
}

QComboBox* AgentBlock::cboViaEmp() const {
    return m_address->cboVia();
}
QLineEdit* AgentBlock::txtDireccion() const {
    return m_address->txtAdreca();
}
QLineEdit* AgentBlock::txtNumEmpresa() const {
    return m_address->txtNum();
}
QLineEdit* AgentBlock::txtEscalera() const {
    return m_address->txtEsc();
}
QLineEdit* AgentBlock::txtPiso() const {
    return m_address->txtPis();
}
QLineEdit* AgentBlock::txtPuerta() const {
    return m_address->txtPta();
}
QLineEdit* AgentBlock::txtCp() const {
    return m_address->txtCodiPostal();
}
QLineEdit* AgentBlock::txtPoblacion() const {
    return m_address->txtPoblacio();
}

bool AgentBlock::fillLists(Db::Error* error) {
    return m_address->fillLists(error);
}

void AgentBlock::showCompany(const DatosEmpresa& e) {
    // ENAC, SAT and manufacturer are left untouched here; only show fills them.
    SeleccionarCombo(cboViaEmp(), e.ViaEmpresa);
    m_txtEmpresa->setText(e.NombreEmpresa);
    m_txtDniCif->setText(e.NifEmpresa);
    m_txtEmail->setText(e.EmailEmpresa);
    m_txtReic->setText(e.ReicEmpresa);
    m_txtCategoria->setText(e.CategoriaEmpresa);
    txtDireccion()->setText(e.DireccionEmpresa);
    txtNumEmpresa()->setText(e.NumEmpresa);
    txtEscalera()->setText(e.EscaleraEmpresa);
    txtPiso()->setText(e.PisoEmpresa);
    txtPuerta()->setText(e.PuertaEmpresa);
    // The postal code is set before the town, so any lookup it triggers runs first and the
    // company's own town then overwrites its result.
    txtCp()->setText(e.CodigoPostalEmpresa);
    txtPoblacion()->setText(e.PoblacionEmpresa);
}

void AgentBlock::show(const MarchaRecord& m) {
    SeleccionarCombo(cboViaEmp(), m.ViaEmpresa);
    m_txtEmpresa->setText(m.NombreEmpresa);
    m_txtDniCif->setText(m.NifEmpresa);
    m_txtEmail->setText(m.EmailEmpresa);
    m_txtReic->setText(m.ReicEmpresa);
    m_txtCategoria->setText(m.CategoriaEmpresa);
    txtDireccion()->setText(m.DireccionEmpresa);
    txtNumEmpresa()->setText(m.NumEmpresa);
    txtEscalera()->setText(m.EscaleraEmpresa);
    txtPiso()->setText(m.PisoEmpresa);
    txtPuerta()->setText(m.PuertaEmpresa);
    txtCp()->setText(m.CodigoPostalEmpresa);
    txtPoblacion()->setText(m.PoblacionEmpresa);
    m_txtENAC->setText(m.ENAC);
    m_txtSAT->setText(m.SAT);
    m_txtFabricant->setText(m.Fabricante);
}

// The widget list gives the tab order. The first lambda shows the record and the second copies the
// controls back into it.
ControlBinding AgentBlock::binding(MarchaRecord& m) {
    return Bind::custom(
        {m_txtEmpresa, m_txtDniCif, cboViaEmp(), txtDireccion(), txtNumEmpresa(), txtEscalera(),
         txtPiso(), txtPuerta(), txtCp(), txtPoblacion(), m_txtEmail, m_txtReic, m_txtCategoria,
         m_txtENAC, m_txtSAT, m_txtFabricant},
        [this, &m] { show(m); },
        [this, &m] {
            m.NombreEmpresa = m_txtEmpresa->text();
            // The id is stored without spaces, hyphens or dots and in upper case; the registry
            // number goes through formatReic.
            m.NifEmpresa = AgentId::netejar(m_txtDniCif->text());
            m.EmailEmpresa = m_txtEmail->text();
            m.ReicEmpresa = AgentId::formatReic(m_txtReic->text());
            m.CategoriaEmpresa = m_txtCategoria->text();
            m.ViaEmpresa = cboViaEmp()->currentText();
            m.DireccionEmpresa = txtDireccion()->text();
            m.NumEmpresa = txtNumEmpresa()->text();
            m.EscaleraEmpresa = txtEscalera()->text();
            m.PisoEmpresa = txtPiso()->text();
            m.PuertaEmpresa = txtPuerta()->text();
            m.CodigoPostalEmpresa = txtCp()->text();
            m.PoblacionEmpresa = txtPoblacion()->text();
            // Both codes are looked up from the values just copied, so these lines must stay after
            // the street type, postal code and town assignments.
            m.IdViaEmpresa = AddressBlock::idVia(m.ViaEmpresa);
            m.IdPobEmpresa = AddressBlock::idPob(m.CodigoPostalEmpresa, m.PoblacionEmpresa);
            m.ENAC = m_txtENAC->text();
            m.SAT = m_txtSAT->text();
            m.Fabricante = m_txtFabricant->text();
        });
}
