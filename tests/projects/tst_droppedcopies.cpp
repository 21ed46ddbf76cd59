// Another program drops a table of search copies (the triggers of the table
// it copies stay, and name it): the program's own writes (a certificate's
// Acceptar, a new project, a copy, a delete, the customer window, a customer
// shared with the program's own file) make it again and land in the same
// action, with no English and no error box, the table back with its triggers
// and the copies right; while another program holds or reads the file, so
// that nothing can be written, a Catalan box says why and nothing is half
// saved. A search whose try to make the table again could not be made at once
// does not try again at the next keystroke while the file stays as it was.
#include "../certificates/FormBench.h"
#include "../certificates/FormDriver.h"
#include "OtherProgram.h"
#include "RetryPause.h"
#include "ShortLockWait.h"

#include "certificates/anomalias/ProyectoCorreccionAnomalias.h"
#include "certificates/anomalias/RegCorreccionAnomalias.h"
#include "certificates/individual/ProyectoIndividual.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "database/Numbering.h"
#include "database/SearchColumns.h"
#include "masterdata/Compartir.h"
#include "masterdata/frmClientes.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"
#include "projects/ProjectDeletion.h"

#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kSaveQuestion = QStringLiteral("Vol guardar el Projecte Actual?");
const QString kHeld =
    QStringLiteral("La base de dades està bloquejada per un altre programa que la fa servir");
const QString kHeldAdvice = QStringLiteral("Tanqui l'altre programa i torni-ho a provar.");

// The ids of the rows of `table` a search of its first copy (the holder's
// name) finds, as the lists search.
QList<int> searchFinds(const QString& table, const QString& text) {
    QString copy;
    for (const SearchColumns::Table& t : SearchColumns::tables())
        if (t.table == table)
            copy = t.copies.first().column;
    const PagedQuery::Statement s =
        SearchColumns::contains(table, {copy}, text, Db::ident(table) + QStringLiteral(".rowid"));
    const Db::Rows rows = Db::query(PagedQuery::pageSql(s, 100, false), s.params);
    QList<int> ids;
    for (int r = 0; r < rows.count(); ++r)
        ids << rows.row(r).value(0).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The table of copies of `table` as the program makes it: there, with its
// three triggers, and a copy for every row.
bool copiesWhole(const QString& table) {
    const QString copies = SearchColumns::copiesTable(table);
    const Db::Rows made = Db::query(
        "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?) AS t, "
        "(SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? AND "
        "name LIKE '%CercaPendent%') AS triggers",
        {copies, table});
    if (made.value("t").toInt() != 1 || made.value("triggers").toInt() != 3)
        return false;
    const Db::Rows rows = Db::query(QStringLiteral("SELECT (SELECT count(*) FROM %1) AS r, "
                                                   "(SELECT count(*) FROM %1 AS s JOIN %2 AS c ON "
                                                   "c.Id = s.rowid) AS c")
                                        .arg(Db::ident(table), Db::ident(copies)));
    return rows.ok() && rows.value("r").toInt() == rows.value("c").toInt();
}

bool tableThere(const QString& name) {
    return Db::query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {name})
               .count() == 1;
}

// What a box may never say: SQLite's English, or the standard error box.
void saysNoEnglish(const QStringList& told) {
    for (const QString& text : told)
        for (const char* english : {"no such", "table", "locked", "database", "Se ha producido"})
            QVERIFY2(!text.contains(QLatin1String(english), Qt::CaseInsensitive), qPrintable(text));
}

void storeProjects() {
    InicializarVariablesIndividual();
    for (int id = 1; id <= 3; ++id) {
        RegProyecto.Cliente = QStringLiteral("Titular %1").arg(id);
        QVERIFY(GrabarProyectoIndividual(id));
    }
}

void storeCustomers() {
    const QList<std::pair<const char*, const char*>> people{
        {"ANNA PUIG", "10000001S"}, {"BERNAT VILA", "10000002Q"}, {"CARME ROIG", "10000003V"}};
    for (int i = 0; i < people.size(); ++i)
        QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni) VALUES (?, ?, ?)",
                         {i + 1, people[i].first, people[i].second}));
}

// A stored correction of anomalies, held by customer 1, as its form saves it.
std::int32_t storeCorrection() {
    InicializarVariablesCorreccionAnomalias();
    auto& r = RegCorreccionAnomalias;
    r.ProData = "05/06/2023";
    r.CliId = 1;
    r.CliNom = "ANNA PUIG";
    r.CliNif = "10000001S";
    r.AnoTipoGas = 2;
    r.AnoInstTipo = 2;
    r.AnoVerificat = -1;
    std::int32_t id = 0;
    return GrabarProyectoCorreccionAnomalias(id) ? id : 0;
}

