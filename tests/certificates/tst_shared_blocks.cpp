/*
 * Tests the shared form blocks: DataForm's save and close flow, number boxes, typing limits of
 * text and multi-line boxes, and editable lists in every certificate window. Each init creates two
 * tables and registers types 99 and 98 on them with database keys, bound to the globals gNom and
 * gNumbers. The forms here bind their boxes to those globals and load in their constructors, so
 * Accion and NumProyecto must be set before one is built. Tests queue message answers before
 * acceptar, then read the questions asked. Forms opened here delete on close, so a QPointer
 * turning null shows a form closed.
 */
#include "FormDriver.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "certificates/shared/CertificateType.h"
#include "certificates/shared/DataForm.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/RecordStore.h"
#include "certificates/shared/TypingLimit.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "masterdata/frmEmpresa.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTextCursor>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

namespace {

// A small database-keyed type with one text, for the form's options.
constexpr int kTestType = 99;
// Shared by the Prova binding and the name box of TestForm and PlacedButtonsForm, so it lasts
// across tests.
QString gNom;

// Built once on first call; Prova's Nom is bound to gNom, and ProId is an automatic key.
const RecordBinding& testTables() {
    static const RecordBinding tables = {
        RecordTable("Prova", "ProId").autoKey().add(RecordField::text("Nom", gNom))};
    return tables;
}

// A database-keyed test type on one table, keyed by ProId.
void registerType(int tipo, const QString& table, const RecordBinding& (*tables)()) {
    CertificateType t;
    t.tipo = tipo;
    t.name = table;
    t.firstTable = table;
    t.keyColumn = "ProId";
    t.databaseKey = true;
    t.bindings = tables;
    t.reset = [tables] { RecordStore::reset(tables()); };
    t.load = [tables](std::int32_t n) { return RecordStore::load(tables(), n, "Carregar"); };
    t.save = [tables](std::int32_t& n) { return RecordStore::save(tables(), &n, "Grabar"); };
    CertificateTypes::add(t);
}

// The required name is checked on acceptar; load runs last, after the box is bound, so it shows
// the stored or reset name.
class TestForm : public DataForm {
public:
    explicit TestForm(const Options& options)
        : DataForm(kTestType, "frmProva", "PROVA", options),
          m_txtNom(FormControls::lineEdit(this, "txtNom")) {
        bind(Bind::text(m_txtNom, gNom));
        require([this] { return !m_txtNom->text().isEmpty(); }, "Falta el nom.");
        load();
    }

private:
    QLineEdit* m_txtNom;
};

// The name stored trimmed, and the buttons placed before a note box.
class PlacedButtonsForm : public DataForm {
public:
    // The second bind entry puts Acceptar and Cancel·lar after the name box and before the note
    // box in the focus chain, as the test checks.
    PlacedButtonsForm()
        : DataForm(kTestType, "frmProva2", "PROVA", Options{}),
          m_txtNom(FormControls::lineEdit(this, "txtNom")),
          m_txtNota(FormControls::lineEdit(this, "txtNota")) {
        bind({Bind::trimmed(m_txtNom, gNom), Bind::widgets({acceptButton(), cancelButton()}),
              Bind::widgets({m_txtNota})});
        load();
    }

private:
    QLineEdit* m_txtNom;
    QLineEdit* m_txtNota;
};

// A type whose form has number boxes of every kind, for the refusal of a
// text that is no number.
constexpr int kNumbersType = 98;
// One member per kind of number box; the year is kept as text, but only digits are accepted into
// it.
struct Numbers {
    QString nom;
    double potencia = 0;
    std::int16_t quantitat = 0;
    QString any;
    double pressio = 0;
} gNumbers;

// Every Xifres column except the key is bound, in schema order.
const RecordBinding& numbersTables() {
    static const RecordBinding tables = {
        RecordTable("Xifres", "ProId")
            .autoKey()
            .add(RecordField::text("Nom", gNumbers.nom))
            .add(RecordField::real("Potencia", gNumbers.potencia))
            .add(RecordField::int16("Quantitat", gNumbers.quantitat))
            .add(RecordField::text("Any", gNumbers.any))
            .add(RecordField::real("Pressio", gNumbers.pressio))};
    return tables;
}

class NumbersForm : public DataForm {
public:
    // Each number bind carries the label named in the refusal. The pressure box gets
    // AplicarComaDecimal, which is what the test rows call a comma box.
    NumbersForm() : DataForm(kNumbersType, "frmXifres", "XIFRES", Options{}) {
        auto box = [this](const char* name) { return FormControls::lineEdit(this, name); };
        QLineEdit* nom = box("txtNom");
        QLineEdit* pressio = box("txtPressio");
        AplicarComaDecimal(pressio);
        bind({Bind::text(nom, gNumbers.nom),
              Bind::number(box("txtPotencia"), gNumbers.potencia, "Potència"),
              Bind::whole(box("txtQuantitat"), gNumbers.quantitat, "Quantitat"),
              Bind::numberText(box("txtAny"), gNumbers.any, "Any", NumberEntry::Kind::Digits),
              Bind::number(pressio, gNumbers.pressio, "Pressió")});
        require([nom] { return !nom->text().isEmpty(); }, "Falta el nom.");
        load();
    }
};

} // namespace

