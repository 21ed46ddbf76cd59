#include "shell/update/frmActualizar.h"

#include "common/Messages.h"
#include "common/ProgramFolder.h"
#include "common/ProgramFolderLock.h"
#include "shell/online/ConfiguracioInstallacio.h"
#include "shell/update/DescargarActualizacion.h"
#include "shell/update/InstalacioActualitzacio.h"
#include "shell/update/cFTP.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name of the update archive on the server and in the program folder.
const QString ArchivoActualizacion = QStringLiteral("actVesk.exe");

const QString NadaHecho = QStringLiteral("No s'ha baixat ni instal·lat res.");

// Why the update cannot go into the installation's folder now; empty when it
// can, and then *bloqueig holds the folder, when it is not the program folder
// (which the start holds), against another user's update or start.
QString motiuNoInstallable(const QString& installacio,
                           std::unique_ptr<ProgramFolderLock>* bloqueig) {
    QString motiu = InstalacioActualitzacio::motiuCarpetaNoEscrivible(installacio);
    if (!motiu.isEmpty() || ProgramFolder::sameAs(installacio))
        return motiu;
    *bloqueig = std::make_unique<ProgramFolderLock>(installacio);
    if ((*bloqueig)->acquired())
        return {};
    return QStringLiteral("Ara no es pot actualitzar: el programa de la carpeta %1 està obert per "
                          "un altre usuari, o s'hi està instal·lant una actualització.")
        .arg(QDir::toNativeSeparators(installacio));
}

QFont tahoma(double points) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    return font;
}

} // namespace

