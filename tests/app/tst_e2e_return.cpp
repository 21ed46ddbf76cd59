// Return and Enter, typed on the keyboard, press the push button that has the
// focus in every window of the program as shipped, as Space does: Acceptar
// and Cancel·lar of the customer window, the company window, a data form, the
// project list, the technician chooser and a message box.
#include "CertificateForms.h"
#include "ShippedProgram.h"

#include "common/Globals.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

namespace {

// The shown push button of `window` of that object name, or else of that
// caption (a message box's).
QPushButton* buttonOf(QWidget* window, const QString& name) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisible() &&
            (button->objectName() == name || button->text().remove(QLatin1Char('&')) == name))
            return button;
    return nullptr;
}

// Gives the button the keyboard focus, as Tab does in the active window, and
// types `key` on the keyboard. Whether the button was pressed, once.
bool pressedByKey(QWidget* window, const QString& name, int key) {
    QPushButton* button = buttonOf(window, name);
    if (!button)
        return false;
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); }))
        return false;
    button->setFocus(Qt::TabFocusReason);
    if (!button->hasFocus())
        return false;
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // Enter is the number pad's.
    QTest::keyClick(window->windowHandle(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    return clicks.count() == 1;
}

} // namespace

class TestReturnPressesButton : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void focusedButtonPressed_data();
    void focusedButtonPressed();

private:
    // The window of the row, opened as a user opens it; the form's technician
    // chooser leaves it disabled behind.
    QWidget* open(const QString& window);

    ShippedProgram m_program;
};

void TestReturnPressesButton::initTestCase() {
    QString why = m_program.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QVERIFY(m_program.create(*certificateForm(TipoIndividual), &why) > 0);
}

void TestReturnPressesButton::cleanup() {
    m_program.closeWindows();
    QTRY_VERIFY(!m_program.main() || m_program.main()->isEnabled());
}

QWidget* TestReturnPressesButton::open(const QString& window) {
    QString why;
    if (window == QLatin1String("frmIndividual"))
        return m_program.openForm(*certificateForm(TipoIndividual), &why);
    if (window == QLatin1String("frmTecnicos")) {
        m_program.openForm(*certificateForm(TipoComuna), &why, false);
        return ShippedProgram::waitForWindow(window);
    }
    if (window == QLatin1String("frmListaProyectos"))
        return m_program.openList(QStringLiteral("VisualitzarProjecte"),
                                  *certificateForm(TipoIndividual));
    if (window == QLatin1String("frmEmpresa"))
        m_program.menu({QStringLiteral("gestion"), QStringLiteral("empresa")});
    return ShippedProgram::waitForWindow(window);
}

void TestReturnPressesButton::focusedButtonPressed_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // The message the press brings up, answered by a click; empty for none.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("answer");
    // Whether the window goes.
    QTest::addColumn<bool>("closes");
    struct Row {
        const char* name;
        QString window;
        QString button;
        QString message;
        QString answer;
        bool closes;
    };
    const QString acceptar = QStringLiteral("cmdAcceptar");
    const QString cancelar = QStringLiteral("cmdCancelar");
    const QList<Row> rows = {
        {"customer window Acceptar", QStringLiteral("frmClientes"), acceptar,
         QStringLiteral("El DNI/CIF no pot estar buit"), QStringLiteral("Acceptar"), false},
        {"customer window Cancel·lar", QStringLiteral("frmClientes"), cancelar, {}, {}, true},
        {"company window Acceptar", QStringLiteral("frmEmpresa"), acceptar,
         QStringLiteral("Està segur que vol guardar les dades de l'empresa"), QStringLiteral("No"),
         false},
        {"company window Cancel·lar", QStringLiteral("frmEmpresa"), cancelar, {}, {}, true},
        {"data form Acceptar", QStringLiteral("frmIndividual"), acceptar,
         QStringLiteral("Falta seleccionar el Titular."), QStringLiteral("Acceptar"), false},
        {"data form Cancel·lar", QStringLiteral("frmIndividual"), cancelar,
         QStringLiteral("Està segur que vol tancar"), QStringLiteral("Sí"), true},
        {"project list Acceptar", QStringLiteral("frmListaProyectos"), acceptar,
         QStringLiteral("No ha seleccionat cap Projecte"), QStringLiteral("Acceptar"), false},
        {"project list Cancel·lar", QStringLiteral("frmListaProyectos"), cancelar, {}, {}, true},
        {"technician chooser Acceptar", QStringLiteral("frmTecnicos"), acceptar, {}, {}, true},
        {"technician chooser Cancel·lar", QStringLiteral("frmTecnicos"), cancelar, {}, {}, true},
        // Pressed by the key on the data form's Cancel·lar, then its own No
        // by the key: the question goes, the form stays.
        {"message box No", QStringLiteral("question"), QStringLiteral("No"), {}, {}, true},
    };
    for (const Row& row : rows) {
        for (const auto& [key, keyName] :
             {std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Enter, "Enter"}})
            QTest::addRow("%s, %s", row.name, keyName)
                << row.window << row.button << int(key) << row.message << row.answer << row.closes;
    }
}

void TestReturnPressesButton::focusedButtonPressed() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, message);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    ClickingUser& user = m_program.user();
    bool pressed = false;
    QPointer<QWidget> front;
    if (window == QLatin1String("frmClientes")) {
        // Modal: the keys are typed while the tool bar's command waits.
        user.expect(
            QStringLiteral("the customer window"),
            [] { return ShippedProgram::waitForWindow(QStringLiteral("frmClientes")); },
            [&](QWidget* customers) {
                front = customers;
                // Acceptar is there while a new customer is typed.
                if (button == QLatin1String("cmdAcceptar"))
                    ShippedProgram::click(customers, QStringLiteral("cmdAfegir"));
                pressed = pressedByKey(customers, button, key);
                if (front && front->isVisible()) {
                    ShippedProgram::click(customers, QStringLiteral("cmdDescartar"));
                    ShippedProgram::click(customers, QStringLiteral("cmdCancelar"));
                }
            });
        if (!message.isEmpty())
            user.expectMessage(message, answer);
        QVERIFY2(user.run([&] { m_program.toolbar(QStringLiteral("GestioClients")); }),
                 qPrintable(user.failure()));
        QVERIFY(pressed);
        QTRY_VERIFY(!front || !front->isVisible());
        return;
    }
    if (window == QLatin1String("question")) {
        QWidget* form = open(QStringLiteral("frmIndividual"));
        QVERIFY(form);
        user.expect(
            QStringLiteral("the closing question"),
            [] { return ClickingUser::messageBox(QStringLiteral("Està segur que vol tancar")); },
            [&](QWidget* box) {
                front = box;
                pressed = pressedByKey(box, button, key);
            });
        QVERIFY2(user.run([&] { ShippedProgram::click(form, QStringLiteral("cmdCancelar")); }),
                 qPrintable(user.failure()));
        QVERIFY(pressed);
        QTRY_VERIFY(!front || !front->isVisible());
        QVERIFY(form->isVisible());
        return;
    }
    front = open(window);
    QVERIFY(front);
    if (!message.isEmpty())
        user.expectMessage(message, answer);
    QVERIFY2(user.run([&] { pressed = pressedByKey(front, button, key); }),
             qPrintable(user.failure()));
    QVERIFY(pressed);
    if (closes)
        QTRY_VERIFY(!front || !front->isVisible());
    else
        QVERIFY(front && front->isVisible());
}

SHIPPED_PROGRAM_TEST_MAIN(TestReturnPressesButton)
#include "tst_e2e_return.moc"