class TestSharedBlocks : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void databaseKeyFormShowsZeroThenTheKey();
    void closeBoxActsAsCancelar();
    void savedMessageOnlyAfterASave();
    void trimmedTextAndPlacedButtons();

    void numberBoxesStoreNumbersOrNameTheBox_data();
    void numberBoxesStoreNumbersOrNameTheBox();
    void numbersAreCheckedAfterTheFormsChecksInTabOrder();
    void pastedTextKeepsWhatFits_data();
    void pastedTextKeepsWhatFits();
    void programTextIsKeptWhole();
    void memoCountsTypedLineBreaks();

    void typedListTextStaysAsTyped_data();
    void typedListTextStaysAsTyped();

private:
    TestForm* openForm(const DataForm::Options& options);
    NumbersForm* openNumbers(std::int32_t stored);

    // Each test's folder, message capture and registered main window; cleanup releases them in
    // reverse order.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_msgs;
    std::unique_ptr<QWidget> m_main;
};

// The tables exist before the types are registered; Accion starts as AccionCrear, so a form opens
// new unless a test changes it.
void TestSharedBlocks::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(Db::exec("CREATE TABLE Prova (ProId INTEGER PRIMARY KEY AUTOINCREMENT, Nom TEXT)"));
    QVERIFY(Db::exec("CREATE TABLE Xifres (ProId INTEGER PRIMARY KEY AUTOINCREMENT, Nom TEXT, "
                     "Potencia REAL, Quantitat INTEGER, Any TEXT, Pressio REAL)"));
    registerType(kTestType, "Prova", testTables);
    registerType(kNumbersType, "Xifres", numbersTables);
    m_msgs = std::make_unique<ScopedScriptedMessages>();
    m_main = std::make_unique<QWidget>();
    RegistrarVentanaPrincipal(m_main.get());
    m_main->show();
    Accion = AccionCrear;
}

void TestSharedBlocks::cleanup() {
    // A window may own another: each is deleted only while it lives.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_main.get() && !w->parentWidget())
            windows << w;
    qDeleteAll(windows);
    // The main window is unregistered before it is destroyed.
    RegistrarVentanaPrincipal(nullptr);
    m_main.reset();
    m_msgs.reset();
    Db::close();
    m_folder.reset();
}

