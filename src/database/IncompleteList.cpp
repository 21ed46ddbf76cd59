/*
 * Wires a paged list's view, label and search box to its model. Event filters on the view, its
 * viewport, its scroll bar and the search box turn the user's input into readOn while the model is
 * incomplete; the model's signals refresh the label and report failed reads. readOn reads the next
 * page when the model can, and otherwise runs the search again under the model's read wait. report
 * leaves out a held-file failure while the label already shows the list as incomplete.
 */
#include "database/IncompleteList.h"

#include "database/LockWait.h"
#include "database/PagedTextModel.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

IncompleteList::IncompleteList(QAbstractItemView* view, PagedTextModel* model, QLabel* label,
                               QLineEdit* search, std::function<Db::Error()> runSearch,
                               std::function<void(const Db::Error&)> tell)
    : QObject(view), m_model(model), m_label(label), m_search(search),
      m_runSearch(std::move(runSearch)), m_tell(std::move(tell)) {
    // Mouse presses and the wheel reach the viewport and the scroll bar, not the view itself, so
    // all three are watched.
    for (QObject* part : {static_cast<QObject*>(view), static_cast<QObject*>(view->viewport()),
                          static_cast<QObject*>(view->verticalScrollBar())})
        part->installEventFilter(this);
    if (m_search)
        m_search->installEventFilter(this);
    // The line keeps its room while hidden: the window does not change size
    // when it shows.
    QSizePolicy policy = m_label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_label->setSizePolicy(policy);
    m_label->setWordWrap(true);
    // Room for the notice when it wraps onto two lines.
    m_label->setMinimumHeight(2 * m_label->fontMetrics().lineSpacing());
    connect(model, &PagedTextModel::completenessChanged, this, &IncompleteList::show);
    connect(model, &PagedTextModel::readFailed, this, [this](const Db::Error& failure) {
        report(Db::explainFailure(failure,
                                  QStringLiteral("no s'han pogut llegir més files de la llista")));
    });
    // Sets the label from the model's state at the start, before any signal.
    show();
}

void IncompleteList::search() {
    Db::Error failure;
    {
        // The wait covers the search only; it ends before report shows any box.
        const LockWait wait(m_model->readWait());
        failure = m_runSearch();
    }
    report(failure);
}

void IncompleteList::report(const Db::Error& failure) {
    // A held failure that left the list complete is not in the label, so it still goes to the box.
    if (!failure.isSet() || (Db::isHeld(failure) && m_model->incomplete()))
        return;
    m_tell(failure);
}

QString IncompleteList::notice(const Db::Error& failure) {
    QString reason = Db::failureReason(failure);
    // Lowers the first letter so the reason reads inside the sentence; an empty reason is left as
    // it is.
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return QStringLiteral("Llista incompleta: %1. La resta es llegirà quan desplaci la llista o hi "
                          "faci clic.")
        .arg(reason);
}

void IncompleteList::show() {
    m_label->setText(m_model->incomplete() ? notice(m_model->stoppedBy()) : QString());
    m_label->setVisible(m_model->incomplete());
}

void IncompleteList::readOn() {
    if (m_model->canReadOn())
        m_model->readOn();
    else
        search();
}

bool IncompleteList::eventFilter(QObject* watched, QEvent* event) {
    // While the list is complete, every event passes through untouched.
    if (!m_model->incomplete())
        return false;
    const QEvent::Type type = event->type();
    if (watched == m_search) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                readOn();
        }
        // Keys in the search box always go on to the box, so typing continues.
        return false;
    }
    if (type != QEvent::Wheel && type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
        return false;
    // A press on an empty list that searches again does not also choose the
    // row the search then shows under the mouse.
    const bool searchesAgain = !m_model->canReadOn();
    readOn();
    // Only a press that runs the search again is eaten; the wheel and keys still reach the view.
    return searchesAgain && type == QEvent::MouseButtonPress;
}
