// The lists on a file other programs use at the same time: SQLite's own
// connection writes rows, deletes a search copy, holds the whole file or
// finds a page damaged, and the project list and the customer window either
// list what the file holds or say in Catalan, once, why they could not; an
// open list holds no lock, so the other program writes while it is shown.
#include "OtherProgram.h"
#include "ShortLockWait.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "database/Db.h"
#include "database/SearchColumns.h"
#include "masterdata/frmClientes.h"
#include "projects/ProjectListWindow.h"

#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace {

enum class Window { ProjectList, Customers };

// What a window lists and how another program writes its rows.
struct Listed {
    QString table;
    QString key;
    QString holder;
    QString address;

    QString insert(int id, const QString& holder, const QString& address = "Carrer Major") const {
        return QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (%5, '%6', '%7');")
            .arg(table, key, this->holder, this->address)
            .arg(id)
            .arg(holder, address);
    }
};

Listed listed(Window window) {
    if (window == Window::ProjectList)
        return {"Individual", "IdProyecto", "Cliente", "Direccion"};
    return {"Clientes", "IdCliente", "titular", "direccion"};
}

// A shown list window, with its search box and its grid.
struct Shown {
    std::unique_ptr<QWidget> window;
    QLineEdit* search = nullptr;
    QTableView* grid = nullptr;

    QList<int> ids() const {
        QList<int> ids;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            ids << grid->model()->index(row, 0).data().toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    void readToTheEnd() const {
        while (grid->model()->canFetchMore({}))
            grid->model()->fetchMore({});
    }
};

Shown show(Window window) {
    Shown shown;
    if (window == Window::ProjectList) {
        Accion = AccionModificar;
        TipoCertificado = TipoIndividual;
        shown.window = std::make_unique<ProjectListWindow>();
    } else {
        shown.window = std::make_unique<frmClientes>();
    }
    shown.window->show();
    shown.search = shown.window->findChild<QLineEdit*>("txtBusqueda");
    shown.grid = shown.window->findChild<QTableView*>(
        window == Window::ProjectList ? "ListView1" : "MSHFlexGrid1");
    return shown;
}

// Rows 1..count, as the program saves them; `longAddress` gets an address
// long enough to need pages of its own.
bool store(Window window, int count, int longAddress = 0) {
    const Listed l = listed(window);
    Db::Transaction transaction;
    for (int id = 1; id <= count; ++id)
        if (!Db::exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                          .arg(l.table, l.key, l.holder, l.address),
                      {id, QStringLiteral("Titular %1").arg(id),
                       id == longAddress ? QString(10000, QLatin1Char('x'))
                                         : QStringLiteral("Carrer Major")}))
            return false;
    return transaction.commit();
}

// The box a list shows for a failure of the file.
QString box(const QString& reason, const QString& consequence, const QString& advice, int number) {
    return QStringLiteral("Se ha producido el siguiente error:\r\n%1, %2: %3. %4")
        .arg(number)
        .arg(reason, consequence, advice);
}

const QString kHeld = "La base de dades està bloquejada per un altre programa que la fa servir";
const QString kHeldAdvice = "Tanqui l'altre programa i torni-ho a provar.";
const QString kDamaged = "La base de dades està malmesa";
const QString kDamagedAdvice = "Recuperi'n una còpia de seguretat.";
const QString kNotRead = "no s'ha pogut llegir la llista";
const QString kNoMoreRead = "no s'han pogut llegir més files de la llista";

// Makes the first page of the chain that holds the long address of a row
// point past the end of the file, as a damaged disk would leave it.
bool damageLongAddress(const QString& path, const QString& table) {
    const Db::Rows pages = Db::query("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = "
                                     "'overflow' AND path LIKE '%+000000'",
                                     {table});
    const Db::Rows size = Db::query("PRAGMA page_size");
    if (pages.count() != 1 || size.isEmpty())
        return false;
    const qint64 page = pages.row(0).value(0).toLongLong();
    Db::close();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.seek((page - 1) * size.row(0).value(0).toLongLong()) ||
        file.write("\x7f\xff\xff\xff", 4) != 4)
        return false;
    file.close();
    return Db::open(path);
}

} // namespace

