#pragma once

#include <QString>

class QComboBox;
class QWidget;

// Selects the first entry equal to the text without regard to letter case, or
// no entry when none is equal. A text that is empty or all blanks leaves the
// selection as it was; other blanks count (" Carrer" does not find "Carrer").
void SeleccionarCombo(QComboBox* combo, const QString& text);

namespace Combos {

// A combo box that also takes typed text, named `name`. It keeps exactly what
// was typed: no completion fills in the rest of an item that starts the same
// way, and Return puts no new item into the list. Its text changes to an
// item's only when the user picks that item.
QComboBox* editable(QWidget* parent, const QString& name);

// Makes `combo` wide enough to show each of its items whole, the list's
// arrow beside it. Called once it is filled.
void showItemsWhole(QComboBox* combo);

// Typed characters do nothing in `combo`, closed or open: they neither search
// the list nor change the choice, which is made in the open list (mouse,
// arrows, Return on the item they highlighted) or with the arrow keys on the
// closed box. Return in the open list with no item highlighted chooses none.
void refuseTypedCharacters(QComboBox* combo);

} // namespace Combos
