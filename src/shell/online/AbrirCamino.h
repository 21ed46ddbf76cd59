#pragma once

#include "common/IniFile.h"

#include <QList>
#include <QString>

struct OnlineError {
    long number = 0;
    QString source;
    QString description;
    bool isSet() const { return number != 0; }
};

// The configured online values, as PrepararCamino stores them in the
// settings file.
QList<IniFile::Entry> ClavesCamino();

// Prepares the online settings: writes the configured values into the
// settings file (in one write), reads each back, deciphers it and splits it into the primary
// and fallback endpoint, then builds the ODBC connection strings. Returns an
// unset error when the settings stand; otherwise the last failure.
OnlineError PrepararCamino();

// The connection string of one database slot, byte for byte.
QString CadenaConexionOnline(int slot);

// PrepararCamino, and on failure the box "Error:" + number + description
// titled "Error AbrirCamino". Returns false when the program must end.
bool AbrirCamino();
