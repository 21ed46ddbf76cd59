#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starting other programs and opening documents. Programs are always started
// with an argument list, never through a shell, in the program folder.

// The program to start: a name without a folder is looked for in the program
// folder first, then on the PATH; "" when it is found nowhere or is not
// executable.
QString ResolverPrograma(const QString& program);

// Starts the program with its arguments in the program folder and waits for
// it to end, with no time limit (the windows do not react meanwhile). Returns
// true when the program could NOT be started, false otherwise.
bool EjecutarYEsperar(const QString& program, const QStringList& arguments = {});

// Starts the program with its arguments in the program folder and returns at
// once, without keeping a handle to it. False when it could not be started.
bool LanzarPrograma(const QString& program, const QStringList& arguments = {});

// Hands a file path or web address to the desktop's associated program (the
// browser for a web address) and returns at once. Nothing is reported when no
// program takes it.
void AbrirDocumento(const QString& pathOrUrl);

// Tests replace the desktop hand-over with their own recorder; an empty
// function restores it.
void setDocumentOpener(std::function<void(const QString&)> opener);