TestForm* TestSharedBlocks::openForm(const DataForm::Options& options) {
    auto* form = new TestForm(options);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

// Accion and NumProyecto are set first because the constructor's load reads them.
NumbersForm* TestSharedBlocks::openNumbers(std::int32_t stored) {
    Accion = AccionModificar;
    NumProyecto = stored;
    auto* form = new NumbersForm;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

// Two rows already exist, so the new one gets ProId 3. Before the save the key label shows 0; a
// yes to the save question saves and closes. Reopened for modification with NumProyecto 3, the
// form loads Nou and updates that same row, so the count stays 3.
void TestSharedBlocks::databaseKeyFormShowsZeroThenTheKey() {
    QVERIFY(Db::exec("INSERT INTO Prova (Nom) VALUES ('a'), ('b')"));
    QPointer<TestForm> form = openForm({});
    FormDriver f(form);
    QCOMPARE(f.find<QLabel>("lbNum")->text(), "0");
    f.type("txtNom", "Nou");
    (*m_msgs)->answer(MsgAnswer::vbYes);
    form->acceptar();
    QTRY_VERIFY(!form);
    QCOMPARE(Db::query("SELECT Nom FROM Prova WHERE ProId = 3").value("Nom").toString(), "Nou");

    // Opened again for modification, the same row is updated.
    Accion = AccionModificar;
    NumProyecto = 3;
    form = openForm({});
    FormDriver g(form);
    QCOMPARE(g.find<QLineEdit>("txtNom")->text(), "Nou");
    g.type("txtNom", "Canviat");
    (*m_msgs)->answer(MsgAnswer::vbYes);
    form->acceptar();
    QTRY_VERIFY(!form);
    QCOMPARE(Db::query("SELECT * FROM Prova").count(), 3);
    QCOMPARE(Db::query("SELECT Nom FROM Prova WHERE ProId = 3").value("Nom").toString(), "Canviat");
}

// The title bar's close box is Cancel·lar: it asks only when something was
// changed, and not after a save.
void TestSharedBlocks::closeBoxActsAsCancelar() {
    // The window manager's close: true when the form lets it close.
    const auto closeBox = [](QWidget* form) {
        QCloseEvent byTitleBar;
        QSpontaneKeyEvent::setSpontaneous(&byTitleBar);
        qApp->notify(form, &byTitleBar); // sendEvent would clear the spontaneous mark
        return byTitleBar.isAccepted();
    };
    QPointer<TestForm> form = openForm({});
    // An untouched form closes with no question, and the main window is enabled.
    QVERIFY(closeBox(form));
    QVERIFY((*m_msgs)->requests().isEmpty());
    QVERIFY(m_main->isEnabled());
    delete form;

    form = openForm({});
    FormDriver(form).type("txtNom", "X");
    (*m_msgs)->answer(MsgAnswer::vbNo);
    // After a change, a no to the close question keeps the form open with the main window still
    // disabled; a yes then closes it and enables the main window again.
    QVERIFY(!closeBox(form));
    QVERIFY(form && form->isVisible());
    QCOMPARE((*m_msgs)->requests().size(), 1);
    QVERIFY((*m_msgs)->requests().last().text.startsWith("Està segur que vol tancar"));
    QCOMPARE((*m_msgs)->requests().last().style, 276);
    QVERIFY(!m_main->isEnabled());
    (*m_msgs)->answer(MsgAnswer::vbYes);
    QVERIFY(closeBox(form));
    QVERIFY(m_main->isEnabled());
    delete form;

    // After a confirmed save it closes without asking again.
    form = openForm({});
    FormDriver(form).type("txtNom", "X");
    (*m_msgs)->clear();
    (*m_msgs)->answer(MsgAnswer::vbYes);
    form->acceptar();
    QCOMPARE((*m_msgs)->requests().size(), 1); // the save question only
    QTRY_VERIFY(!form);
    QVERIFY(m_main->isEnabled());
}

// With askSave off, acceptar asks no save question, so each step shows one message only. A failed
// required check shows just its own text; with Prova dropped the save fails, its error is shown
// and the form stays; with the table back the save succeeds, savedMessage is shown once and the
// form closes.
void TestSharedBlocks::savedMessageOnlyAfterASave() {
    DataForm::Options options;
    options.askSave = false;
    options.savedMessage = "Desat correctament";
    QPointer<TestForm> form = openForm(options);
    form->acceptar(); // the check fails: no save, no message
    QCOMPARE((*m_msgs)->requests().size(), 1);
    QCOMPARE((*m_msgs)->requests().first().text, "Falta el nom.");

    QVERIFY(Db::exec("DROP TABLE Prova"));
    FormDriver(form).type("txtNom", "X");
    (*m_msgs)->clear();
    form->acceptar(); // the save fails: its error, the form stays
    QVERIFY(form && form->isVisible());
    QCOMPARE((*m_msgs)->requests().size(), 1);
    QVERIFY((*m_msgs)->requests().first().text.startsWith("Se ha producido el siguiente error:"));

    QVERIFY(Db::exec("CREATE TABLE Prova (ProId INTEGER PRIMARY KEY AUTOINCREMENT, Nom TEXT)"));
    (*m_msgs)->clear();
    form->acceptar();
    QTRY_VERIFY(!form);
    QCOMPARE((*m_msgs)->requests().size(), 1);
    QCOMPARE((*m_msgs)->requests().first().text, "Desat correctament");
}

void TestSharedBlocks::trimmedTextAndPlacedButtons() {
    auto* created = new PlacedButtonsForm;
    created->setAttribute(Qt::WA_DeleteOnClose);
    created->show();
    QPointer<DataForm> form = created;
    FormDriver f(form);
    auto* nom = f.find<QLineEdit>("txtNom");
    auto* acceptar = f.find<QPushButton>("cmdAcceptar");
    auto* cancelar = f.find<QPushButton>("cmdCancelar");
    QCOMPARE(nom->nextInFocusChain(), acceptar);
    QCOMPARE(acceptar->nextInFocusChain(), cancelar);
    QCOMPARE(cancelar->nextInFocusChain(), f.find<QLineEdit>("txtNota"));

    // The spaces around the name are removed before it is stored.
    f.type("txtNom", "  Nou nom ");
    (*m_msgs)->answer(MsgAnswer::vbYes);
    form->acceptar();
    QTRY_VERIFY(!form);
    QCOMPARE(Db::query("SELECT Nom FROM Prova").value("Nom").toString(), "Nou nom");
}

// What used to keep the old value, store 0 or store a wrong number while the
// save was reported done: a box holds a number its member can store, or
// Acceptar names it and nothing is stored.
void TestSharedBlocks::numberBoxesStoreNumbersOrNameTheBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refused"); // the label named, or "" when stored
    QTest::addColumn<QVariant>("stored"); // the column's value after a save
    // A null value marks rows that must be refused; stored is read only when refused is empty.
    const QVariant none;
    QTest::newRow("two commas") << "Potencia"
                                << "1,2,3"
                                << "Potència" << none;
    QTest::newRow("a word") << "Potencia"
                            << "dotze"
                            << "Potència" << none;
    QTest::newRow("a unit after the number") << "Potencia"
                                             << "10 kW"
                                             << "Potència" << none;
    QTest::newRow("negative") << "Potencia"
                              << "-7"
                              << "Potència" << none;
    // A stop alone is taken as the decimal separator, 1.5; a stop before a comma groups thousands,
    // 1.234,5 giving 1234.5.
    QTest::newRow("stop as the comma") << "Potencia"
                                       << "1.5"
                                       << "" << QVariant(1.5);
    QTest::newRow("grouped thousands") << "Potencia"
                                       << "1.234,5"
                                       << "" << QVariant(1234.5);
    QTest::newRow("empty is 0") << "Potencia"
                                << ""
                                << "" << QVariant(0.0);
    // 40000 is above 32767, the largest int16, so it is refused rather than stored wrapped.
    QTest::newRow("above 16 bits") << "Quantitat"
                                   << "40000"
                                   << "Quantitat" << none;
    QTest::newRow("twenty digits") << "Quantitat"
                                   << "12345678901234567890"
                                   << "Quantitat" << none;
    // Digits of another script are refused, though they are numerals.
    QTest::newRow("arabic-indic digits")
        << "Quantitat" << QString::fromUtf8("\u0663\u0664") << "Quantitat" << none;
    // 2,5 is rounded half to even into the whole box: 2.
    QTest::newRow("whole: half to even") << "Quantitat"
                                         << "2,5"
                                         << "" << QVariant(2);
    QTest::newRow("year with a letter") << "Any"
                                        << "20a6"
                                        << "Any" << none;
    QTest::newRow("year") << "Any"
                          << "2016"
                          << "" << QVariant("2016");
    // A comma box still accepts a typed stop: 17.5 stores 17.5.
    QTest::newRow("typed stop in a comma box") << "Pressio"
                                               << "17.5"
                                               << "" << QVariant(17.5);
    QTest::newRow("letter in a comma box") << "Pressio"
                                           << "x,2.7"
                                           << "Pressió" << none;
    QTest::newRow("unit in a comma box") << "Pressio"
                                         << "2,5 bar"
                                         << "Pressió" << none;
}

// The row starts with known values in every column; after a refusal the whole row must be
// unchanged, not only the typed column. A refusal asks exactly one message, titled Error, and
// leaves the form open.
void TestSharedBlocks::numberBoxesStoreNumbersOrNameTheBox() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    QFETCH(QVariant, stored);
    QVERIFY(Db::exec("INSERT INTO Xifres (ProId, Nom, Potencia, Quantitat, Any, Pressio) "
                     "VALUES (1, 'a', 9, 4, '1999', 3)"));
    const auto row = [] {
        const QSqlRecord record = Db::query("SELECT * FROM Xifres WHERE ProId = 1").row(0);
        QVariantList values;
        for (int i = 0; i < record.count(); ++i)
            values << record.value(i);
        return values;
    };
    const QVariantList before = row();
    QPointer<DataForm> form = openNumbers(1);
    FormDriver f(form);
    // Inserted as a paste would be: key clicks carry Latin-1 only.
    QLineEdit* edit = f.find<QLineEdit>("txt" + box);
    edit->clear();
    edit->insert(typed);
    (*m_msgs)->answer(MsgAnswer::vbYes);
    form->acceptar();
    if (refused.isEmpty()) {
        QTRY_VERIFY(!form);
        QCOMPARE(Db::query("SELECT * FROM Xifres WHERE ProId = 1").value(box), stored);
        return;
    }
    QCOMPARE((*m_msgs)->messageTexts(),
             QStringList{"El valor de " + refused + " no és un número vàlid."});
    QCOMPARE((*m_msgs)->requests().first().title, QString("Error"));
    QVERIFY(form && form->isVisible());
    QCOMPARE(row(), before);
}