// The customer window, shown, with a row chosen when `id` is one.
std::unique_ptr<frmClientes> customers(int id = 0) {
    auto window = std::make_unique<frmClientes>();
    window->show();
    if (id > 0) {
        auto* grid = window->findChild<QTableView*>("MSHFlexGrid1");
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toInt() == id)
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(row, 1)).center());
    }
    return window;
}

void press(QWidget* window, const char* button) {
    auto* b = window->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(b && b->isEnabled(), button);
    QTest::mouseClick(b, Qt::LeftButton);
}

void type(QWidget* window, const char* box, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(QLatin1String(box));
    QVERIFY2(edit, box);
    edit->setText(text);
}

// One write of the program, from a shown window (which it opens before the
// other program drops the table: opening a list searches) to what it did.
struct Write {
    std::function<std::shared_ptr<QWidget>()> open;
    std::function<bool(QWidget*, ScriptedMessages&)> run;
};

} // namespace

Q_DECLARE_METATYPE(Write)

class TestDroppedCopies : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesMakeTheTableAgain_data();
    void writesMakeTheTableAgain();
    void heldFileSavesNothing_data();
    void heldFileSavesNothing();
    void failedTryWaitsForAChange_data();
    void failedTryWaitsForAChange();

private:
    ScriptedMessages& messages() { return m_bench.messages(); }

    FormBench m_bench;
};

void TestDroppedCopies::init() {
    QVERIFY(m_bench.open());
    registerProjectCopyRoutines();
    storeCustomers();
    storeProjects();
    messages().clear();
}

void TestDroppedCopies::cleanup() {
    m_bench.close();
}

void TestDroppedCopies::writesMakeTheTableAgain_data() {
    QTest::addColumn<Write>("write");
    QTest::addColumn<QString>("table");    // whose copies another program drops
    QTest::addColumn<QString>("search");   // what finds the rows afterwards
    QTest::addColumn<QList<int>>("found"); // their ids (rowid)
    QTest::addColumn<QStringList>("told"); // every box the user saw
    const auto none = [] { return std::shared_ptr<QWidget>(); };

    QTest::newRow("a stored certificate, Acceptar of its form")
        << Write{[] {
                     const std::int32_t id = storeCorrection();
                     Accion = AccionModificar;
                     TipoCertificado = TipoCorreccionAnomalias;
                     NumProyecto = id;
                     return std::shared_ptr<QWidget>(
                         WindowRegistry::open(TipoCorreccionAnomalias,
                                              WindowRegistry::Kind::DataForm),
                         [](QWidget*) {});
                 },
                 [](QWidget* form, ScriptedMessages& messages) {
                     FormDriver f(form);
                     f.choose("cboTitular", "BERNAT VILA");
                     messages.answer(MsgAnswer::vbYes);
                     f.click("cmdAcceptar");
                     return QTest::qWaitFor([&f] { return !f.isOpen(); });
                 }}
        << "CorreccionAnomalias"
        << "bernat vila" << QList<int>{1} << QStringList{kSaveQuestion};
    QTest::newRow("a stored project saved") << Write{none,
                                                     [](QWidget*, ScriptedMessages&) {
                                                         RegProyecto.Cliente = "Pere Canviat";
                                                         return GrabarProyectoIndividual(2);
                                                     }}
                                            << "Individual"
                                            << "canviat" << QList<int>{2} << QStringList{};
    QTest::newRow("a new project")
        << Write{none,
                 [](QWidget*, ScriptedMessages&) {
                     RegProyecto.Cliente = "Pere Nou";
                     return GrabarProyectoNuevo(
                                "Individual", "IdProyecto",
                                [](std::int32_t& n) { return GrabarProyectoIndividual(n); },
                                "frmIndividual") == 4;
                 }}
        << "Individual"
        << "nou" << QList<int>{4} << QStringList{};
    QTest::newRow("copies of a project")
        << Write{none,
                 [](QWidget*, ScriptedMessages&) {
                     return ProjectCopies::crearCopias(TipoIndividual, 1, 2);
                 }}
        << "Individual"
        << "titular 1" << QList<int>{1, 4, 5} << QStringList{};
    QTest::newRow("a project deleted")
        << Write{none,
                 [](QWidget*, ScriptedMessages&) {
                     return ProjectDeletion::remove(TipoIndividual, 2, nullptr);
                 }}
        << "Individual"
        << "titular" << QList<int>{1, 3} << QStringList{};
    QTest::newRow("a customer changed in its window")
        << Write{[] { return std::shared_ptr<QWidget>(customers(2)); },
                 [](QWidget* window, ScriptedMessages&) {
                     press(window, "cmdModificar");
                     type(window, "txtTitular", "Bernat Canviat");
                     press(window, "cmdAcceptar");
                     return true;
                 }}
        << "Clientes"
        << "canviat" << QList<int>{2} << QStringList{"Client guardat correctament"};
    QTest::newRow("a customer added in its window")
        << Write{[] { return std::shared_ptr<QWidget>(customers()); },
                 [](QWidget* window, ScriptedMessages&) {
                     press(window, "cmdAfegir");
                     type(window, "txtDniCif", "00000000T");
                     type(window, "txtTitular", "Client Nou");
                     press(window, "cmdAcceptar");
                     return true;
                 }}
        << "Clientes"
        << "client nou" << QList<int>{4} << QStringList{"Client guardat correctament"};
    QTest::newRow("a customer shared with this program's own file")
        << Write{none,
                 [](QWidget*, ScriptedMessages&) {
                     gIdCliente = 1;
                     QDialog dialog;
                     return SeleccionarCliente(&dialog) &&
                            GuardarClienteEnPrograma(QFileInfo(RutaBD).path(),
                                                     QFileInfo(RutaBD).fileName());
                 }}
        << "Clientes"
        << "anna" << QList<int>{1, 4} << QStringList{"Client guardat correctament a: vesk.mdb"};
    QTest::newRow("a customer deleted in its window")
        << Write{[] { return std::shared_ptr<QWidget>(customers(3)); },
                 [](QWidget* window, ScriptedMessages& messages) {
                     messages.answer(MsgAnswer::vbYes);
                     press(window, "cmdEliminar");
                     return true;
                 }}
        << "Clientes"
        << "i" << QList<int>{1, 2}
        << QStringList{"Atenció, el Client 'CARME ROIG'S'eliminarà. Continuar?", "Client Eliminat"};
}

