#pragma once

// Drives a data form as a user would: finds controls by objectName (control
// arrays by their "Index"), types, clicks. Header only.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

class FormDriver {
public:
    explicit FormDriver(QWidget* form) : m_form(form) {}

    QWidget* form() const { return m_form; }
    bool isOpen() const { return m_form && m_form->isVisible(); }

    template <typename T = QWidget> T* find(const QString& name) const {
        T* w = m_form->findChild<T*>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    template <typename T = QWidget> T* at(const QString& name, int index) const {
        for (T* w : m_form->findChildren<T*>(name)) {
            if (w->property("Index").toInt() == index)
                return w;
        }
        qWarning("no control %s(%d)", qPrintable(name), index);
        return nullptr;
    }

    // Types into an empty box, key by key.
    void type(QLineEdit* box, const QString& text) const {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void type(const QString& name, const QString& text) const { type(find<QLineEdit>(name), text); }
    void typeAt(const QString& name, int index, const QString& text) const {
        type(at<QLineEdit>(name, index), text);
    }
    void click(const QString& name) const {
        auto* b = find<QAbstractButton>(name);
        // A check box or option reacts on its indicator and caption only, at
        // its left; a stretched one is wider than both.
        const bool indicator = b->inherits("QCheckBox") || b->inherits("QRadioButton");
        const QPoint at = indicator ? QPoint(6, b->height() / 2) : b->rect().center();
        QTest::mouseClick(b, Qt::LeftButton, {}, at);
    }
    // Opens the list of `combo` and clicks its item `text`, as a user picks it.
    void pick(QComboBox* combo, const QString& text) const {
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        const QModelIndex item = view->model()->index(combo->findText(text), 0);
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    }
    void choose(const QString& comboName, const QString& text) const {
        auto* combo = find<QComboBox>(comboName);
        combo->setCurrentIndex(combo->findText(text));
    }
    QString text(const QString& name) const { return find<QLineEdit>(name)->text(); }
    // A box shows its whole text: with the cursor after the last character,
    // nothing of it is scrolled out on the left. The box scrolls as it is
    // painted, so it is painted before it is read.
    bool showsWhole(const QString& name) const {
        auto* box = find<QLineEdit>(name);
        box->end(false);
        box->repaint();
        return box->cursorPositionAt(QPoint(box->contentsRect().left() + 3, box->height() / 2)) ==
               0;
    }

private:
    QPointer<QWidget> m_form;
};
