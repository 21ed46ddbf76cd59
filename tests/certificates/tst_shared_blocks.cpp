#include "FormDriver.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/DataForm.h"
#include "certificates/shared/DesignPower.h"
#include "certificates/shared/FormControls.h"
#include "certificates/shared/RecordStore.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/MainWindowLink.h"
#include "common/Regional.h"
#include "common/ScriptedMessages.h"

#include <QLabel>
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

} // namespace

class TestSharedBlocks : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void databaseKeyFormShowsZeroThenTheKey();
    void closeBoxAsksUnlessSaved();
    void savedMessageOnlyAfterASave();

    void designPower_data();
    void designPower();
    void designPowerWithoutReferenceAsksNothing();
    void referenceItemsAndTheirIds();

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

void TestSharedBlocks::closeBoxAsksUnlessSaved() {
    DataForm::Options options;
    options.closeBoxAsks = true;
    QPointer<TestForm> form = openForm(options);
    (*m_msgs)->answer(MsgAnswer::vbNo);
    // The window manager's close: the question, answered No.
    QCloseEvent byTitleBar;
    QSpontaneKeyEvent::setSpontaneous(&byTitleBar);
    qApp->notify(form, &byTitleBar); // sendEvent would clear the spontaneous mark
    QVERIFY(!byTitleBar.isAccepted());
    QVERIFY(form && form->isVisible());
    QCOMPARE((*m_msgs)->requests().size(), 1);
    QVERIFY((*m_msgs)->requests().last().text.startsWith("Està segur que vol tancar"));

    // After a confirmed save it closes without asking again.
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

// The calculator on the delivered Simultaneidad rows.
void TestSharedBlocks::designPower_data() {
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QList<double>>("powers");
    QTest::addColumn<bool>("heating");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("design"); // empty: too many dwellings

    QTest::newRow("10 with heating")
        << QStringList{"6", "4", ""} << QList<double>{23.3, 28.5, 0} << true << 10 << "114,21";
    QTest::newRow("10 without") << QStringList{"6", "4", ""} << QList<double>{23.3, 28.5, 0}
                                << false << 10 << "63,45";
    QTest::newRow("32 with") << QStringList{"12", "20", ""} << QList<double>{30, 24.5, 0} << true
                             << 32 << "340,00";
    QTest::newRow("32 without") << QStringList{"12", "20", ""} << QList<double>{30, 24.5, 0}
                                << false << 32 << "127,50";
    QTest::newRow("0 dwellings") << QStringList{"", "", ""} << QList<double>{20, 0, 0} << true << 0
                                 << "0,00";
    QTest::newRow("halves to even")
        << QStringList{"2,5", "3,5", ""} << QList<double>{23.3, 27.25, 0} << false << 6 << "46,68";
    QTest::newRow("6 with heating")
        << QStringList{"2", "4", ""} << QList<double>{23.3, 27.25, 0} << true << 6 << "77,80";
    QTest::newRow("50") << QStringList{"50", "", ""} << QList<double>{10, 0, 0} << false << 50
                        << "75,00";
    QTest::newRow("51") << QStringList{"51", "", ""} << QList<double>{10, 0, 0} << false << 51
                        << "";
}

void TestSharedBlocks::designPower() {
    QFETCH(QStringList, counts);
    QFETCH(QList<double>, powers);
    QFETCH(bool, heating);
    QFETCH(int, total);
    QFETCH(QString, design);
    std::array<std::int32_t, 3> ids{};
    for (int i = 0; i < 3; ++i) {
        if (powers[i] == 0)
            continue;
        ids[i] = 10 + i;
        QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, PotenciaNominal) VALUES (?, ?)",
                         {ids[i], powers[i]}));
    }
    const std::array<QString, 3> texts{counts[0], counts[1], counts[2]};
    int asked = 0;
    const DesignPower::Result r = DesignPower::calculate(ids, texts, [&] {
        ++asked;
        return std::optional<bool>(heating);
    });
    QCOMPARE(asked, 1);
    QCOMPARE(r.total, total);
    QVERIFY(!r.error.isSet());
    if (design.isEmpty()) {
        QCOMPARE(r.status, DesignPower::Result::Status::TooMany);
        QCOMPARE(r.maxDwellings, 50);
    } else {
        QCOMPARE(r.status, DesignPower::Result::Status::Done);
        QCOMPARE(Regional::formatPower(r.design), design);
    }
}

void TestSharedBlocks::designPowerWithoutReferenceAsksNothing() {
    int asked = 0;
    const DesignPower::Result r = DesignPower::calculate({0, 0, 0}, {"3", "", ""}, [&] {
        ++asked;
        return std::optional<bool>(true);
    });
    QCOMPARE(r.status, DesignPower::Result::Status::NoReference);
    QCOMPARE(r.total, 3);
    QCOMPARE(asked, 0);

    // Through the block: the message, and the design power left as it was.
    QWidget form;
    std::int32_t id0 = 0, id1 = 0, id2 = 0;
    double design = 7;
    DesignPowerBlock block(&form, {{&id0, &id1, &id2}, {}, nullptr, &design, nullptr});
    block.txtPotenciaDisseny()->setText("7,00");
    block.calcular();
    QCOMPARE((*m_msgs)->requests().size(), 1);
    QCOMPARE((*m_msgs)->requests().first().text,
             "Falta seleccionar un Certificat Individual per obtenir la Potencia Nominal de "
             "referencia.");
    QCOMPARE(block.txtPotenciaDisseny()->text(), "7,00");
}

void TestSharedBlocks::referenceItemsAndTheirIds() {
    QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, Cliente, Direccion, Num, Esc, Piso, "
                     "Puerta, PotenciaNominal) VALUES (12, 'ABC', 'Major', '5', 'A', '2', '1', "
                     "23.3), (13, 'ABC', 'Major', '5', NULL, '2', '1', 23.3)"));
    QWidget form;
    std::int32_t id0 = 0, id1 = 13, id2 = 99;
    DesignPowerBlock block(&form, {{&id0, &id1, &id2}, {}, nullptr, nullptr, nullptr});
    QVERIFY(block.fillLists(nullptr));
    QCOMPARE(block.reference(0)->itemText(0), "12-ABC-Major,5 A 2-1(23,3)");
    QCOMPARE(block.reference(0)->itemText(1), "13-ABC-Major,5  2-1(23,3)");
    QCOMPARE(DesignPower::idFromItem("13-ABC-Major,5  2-1(23,3)"), 13);
    block.binding().fill();
    QCOMPARE(block.reference(1)->currentText(), "13-ABC-Major,5  2-1(23,3)");
    // A reference deleted since: an empty combo, the stored id kept.
    QCOMPARE(block.reference(2)->currentIndex(), -1);
    block.binding().copy();
    QCOMPARE(id2, 99);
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
