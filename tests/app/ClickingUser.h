#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QAbstractButton;
class QWidget;
class QWindow;

// A user at the screen, for the tests that run the program as it is shipped:
// the program's own Qt dialogs are answered with the mouse, through the window
// system, so that a window that another modal window blocks does not get the
// click, just as a user's click would not reach it.
//
// The test says which windows it expects and how to answer each, then starts a
// command (a click on a button, a menu item). While the command runs, the
// answers are given from the event loop, each from a queued call, so that a
// dialog an answer opens does not hold up the next answer. A watchdog ends the
// wait when an expected window does not come, or does not go after its answer,
// within a bounded time: the failure names every window that is up, and the
// user then closes the dialogs left so that the command can end.
class ClickingUser : public QObject {
    Q_OBJECT
public:
    // The window to answer when it is up, or nullptr.
    using Finder = std::function<QWidget*()>;
    using Answer = std::function<void(QWidget*)>;

    explicit ClickingUser(int stepTimeoutMs = 30000);
    ~ClickingUser() override;

    // What comes next, in order.
    void expect(const QString& what, Finder find, Answer answer);
    // A message box whose text starts with `text` (is `text`, when exact):
    // click `button`.
    void expectMessage(const QString& text, const QString& button, bool exact = false);
    // The folder dialog: go to `folder`, click the accepting button.
    void expectFolder(const QString& folder);
    // The file dialog: go to the file's folder, type its name, accept.
    void expectFile(const QString& file);
    // An input box whose label starts with `prompt`: type `text`, click OK.
    void expectInput(const QString& prompt, const QString& text);

    // Runs `start` (a click that starts a command) and answers what was
    // expected until every answer is given, its window gone and `start` has
    // returned. False with failure() set when that does not happen in time or
    // a dialog nobody expected is left up.
    bool run(const std::function<void()>& start);
    QString failure() const { return m_failure; }

    // Clicks a widget with the left button, through its window (at its
    // centre when no point is given).
    static void click(QWidget* target, QPoint at = QPoint(-1, -1));
    // Clicks the shown button of a window whose caption (without '&')
    // is `text`; false when there is none.
    static bool clickButton(QWidget* window, const QString& text);
    // Types through the window system into the focus widget of `window`.
    static void type(QWidget* window, const QString& text);
    // Types as the keyboard does: into the window that has the keyboard focus
    // (nowhere when none has).
    static void typeAtKeyboard(const QString& text);
    // Types as the keyboard does while the program is busy: the keys wait
    // in the window system's queue until the program reads them, and each
    // goes then to the window that has the keyboard focus.
    static void typeAhead(const QString& text);
    // Puts `text` on the clipboard and pastes it with Ctrl+V, through the
    // window system, into the focus widget of `window`.
    static void paste(QWidget* window, const QString& text);
    // Turns the mouse wheel over the centre of `target`, through the window
    // system: `notches` away from the user (up) when positive, towards the
    // user (down) when negative.
    static void wheel(QWidget* target, int notches);

    // The shown message box whose text starts with `text` (is `text`).
    static QWidget* messageBox(const QString& text, bool exact = false);
    // The window in front: the modal window on top, else the active window.
    static QWidget* frontWindow();
    // Every shown window, one a line: class, name, title, text, and whether
    // it is modal, blocked by another, or in front.
    static QString windowsUp();

private:
    struct Step {
        QString what;
        Finder find;
        Answer answer;
    };
    struct Pending {
        QString what;
        QPointer<QWidget> window;
    };

    static void typeInto(QWindow* window, const QString& text);
    void poll();
    void fail(const QString& why);
    void closeDialogs();
    bool settled() const;

    QList<Step> m_steps;
    QList<Pending> m_closing;
    QTimer m_poll;
    QElapsedTimer m_sinceProgress;
    int m_timeoutMs;
    bool m_answering = false;
    bool m_started = false;
    bool m_returned = false;
    QString m_failure;
};
