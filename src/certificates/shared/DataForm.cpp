#include "certificates/shared/DataForm.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/NumberEntry.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/Messages.h"
#include "common/Regional.h"
#include "common/ScreenFit.h"
#include "common/WindowPlacement.h"
#include "database/Numbering.h"
#include "masterdata/DatosEmpresa.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

QPushButton* bigButton(QWidget* parent, const QString& name, const QString& caption) {
    QPushButton* b = FormControls::button(parent, name, caption);
    QFont font = b->font();
    font.setBold(true);
    font.setPointSize(12);
    b->setFont(font);
    b->setMinimumHeight(40);
    return b;
}

} // namespace

DataForm::DataForm(int tipo, const QString& objectName, const QString& caption)
    : DataForm(tipo, objectName, caption, Options{}) {}

DataForm::DataForm(int tipo, const QString& objectName, const QString& caption,
                   const Options& options)
    // A dialog's frame: a title and a close box, no minimise or maximise.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      m_type(CertificateTypes::find(tipo)), m_options(options),
      m_lbNum(FormControls::label(this, QStringLiteral("."), true, QStringLiteral("lbNum"))),
      m_txtData(FormControls::lineEdit(this, QStringLiteral("txtData"), 10, Qt::AlignCenter)),
      m_cmdAcceptar(bigButton(this, QStringLiteral("cmdAcceptar"), QStringLiteral("Acceptar"))),
      m_cmdCancelar(bigButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancel·lar"))) {
    Q_ASSERT(m_type);
    setObjectName(objectName);
    setWindowTitle(caption);
    m_lbNum->setAlignment(Qt::AlignCenter);
    connect(m_cmdAcceptar, &QPushButton::clicked, this, &DataForm::acceptar);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &DataForm::cancelar);
    // Centred on the main window (or the screen), wholly on the screen.
    WindowPlacement::centreWhenShown(this, VentanaPrincipal());
}

DataForm::~DataForm() = default;

std::int32_t DataForm::projectNumber() const {
    return m_lbNum->text().toInt();
}

void DataForm::load() {
    holdPageInScrollArea();
    m_lock = std::make_unique<MainWindowLock>();
    applyTabOrder();
    fillLists();
    fitPage();
    if (m_options.companySnapshot)
        CargarDatosEmpresa();
    resetRecord();
    m_new = Accion == AccionCrear;
    if (m_new) {
        m_txtData->setText(Regional::formatDate(QDate::currentDate()));
        prepareNew();
        m_lbNum->setText(QString::number(newNumber()));
    } else if (Accion == AccionModificar) {
        setWindowTitle(windowTitle() + QStringLiteral(" -MODIFICACIÓ-"));
        m_lbNum->setText(QString::number(NumProyecto));
        if (m_type->newBuildingHolder && EsNova)
            if (auto* label = findChild<QLabel*>(QStringLiteral("lbTitular")))
                label->setText(QStringLiteral("Titular-Promotor de la nova edificació"));
        openStored(NumProyecto);
    }
    reportFailures();
    m_loaded = entries();
}

void DataForm::bind(const ControlBinding& binding) {
    m_bindings.append(binding);
}

void DataForm::bind(const QList<ControlBinding>& bindings) {
    m_bindings.append(bindings);
}

void DataForm::require(std::function<bool()> holds, const QString& message) {
    m_checks.append({std::move(holds), message});
}

void DataForm::check(std::function<bool()> custom) {
    m_checks.append({std::move(custom), QString()});
}

void DataForm::fillControls() {
    for (const ControlBinding& binding : m_bindings)
        if (binding.fill)
            binding.fill();
}

void DataForm::copyControls() {
    for (const ControlBinding& binding : m_bindings)
        if (binding.copy)
            binding.copy();
}