// The type's own checks come first; then the number boxes, the first in tab
// order named.
void TestSharedBlocks::numbersAreCheckedAfterTheFormsChecksInTabOrder() {
    QPointer<DataForm> form = openNumbers(0);
    FormDriver f(form);
    f.type("txtQuantitat", "tres");
    f.type("txtPotencia", "dos");
    form->acceptar();
    QCOMPARE((*m_msgs)->messageTexts(), QStringList{"Falta el nom."});
    f.type("txtNom", "N");
    (*m_msgs)->clear();
    form->acceptar();
    QCOMPARE((*m_msgs)->messageTexts(), QStringList{"El valor de Potència no és un número vàlid."});
    QCOMPARE(Db::query("SELECT * FROM Xifres").count(), 0);
}

namespace {

// A text box and a multi-line box of ten characters, as the forms make them.
struct LimitedBoxes {
    QWidget window;
    // Both boxes take a limit of 10 characters.
    QLineEdit* line = FormControls::lineEdit(&window, "line", 10);
    QPlainTextEdit* memo = FormControls::memo(&window, "memo", 10);
    LimitedBoxes() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(line);
        layout->addWidget(memo);
        window.show();
    }
};

// Puts a tip up that a cut would replace.
void resetTip(QWidget* box) {
    // The tip text "-" is what the test expects to remain when nothing was cut.
    QToolTip::showText(box->mapToGlobal(QPoint()), QStringLiteral("-"), box);
}

} // namespace

