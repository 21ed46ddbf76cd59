#pragma once

class QApplication;

// Starts the program: settings path, database, main window. Returns the
// process exit code.
int IniciarPrograma(QApplication& app);
