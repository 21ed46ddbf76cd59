// The mouse wheel, typed characters and pasted text in the program as
// shipped change only what the user meant: the wheel over a list that does
// not have the focus scrolls the form; typed characters choose nothing in a
// list that takes its choice from the list only, open or closed; a one-line
// box stores pasted tabs and line breaks as spaces.
#include "CertificateForms.h"
#include "ShippedProgram.h"

#include "certificates/shared/RegComunaEscomesa.h"
#include "common/Globals.h"
#include "database/Db.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>

namespace {

const char* const kRows[] = {
    "INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet) VALUES "
    "(2, 'Joan', 'Vila', '22222222J', 'C-78'), (3, 'Pere', 'Martí', '33333333P', 'C-79')",
    "INSERT INTO Individual (IdProyecto, Cliente, Direccion, Num, Esc, Piso, Puerta, "
    "PotenciaNominal) VALUES (12, 'ABC', 'Major', '5', 'A', '2', '1', 23.3), "
    "(15, 'DEF', 'Major', '7', 'B', '1', '2', 28.5), (16, 'GHI', 'Nou', '1', '', '', '', 30)",
};

// What the user sees a form hold: every list's choice, every box's text, and
// the reference certificates the record keeps beside the lists.
QStringList formState(QWidget* form) {
    QStringList state;
    for (const QComboBox* list : form->findChildren<QComboBox*>())
        state << QStringLiteral("%1(%2) = %3 %4")
                     .arg(list->objectName(), list->property("Index").toString())
                     .arg(list->currentIndex())
                     .arg(list->currentText());
    for (const QLineEdit* box : form->findChildren<QLineEdit*>())
        state << QStringLiteral("%1(%2) = %3")
                     .arg(box->objectName(), box->property("Index").toString(), box->text());
    const auto& c = RegComunaEscomesa;
    state << QStringLiteral("references %1 %2 %3").arg(c.Campo2).arg(c.Campo3).arg(c.Campo4);
    return state;
}

// The shown lists of a form, from the top down.
QList<QComboBox*> listsOf(QWidget* form) {
    QList<QComboBox*> lists;
    for (QComboBox* list : form->findChildren<QComboBox*>())
        if (list->isVisibleTo(form))
            lists << list;
    std::sort(lists.begin(), lists.end(), [form](const QWidget* a, const QWidget* b) {
        return a->mapTo(form, QPoint()).y() < b->mapTo(form, QPoint()).y();
    });
    return lists;
}

// The vertical positions of the scroll areas that hold `widget`.
QList<int> scrollPositions(const QWidget* widget) {
    QList<int> positions;
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w))
            positions << area->verticalScrollBar()->value();
    return positions;
}

QComboBox* listAt(QWidget* window, const QString& name, int index) {
    for (QComboBox* list : window->findChildren<QComboBox*>(name))
        if (index < 0 || list->property("Index").toInt() == index)
            return list;
    return nullptr;
}

// A click in the box, all its text selected, and the text pasted over it.
void pasteOver(QWidget* box, const QString& text) {
    ClickingUser::click(box);
    QTest::keyClick(box->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    ClickingUser::paste(box, text);
}

// Opens the list with a click, as a user does; its window, or nullptr.
QWidget* openList(QComboBox* list) {
    ClickingUser::click(list);
    QWidget* popup = list->view()->window();
    return QTest::qWaitFor([popup] { return popup->isVisible(); }) ? popup : nullptr;
}

// The one value `sql` selects as v.
QString column(const QString& sql) {
    const Db::Rows rows = Db::query(sql);
    return rows.ok() && rows.count() == 1 ? rows.value(QStringLiteral("v")).toString()
                                          : QStringLiteral("(%1 rows)").arg(rows.count());
}

} // namespace

class TestInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void wheelOverListsScrollsTheForm_data();
    void wheelOverListsScrollsTheForm();
    void typedCharactersChooseNothing_data();
    void typedCharactersChooseNothing();
    void pastedBreaksBecomeSpaces_data();
    void pastedBreaksBecomeSpaces();

