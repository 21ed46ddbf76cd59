#pragma once

#include <QStringList>

class QApplication;

enum class FinInicio {
    Continuar, // the main window is shown; the program waits for events
    Terminar,  // a step failed and told the user; the program ends now
};

// The start of the program, once per process: the input rules of every window
// (common/InputRules.h), the version values, the program folder held against
// a second copy of the program (which ends with a message), the old program
// file left by an update removed, the ODBC driver registered, the settings
// path, the online settings, the local database, and the online check that
// shows the main window. Each step's name is appended to *pasos as it starts,
// so the order can be followed.
FinInicio IniciarPrograma(QStringList* pasos = nullptr);

// The main window the start has shown (VentanaPrincipal() of
// common/MainWindowLink.h) is owned here. Closes and releases the main window
// and the program folder (the end of the program, and tests).
void CerrarVentanaPrincipal();

// The program's entry: the start, then the event loop. Returns the process
// exit code.
int EjecutarPrograma(QApplication& app);
