#include "certificates/shared/DesignPower.h"

#include "certificates/shared/FormControls.h"
#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "common/Regional.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <limits>

namespace DesignPower {

namespace {

QString part(const Db::Rows& rows, int row, const QString& column) {
    const QVariant value = rows.value(row, column);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

QString itemText(const Db::Rows& rows, int row) {
    const QVariant power = rows.value(row, QStringLiteral("PotenciaNominal"));
    return part(rows, row, QStringLiteral("IdProyecto")) + QLatin1Char('-') +
           part(rows, row, QStringLiteral("Cliente")) + QLatin1Char('-') +
           part(rows, row, QStringLiteral("Direccion")) + QLatin1Char(',') +
           part(rows, row, QStringLiteral("Num")) + QLatin1Char(' ') +
           part(rows, row, QStringLiteral("Esc")) + QLatin1Char(' ') +
           part(rows, row, QStringLiteral("Piso")) + QLatin1Char('-') +
           part(rows, row, QStringLiteral("Puerta")) + QLatin1Char('(') +
           (power.isNull() ? QString() : FormControls::numberText(power.toDouble())) +
           QLatin1Char(')');
}

std::int32_t idFromItem(const QString& item) {
    QString digits;
    for (const QChar c : item) {
        if (c == QLatin1Char('-'))
            break;
        if (c.isDigit())
            digits += c;
    }
    return digits.isEmpty() ? 0 : digits.toInt();
}

std::optional<int> count(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const double value = Regional::toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    const long long whole = Regional::cint(value);
    if (whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

Result calculate(const std::array<std::int32_t, kReferences>& ids,
                 const std::array<QString, kReferences>& counts,
                 const std::function<std::optional<bool>()>& heating) {
    Result result;
    std::array<int, kReferences> n{};
    for (int i = 0; i < kReferences; ++i) {
        const std::optional<int> c = count(counts[i]);
        if (!c)
            result.error = {13, QStringLiteral("No coinciden los tipos")};
        n[i] = c.value_or(0);
        result.total += n[i];
    }
    bool anyReference = false;
    for (int i = 0; i < kReferences; ++i) {
        if (ids[i] == 0)
            continue;
        anyReference = true;
        const Db::Rows rows =
            Db::query(QStringLiteral("SELECT PotenciaNominal FROM Individual WHERE IdProyecto = ?"),
                      {ids[i]});
        if (!rows.ok()) {
            result.error = rows.error();
            continue;
        }
        if (rows.count() != 1)
            continue; // a certificate deleted since adds nothing
        const QVariant power = rows.value(QStringLiteral("PotenciaNominal"));
        if (power.isNull()) {
            result.error = {94, QStringLiteral("Uso no válido de Null")};
            continue;
        }
        result.installed += power.toDouble() * n[i];
    }
    if (!anyReference) {
        result.status = Result::Status::NoReference;
        return result;
    }
    const std::optional<bool> withHeating = heating();
    if (!withHeating) {
        result.status = Result::Status::Cancelled;
        return result;
    }
    const QString column = *withHeating ? QStringLiteral("FactorSimSiCalefaccion")
                                        : QStringLiteral("FactorSimNoCalefaccion");
    const Db::Rows factor = Db::query(QStringLiteral("SELECT %1 FROM Simultaneidad WHERE "
                                                     "NumViviendas >= ? ORDER BY NumViviendas")
                                          .arg(column),
                                      {result.total});
    if (!factor.ok()) {
        result.error = factor.error();
        result.status = Result::Status::TooMany;
        return result;
    }
    if (factor.isEmpty()) {
        result.status = Result::Status::TooMany;
        result.maxDwellings =
            Db::query(QStringLiteral("SELECT MAX(NumViviendas) AS M FROM Simultaneidad"))
                .value(QStringLiteral("M"))
                .toInt();
        return result;
    }
    result.design = Regional::roundHalfEven(factor.value(column).toDouble() * result.installed, 2);
    return result;
}

} // namespace DesignPower

using namespace DesignPower;

DesignPowerBlock::DesignPowerBlock(QWidget* form, const Members& members)
    : QObject(form), m_form(form), m_members(members),
      m_cmdCalcular(
          FormControls::button(form, QStringLiteral("cmdCalcular"), QStringLiteral("Calcular"))),
      m_txtTotal(FormControls::lineEdit(form, QStringLiteral("txtTotalInstalaciones"), 0,
                                        Qt::AlignCenter)),
      m_txtDesign(
          FormControls::lineEdit(form, QStringLiteral("txtPotenciaDisseny"), 0, Qt::AlignRight)) {
    for (int i = 0; i < kReferences; ++i) {
        // Chosen from the list only: typing is refused.
        m_references[i] = FormControls::list(form, QStringLiteral("cboNumProjecte%1").arg(i));
        m_counts[i] = FormControls::lineEdit(form, QStringLiteral("txtNumInstalaciones%1").arg(i),
                                             5, Qt::AlignCenter);
        AplicarSoloNumeros(m_counts[i]);
        connect(m_references[i], &QComboBox::activated, this, [this, i] { referenceChosen(i); });
    }
    m_txtTotal->setReadOnly(true);
    m_txtTotal->setText(QStringLiteral("0"));
    m_txtDesign->setText(QStringLiteral("0"));
    connect(m_cmdCalcular, &QPushButton::clicked, this, &DesignPowerBlock::calcular);
}

bool DesignPowerBlock::fillLists(Db::Error* error) {
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT IdProyecto, Cliente, Direccion, Num, Esc, Piso, Puerta, "
                                 "PotenciaNominal FROM Individual ORDER BY IdProyecto"));
    if (!rows.ok()) {
        if (error)
            *error = rows.error();
        return false;
    }
    for (QComboBox* combo : m_references) {
        const QSignalBlocker block(combo);
        for (int row = 0; row < rows.count(); ++row)
            combo->addItem(itemText(rows, row));
        combo->setCurrentIndex(-1);
    }
    return true;
}

void DesignPowerBlock::referenceChosen(int i) {
    if (m_members.ids[i])
        *m_members.ids[i] = idFromItem(m_references[i]->currentText());
}

void DesignPowerBlock::calcular() {
    std::array<std::int32_t, kReferences> ids{};
    std::array<QString, kReferences> counts;
    for (int i = 0; i < kReferences; ++i) {
        ids[i] = m_members.ids[i] ? *m_members.ids[i] : 0;
        counts[i] = m_counts[i]->text();
    }
    const Result result = calculate(ids, counts, [] {
        return std::optional<bool>(
            MsgBox(QStringLiteral("Dispossa de calefacció la Instal·lació Individual?"),
                   MsgStyle::vbYesNo + MsgStyle::vbInformation,
                   QStringLiteral("Info")) == MsgAnswer::vbYes);
    });
    m_txtTotal->setText(QString::number(result.total));
    if (m_members.installed)
        *m_members.installed = result.installed;
    switch (result.status) {
    case Result::Status::Done:
        m_txtDesign->setText(Regional::formatPower(result.design));
        break;
    case Result::Status::NoReference:
        MsgBox(QStringLiteral("Falta seleccionar un Certificat Individual per obtenir la Potencia "
                              "Nominal de referencia."),
               MsgStyle::vbOKOnly + MsgStyle::vbCritical, QStringLiteral("Error"));
        return;
    case Result::Status::Cancelled:
        return;
    case Result::Status::TooMany:
        // No factor for so many dwellings: no power rather than a stale one.
        m_txtDesign->clear();
        if (!result.error.isSet())
            MsgBox(QStringLiteral("El nombre total d'instal·lacions (%1) supera el màxim de la "
                                  "taula de simultaneïtat (%2): no es pot calcular la potència "
                                  "de disseny.")
                       .arg(result.total)
                       .arg(result.maxDwellings),
                   MsgStyle::vbOKOnly + MsgStyle::vbExclamation, QStringLiteral("Info"));
        break;
    }
    if (result.error.isSet())
        MostrarError(m_form->windowTitle(), result.error.number, result.error.description);
}

ControlBinding DesignPowerBlock::binding() {
    QList<QWidget*> controls;
    for (int i = 0; i < kReferences; ++i)
        controls << m_references[i] << m_counts[i];
    controls << m_cmdCalcular << m_txtTotal << m_txtDesign;
    return Bind::custom(
        controls,
        [this] {
            for (int i = 0; i < kReferences; ++i) {
                QComboBox* combo = m_references[i];
                const std::int32_t id = m_members.ids[i] ? *m_members.ids[i] : 0;
                int found = -1;
                for (int item = 0; id && item < combo->count(); ++item)
                    if (idFromItem(combo->itemText(item)) == id)
                        found = item;
                const QSignalBlocker block(combo);
                combo->setCurrentIndex(found);
                const std::int16_t n = m_members.counts[i] ? *m_members.counts[i] : 0;
                m_counts[i]->setText(n ? QString::number(n) : QString());
            }
            if (m_members.total)
                m_txtTotal->setText(QString::number(*m_members.total));
            if (m_members.design)
                m_txtDesign->setText(Regional::formatPower(*m_members.design));
        },
        [this] {
            int total = 0;
            for (int i = 0; i < kReferences; ++i) {
                const int n = count(m_counts[i]->text()).value_or(0);
                total += n;
                if (m_members.counts[i])
                    *m_members.counts[i] = static_cast<std::int16_t>(n);
            }
            if (m_members.total)
                *m_members.total = static_cast<std::int16_t>(total);
            if (m_members.design) {
                bool ok = false;
                const double design = Regional::toDouble(m_txtDesign->text().trimmed(), &ok);
                *m_members.design = ok ? design : 0;
            }
        });
}
