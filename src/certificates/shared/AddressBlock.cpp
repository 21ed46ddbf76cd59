/*
 * Builds the address controls of a data form and moves an address between them and a record's
 * members. The constructor names each control after its part plus the suffix, and connects the
 * postal code box to a town lookup. Members holds pointers into a record: copy() writes control
 * text through each non-null pointer and show() writes it back, so one block serves records that
 * store only some parts. binding() hands the controls plus show and copy to Bind::custom. The
 * static idVia and idPob turn typed names into codes through lookups that count only when exactly
 * one row answers.
 */
#include "certificates/shared/AddressBlock.h"

#include "certificates/shared/FormControls.h"
#include "common/Combos.h"
#include "masterdata/ComboFillers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace {

// A lookup that counts only when exactly one row answers: its column, trimmed.
std::optional<QString> onlyValue(const QString& sql, const QVariant& param, const QString& column) {
    // A query that returns no rows, or several (an ambiguous name), yields nullopt, and the
    // caller's fallback decides.
    const Db::Rows rows = Db::query(sql, {param});
    if (rows.count() != 1)
        return std::nullopt;
    return rows.value(column).toString().trimmed();
}

} // namespace

// Every member except Provincia points into the record; Provincia stays null, so copy() and show()
// skip the province for this record.
AddressBlock::Members AddressBlock::Members::of(ProjectRecord& r) {
    Members m;
    m.Via = &r.Via;
    m.Direccion = &r.Direccion;
    m.Num = &r.Num;
    m.Esc = &r.Esc;
    m.Piso = &r.Piso;
    m.Puerta = &r.Puerta;
    m.CodigoPostal = &r.CodigoPostal;
    m.Poblacion = &r.Poblacion;
    m.Telefono = &r.Telefono;
    m.Bloque = &r.Bloque;
    m.DescVia = &r.DescVia;
    return m;
}

// The suffix keeps a second block's control names apart from the first block's on the same form.
AddressBlock::AddressBlock(QWidget* form, const QString& suffix, bool withProvince)
    : QObject(form), m_cboVia(FormControls::list(form, QStringLiteral("cboVia") + suffix)),
      m_txtAdreca(FormControls::lineEdit(form, QStringLiteral("txtAdreca") + suffix, 50)),
      m_txtNum(FormControls::lineEdit(form, QStringLiteral("txtNum") + suffix, 5)),
      m_txtBloc(FormControls::lineEdit(form, QStringLiteral("txtBloc") + suffix, 20)),
      m_txtEsc(FormControls::lineEdit(form, QStringLiteral("txtEsc") + suffix, 5)),
      m_txtPis(FormControls::lineEdit(form, QStringLiteral("txtPis") + suffix, 5)),
      m_txtPta(FormControls::lineEdit(form, QStringLiteral("txtPta") + suffix, 5)),
      m_txtCodiPostal(FormControls::lineEdit(form, QStringLiteral("txtCodiPostal") + suffix, 5)),
      m_txtPoblacio(FormControls::lineEdit(form, QStringLiteral("txtPoblacio") + suffix, 50)),
      m_txtTelefon(FormControls::lineEdit(form, QStringLiteral("txtTelefon") + suffix, 50)) {
    // Without a province, m_txtProvincia stays null, and widgets(), copy() and show() check for
    // that.
    if (withProvince)
        m_txtProvincia = FormControls::lineEdit(form, QStringLiteral("txtProvincia") + suffix, 50);
    // textChanged also fires when show() or showCustomer() set the code by program, so the town
    // lookup runs then too; that is why show() writes the stored town after the code.
    connect(m_txtCodiPostal, &QLineEdit::textChanged, this, &AddressBlock::postalCodeChanged);
}

bool AddressBlock::fillLists(Db::Error* error) {
    return LlenarComboVias(m_cboVia, error);
}

