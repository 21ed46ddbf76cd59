#include "common/Combos.h"

#include "common/ListRows.h"
#include "common/TextBoxes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

// Drops the key presses that type a character (a blank included), so the
// box's own search never runs. A list that opens with no choice highlights
// no item, though its first item takes the keys: there Down highlights the
// first item and Up the last, and Return and Enter close the list choosing
// nothing.
class TypedCharacterFilter : public QObject {
public:
    explicit TypedCharacterFilter(QComboBox* combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress && !key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
        if (watched != m_combo->view() || highlighted() ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (isReturn(key)) {
            m_combo->hidePopup();
            key->accept();
            return true;
        }
        if (type == QEvent::KeyPress && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            const int row = key->key() == Qt::Key_Down ? 0 : m_combo->count() - 1;
            m_combo->view()->setCurrentIndex(
                m_combo->model()->index(row, m_combo->modelColumn(), m_combo->rootModelIndex()));
            return true;
        }
        return false;
    }

private:
    static bool isReturn(const QKeyEvent* key) {
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    }
    bool highlighted() const {
        const QAbstractItemView* view = m_combo->view();
        return view->selectionModel()->isSelected(view->currentIndex());
    }

    QComboBox* m_combo;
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
    // Its open list is drawn as a plain list, whose rows would cut the
    // accents of capitals off.
    ListRows::fitAccents(combo);
    return combo;
}

void showItemsWhole(QComboBox* combo) {
    // What the box draws around its text: frame, margins and the arrow.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.rect = QRect(0, 0, 1000, combo->sizeHint().height());
    const int around =
        option.rect.width() -
        combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .width();
    const QFontMetrics metrics(combo->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        // An editable box shows the text in its line box, with that box's
        // margins and cursor.
        widest = std::max(widest, combo->lineEdit() ? TextBoxes::widthFor(combo->lineEdit(), text)
                                                    : metrics.horizontalAdvance(text));
    }
    combo->setMinimumWidth(widest + around);
}

void refuseTypedCharacters(QComboBox* combo) {
    auto* filter = new TypedCharacterFilter(combo);
    combo->installEventFilter(filter);
    // The open list takes the keys itself: its view would search it by them.
    combo->view()->installEventFilter(filter);
}

} // namespace Combos
