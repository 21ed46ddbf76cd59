#include "shell/Startup.h"

#include "common/IniFile.h"
#include "common/InputRules.h"
#include "common/Internet.h"
#include "common/Messages.h"
#include "common/PrivateFiles.h"
#include "common/ProgramFolder.h"
#include "common/ProgramFolderLock.h"
#include "common/ProgramVersion.h"
#include "common/QtTranslations.h"
#include "common/SystemRoutines.h"
#include "common/WorkFolder.h"
#include "database/Connection.h"
#include "shell/MainWindow.h"
#include "shell/Registrations.h"
#include "shell/TypeChooser.h"
#include "shell/online/AbrirCamino.h"
#include "shell/online/ComprobarMissatgeria.h"
#include "shell/online/DriverOdbc.h"
#include "shell/update/InstalacioActualitzacio.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

#include <memory>

namespace {

// The main window deletes itself when closed (WA_DeleteOnClose); the guarded
// pointer goes null then, so the window is never deleted twice.
QPointer<MainWindow>& ventana() {
    static QPointer<MainWindow> window;
    return window;
}

// The program folder, held from the start until the program ends.
std::unique_ptr<ProgramFolderLock>& bloqueigCarpeta() {
    static std::unique_ptr<ProgramFolderLock> lock;
    return lock;
}

// False (after telling the user) when another copy of the program works on
// this program folder.
bool reservarCarpeta() {
    std::unique_ptr<ProgramFolderLock>& lock = bloqueigCarpeta();
    if (!lock || lock->folder() != ProgramFolder::path())
        lock = std::make_unique<ProgramFolderLock>(ProgramFolder::path());
    if (lock->acquired())
        return true;
    lock.reset();
    MsgBox(QStringLiteral("El programa ja està obert. Tanqui'l abans d'obrir-lo una altra "
                          "vegada."),
           MsgStyle::vbExclamation, QStringLiteral("Vesk"));
    return false;
}

// An update installs beside the executable, and its journal and backup live
// there: that folder is put back or cleared, unless another user's program
// holds it (its update may be under way, and that program's own start clears
// it). Older programs installed into the program folder: it is cleared too.
void recuperarActualitzacions() {
    const QString installacio = ProgramFolder::installation();
    if (!ProgramFolder::sameAs(installacio)) {
        const ProgramFolderLock lock(installacio);
        if (lock.acquired())
            InstalacioActualitzacio::recuperar(installacio);
    }
    InstalacioActualitzacio::recuperar(ProgramFolder::path());
}

void paso(QStringList* pasos, const QString& name) {
    if (pasos)
        pasos->append(name);
}

VentanaPrincipalOnline mostrarVentanaPrincipal() {
    delete ventana().data();
    ventana() = new MainWindow;
    MainWindow* window = ventana().data();
    window->showMaximized();
    return {[window] { window->marcarActualizacionOpcional(); },
            [window] { window->mostrarSoloActualizarYSalir(); }, !window->baseDatosInutil()};
}

} // namespace

FinInicio IniciarPrograma(QStringList* pasos) {
    const IniFile::ReadOnce settingsRead;
    // Before the first window: the wheel and pasted text in every box.
    InputRules::install();
    paso(pasos, QStringLiteral("versio"));
    Versio = QStringLiteral("3.44");
    DataVersio = QStringLiteral("15/05/19");

    // Before anything in the folder is touched: a second copy would undo the
    // first one's update in progress and work on its database.
    paso(pasos, QStringLiteral("bloqueig"));
    if (!reservarCarpeta())
        return FinInicio::Terminar;

    // An update a killed process left half installed is put back; what the
    // last update kept of the previous program, and the work folders of
    // killed signings and merges, go. A failure is tried again next start.
    paso(pasos, QStringLiteral("backup"));
    recuperarActualitzacions();
    WorkFolder::sweepStale();

    paso(pasos, QStringLiteral("driver"));
    if (InstalarDriverODBC(CarpetaDriversOdbc())) {
        MsgBox(QStringLiteral("Atenció. S'han produït errors en la càrrega del sistema, comprovi "
                              "permisos en dlls ..."),
               MsgStyle::vbCritical, QStringLiteral("Info"));
        return FinInicio::Terminar;
    }

    paso(pasos, QStringLiteral("fitxerINI"));
    FitxerINI = ProgramFolder::file(QStringLiteral("vesk.ini"));
    // The settings file holds the online passwords: the owner's only, also
    // when an older program left it readable to all. The installation's
    // configuration keeps the mode it came with: every user of the
    // installation reads it.
    PrivateFiles::restrictToOwner(FitxerINI);
    // What the steps below store in the settings file goes in at once: a
    // large file is rewritten once, not once for each value it lacks. Each
    // step then finds its values there; a failure is told by the step whose
    // value could not be stored, as it writes it again.
    EscribirINI(FitxerINI, ClavesCamino() << ClaveBaseDatos());

    paso(pasos, QStringLiteral("AbrirCamino"));
    if (!AbrirCamino())
        return FinInicio::Terminar;

    paso(pasos, QStringLiteral("baseDades"));
    Db::Error error;
    if (!AbrirBaseDatos(&error)) {
        error = ExplicarFalloBaseDatos(error);
        MostrarError(QStringLiteral("Vesk"), error.number, error.description);
    }

    paso(pasos, QStringLiteral("ComprobarMissatgeria"));
    registerAllWindows();
    ComprobarMissatgeria(QStringLiteral("VeskPlus"),
                         {[] { return HayConexionInternet(); }, mostrarVentanaPrincipal});
    // A database the upkeep could not bring up to date is not worked on.
    if (ventana() && ventana()->baseDatosInutil()) {
        CerrarVentanaPrincipal();
        return FinInicio::Terminar;
    }
    return FinInicio::Continuar;
}

void CerrarVentanaPrincipal() {
    if (ventana())
        ventana()->close();
    delete ventana().data();
    bloqueigCarpeta().reset();
}

int EjecutarPrograma(QApplication& app) {
    CarregarTraduccionsQt(&app);
    if (IniciarPrograma() == FinInicio::Terminar)
        return 0;
    const int code = app.exec();
    // The window goes before the application object does.
    CerrarVentanaPrincipal();
    return code;
}
