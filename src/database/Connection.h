#pragma once

#include "common/IniFile.h"
#include "database/Db.h"

// Opens `cn` on the database file named in vesk.ini: writes "\vesk.mdb" under
// [BASE DE DATOS] Ruta, reads it back and opens the program folder followed by
// that value (the leading backslash read as the folder separator). Sets RutaBD
// and CadenaConexion.
//
// When the file does not exist it is created with the tables the program is
// delivered with. The file and its companions (-journal, -wal, -shm) are made
// and kept readable by their owner only. An existing file that is not an SQLite database (an old
// Jet file, anything else) is refused and left untouched. On failure `cn` stays closed and the
// error says why, for the start-up's standard error box.
bool AbrirBaseDatos(Db::Error* error);

// Whether the last AbrirBaseDatos failed because another program held the
// file (it could not be read): a later AbrirBaseDatos opens it once it is
// free.
bool BaseDatosRetinguda();

// A failure of AbrirBaseDatos as the user is told it: for a file another
// program holds, in Catalan, and that the program opens it once it is free.
Db::Error ExplicarFalloBaseDatos(const Db::Error& error);

// Whether the open database takes changes now: a write is begun, as far as
// the journal SQLite makes beside the file, and undone, so nothing in the
// file changes. False, with why, for a file, folder or disk that is
// read-only and for a file another program holds.
bool BaseDatosAdmetCanvis(Db::Error* error);

// The value AbrirBaseDatos stores in the settings file.
IniFile::Entry ClaveBaseDatos();

// True when the table exists behind the connection and has the column; names
// are compared without regard to case. Never fails: a missing table, a missing
// column or a closed connection answer false.
bool ExisteCampo(const QSqlDatabase& db, const QString& table, const QString& column);
bool ExisteCampo(const QString& table, const QString& column);

// True when the file starts with the SQLite header.
bool EsFicheroSQLite(const QString& path);
