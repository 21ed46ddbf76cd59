#pragma once

class QComboBox;
class QFontMetrics;

// Rows of a list tall enough for accented capitals ("À", "Í", "Ç"): a font's
// line height can leave the top of their accents outside the row, where it is
// cut off.
namespace ListRows {

// The height of a row of one line in that font, its text centred, in which
// accented capitals show whole.
int height(const QFontMetrics& metrics);

// Gives every row of the combo box's open list at least that height in the
// list's font.
void fitAccents(QComboBox* combo);

} // namespace ListRows