// Traced rows: three letters then ten pasted leave room for seven, giving abc0123456; a cursor at
// 3 in abcdef takes four, abc1234def; a selection of three is replaced by three. A full box keeps
// its text but still shows the cut tip. The line box gives ab, cd, one space and efghi, ten
// characters; the memo counts CR LF as one, 5 + 1 + 4.
void TestSharedBlocks::pastedTextKeepsWhatFits_data() {
    QTest::addColumn<bool>("memo");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom"); // -1: the cursor at the end, nothing selected
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("cut");
    for (const bool memo : {false, true}) {
        const QByteArray kind = memo ? "memo: " : "line: ";
        QTest::newRow(kind + "fits") << memo << "abc" << -1 << 0 << "de"
                                     << "abcde" << false;
        QTest::newRow(kind + "into an empty box") << memo << "" << -1 << 0 << "0123456789ABC"
                                                  << "0123456789" << true;
        QTest::newRow(kind + "after some text") << memo << "abc" << -1 << 0 << "0123456789"
                                                << "abc0123456" << true;
        QTest::newRow(kind + "over a selection") << memo << "abcdefghij" << 2 << 3 << "12345"
                                                 << "ab123fghij" << true;
        QTest::newRow(kind + "into a full box") << memo << "abcdefghij" << -1 << 0 << "x"
                                                << "abcdefghij" << true;
        QTest::newRow(kind + "in the middle") << memo << "abcdef" << 3 << 0 << "123456"
                                              << "abc1234def" << true;
    }
    QTest::newRow("line: a line break is one space before the limit counts")
        << false << "ab" << -1 << 0 << "cd\r\n\r\nefghij"
        << "abcd efghi" << true;
    QTest::newRow("memo: line breaks count, CR LF as one")
        << true << "" << -1 << 0 << "line1\r\nline2\r\nline3"
        << "line1\nline" << true;
}

