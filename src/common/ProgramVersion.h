#pragma once

#include <QString>

// The program's version and its release date. The main window's caption and
// the version window show them; the online check compares the version with
// the published one (as a number, whatever the machine's locale).
inline QString Versio = QStringLiteral("3.44");
inline QString DataVersio = QStringLiteral("15/05/19");
