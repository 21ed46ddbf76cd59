/*
 * A dialog that builds its widgets in code and then fills a list from the certificate store with
 * subject, issuer and a hidden identifier column. It prefills the company and town texts from the
 * Empresa row with IdEmpresa 1. If the store or that query fails, loading shows one message and
 * exec returns Rejected without showing the window. "Firmar" needs a selected row and, for a key
 * with a password, a password the store accepts; only then does it copy the choice and the two
 * texts into the signing values and accept. "Cancel·lar" empties those values before rejecting.
 */
#include "reports/pdf/frmSelecCertificado.h"

#include "common/Messages.h"
#include "database/Db.h"
#include "reports/pdf/CertificateStore.h"
#include "reports/pdf/Firma.h"
#include "reports/pdf/PasswordPrompt.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column indexes of the certificate list. ColIdentificador is hidden, so the value handed to the
// store is always read from the item by this index, never from what the user sees.
enum Column { ColSubjecte = 0, ColEmesPer = 1, ColIdentificador = 2 };

// Copies the label's current font and changes only its weight, so the size still follows the
// dialog's font.
QLabel* boldLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton* bigButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    QFont font = button->font();
    font.setBold(true);
    font.setPointSizeF(12);
    button->setFont(font);
    // Both buttons share this fixed minimum size, so the button row keeps its height when the
    // dialog font is small.
    button->setMinimumSize(120, 53);
    // Neither button answers the Enter key.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

