#include "common/Combos.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

namespace {

// Drops the key presses that type a character (a blank included), so the
// box's own search never runs.
class TypedCharacterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty() && text.at(0).isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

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

namespace Combos {

QComboBox* editable(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The completion an editable box gets by default writes the rest of the
    // first item that starts with what was typed ("1" becomes "1,1 bar").
    combo->setCompleter(nullptr);
    return combo;
}

void refuseTypedCharacters(QComboBox* combo) {
    auto* filter = new TypedCharacterFilter(combo);
    combo->installEventFilter(filter);
    // The open list takes the keys itself: its view would search it by them.
    combo->view()->installEventFilter(filter);
}

} // namespace Combos
