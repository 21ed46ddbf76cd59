#include "certificates/shared/AddressBlock.h"

#include "certificates/shared/FormControls.h"
#include "common/Combos.h"

#include <QComboBox>
#include <QLineEdit>

#include <optional>

namespace {

// A lookup that counts only when exactly one row answers: its column, trimmed.
std::optional<QString> onlyValue(const QString& sql, const QVariant& param, const QString& column) {
    const Db::Rows rows = Db::query(sql, {param});
    if (rows.count() != 1)
        return std::nullopt;
    return rows.value(column).toString().trimmed();
}

} // namespace

AddressBlock::AddressBlock(QWidget* form)
    : QObject(form), m_cboVia(FormControls::list(form, QStringLiteral("cboVia"))),
      m_txtAdreca(FormControls::lineEdit(form, QStringLiteral("txtAdreca"), 50)),
      m_txtNum(FormControls::lineEdit(form, QStringLiteral("txtNum"), 5)),
      m_txtBloc(FormControls::lineEdit(form, QStringLiteral("txtBloc"), 20)),
      m_txtEsc(FormControls::lineEdit(form, QStringLiteral("txtEsc"), 5)),
      m_txtPis(FormControls::lineEdit(form, QStringLiteral("txtPis"), 5)),
      m_txtPta(FormControls::lineEdit(form, QStringLiteral("txtPta"), 5)),
      m_txtCodiPostal(FormControls::lineEdit(form, QStringLiteral("txtCodiPostal"), 5)),
      m_txtPoblacio(FormControls::lineEdit(form, QStringLiteral("txtPoblacio"), 50)),
      m_txtTelefon(FormControls::lineEdit(form, QStringLiteral("txtTelefon"), 50)) {
    connect(m_txtCodiPostal, &QLineEdit::textChanged, this, &AddressBlock::postalCodeChanged);
}

bool AddressBlock::fillLists(Db::Error* error) {
    return LlenarComboVias(m_cboVia, error);
}

void AddressBlock::postalCodeChanged() {
    const Db::Rows towns =
        Db::query(QStringLiteral("SELECT * FROM Poblaciones WHERE IdCodigoPostal = ?"),
                  {m_txtCodiPostal->text()});
    if (towns.count() == 1)
        m_txtPoblacio->setText(towns.value(QStringLiteral("Nombre")).toString().trimmed());
}

void AddressBlock::clearForHolder() {
    for (QLineEdit* box : {m_txtAdreca, m_txtNum, m_txtEsc, m_txtPis, m_txtPta, m_txtCodiPostal,
                           m_txtPoblacio, m_txtTelefon, m_txtBloc})
        box->clear();
}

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
    for (const auto& [box, column] : boxes)
        box->setText(customer.value(column).toString());
}

void AddressBlock::copyAddress(ProjectRecord& record) const {
    record.Via = m_cboVia->currentText();
    record.Direccion = m_txtAdreca->text();
    record.Num = m_txtNum->text();
    record.Esc = m_txtEsc->text();
    record.Piso = m_txtPis->text();
    record.Puerta = m_txtPta->text();
    record.CodigoPostal = m_txtCodiPostal->text();
    record.Poblacion = m_txtPoblacio->text();
    record.Telefono = m_txtTelefon->text();
}

void AddressBlock::copyLocation(ProjectRecord& record) const {
    record.Bloque = m_txtBloc->text();
    record.DescVia = m_cboVia->currentText();
}

void AddressBlock::show(const ProjectRecord& record) {
    m_txtAdreca->setText(record.Direccion);
    m_txtCodiPostal->setText(record.CodigoPostal);
    m_txtEsc->setText(record.Esc);
    m_txtNum->setText(record.Num);
    m_txtPta->setText(record.Puerta);
    m_txtPis->setText(record.Piso);
    m_txtPoblacio->setText(record.Poblacion);
    m_txtTelefon->setText(record.Telefono);
    m_txtBloc->setText(record.Bloque);
}

QString AddressBlock::idVia(const QString& via) {
    return onlyValue(QStringLiteral("SELECT Id FROM Vias WHERE Nombre = ? COLLATE VNOCASE"),
                     via.trimmed(), QStringLiteral("Id"))
        .value_or(QStringLiteral("c."));
}

QString AddressBlock::idPob(const QString& codigoPostal, const QString& poblacion) {
    const QString id =
        onlyValue(QStringLiteral("SELECT Poblacion FROM Poblaciones WHERE IdCodigoPostal = ?"),
                  codigoPostal.trimmed(), QStringLiteral("Poblacion"))
            .value_or(QString());
    if (!id.isEmpty())
        return id;
    return poblacion.trimmed().toUpper() + QLatin1Char('-') + codigoPostal.trimmed();
}