private:
    // A new certificate's form, the technician chooser still up when asked.
    QWidget* openForm(int tipo, bool acceptTechnician = true);
    void pasteIntoCustomer(const QString& pasted);
    void pasteIntoCompany(const QString& pasted);
    void pasteIntoForm(const QString& pasted);

    ShippedProgram m_program;
};

void TestInput::initTestCase() {
    const QString why = m_program.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    for (const char* row : kRows)
        QVERIFY2(Db::exec(QString::fromUtf8(row)), row);
}

void TestInput::cleanup() {
    m_program.closeWindows();
    QTRY_VERIFY(!m_program.main() || m_program.main()->isEnabled());
}

QWidget* TestInput::openForm(int tipo, bool acceptTechnician) {
    QString why;
    QWidget* form = m_program.openForm(*certificateForm(tipo), &why, acceptTechnician);
    if (!form)
        qWarning("%s", qPrintable(why));
    return form;
}

void TestInput::wheelOverListsScrollsTheForm_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("textBox");
    QTest::addColumn<QString>("focusedList");
    QTest::addColumn<int>("focusedIndex");
    QTest::newRow("individual") << int(TipoIndividual) << "txtAdreca"
                                << "cboTitular" << -1;
    QTest::newRow("common installation") << int(TipoComuna) << "txtNomRepre"
                                         << "cboNumProjecte" << 0;
    QTest::newRow("service line") << int(TipoEscomesa) << "txtNomRepre"
                                  << "cboNumProjecte" << 0;
}

// The focus in a text box, a notch over each list of the form scrolls the
// form and changes no choice, nor anything a choice fills in. A list with the
// focus takes the wheel, and its choice does what a choice does.
void TestInput::wheelOverListsScrollsTheForm() {
    QFETCH(int, tipo);
    QFETCH(QString, textBox);
    QFETCH(QString, focusedList);
    QFETCH(int, focusedIndex);
    QWidget* form = openForm(tipo);
    QVERIFY(form);
    QVERIFY2(certificateForm(tipo)->fill(form, m_program.user()),
             qPrintable(m_program.user().failure()));
    auto* page = form->findChild<QScrollArea*>(QStringLiteral("pagina"));
    QVERIFY(page);
    QVERIFY2(page->verticalScrollBar()->maximum() > 0, "the form fits the screen: nothing to show");
    // A window manager activates the form again when the chooser and the
    // questions go, and when the user clicks in it; the offscreen screen does
    // not, and a box of a window that is not active has no focus.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto* box = form->findChild<QLineEdit*>(textBox);
    ClickingUser::click(box);
    QCOMPARE(QApplication::focusWidget(), box);
    const QStringList before = formState(form);

    const QList<QComboBox*> lists = listsOf(form);
    QVERIFY(lists.size() > 2);
    for (QComboBox* list : lists) {
        page->ensureWidgetVisible(list);
        const QScrollBar* bar = page->verticalScrollBar();
        const bool down = bar->value() < bar->maximum();
        const QList<int> positions = scrollPositions(list);
        ClickingUser::wheel(list, down ? -1 : 1);
        const QList<int> after = scrollPositions(list);
        bool scrolled = false;
        for (qsizetype i = 0; i < after.size(); ++i)
            scrolled = scrolled || (down ? after[i] > positions[i] : after[i] < positions[i]);
        QVERIFY2(scrolled, qPrintable(list->objectName() + QStringLiteral(" took the notch")));
    }
    QCOMPARE(formState(form), before);
    QCOMPARE(QApplication::focusWidget(), box);

    QComboBox* list = listAt(form, focusedList, focusedIndex);
    QVERIFY(list && list->count() > 1);
    QWidget* popup = openList(list);
    QVERIFY(popup);
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(QApplication::focusWidget(), list);
    const int chosen = list->currentIndex();
    const bool down = chosen < list->count() - 1;
    ClickingUser::wheel(list, down ? -1 : 1);
    QCOMPARE(list->currentIndex(), chosen + (down ? 1 : -1));
    if (focusedList == QLatin1String("cboNumProjecte"))
        QCOMPARE(QString::number(RegComunaEscomesa.Campo2), list->currentText().section('-', 0, 0));
    else
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtNomRepre"))->text(),
                 list->currentText());
}

