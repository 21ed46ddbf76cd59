#include "FormDriver.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/DataForm.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/RecordStore.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

namespace {

// A small database-keyed type with one text, for the form's options.
constexpr int kTestType = 99;
QString gNom;

const RecordBinding& testTables() {
    static const RecordBinding tables = {
        RecordTable("Prova", "ProId").autoKey().add(RecordField::text("Nom", gNom))};
    return tables;
}

void registerTestType() {
    CertificateType t;
    t.tipo = kTestType;
    t.name = "Prova";
    t.firstTable = "Prova";
    t.keyColumn = "ProId";
    t.databaseKey = true;
    t.bindings = testTables;
    t.reset = [] { RecordStore::reset(testTables()); };
    t.load = [](std::int32_t n) { return RecordStore::load(testTables(), n, "Carregar"); };
    t.save = [](std::int32_t& n) { return RecordStore::save(testTables(), &n, "Grabar"); };
    CertificateTypes::add(t);
}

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


    void decimalBoxTakesOneComma_data();
    void decimalBoxTakesOneComma();

private:
    TestForm* openForm(const DataForm::Options& options);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_msgs;
    std::unique_ptr<QWidget> m_main;
};

void TestSharedBlocks::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(Db::exec("CREATE TABLE Prova (ProId INTEGER PRIMARY KEY AUTOINCREMENT, Nom TEXT)"));
    registerTestType();
    m_msgs = std::make_unique<ScopedScriptedMessages>();
    m_main = std::make_unique<QWidget>();
    RegistrarVentanaPrincipal(m_main.get());
    m_main->show();
    Accion = AccionCrear;
}

void TestSharedBlocks::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_main.get() && !w->parentWidget())
            delete w;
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
    QVERIFY(closeBox(form));
    QVERIFY((*m_msgs)->requests().isEmpty());
    QVERIFY(m_main->isEnabled());
    delete form;

    form = openForm({});
    FormDriver(form).type("txtNom", "X");
    (*m_msgs)->answer(MsgAnswer::vbNo);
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

    f.type("txtNom", "  Nou nom ");
    (*m_msgs)->answer(MsgAnswer::vbYes);
    form->acceptar();
    QTRY_VERIFY(!form);
    QCOMPARE(Db::query("SELECT Nom FROM Prova").value("Nom").toString(), "Nou nom");
}

void TestSharedBlocks::decimalBoxTakesOneComma_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one comma") << "12,5"
                               << "12,5";
    QTest::newRow("two commas") << "1,2,3"
                                << "1,23";
    QTest::newRow("period") << "1.5"
                            << "15";
    QTest::newRow("letters") << "abc"
                             << "";
}

void TestSharedBlocks::decimalBoxTakesOneComma() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLineEdit box;
    AplicarNumeroDecimal(&box);
    box.show();
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), shown);
    QString pasted = "1,2,3";
    int pos = 0;
    QCOMPARE(box.validator()->validate(pasted, pos), QValidator::Invalid);
}

QTEST_MAIN(TestSharedBlocks)
#include "tst_shared_blocks.moc"