// The write lands with the boxes it always shows and no other; the table of
// copies is back with its triggers, a copy for every row, and the search
// finds what was written.
void TestDroppedCopies::writesMakeTheTableAgain() {
    QFETCH(Write, write);
    QFETCH(QString, table);
    QFETCH(QString, search);
    QFETCH(QList<int>, found);
    QFETCH(QStringList, told);
    const std::shared_ptr<QWidget> window = write.open();
    QVERIFY(copiesWhole(table));
    messages().clear();
    OtherProgram other(RutaBD);
    QVERIFY2(other.run("DROP TABLE " + SearchColumns::copiesTable(table)),
             qPrintable(other.error()));

    QVERIFY(write.run(window.get(), messages()));
    QCOMPARE(messages().messageTexts(), told);
    saysNoEnglish(messages().messageTexts());
    QVERIFY(copiesWhole(table));
    QCOMPARE(searchFinds(table, search), found);
    // Every program writes the rows again.
    OtherProgram later(RutaBD);
    QVERIFY2(later.run(QStringLiteral("DELETE FROM %1 WHERE rowid = 1").arg(table)),
             qPrintable(later.error()));
}

void TestDroppedCopies::heldFileSavesNothing_data() {
    QTest::addColumn<bool>("customer"); // the customer window, or a certificate's form
    QTest::addColumn<bool>("read");     // the other program reads the file, or holds it whole
    QTest::newRow("certificate, the file read") << false << true;
    QTest::newRow("certificate, the file held") << false << false;
    QTest::newRow("customer, the file read") << true << true;
    QTest::newRow("customer, the file held") << true << false;
}