void TestInput::typedCharactersChooseNothing_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("byTyping"); // what the typed characters would reach
    QTest::addColumn<QString>("byArrows"); // what Down and Return then choose
    QTest::newRow("technician chooser") << int(TipoIndividual) << "frmTecnicos"
                                        << "cboTecnico"
                                        << "p"
                                        << "PERE MARTÍ"
                                        << "JOAN VILA";
    QTest::newRow("common installation reference") << int(TipoComuna) << "frmComuna"
                                                   << "cboNumProjecte"
                                                   << "15"
                                                   << "15-DEF-Major,7 B 1-2(28,5)"
                                                   << "12-ABC-Major,5 A 2-1(23,3)";
    QTest::newRow("service line reference") << int(TipoEscomesa) << "frmEscomesa"
                                            << "cboNumProjecte"
                                            << "15"
                                            << "15-DEF-Major,7 B 1-2(28,5)"
                                            << "12-ABC-Major,5 A 2-1(23,3)";
}

// Typed characters in the open list neither search it nor choose: Return
// then keeps the choice the list had (none, for a list with no choice). The
// arrows and Return still choose: Down in a list with no choice highlights
// its first item.
void TestInput::typedCharactersChooseNothing() {
    QFETCH(int, tipo);
    QFETCH(QString, window);
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(QString, byTyping);
    QFETCH(QString, byArrows);
    const bool chooser = window == QLatin1String("frmTecnicos");
    QVERIFY(openForm(tipo, !chooser));
    QWidget* front = ShippedProgram::waitForWindow(window);
    QVERIFY(front);
    QComboBox* combo = listAt(front, list, chooser ? -1 : 0);
    QVERIFY(combo);
    const QString shown = combo->currentText();
    const int reference = RegComunaEscomesa.Campo2;

    QWidget* popup = openList(combo);
    QVERIFY(popup);
    const QModelIndex highlighted = combo->view()->currentIndex();
    ClickingUser::type(popup, typed);
    QCOMPARE(combo->view()->currentIndex(), highlighted);
    QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(combo->currentText(), shown);
    QVERIFY(shown != byTyping);
    QCOMPARE(RegComunaEscomesa.Campo2, reference);
    ClickingUser::type(front, typed);
    QCOMPARE(combo->currentText(), shown);

    popup = openList(combo);
    QVERIFY(popup);
    QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
    QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(combo->currentText(), byArrows);
    if (chooser) {
        QVERIFY(ShippedProgram::click(front, QStringLiteral("cmdAcceptar")));
        QTRY_COMPARE(IdTecnico, 2);
    } else {
        QCOMPARE(RegComunaEscomesa.Campo2, 12);
    }
}

void TestInput::pastedBreaksBecomeSpaces_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");
    QTest::newRow("tab") << "ANNA\tTAB"
                         << "ANNA TAB";
    QTest::newRow("line feed") << "MAJOR\n12"
                               << "MAJOR 12";
    QTest::newRow("carriage return") << "MAJOR\r12"
                                     << "MAJOR 12";
    QTest::newRow("CR LF") << "MAJOR\r\n12"
                           << "MAJOR 12";
    QTest::newRow("several in a row") << "ANNA\t\r\n\r\n\tSALT\n\nDE LÍNIA"
                                      << "ANNA SALT DE LÍNIA";
    QTest::newRow("at the ends") << "\r\n\tPERE PI\r\n"
                                 << "PERE PI";
}

