#pragma once

#include <QString>

class QLineEdit;

namespace TextBoxes {

// A text the program puts into `box` while the user is not in it shows from
// its first letter, the cursor before it, rather than scrolled to its last;
// what the user types or pastes keeps the cursor where it is.
void showStart(QLineEdit* box);

// The width at which `box` shows `text` whole: the text, the margins the box
// keeps either side of it, the cursor after its last letter and the frame.
int widthFor(const QLineEdit* box, const QString& text);

} // namespace TextBoxes
