#pragma once

// Writes the installation configuration of a test program folder: online
// values enciphered with the installation's key, other settings as given.

#include "common/IniFile.h"
#include "shell/online/ConfiguracioInstallacio.h"
#include "shell/online/Xifrar.h"

#include <QString>

inline void escriureValorXifrat(const QString& section, const QString& key, const QString& text) {
    IniFile ini(ConfiguracioInstallacio::path());
    ini.setValue(section, key,
                 TextAHex(XifrarText(text.toLatin1(), ConfiguracioInstallacio::clauXifrat())));
}

inline void escriureValor(const QString& section, const QString& key, const QString& value) {
    IniFile(ConfiguracioInstallacio::path()).setValue(section, key, value);
}