// A paste longer than the box takes what fits, and the box says it was cut.
void TestSharedBlocks::pastedTextKeepsWhatFits() {
    QFETCH(bool, memo);
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(bool, cut);
    LimitedBoxes boxes;
    QWidget* box = memo ? static_cast<QWidget*>(boxes.memo) : boxes.line;
    if (memo) {
        boxes.memo->setPlainText(before);
        QTextCursor cursor = boxes.memo->textCursor();
        cursor.setPosition(selectFrom < 0 ? int(before.size()) : selectFrom);
        cursor.setPosition(selectFrom < 0 ? int(before.size()) : selectFrom + selectLength,
                           QTextCursor::KeepAnchor);
        boxes.memo->setTextCursor(cursor);
    } else {
        boxes.line->setText(before);
        boxes.line->end(false);
        if (selectFrom >= 0)
            boxes.line->setSelection(selectFrom, selectLength);
        if (selectLength == 0 && selectFrom >= 0)
            boxes.line->setCursorPosition(selectFrom);
    }
    box->setFocus();
    QApplication::clipboard()->setText(pasted);
    resetTip(box);
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(memo ? boxes.memo->toPlainText() : boxes.line->text(), after);
    QCOMPARE(QToolTip::text(), cut ? TypingLimit::cutText(10) : QStringLiteral("-"));
}

// Text the program sets is kept whole, even over the limit; the user can
// shorten it but not lengthen it.
void TestSharedBlocks::programTextIsKeptWhole() {
    // Fifteen characters set by the program stay. Typing X and pasting xyz at the end add nothing
    // to a box already over its limit, and Backspace removes one, so each box ends as the stored
    // text less its last character.
    LimitedBoxes boxes;
    const QString stored = QStringLiteral("0123456789ABCDE");
    boxes.line->setText(stored);
    boxes.memo->setPlainText(stored);
    QCOMPARE(boxes.line->text(), stored);
    QCOMPARE(boxes.memo->toPlainText(), stored);
    boxes.line->end(false);
    boxes.memo->moveCursor(QTextCursor::End);
    for (QWidget* box : {static_cast<QWidget*>(boxes.line), static_cast<QWidget*>(boxes.memo)}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_X);
        QApplication::clipboard()->setText("xyz");
        QTest::keySequence(box, QKeySequence::Paste);
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    QCOMPARE(boxes.line->text(), stored.chopped(1));
    QCOMPARE(boxes.memo->toPlainText(), stored.chopped(1));
}

