/*
 * Gives both LPG forms the same heading style and the same kind of number box, so their sections
 * look alike.
 */
#include "certificates/glp/LpgFormParts.h"

#include "certificates/shared/FormControls.h"
#include "common/KeyFilters.h"

#include <QLabel>
#include <QLineEdit>

namespace LpgFormParts {

QLabel* heading(QWidget* parent, const QString& text) {
    QLabel* l = FormControls::label(parent, text, true);
    QFont f = l->font();
    // A fixed 9.75 pt, so headings stand out against controls at the default size.
    f.setPointSizeF(9.75);
    l->setFont(f);
    return l;
}

QLineEdit* decimalBox(QWidget* parent, const QString& name, int limit) {
    QLineEdit* box = FormControls::lineEdit(parent, name, limit, Qt::AlignRight);
    // The box is built right-aligned with its length limit before the decimal-comma handling is
    // applied to it.
    AplicarComaDecimal(box);
    return box;
}

} // namespace LpgFormParts
