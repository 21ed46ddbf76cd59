#include "certificates/shared/DataForm.h"

#include "certificates/shared/FormControls.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/Messages.h"
#include "common/Numbering.h"
#include "common/Regional.h"
#include "common/WindowPlacement.h"
#include "masterdata/DatosEmpresa.h"

#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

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

DataForm::DataForm(const QString& objectName, const QString& caption)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_lbNum(FormControls::label(this, QStringLiteral("."), true, QStringLiteral("lbNum"))),
      m_txtData(FormControls::lineEdit(this, QStringLiteral("txtData"), 10, Qt::AlignCenter)),
      m_cmdAcceptar(bigButton(this, QStringLiteral("cmdAcceptar"), QStringLiteral("Acceptar"))),
      m_cmdCancelar(bigButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancel·lar"))) {
    setObjectName(objectName);
    setWindowTitle(caption);
    m_lbNum->setAlignment(Qt::AlignCenter);
    connect(m_cmdAcceptar, &QPushButton::clicked, this, &DataForm::acceptar);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &DataForm::cancelar);
}

DataForm::~DataForm() = default;

std::int32_t DataForm::projectNumber() const {
    return m_lbNum->text().toInt();
}

void DataForm::load() {
    holdPageInScrollArea();
    m_lock = std::make_unique<MainWindowLock>();
    fillLists();
    takeCompanySnapshot();
    resetRecord();
    if (Accion == AccionCrear) {
        m_txtData->setText(Regional::formatDate(QDate::currentDate()));
        prepareNew();
        m_lbNum->setText(QString::number(ObtenerNumProyecto(numberTable())));
    } else if (Accion == AccionModificar) {
        setWindowTitle(windowTitle() + QStringLiteral(" -MODIFICACIÓ-"));
        m_lbNum->setText(QString::number(NumProyecto));
        openStored(NumProyecto);
    }
    reportFailures();
}

void DataForm::takeCompanySnapshot() {
    CargarDatosEmpresa();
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
    if (MsgBox(QStringLiteral("Vol guardar el Projecte Actual?"),
               MsgStyle::vbYesNo + MsgStyle::vbCritical,
               QStringLiteral("Info")) != MsgAnswer::vbYes)
        return;
    const std::int32_t number = projectNumber();
    if (number <= 0) {
        MostrarError(windowTitle(), 5, QStringLiteral("El número de projecte no és vàlid"));
        return;
    }
    if (!saveRecord(number))
        return;
    finish();
}

void DataForm::cancelar() {
    if (MsgBox(QStringLiteral("Està segur que vol tancar el Projecte Actual, sense guardar les "
                              "dades?"),
               MsgStyle::vbYesNo + MsgStyle::vbCritical + MsgStyle::vbDefaultButton2,
               QStringLiteral("Info")) == MsgAnswer::vbYes)
        finish();
}

void DataForm::finish() {
    m_closing = true;
    if (m_lock)
        m_lock->release();
    close();
}

void DataForm::holdPageInScrollArea() {
    QLayout* content = layout();
    if (!content || findChild<QScrollArea*>(QStringLiteral("pagina")))
        return;
    // The type's page moves, with every control on it, into a scroll area: a
    // form taller or wider than the screen (a 1366 x 768 laptop) then opens
    // the size of the screen's free area and scrolls, and every control,
    // Acceptar and Cancel·lar included, stays reachable.
    auto* page = new QWidget;
    page->setLayout(content); // takes the layout from the form
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pagina"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // A fixed-size page fixed the form's own size too: the form may now be
    // smaller than its page.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize whole = page->sizeHint();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(whole.width() + bar, whole.height() + bar);
}

void DataForm::showEvent(QShowEvent* event) {
    // Centred on the main window (or the screen), wholly on the screen.
    if (!m_placed) {
        m_placed = true;
        WindowPlacement::centre(this, VentanaPrincipal());
    }
    QWidget::showEvent(event);
}

void DataForm::closeEvent(QCloseEvent* event) {
    // The title bar and the window manager cannot close a data form: only
    // its two buttons (or the technician chooser's cancel) do.
    if (event->spontaneous() && !m_closing) {
        event->ignore();
        return;
    }
    if (m_lock)
        m_lock->release();
    event->accept();
}
