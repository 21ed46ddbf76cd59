/*
 * Gives the shell's small windows their fixed frame, fixed size and Tahoma font, and registers, on
 * the first call only, the faces that stand in for Tahoma where it is missing.
 */
#include "common/FixedDialog.h"

#include <QLabel>
#include <QLayout>
#include <QWidget>

void makeFixedDialog(QWidget* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    // The window deletes itself when closed, so no caller may keep a pointer to it past that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFont(tahoma(8.25));
    if (QLayout* layout = dialog->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}

QFont tahoma(double points, bool bold) {
    // Tahoma is seldom installed on Linux: a free sans face of the same
    // build stands in for it.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"),
                                                              QStringLiteral("Liberation Sans")});
        return true;
    }();
    // The static exists only so that the substitution runs on the first call alone.
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* tahomaLabel(const QString& text, double points, bool bold) {
    auto* label = new QLabel(text);
    label->setFont(tahoma(points, bold));
    return label;
}