// A text pasted into a one-line box is stored as the box shows it, in the
// customer window, the company window and a data form (a text box and a list
// that takes typed text).
void TestInput::pastedBreaksBecomeSpaces() {
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    pasteIntoCustomer(pasted);
    QCOMPARE(column(QStringLiteral("SELECT titular || '|' || direccion AS v FROM Clientes "
                                   "WHERE IdCliente = (SELECT MAX(IdCliente) FROM Clientes)")),
             stored + '|' + stored);
    pasteIntoCompany(pasted);
    QCOMPARE(column(QStringLiteral("SELECT nombre || '|' || calle AS v FROM Empresa")),
             stored + '|' + stored);
    pasteIntoForm(pasted);
    QCOMPARE(column(QStringLiteral("SELECT Direccion || '|' || ResistenciaMecanica AS v FROM "
                                   "Individual WHERE IdProyecto = %1")
                        .arg(lastProject(TipoIndividual))),
             stored + '|' + stored);
}

void TestInput::pasteIntoCustomer(const QString& pasted) {
    ClickingUser& user = m_program.user();
    user.expect(
        QStringLiteral("the customer window"),
        [] { return ShippedProgram::waitForWindow(QStringLiteral("frmClientes")); },
        [pasted](QWidget* window) {
            ShippedProgram::click(window, QStringLiteral("cmdAfegir"));
            pasteOver(window->findChild<QLineEdit*>(QStringLiteral("txtDniCif")),
                      QStringLiteral("11111111H"));
            pasteOver(window->findChild<QLineEdit*>(QStringLiteral("txtTitular")), pasted);
            pasteOver(window->findChild<QLineEdit*>(QStringLiteral("txtDireccion")), pasted);
            ShippedProgram::click(window, QStringLiteral("cmdAcceptar"));
            ShippedProgram::click(window, QStringLiteral("cmdCancelar"));
        });
    user.expectMessage(QStringLiteral("Client guardat correctament"), QStringLiteral("Acceptar"));
    QVERIFY2(user.run([&] { m_program.toolbar(QStringLiteral("GestioClients")); }),
             qPrintable(user.failure()));
}

void TestInput::pasteIntoCompany(const QString& pasted) {
    m_program.menu({QStringLiteral("gestion"), QStringLiteral("empresa")});
    const QPointer<QWidget> window = ShippedProgram::waitForWindow(QStringLiteral("frmEmpresa"));
    QVERIFY(window);
    pasteOver(window->findChild<QLineEdit*>(QStringLiteral("txtEmpresa")), pasted);
    pasteOver(window->findChild<QLineEdit*>(QStringLiteral("txtDireccion")), pasted);
    ClickingUser& user = m_program.user();
    user.expectMessage(QStringLiteral("Està segur que vol guardar les dades de l'empresa"),
                       QStringLiteral("Sí"));
    QVERIFY2(user.run([&] { ShippedProgram::click(window, QStringLiteral("cmdAcceptar")); }),
             qPrintable(user.failure()));
    QTRY_VERIFY(!window || !window->isVisible());
}

void TestInput::pasteIntoForm(const QString& pasted) {
    const CertificateForm& type = *certificateForm(TipoIndividual);
    const QPointer<QWidget> form = openForm(type.tipo);
    QVERIFY(form);
    ClickingUser& user = m_program.user();
    QVERIFY2(type.fill(form, user), qPrintable(user.failure()));
    pasteOver(form->findChild<QLineEdit*>(QStringLiteral("txtAdreca")), pasted);
    pasteOver(form->findChild<QComboBox*>(QStringLiteral("cboResistencia"))->lineEdit(), pasted);
    user.expectMessage(type.saveMessage, type.saveAnswer);
    QVERIFY2(user.run([&] { ShippedProgram::click(form, QStringLiteral("cmdAcceptar")); }),
             qPrintable(user.failure()));
    QTRY_VERIFY(!form || !form->isVisible());
}

// A small laptop's screen, on which every data form scrolls.
LAPTOP_TEST_MAIN_AT(TestInput, 1024, 600)
#include "tst_e2e_input.moc"