frmActualizar::frmActualizar(std::function<bool()> hayConexion, QWidget* parent)
    : QDialog(parent), m_hayConexion(std::move(hayConexion)),
      m_terminar([] { QCoreApplication::exit(0); }), m_installacio(ProgramFolder::installation()) {
    setObjectName(QStringLiteral("frmActualizar"));
    setWindowTitle(QStringLiteral("Actualitzar Software"));
    setModal(true);
    resize(544, 241);

    Label1 = new QLabel(QStringLiteral("ACTUALITZACIÓ VESK"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(tahoma(20.25));
    Label1->setStyleSheet(QStringLiteral("color: red;"));

    cmdIniciar = new QPushButton(QStringLiteral("Iniciar"), this);
    cmdIniciar->setObjectName(QStringLiteral("cmdIniciar"));
    cmdIniciar->setFont(tahoma(15.75));

    txtPanel = new QLineEdit(this);
    txtPanel->setObjectName(QStringLiteral("txtPanel"));
    txtPanel->setReadOnly(true);
    txtPanel->setFont(tahoma(8.25));

    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addStretch();
    layout->addWidget(cmdIniciar, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(txtPanel);
    layout->addWidget(pb);

    connect(cmdIniciar, &QPushButton::clicked, this, &frmActualizar::cmdIniciar_Click);
}

frmActualizar::~frmActualizar() = default;

QString frmActualizar::textoProgreso(qint64 actual, qint64 total) {
    const QLocale catala(QLocale::Catalan, QLocale::Spain);
    return QLatin1Char(' ') + catala.toString(actual) + QStringLiteral(" Bytes / ") +
           catala.toString(total) + QStringLiteral(" Bytes ");
}

void frmActualizar::cmdIniciar_Click() {
    if (m_fase != Fase::Espera)
        return;
    if (!m_hayConexion()) {
        MsgBox(QStringLiteral(
                   "Atenció, per poder actualitzar és necessari tenir connexió a Internet ..."),
               MsgStyle::vbCritical, QStringLiteral("Info"));
        return;
    }
    // Told before anything is downloaded: the update goes where the running
    // program's files are, and nowhere else.
    std::unique_ptr<ProgramFolderLock> bloqueig;
    const QString noInstallable = motiuNoInstallable(m_installacio, &bloqueig);
    if (!noInstallable.isEmpty()) {
        MsgBox(noInstallable + QLatin1Char('\n') + NadaHecho, MsgStyle::vbCritical,
               QStringLiteral("Info"));
        return;
    }
    // The window keeps handling events during the download: the button stays
    // off until the update has ended.
    m_fase = Fase::Descarrega;
    cmdIniciar->setEnabled(false);
    Idioma = QStringLiteral("cat");
    mFTP = std::make_unique<cFTP>();
    connect(mFTP.get(), &cFTP::FileTransferProgress, this,
            &frmActualizar::mFTP_FileTransferProgress);
    connect(mFTP.get(), &cFTP::EstatFTP, this, &frmActualizar::mFTP_EstatFTP);

    QString motiu;
    QStringList instalats;
    bool reintentable = true;
    QByteArray arxiu;
    bool fallo = DescargarActualizacion(ArchivoActualizacion,
                                        ConfiguracioInstallacio::carpetaActualitzacio(),
                                        m_installacio, *mFTP, &arxiu, &motiu, &reintentable);
    // The last moment the user could stop it: whatever came is dropped.
    const bool aturada = mFTP->aturada();
    mFTP.reset();
    if (!fallo && !aturada) {
        m_fase = Fase::Installacio;
        fallo = !InstalarActualizacion(arxiu, InstalacioActualitzacio::Executable,
                                       ConfiguracioInstallacio::contrasenyaArxiu(), m_installacio,
                                       &motiu, &instalats);
    }
    m_fase = Fase::Espera;
    if (aturada)
        acabarAturada();
    else if (fallo)
        acabarAmbError(motiu, reintentable);
    else
        acabarBe(instalats);
}

void frmActualizar::acabarBe(const QStringList& instalats) {
    txtPanel->setText(QStringLiteral(" Actualització finalitzada correctament ... "));
    QString text = QStringLiteral("Actualització finalitzada correctament ...\nÉs necessari tornar "
                                  "a executar l'aplicació ...");
    // The program file is always the installation's; of the other files, the
    // program reads the program folder's own copies first.
    QStringList altres = instalats;
    altres.removeAll(InstalacioActualitzacio::Executable);
    const QStringList propies = ProgramFolder::ownCopies(m_installacio, altres);
    if (!propies.isEmpty())
        text += QStringLiteral("\n\nLa carpeta %1 té còpies pròpies d'aquests fitxers, que el "
                               "programa continuarà fent servir en lloc dels de l'actualització:\n")
                    .arg(QDir::toNativeSeparators(ProgramFolder::path())) +
                propies.join(QLatin1Char('\n'));
    MsgBox(text, propies.isEmpty() ? MsgStyle::vbInformation : MsgStyle::vbExclamation,
           QStringLiteral("Info"));
    m_terminar();
}

void frmActualizar::acabarAmbError(const QString& motiu, bool reintentable) {
    txtPanel->setText(QStringLiteral(" ERROR! "));
    QString text = QStringLiteral("Hi ha hagut errors en el procés ...\n") + motiu;
    // Running it again helps only where the failure may go otherwise.
    if (reintentable)
        text += QStringLiteral("\nTorni a executar l'actualització ...");
    else
        text += QLatin1Char('\n') + NadaHecho;
    MsgBox(text, MsgStyle::vbCritical, QStringLiteral("Info"));
    cmdIniciar->setEnabled(true);
    QDialog::reject();
}

void frmActualizar::acabarAturada() {
    txtPanel->setText(QStringLiteral(" Actualització aturada ... "));
    MsgBox(QStringLiteral("Actualització aturada ...\nNo s'ha instal·lat res: el programa continua "
                          "com estava."),
           MsgStyle::vbInformation, QStringLiteral("Info"));
    cmdIniciar->setEnabled(true);
    QDialog::reject();
}

void frmActualizar::reject() {
    switch (m_fase) {
    case Fase::Espera:
        QDialog::reject();
        return;
    case Fase::Installacio:
        // Closing the window in the middle of the install would leave it half
        // done.
        return;
    case Fase::Descarrega:
        break;
    }
    // The download goes on while the user answers; a second Escape or close
    // meanwhile asks nothing more. The window closes once the client has
    // stopped, with the line that says so.
    if (m_preguntant)
        return;
    m_preguntant = true;
    const bool aturar =
        MsgBox(QStringLiteral("Vol aturar l'actualització?\nNo s'instal·larà res i el programa "
                              "continuarà com estava."),
               MsgStyle::vbYesNo + MsgStyle::vbQuestion + MsgStyle::vbDefaultButton2,
               QStringLiteral("Info")) == MsgAnswer::vbYes;
    m_preguntant = false;
    if (aturar && m_fase == Fase::Descarrega && mFTP)
        mFTP->aturar();
}

void frmActualizar::mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes) {
    pb->setMinimum(0);
    pb->setMaximum(static_cast<int>(qMin<qint64>(lTotalBytes, INT_MAX)));
    if (lTotalBytes >= lCurrentBytes) {
        txtPanel->setText(textoProgreso(lCurrentBytes, lTotalBytes));
        pb->setValue(static_cast<int>(qMin<qint64>(lCurrentBytes, INT_MAX)));
    }
    QCoreApplication::processEvents();
}

void frmActualizar::mFTP_EstatFTP(const QString& text) {
    txtPanel->setText(text);
    QCoreApplication::processEvents();
}
