/*
 * Plays a user answering the dialogs that a command opens. A test queues steps with the expect
 * methods, each a finder for a window and an answer to give it, and then hands the command to
 * run(). While the command's own event loops spin, a 10 ms timer polls: it answers the first
 * queued step once its window shows, keeps that window on a closing list until it goes away, and
 * fails when the step timeout passes with no progress, closing every dialog so that the command
 * returns. Steps are always taken in the order they were queued. Static helpers send real mouse,
 * key, wheel and paste events through the window system, and windowsUp describes the open windows
 * for failure texts.
 */
#include "ClickingUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

#include <qpa/qwindowsysteminterface.h>

namespace {

// The poll timer's interval, and also the wait between settled() checks once the command has
// returned.
constexpr int kPollMs = 10;

QString caption(const QAbstractButton* button) {
    // Mnemonic ampersands are removed, so a caption "&Sí" matches "Sí".
    return button->text().remove(QLatin1Char('&'));
}

// The first shown button of a dialog's button box with the accepting role.
QAbstractButton* acceptButton(QWidget* dialog) {
    // Returns the first visible button with AcceptRole or YesRole, across every button box of the
    // dialog; null when there is none.
    for (auto* box : dialog->findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            const auto role = box->buttonRole(button);
            if (button->isVisible() &&
                (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole))
                return button;
        }
    }
    return nullptr;
}

// Looks only at top-level widgets and returns the first visible one of type T that the predicate
// accepts, or null.
template <typename T> T* shown(const std::function<bool(T*)>& wanted) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<T*>(w);
        if (dialog && dialog->isVisible() && wanted(dialog))
            return dialog;
    }
    return nullptr;
}

QString oneLine(QString text) {
    // Newlines become spaces and the text is cut to 120 characters, so each window stays on one
    // line of a failure text.
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).left(120);
}

} // namespace

// stepTimeoutMs is how long poll waits without progress before it fails the run.
ClickingUser::ClickingUser(int stepTimeoutMs) : m_timeoutMs(stepTimeoutMs) {
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &ClickingUser::poll);
}

ClickingUser::~ClickingUser() = default;

void ClickingUser::expect(const QString& what, Finder find, Answer answer) {
    // Steps are appended at the back; poll only ever takes the front one.
    m_steps.append({what, std::move(find), std::move(answer)});
}

// With exact the whole message text must match; otherwise only its beginning.
void ClickingUser::expectMessage(const QString& text, const QString& button, bool exact) {
    expect(
        QStringLiteral("the message \"%1\", answered %2").arg(text, button),
        [text, exact] { return messageBox(text, exact); },
        [button](QWidget* box) { clickButton(box, button); });
}

void ClickingUser::expectFolder(const QString& folder) {
    expect(
        QStringLiteral("the folder dialog, answered %1").arg(folder),
        [] { return shown<QFileDialog>([](QFileDialog*) { return true; }); },
        [folder](QWidget* window) {
            // Goes to the folder as a user browsing to it, then clicks the
            // button that chooses it.
            auto* dialog = static_cast<QFileDialog*>(window);
            // The name field is cleared so that no name left in it goes with the chosen folder.
            dialog->setDirectory(folder);
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->clear();
            if (QAbstractButton* choose = acceptButton(dialog))
                click(choose);
        });
}

void ClickingUser::expectFile(const QString& file) {
    expect(
        QStringLiteral("the file dialog, answered %1").arg(file),
        [] { return shown<QFileDialog>([](QFileDialog*) { return true; }); },
        [file](QWidget* window) {
            auto* dialog = static_cast<QFileDialog*>(window);
            const QFileInfo info(file);
            dialog->setDirectory(info.absolutePath());
            // Typed in one go: a name typed key by key opens the completer,
            // whose popup would take the click on the button.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(info.fileName());
            if (QAbstractButton* open = acceptButton(dialog))
                click(open);
        });
}