// Enter types a line break, which takes one of the box's characters.
void TestSharedBlocks::memoCountsTypedLineBreaks() {
    // Nine digits and a Return fill the ten characters, so the second Return and the x are
    // refused; the tip is reset after the first Return, so it shows the cut from the second.
    LimitedBoxes boxes;
    boxes.memo->setFocus();
    QTest::keyClicks(boxes.memo, "123456789");
    QTest::keyClick(boxes.memo, Qt::Key_Return);
    resetTip(boxes.memo);
    QTest::keyClick(boxes.memo, Qt::Key_Return);
    QTest::keyClicks(boxes.memo, "x");
    QCOMPARE(boxes.memo->toPlainText(), QStringLiteral("123456789\n"));
    QCOMPARE(QToolTip::text(), TypingLimit::cutText(10));
}

// One row per registered type with a form, named form and its number; form 6 also gets a row for
// its second layout, and the company window one of its own.
void TestSharedBlocks::typedListTextStaysAsTyped_data() {
    QTest::addColumn<QString>("window");
    for (const CertificateType* type : CertificateTypes::all())
        if (type->form)
            QTest::addRow("form %d", type->tipo) << QString("form %1").arg(type->tipo);
    QTest::newRow("form 6, second layout") << "form 6 2";
    QTest::newRow("company") << "company";
}

// In every list of every window that takes typed text, the first letter of
// an item, or all of it but its last letter, stays as typed: nothing
// completes it into the item.
void TestSharedBlocks::typedListTextStaysAsTyped() {
    // A client is inserted so lists filled from Clientes have an item. The window text is split on
    // spaces: the second part is the type and the third the layout, 1 when absent. Non-editable
    // and read-only lists are skipped.
    QFETCH(QString, window);
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular) VALUES (1, 'Anna Puig')"));
    registerCertificateForms();
    QWidget* w = nullptr;
    if (window == "company") {
        w = new frmEmpresa;
        w->show();
    } else {
        TipoCertificado = window.section(' ', 1, 1).toInt();
        const QString layout = window.section(' ', 2, 2);
        TipoRevision = layout.isEmpty() ? 1 : layout.toInt();
        EsReceptora5 = false;
        w = WindowRegistry::open(TipoCertificado, WindowRegistry::Kind::DataForm);
    }
    QVERIFY(w);
    // Typed keys reach a box as they do a user's only in the active window.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    for (QComboBox* combo : w->findChildren<QComboBox*>()) {
        if (!combo->isEditable() || combo->lineEdit()->isReadOnly())
            continue;
        for (int i = 0; i < combo->count(); ++i) {
            const QString item = combo->itemText(i);
            // The first letter and all but the last letter of each item are tried; an item of one
            // letter gives an empty second text, which is skipped.
            for (const QString& typed : {item.left(1), item.chopped(1)}) {
                if (typed.isEmpty())
                    continue;
                // Index and text are cleared first, so the typed text starts from an empty box.
                combo->setCurrentIndex(-1);
                combo->clearEditText();
                combo->setFocus();
                // Key by key, accented letters too.
                for (const QChar c : typed)
                    QTest::sendKeyEvent(QTest::Click, combo, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
                // The text must be exactly what was typed; the failure names the list, the text
                // typed and what it became.
                QVERIFY2(combo->currentText() == typed,
                         qPrintable(QStringLiteral("%1: \"%2\" became \"%3\"")
                                        .arg(combo->objectName(), typed, combo->currentText())));
            }
        }
    }
}

QTEST_MAIN(TestSharedBlocks)
#include "tst_shared_blocks.moc"