void DataForm::applyTabOrder() {
    QList<QWidget*> chain;
    for (const ControlBinding& binding : m_bindings)
        chain << binding.widgets;
    // Acceptar and Cancel·lar close the chain unless a binding places them.
    for (QPushButton* button : {m_cmdAcceptar, m_cmdCancelar})
        if (!chain.contains(button))
            chain << button;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void DataForm::resetRecord() {
    if (m_type->reset)
        m_type->reset();
}

void DataForm::openStored(std::int32_t numProyecto) {
    if (m_type->load)
        m_type->load(numProyecto);
    fillControls();
    afterFill();
}

bool DataForm::runChecks() {
    for (const Check& c : m_checks) {
        if (c.holds())
            continue;
        if (!c.message.isEmpty())
            fail(c.message);
        return false;
    }
    return true;
}

bool DataForm::numbersHeld() {
    for (const ControlBinding& binding : m_bindings) {
        if (!binding.refused)
            continue;
        const QString label = binding.refused();
        if (!label.isEmpty())
            return fail(NumberEntry::refusal(label));
    }
    return true;
}

bool DataForm::checkAndCopy() {
    if (!runChecks() || !numbersHeld())
        return false;
    copyControls();
    afterCopy();
    return true;
}

bool DataForm::saveRecord(std::int32_t& numProyecto) {
    return m_type->save && m_type->save(numProyecto);
}

bool DataForm::fail(const QString& text) {
    MsgBox(text, MsgStyle::vbOKOnly + MsgStyle::vbCritical, QStringLiteral("Error"));
    return false;
}

void DataForm::noteFailure(const Db::Error& error) {
    if (error.isSet())
        m_failure = error;
}

void DataForm::reportFailures() {
    if (!m_failure.isSet())
        return;
    MostrarError(windowTitle(), m_failure.number, m_failure.description);
    m_failure = {};
}

void DataForm::acceptar() {
    if (!checkAndCopy())
        return;
    if (m_options.askSave && MsgBox(QStringLiteral("Vol guardar el Projecte Actual?"),
                                    MsgStyle::vbYesNo + MsgStyle::vbCritical,
                                    QStringLiteral("Info")) != MsgAnswer::vbYes)
        return;
    if (m_new && !m_type->databaseKey) {
        if (!saveNew())
            return;
    } else {
        const std::int32_t shown = projectNumber();
        // A numbered type never saves under a number <= 0; a database-keyed
        // one saves its first time under 0 and gets its key, whatever number
        // it showed.
        std::int32_t number = m_new ? 0 : shown;
        if (number < 0 || (number == 0 && !m_type->databaseKey)) {
            MostrarError(windowTitle(), 5, QStringLiteral("El número de projecte no és vàlid"));
            return;
        }
        if (!saveRecord(number))
            return;
        m_lbNum->setText(QString::number(number));
        if (m_new)
            tellNumberChanged(shown, number);
    }
    if (!m_options.savedMessage.isEmpty())
        MsgBox(m_options.savedMessage, MsgStyle::vbInformation, QStringLiteral("Info"));
    finish();
}

bool DataForm::saveNew() {
    // The number shown when the form opened may have been taken since by
    // another program on the same database: the number is taken again where
    // no other can take it, and the user hears of a change.
    const std::int32_t shown = projectNumber();
    const std::int32_t number = GrabarProyectoNuevo(
        m_type->firstTable, m_type->keyColumn, [this](std::int32_t& n) { return saveRecord(n); },
        windowTitle());
    if (number <= 0)
        return false;
    m_lbNum->setText(QString::number(number));
    tellNumberChanged(shown, number);
    return true;
}

std::int32_t DataForm::newNumber() const {
    if (!m_type->databaseKey)
        return ObtenerNumProyecto(m_type->firstTable);
    return m_type->forecastKey ? ObtenerNumProyecto(m_type->firstTable, m_type->keyColumn) : 0;
}

void DataForm::tellNumberChanged(std::int32_t shown, std::int32_t saved) const {
    if (shown <= 0 || saved == shown)
        return;
    // The database gives a key once only: after the highest project was
    // deleted, its number is not given again and the forecast falls short.
    const QString text =
        m_type->databaseKey
            ? QStringLiteral("Aquest projecte s'ha desat amb el número %2, no amb el %1 que "
                             "mostrava el formulari.")
            : QStringLiteral("El número %1 l'ha pres un altre projecte mentre omplia el "
                             "formulari: aquest projecte s'ha desat amb el número %2.");
    MsgBox(text.arg(shown).arg(saved), MsgStyle::vbInformation, QStringLiteral("Info"));
}

bool DataForm::askClose() {
    const QString question =
        m_options.closeQuestion.isEmpty()
            ? QStringLiteral(
                  "Està segur que vol tancar el Projecte Actual, sense guardar les dades?")
            : m_options.closeQuestion;
    return MsgBox(question, MsgStyle::vbYesNo + MsgStyle::vbCritical + MsgStyle::vbDefaultButton2,
                  QStringLiteral("Info")) == MsgAnswer::vbYes;
}

void DataForm::cancelar() {
    if (askClose())
        finish();
}

void DataForm::finish() {
    m_closing = true;
    if (m_lock)
        m_lock->release();
    close();
}

void DataForm::holdPageInScrollArea() {
    if (m_fit)
        return;
    // The type's page goes, with every control on it, into a scroll area,
    // and the row of Acceptar and Cancel·lar below it: a form taller or
    // wider than the screen (a laptop's) opens the size of the screen's free
    // area and scrolls, with its ending buttons always in sight.
    m_fit = ScreenFit::hold(this, m_cmdAcceptar, VentanaPrincipal());
}

void DataForm::fitPage() {
    if (m_fit)
        m_fit->fit();
}

QStringList DataForm::entries() const {
    QStringList state;
    for (const QWidget* w : findChildren<QWidget*>()) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            state << edit->text();
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            state << combo->currentText();
        else if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
            state << text->toPlainText();
        else if (const auto* rich = qobject_cast<const QTextEdit*>(w))
            state << rich->toPlainText();
        else if (const auto* box = qobject_cast<const QAbstractButton*>(w);
                 box && box->isCheckable())
            state << QString::number(box->isChecked());
    }
    return state;
}

void DataForm::closeEvent(QCloseEvent* event) {
    // The title bar's close box is Cancel·lar: it asks the type's question,
    // unless nothing was changed since the form was loaded. While the
    // technician chooser holds the form back, the chooser answers first.
    if (event->spontaneous() && !m_closing) {
        if (!isEnabled() || (entries() != m_loaded && !askClose())) {
            event->ignore();
            return;
        }
        m_closing = true;
    }
    if (m_lock)
        m_lock->release();
    event->accept();
}