void ClickingUser::expectInput(const QString& prompt, const QString& text) {
    expect(
        QStringLiteral("the input box \"%1\"").arg(prompt),
        [prompt] {
            // Matches the input box whose label begins with the prompt.
            return shown<QInputDialog>(
                [&](QInputDialog* d) { return d->labelText().startsWith(prompt); });
        },
        [text](QWidget* dialog) {
            // The box holds its default answer: it is selected and typed over.
            click(dialog->findChild<QLineEdit*>());
            // Ctrl+A selects the default answer, so the typed text replaces it.
            QTest::keyClick(dialog->windowHandle(), Qt::Key_A, Qt::ControlModifier);
            type(dialog, text);
            if (QAbstractButton* ok = acceptButton(dialog))
                click(ok);
        });
}

bool ClickingUser::run(const std::function<void()>& start) {
    m_failure.clear();
    m_closing.clear();
    // m_started and m_returned tell settled() and poll whether the command is still inside
    // start().
    m_started = true;
    m_returned = false;
    m_sinceProgress.start();
    m_poll.start();
    // Runs synchronously; when the command blocks in a dialog's exec, the timer keeps firing in
    // that nested event loop and answers the dialog.
    start();
    m_returned = true;
    // The clock restarts when the command returns, so the steps still queued get a full timeout.
    m_sinceProgress.start();
    // What the command opened last may still be waiting for its answer.
    while (!settled())
        QTest::qWait(kPollMs);
    m_poll.stop();
    m_started = false;
    if (m_failure.isEmpty()) {
        // A dialog that is still up was not expected by the test.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only a visible modal QDialog counts as unexpected; a leftover non-modal window does
            // not fail the run.
            if (w->isVisible() && qobject_cast<QDialog*>(w) && w->isModal()) {
                fail(QStringLiteral("a dialog nobody expected is up"));
                break;
            }
        }
    }
    // After a failure the dialogs are rejected so the next run starts with none open.
    if (!m_failure.isEmpty())
        closeDialogs();
    // Unused steps and pending windows are dropped, so one run's expectations never carry into the
    // next.
    m_steps.clear();
    m_closing.clear();
    return m_failure.isEmpty();
}

bool ClickingUser::settled() const {
    // After a failure the wait ends as soon as start() has returned, or at once when no run is
    // active.
    if (!m_failure.isEmpty())
        return !m_started || m_returned;
    // Success settles only when start() has returned, every step was answered, each answered
    // window is gone and no answer is waiting to run.
    return m_returned && m_steps.isEmpty() && m_closing.isEmpty() && !m_answering;
}

void ClickingUser::poll() {
    if (!m_failure.isEmpty()) {
        // The watchdog fired: every dialog goes, so that the command ends.
        closeDialogs();
        return;
    }
    // Walks backwards so removeAt skips no entry; a null pointer means the window was deleted.
    for (qsizetype i = m_closing.size() - 1; i >= 0; --i) {
        if (!m_closing[i].window || !m_closing[i].window->isVisible())
            m_closing.removeAt(i);
    }
    // The failure names the most specific cause: an answered window still up, then the step being
    // waited for, otherwise the command itself.
    if (m_sinceProgress.elapsed() > m_timeoutMs) {
        if (!m_closing.isEmpty())
            fail(QStringLiteral("%1 is still up after its answer").arg(m_closing.first().what));
        else if (!m_steps.isEmpty())
            fail(QStringLiteral("waited in vain for %1").arg(m_steps.first().what));
        else
            fail(QStringLiteral("the command did not end"));
        return;
    }
    // One answer at a time: nothing new is looked for while a queued answer has not run.
    if (m_answering || m_steps.isEmpty())
        return;
    QWidget* window = m_steps.first().find();
    if (!window || !window->isVisible())
        return;
    // The step leaves the queue before its answer runs, and its window is watched until it closes.
    const Step step = m_steps.takeFirst();
    m_closing.append({step.what, window});
    m_sinceProgress.start();
    m_answering = true;
    // From a queued call: the answer may open a dialog of its own, whose
    // event loop must go on polling.
    QTimer::singleShot(0, this, [this, step, guard = QPointer<QWidget>(window)] {
        m_answering = false;
        if (guard)
            step.answer(guard);
    });
}

void ClickingUser::fail(const QString& why) {
    // Only the first failure is kept, with the windows as they stood at that moment.
    if (m_failure.isEmpty())
        m_failure = why + QStringLiteral("; the windows up:\n") + windowsUp();
}