// While another program keeps the program from writing, Acceptar says in
// Catalan why nothing was saved, and nothing is: neither the row nor the
// table of copies. The window keeps what was typed, and its next Acceptar,
// once the file is free, saves it and makes the table again.
void TestDroppedCopies::heldFileSavesNothing() {
    QFETCH(bool, customer);
    QFETCH(bool, read);
    const QString table = customer ? "Clientes" : "CorreccionAnomalias";
    std::shared_ptr<QWidget> window;
    std::int32_t id = 2;
    if (customer) {
        window = customers(2);
        press(window.get(), "cmdModificar");
        type(window.get(), "txtTitular", "Bernat Canviat");
    } else {
        id = storeCorrection();
        Accion = AccionModificar;
        TipoCertificado = TipoCorreccionAnomalias;
        NumProyecto = id;
        window = std::shared_ptr<QWidget>(
            WindowRegistry::open(TipoCorreccionAnomalias, WindowRegistry::Kind::DataForm),
            [](QWidget*) {});
        FormDriver(window.get()).choose("cboTitular", "BERNAT VILA");
    }
    const QString holder = customer ? "titular" : "CliNom";
    const QString key = customer ? "IdCliente" : "ProId";
    const auto stored = [&] {
        return Db::query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(holder, table, key),
                         {id})
            .value(holder)
            .toString();
    };
    const QString before = stored();
    OtherProgram other(RutaBD);
    QVERIFY(other.run("DROP TABLE " + SearchColumns::copiesTable(table)));
    messages().clear();
    {
        const ShortLockWait wait{100ms};
        if (read)
            QVERIFY(other.run("BEGIN; SELECT count(*) FROM " + table + ";"));
        else
            QVERIFY(other.hold());
        if (!customer)
            messages().answer(MsgAnswer::vbYes);
        press(window.get(), "cmdAcceptar");
        if (read)
            QVERIFY(other.run("COMMIT"));
        else
            other.release();
    }
    const QString consequence = customer ? QStringLiteral("no s'ha desat el client")
                                         : QStringLiteral("no s'ha desat el projecte %1").arg(id);
    // A file held whole fails the reading before the save, which says why
    // without what was not done.
    const QString box = messages().messageTexts().last();
    if (read)
        QCOMPARE(box, QStringLiteral("Se ha producido el siguiente error:\r\n5, %1: %2. %3")
                          .arg(kHeld, consequence, kHeldAdvice));
    else
        QVERIFY2(box.startsWith("Se ha producido el siguiente error:\r\n5, " + kHeld) &&
                     box.endsWith(kHeldAdvice),
                 qPrintable(box));
    for (const QString& text : messages().messageTexts())
        QVERIFY2(!text.contains("no such") && !text.contains("locked"), qPrintable(text));
    QCOMPARE(stored(), before);
    QVERIFY(!tableThere(SearchColumns::copiesTable(table)));
    QVERIFY(window->isVisible());

    messages().clear();
    if (!customer)
        messages().answer(MsgAnswer::vbYes);
    press(window.get(), "cmdAcceptar");
    QCOMPARE(messages().messageTexts(),
             QStringList{customer ? "Client guardat correctament" : kSaveQuestion});
    QCOMPARE(stored(), customer ? "BERNAT CANVIAT" : "BERNAT VILA");
    QVERIFY(copiesWhole(table));
}

void TestDroppedCopies::failedTryWaitsForAChange_data() {
    QTest::addColumn<bool>("read"); // the other program reads the file, or writes it
    QTest::newRow("another program reads the file") << true;
    QTest::newRow("another program writes the file") << false;
}

// The table of copies dropped, and another program in the way: the first
// search tries once to make the table again, and the searches after it try
// no more (and take no lock) while the file stays as it was, finding the rows
// by their own columns; once another program has written the file, or after
// the pause, the next search makes the table.
void TestDroppedCopies::failedTryWaitsForAChange() {
    QFETCH(bool, read);
    const RetryPause longPause{std::chrono::hours(1)};
    int tries = 0;
    sqlite3_trace_v2(
        Db::sqliteHandle(Db::cn()), SQLITE_TRACE_STMT,
        [](unsigned, void* count, void*, void* sql) {
            if (std::strncmp(static_cast<const char*>(sql), "BEGIN", 5) == 0)
                ++*static_cast<int*>(count);
            return 0;
        },
        &tries);
    const auto untrace =
        qScopeGuard([] { sqlite3_trace_v2(Db::sqliteHandle(Db::cn()), 0, nullptr, nullptr); });
    OtherProgram other(RutaBD);
    QVERIFY(other.run("DROP TABLE IndividualCerca"));
    QVERIFY(
        other.run(read ? "BEGIN; SELECT count(*) FROM Individual;"
                       : "BEGIN IMMEDIATE; INSERT INTO Vias (Id, Nombre) VALUES ('z.', 'Zeta');"));

    QCOMPARE(searchFinds("Individual", "titular"), (QList<int>{1, 2, 3}));
    QCOMPARE(tries, 1);
    for (const char* text : {"titular 2", "titular", "tit"}) {
        QCOMPARE(searchFinds("Individual", text).isEmpty(), false);
        QCOMPARE(tries, 1);
    }
    QVERIFY(other.run("COMMIT"));
    if (read) {
        // The reader went, and the file is as it was: the pause holds.
        QCOMPARE(searchFinds("Individual", "titular 3"), QList<int>{3});
        QCOMPARE(tries, 1);
        QVERIFY(!tableThere("IndividualCerca"));
        const RetryPause noPause{0ms};
        QCOMPARE(searchFinds("Individual", "titular 3"), QList<int>{3});
    } else {
        QCOMPARE(searchFinds("Individual", "titular 3"), QList<int>{3});
    }
    QCOMPARE(tries, 2);
    QVERIFY(copiesWhole("Individual"));
}

QTEST_MAIN(TestDroppedCopies)
#include "tst_droppedcopies.moc"