frmSelecCertificado::frmSelecCertificado(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelecCertificado"));
    setWindowTitle(QStringLiteral("Seleccioni Certificat ..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    buildLayout();
    // The layout must exist first, because Form_Load fills ListView1 and both line edits. Its
    // result is kept for exec.
    m_loaded = Form_Load();
}

void frmSelecCertificado::buildLayout() {
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setMinimumSize(533, 121);
    txtAsunto = new QLineEdit(this);
    txtAsunto->setObjectName(QStringLiteral("txtAsunto"));
    txtLugar = new QLineEdit(this);
    txtLugar->setObjectName(QStringLiteral("txtLugar"));
    cmdFirmar = bigButton(QStringLiteral("Firmar"), QStringLiteral("cmdFirmar"), this);
    // Cancel goes in the layout after the stretch, at the right-hand end of the row, with Sign at
    // the left.
    cmdCancelar = bigButton(QStringLiteral("Cancel·lar"), QStringLiteral("cmdCancelar"), this);

    auto* texts = new QGridLayout;
    texts->addWidget(boldLabel(QStringLiteral("Empresa"), QStringLiteral("Label1"), this), 0, 0);
    texts->addWidget(boldLabel(QStringLiteral("Població"), QStringLiteral("Label2"), this), 0, 1);
    texts->addWidget(txtAsunto, 1, 0);
    texts->addWidget(txtLugar, 1, 1);
    texts->setColumnStretch(0, 5);
    texts->setColumnStretch(1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdFirmar);
    buttons->addStretch();
    buttons->addWidget(cmdCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boldLabel(QStringLiteral("Certificats Digitals Disponibles"),
                                QStringLiteral("Label4"), this));
    layout->addWidget(ListView1);
    layout->addLayout(texts);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    // Focus runs list, company, town, then Cancel before Sign, so tabbing out of the texts reaches
    // Cancel first.
    setTabOrder(ListView1, txtAsunto);
    setTabOrder(txtAsunto, txtLugar);
    setTabOrder(txtLugar, cmdCancelar);
    setTabOrder(cmdCancelar, cmdFirmar);

    connect(cmdFirmar, &QPushButton::clicked, this, [this] { cmdFirmar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

// Clears the list and sets its headers before filling it. It returns false after showing its own
// message, so exec needs only the flag.
bool frmSelecCertificado::Form_Load() {
    ListView1->clear();
    ListView1->setHeaderLabels(
        {QStringLiteral("Subjecte"), QStringLiteral("Emès per"), QStringLiteral("Identificador")});
    ListView1->header()->resizeSection(ColSubjecte, 267);
    ListView1->header()->resizeSection(ColEmesPer, 263);
    // The identifier stays in the item for cmdFirmar_Click but takes no room on screen.
    ListView1->setColumnHidden(ColIdentificador, true);

    const Db::Rows company = Db::query(QStringLiteral("SELECT * FROM Empresa WHERE IdEmpresa=1"));
    // The company query runs before the store is opened, and both must succeed. A query that
    // returns no row still counts as success here.
    if (!CertificateStore::open() || !company.ok()) {
        MsgBox(QStringLiteral("Atenció, error en components Certificat Digital"),
               MsgStyle::vbCritical, QStringLiteral("Error"));
        return false;
    }
    // One row per certificate from the store, in the order the store returns them.
    for (const CertificateEntry& cert : CertificateStore::signingCertificates()) {
        auto* item = new QTreeWidgetItem(ListView1);
        item->setText(ColSubjecte, cert.subject);
        item->setText(ColEmesPer, cert.issuer);
        item->setText(ColIdentificador, cert.identifier);
    }
    // No certificate counts as chosen until the user clicks one.
    ListView1->clearSelection();
    // Clearing only the selection could leave a current item; both are reset, so Sign sees an
    // empty selectedItems() until a click.
    ListView1->setCurrentItem(nullptr);

    // With no company row, both texts start empty rather than failing the load.
    const bool hasCompany = company.count() >= 1;
    txtAsunto->setText(hasCompany ? company.value(QStringLiteral("nombre")).toString() : QString());
    txtLugar->setText(hasCompany ? company.value(QStringLiteral("poblacion")).toString()
                                 : QString());
    return true;
}

// Skips the event loop when loading failed, so the caller gets Rejected and the signing values
// stay untouched.
int frmSelecCertificado::exec() {
    if (!m_loaded)
        return QDialog::Rejected;
    return QDialog::exec();
}

// OblidarContrasenya runs before any check, including on the early returns. Keys that need no
// password succeed at once. An empty answer from the prompt counts as the user giving none. A
// wrong password has its local copy overwritten with zeros before the message. Only a password the
// store accepted reaches CertContrasenya, and the local copy is zeroed after the copy is made.
bool frmSelecCertificado::obtenirContrasenya(const QString& identifier, const QString& subject) {
    OblidarContrasenya();
    if (!CertificateStore::needsPassword(identifier))
        return true;
    QString password = PasswordPrompt::ask(subject);
    if (password.isEmpty())
        return false;
    if (!CertificateStore::checkPassword(identifier, password)) {
        password.fill(QLatin1Char('\0'));
        MsgBox(QStringLiteral("La contrasenya del certificat no és correcta"), MsgStyle::vbCritical,
               QStringLiteral("Error"));
        return false;
    }
    CertContrasenya = password;
    password.fill(QLatin1Char('\0'));
    return true;
}

// Needs a selected row; the list allows at most one, so the first selected item is the choice.
void frmSelecCertificado::cmdFirmar_Click() {
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty()) {
        MsgBox(QStringLiteral("No s'ha seleccionat cap certificat"), MsgStyle::vbCritical,
               QApplication::applicationName());
        return;
    }
    const QTreeWidgetItem* item = selected.first();
    // Returns with the dialog still open when the password step fails, so the user can pick again
    // or cancel.
    if (!obtenirContrasenya(item->text(ColIdentificador), item->text(ColSubjecte)))
        return;
    // The choice and both texts are written only after the password step succeeded. A failed
    // attempt leaves the earlier subject, identifier and texts as they were.
    CertSubjecte = item->text(ColSubjecte);
    CertIdentificador = item->text(ColIdentificador);
    FirmaEmpresa = txtAsunto->text();
    FirmaPoblacio = txtLugar->text();
    accept();
}

// Empties all four signing values and runs OblidarContrasenya before reject, so nothing from an
// earlier choice survives a cancel.
void frmSelecCertificado::cmdCancelar_Click() {
    CertSubjecte.clear();
    CertIdentificador.clear();
    FirmaEmpresa.clear();
    FirmaPoblacio.clear();
    OblidarContrasenya();
    reject();
}