Q_DECLARE_METATYPE(Window)

class TestSharedFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void searchWhileAnotherProgramHoldsTheFile_data();
    void searchWhileAnotherProgramHoldsTheFile();
    void anotherProgramWritesWhileAListIsShown_data();
    void anotherProgramWritesWhileAListIsShown();
    void damagedPageIsSaidInCatalan_data();
    void damagedPageIsSaidInCatalan();
    void copyDeletedByAnotherProgramIsFoundAgain_data();
    void copyDeletedByAnotherProgramIsFoundAgain();

private:
    QStringList said() const { return (*m_messages)->messageTexts(); }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

void TestSharedFile::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
}

void TestSharedFile::cleanup() {
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestSharedFile::searchWhileAnotherProgramHoldsTheFile_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<int>("heldMs");    // -1: until the search has ended
    QTest::addColumn<int>("waitMs");    // the program's wait for the file
    QTest::addColumn<QString>("found"); // "rows", "failure" or "either"
    for (const auto& [name, window] : {std::pair{"project list", Window::ProjectList},
                                       std::pair{"customers", Window::Customers}}) {
        QTest::addRow("%s, held for less than the wait", name) << window << 50 << 10000 << "rows";
        QTest::addRow("%s, held about as long as the wait", name)
            << window << 300 << 300 << "either";
        QTest::addRow("%s, held longer than the wait", name) << window << -1 << 200 << "failure";
    }
}

// Rows another program wrote are still pending when it holds the file: the
// search lists them all once the file is free, or says it failed; it never
// shows an empty list as its result.
void TestSharedFile::searchWhileAnotherProgramHoldsTheFile() {
    QFETCH(Window, window);
    QFETCH(int, heldMs);
    QFETCH(int, waitMs);
    QFETCH(QString, found);
    QVERIFY(store(window, 3));
    const Shown shown = show(window);
    QCOMPARE(shown.ids(), (QList<int>{1, 2, 3}));
    OtherProgram other(RutaBD);
    QList<int> written;
    for (int id = 101; id <= 110; ++id) {
        QVERIFY2(other.run(listed(window).insert(id, QStringLiteral("Sisena Tanda %1").arg(id))),
                 qPrintable(other.error()));
        written << id;
    }
    const ShortLockWait wait{std::chrono::milliseconds(waitMs)};
    QVERIFY(
        other.hold(heldMs < 0 ? std::nullopt : std::optional<std::chrono::milliseconds>(heldMs)));
    shown.search->setText("sisena tanda"); // pasted: one action
    other.release();
    const QStringList told = said();
    if (told.isEmpty()) {
        QVERIFY2(found != "failure", "the search waited longer than it may");
        QCOMPARE(shown.ids(), written);
    } else {
        QVERIFY2(found != "rows", qPrintable(told.join('\n')));
        QCOMPARE(told, QStringList{box(kHeld, kNotRead, kHeldAdvice, 5)});
    }
}

void TestSharedFile::anotherProgramWritesWhileAListIsShown_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("scrolled"); // the second page read as well
    QTest::newRow("project list") << Window::ProjectList << false;
    QTest::newRow("project list, scrolled") << Window::ProjectList << true;
    QTest::newRow("customers") << Window::Customers << false;
    QTest::newRow("customers, scrolled") << Window::Customers << true;
}

// A list of 600 rows shows its first pages and holds no lock meanwhile:
// another program that does not wait at all writes the file.
void TestSharedFile::anotherProgramWritesWhileAListIsShown() {
    QFETCH(Window, window);
    QFETCH(bool, scrolled);
    QVERIFY(store(window, 600));
    const Shown shown = show(window);
    if (scrolled)
        shown.grid->model()->fetchMore({});
    QVERIFY(shown.grid->model()->canFetchMore({}));
    OtherProgram other(RutaBD);
    QVERIFY2(other.run(listed(window).insert(9001, "Altre Programa")), qPrintable(other.error()));
    shown.search->setText("altre programa");
    QCOMPARE(shown.ids(), QList<int>{9001});
    QVERIFY(said().isEmpty());
}