void AddressBlock::postalCodeChanged() {
    // The code is passed as typed, untrimmed; no match or several towns leave the town box as it
    // is.
    const Db::Rows towns =
        Db::query(QStringLiteral("SELECT * FROM Poblaciones WHERE IdCodigoPostal = ?"),
                  {m_txtCodiPostal->text()});
    if (towns.count() == 1)
        m_txtPoblacio->setText(towns.value(QStringLiteral("Nombre")).toString().trimmed());
}

// The street type and the province box keep their contents.
void AddressBlock::clearForHolder() {
    for (QLineEdit* box : {m_txtAdreca, m_txtNum, m_txtEsc, m_txtPis, m_txtPta, m_txtCodiPostal,
                           m_txtPoblacio, m_txtTelefon, m_txtBloc})
        box->clear();
}

// "Carrer" stays chosen when tipusvia is null or when Vias has no row for it, or several; a query
// error is reported through `error`, but the default is still shown.
void AddressBlock::showCustomer(const Db::Rows& customer, Db::Error* error) {
    QString via = QStringLiteral("Carrer");
    const QVariant tipusvia = customer.value(QStringLiteral("tipusvia"));
    if (!tipusvia.isNull()) {
        const Db::Rows vias =
            Db::query(QStringLiteral("SELECT * FROM Vias WHERE Id = ? COLLATE VNOCASE"),
                      {tipusvia.toString().trimmed()});
        if (!vias.ok() && error)
            *error = vias.error();
        if (vias.count() == 1)
            via = vias.value(QStringLiteral("Nombre")).toString().trimmed();
    }
    SeleccionarCombo(m_cboVia, via);
    const QList<QPair<QLineEdit*, QString>> boxes = {
        {m_txtAdreca, QStringLiteral("direccion")},
        {m_txtNum, QStringLiteral("numero")},
        {m_txtEsc, QStringLiteral("escalera")},
        {m_txtPis, QStringLiteral("piso")},
        {m_txtPta, QStringLiteral("puerta")},
        {m_txtCodiPostal, QStringLiteral("codigopostal")},
        {m_txtPoblacio, QStringLiteral("poblacion")},
        {m_txtTelefon, QStringLiteral("telefono")},
    };
    // The texts are shown untrimmed, and the block box is not among them.
    for (const auto& [box, column] : boxes)
        box->setText(customer.value(column).toString());
}

// Province comes just before the telephone, and only when the block was made with one.
QList<QWidget*> AddressBlock::widgets() const {
    QList<QWidget*> controls{m_cboVia, m_txtAdreca, m_txtNum,        m_txtBloc,    m_txtEsc,
                             m_txtPis, m_txtPta,    m_txtCodiPostal, m_txtPoblacio};
    if (m_txtProvincia)
        controls << m_txtProvincia;
    controls << m_txtTelefon;
    return controls;
}

namespace {

// Null members are parts the record does not store, and they are skipped.
void put(QString* member, const QString& value) {
    if (member)
        *member = value;
}

// A null box, such as a missing province box, is skipped as well.
void show(QLineEdit* box, const QString* member) {
    if (member && box)
        box->setText(*member);
}

} // namespace

// Via and DescVia both receive the list's current text.
void AddressBlock::copy(const Members& m) const {
    put(m.Via, m_cboVia->currentText());
    put(m.Direccion, m_txtAdreca->text());
    put(m.Num, m_txtNum->text());
    put(m.Esc, m_txtEsc->text());
    put(m.Piso, m_txtPis->text());
    put(m.Puerta, m_txtPta->text());
    put(m.CodigoPostal, m_txtCodiPostal->text());
    put(m.Poblacion, m_txtPoblacio->text());
    put(m.Telefono, m_txtTelefon->text());
    put(m.Bloque, m_txtBloc->text());
    put(m.DescVia, m_cboVia->currentText());
    if (m_txtProvincia)
        put(m.Provincia, m_txtProvincia->text());
}

