#include "common/Combos.h"

#include <QComboBox>

void SeleccionarCombo(QComboBox* combo, const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    const QString wanted = text.toUpper();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).toUpper() == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
}