void TestSharedFile::damagedPageIsSaidInCatalan_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<int>("damaged"); // the row whose address lies on the damaged page
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("consequence");
    QTest::addColumn<int>("kept"); // rows the list keeps
    // The project list shows the newest first, the customers the oldest.
    QTest::newRow("project list opened") << Window::ProjectList << 595 << "open" << kNotRead << 0;
    QTest::newRow("project list searched")
        << Window::ProjectList << 100 << "search" << kNotRead << 0;
    QTest::newRow("project list scrolled")
        << Window::ProjectList << 100 << "scroll" << kNoMoreRead << 500;
    QTest::newRow("customers opened") << Window::Customers << 5 << "open" << kNotRead << 0;
    QTest::newRow("customers searched") << Window::Customers << 500 << "search" << kNotRead << 0;
    QTest::newRow("customers scrolled")
        << Window::Customers << 500 << "scroll" << kNoMoreRead << 499;
}

// A page the list reads is damaged: opening, searching or scrolling says so
// in Catalan, once, and the rows before it stay listed.
void TestSharedFile::damagedPageIsSaidInCatalan() {
    QFETCH(Window, window);
    QFETCH(int, damaged);
    QFETCH(QString, action);
    QFETCH(QString, consequence);
    QFETCH(int, kept);
    QVERIFY(store(window, 600, damaged));
    show(window); // the copies folded while the file is whole
    QVERIFY(damageLongAddress(RutaBD, listed(window).table));
    QVERIFY(said().isEmpty());

    const Shown shown = show(window);
    if (action == "search")
        shown.search->setText(QStringLiteral("Titular %1").arg(damaged));
    else if (action == "scroll")
        shown.readToTheEnd();
    QCOMPARE(said(), QStringList{box(kDamaged, consequence, kDamagedAdvice, 11)});
    QCOMPARE(shown.grid->model()->rowCount(), kept);
}

void TestSharedFile::copyDeletedByAnotherProgramIsFoundAgain_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("writing"); // the other program keeps writing the file
    QTest::newRow("project list") << Window::ProjectList << false;
    QTest::newRow("project list, file being written") << Window::ProjectList << true;
    QTest::newRow("customers") << Window::Customers << false;
    QTest::newRow("customers, file being written") << Window::Customers << true;
}

// Another program deletes the search copy of a row: the row is listed and
// found by its holder all the same; the copy is made again when the file
// takes it, and the row is found by its own columns while it does not.
void TestSharedFile::copyDeletedByAnotherProgramIsFoundAgain() {
    QFETCH(Window, window);
    QFETCH(bool, writing);
    QVERIFY(store(window, 3));
    const Shown shown = show(window);
    OtherProgram other(RutaBD);
    const QString copies = SearchColumns::copiesTable(listed(window).table);
    QVERIFY(other.run("DELETE FROM " + copies + " WHERE Id = 2"));
    if (writing)
        QVERIFY(other.run("BEGIN IMMEDIATE"));
    for (const QString& text : {QString(), QStringLiteral("titular 2")}) {
        shown.search->setText(text);
        QCOMPARE(shown.ids(), (text.isEmpty() ? QList<int>{1, 2, 3} : QList<int>{2}));
    }
    QVERIFY(said().isEmpty());
    const Db::Rows copy = Db::query("SELECT count(*) FROM " + copies + " WHERE Id = 2");
    QCOMPARE(copy.row(0).value(0).toInt(), writing ? 0 : 1);
    if (writing)
        QVERIFY(other.run("ROLLBACK"));
}

QTEST_MAIN(TestSharedFile)
#include "tst_sharedfile.moc"