void AddressBlock::show(const Members& m) {
    // Never the customer's street type of today beside the stored street.
    if (m.Via)
        SeleccionarCombo(m_cboVia, *m.Via);
    ::show(m_txtAdreca, m.Direccion);
    ::show(m_txtCodiPostal, m.CodigoPostal);
    ::show(m_txtEsc, m.Esc);
    ::show(m_txtNum, m.Num);
    ::show(m_txtPta, m.Puerta);
    ::show(m_txtPis, m.Piso);
    ::show(m_txtPoblacio, m.Poblacion);
    ::show(m_txtTelefon, m.Telefono);
    ::show(m_txtBloc, m.Bloque);
    ::show(m_txtProvincia, m.Provincia);
}

// The lambdas copy the Members pointers, so the record they point into must still exist whenever
// the binding shows or copies.
ControlBinding AddressBlock::binding(const Members& members) {
    return Bind::custom(
        widgets(), [this, members] { show(members); }, [this, members] { copy(members); });
}

// A name with no row in Vias, or with two, yields "c.".
QString AddressBlock::idVia(const QString& via) {
    return onlyValue(QStringLiteral("SELECT Id FROM Vias WHERE Nombre = ? COLLATE VNOCASE"),
                     via.trimmed(), QStringLiteral("Id"))
        .value_or(QStringLiteral("c."));
}

// With no single row for the code, " Girona " with "17001" gives "GIRONA-17001"; a single row
// whose Poblacion is blank also falls through to this form.
QString AddressBlock::idPob(const QString& codigoPostal, const QString& poblacion) {
    const QString id =
        onlyValue(QStringLiteral("SELECT Poblacion FROM Poblaciones WHERE IdCodigoPostal = ?"),
                  codigoPostal.trimmed(), QStringLiteral("Poblacion"))
            .value_or(QString());
    if (!id.isEmpty())
        return id;
    return poblacion.trimmed().toUpper() + QLatin1Char('-') + codigoPostal.trimmed();
}

// Reads Via, CodigoPostal and Poblacion from the record, so it belongs after the address has been
// copied in.
void AddressBlock::copyCodes(ProjectRecord& r) {
    r.IdVia = idVia(r.Via);
    r.IdPob = idPob(r.CodigoPostal, r.Poblacion);
}

// Bloque and DescVia are nulled here, and Provincia is already null from of(), so only the typed
// parts are written.
void AddressBlock::copyAddress(ProjectRecord& r) const {
    Members m = Members::of(r);
    m.Bloque = m.DescVia = nullptr;
    copy(m);
}

// Starts from empty Members, so only the block and the street-type text are written.
void AddressBlock::copyLocation(ProjectRecord& r) const {
    Members m;
    m.Bloque = &r.Bloque;
    m.DescVia = &r.DescVia;
    copy(m);
}

void AddressBlock::show(const ProjectRecord& r) {
    // Showing only reads the members.
    show(Members::of(const_cast<ProjectRecord&>(r)));
}

void AddressBlock::layOut(QVBoxLayout* page) const {
    using namespace FormControls;
    // parent() is the form passed to the constructor, which owns the block.
    auto* form = static_cast<QWidget*>(parent()); // the block's form
    page->addWidget(label(form, QStringLiteral("Emplaçament"), true));
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    addLabelled(grid, 0, 0, form, QStringLiteral("Tipus de via"), m_cboVia);
    addLabelled(grid, 0, 1, form, QStringLiteral("Adreça"), m_txtAdreca);
    addLabelled(grid, 0, 2, form, QStringLiteral("Núm."), m_txtNum);
    addLabelled(grid, 0, 3, form, QStringLiteral("Bloc"), m_txtBloc);
    addLabelled(grid, 0, 4, form, QStringLiteral("Escala"), m_txtEsc);
    addLabelled(grid, 0, 5, form, QStringLiteral("Pis"), m_txtPis);
    addLabelled(grid, 0, 6, form, QStringLiteral("Porta"), m_txtPta);
    addLabelled(grid, 2, 0, form, QStringLiteral("Codi Postal"), m_txtCodiPostal);
    addLabelled(grid, 2, 1, form, QStringLiteral("Població"), m_txtPoblacio);
    addLabelled(grid, 2, 2, form, QStringLiteral("Telèfon"), m_txtTelefon);
    // Column 1, holding the street and the town, takes the spare width.
    grid->setColumnStretch(1, 1);
}