void ClickingUser::closeDialogs() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        // A dialog is rejected so that its exec returns; any other modal window is hidden.
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else if (w->isModal())
            w->hide();
    }
}

void ClickingUser::click(QWidget* target, QPoint at) {
    // A negative x asks for the centre; press passes (-1, -1).
    if (at.x() < 0)
        at = target->rect().center();
    // A control below the fold is scrolled into sight first, as a user would.
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            area->ensureWidgetVisible(target);
    QWidget* window = target->window();
    // The click goes to the top-level window at the target's position, so whatever lies on top at
    // that point receives it, as with a real mouse.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, at));
}

bool ClickingUser::clickButton(QWidget* window, const QString& text) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // The first visible button, in findChildren order, whose caption without ampersands equals
        // the text; false when none matches.
        if (button->isVisible() && caption(button) == text) {
            click(button);
            return true;
        }
    }
    return false;
}

void ClickingUser::type(QWidget* window, const QString& text) {
    // The keys go to the top-level window, which hands them to its focused widget.
    typeInto(window->window()->windowHandle(), text);
}

void ClickingUser::typeAtKeyboard(const QString& text) {
    if (QWindow* focus = QGuiApplication::focusWindow())
        typeInto(focus, text);
}

namespace {

Qt::Key keyOf(QChar c) {
    // Characters outside ASCII go as Key_unknown, with the event's text carrying the character
    // itself, for example 'à'.
    return c.unicode() < 128 ? QTest::asciiToKey(c.toLatin1()) : Qt::Key_unknown;
}

} // namespace

void ClickingUser::typeInto(QWindow* window, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, keyOf(c), QString(c), Qt::NoModifier);
}

void ClickingUser::typeAhead(const QString& text) {
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    // Each character is queued as a press and a release; nothing is delivered until the event
    // queue is processed.
    for (const QChar c : text) {
        // No window: the key goes where the keyboard is when it is read.
        QWindowSystemInterface::handleKeyEvent<Queued>(nullptr, QEvent::KeyPress, keyOf(c),
                                                       Qt::NoModifier, QString(c));
        QWindowSystemInterface::handleKeyEvent<Queued>(nullptr, QEvent::KeyRelease, keyOf(c),
                                                       Qt::NoModifier, QString(c));
    }
}

void ClickingUser::paste(QWidget* window, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(window->window()->windowHandle(), QKeySequence::Paste);
}

void ClickingUser::wheel(QWidget* target, int notches) {
    QWidget* window = target->window();
    const QPointF at = target->mapTo(window, QPointF(target->rect().center()));
    // A mouse's notch is 120 eighths of a degree.
    QWindowSystemInterface::handleWheelEvent(window->windowHandle(), at, window->mapToGlobal(at),
                                             QPoint(), QPoint(0, 120 * notches));
    // Flushing delivers the queued wheel event now, so it has acted when wheel returns.
    QWindowSystemInterface::flushWindowSystemEvents();
}

QWidget* ClickingUser::messageBox(const QString& text, bool exact) {
    return shown<QMessageBox>([&](QMessageBox* box) {
        return exact ? box->text() == text : box->text().startsWith(text);
    });
}

QWidget* ClickingUser::frontWindow() {
    // The active modal widget comes first, then the active window; the result may be null.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString ClickingUser::windowsUp() {
    QStringList lines;
    const QWidget* front = frontWindow();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        QString line = QStringLiteral("  %1 \"%2\" \"%3\"")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                w->windowTitle());
        if (auto* box = qobject_cast<QMessageBox*>(w))
            line += QStringLiteral(" text \"%1\"").arg(oneLine(box->text()));
        if (auto* input = qobject_cast<QInputDialog*>(w))
            line += QStringLiteral(" label \"%1\"").arg(oneLine(input->labelText()));
        if (w->isModal())
            line += QStringLiteral(" [modal]");
        // Every visible window other than the one modal window on top is marked as blocked, the
        // non-modal ones included.
        const QWindow* top = QGuiApplication::modalWindow();
        if (top && w->windowHandle() != top)
            line += QStringLiteral(" [blocked by the modal window on top]");
        if (w == front)
            line += QStringLiteral(" [in front]");
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}
