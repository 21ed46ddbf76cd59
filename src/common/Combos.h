#pragma once

#include <QString>

class QComboBox;

// Selects the first entry equal to the text without regard to letter case, or
// no entry when none is equal. A text that is empty or all blanks leaves the
// selection as it was; other blanks count (" Carrer" does not find "Carrer").
void SeleccionarCombo(QComboBox* combo, const QString& text);
