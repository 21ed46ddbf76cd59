// The lists on a file other programs use at the same time: SQLite's own
// connection writes rows, deletes a search copy or the table of copies, reads
// or holds the whole file or finds a page damaged, and the project list and
// the customer window either list what the file holds or say in Catalan why
// they could not (a held file beside the list, any other failure once in a
// box as well), and keep saying on screen that the list is incomplete until
// they have read it; an open list holds no lock, so the other program writes
// while it is shown; the program's own upkeep of the copies never makes
// another program wait; one action of the user waits once, and the keys
// typed while a held file keeps the list short do not wait again.
#include "OtherProgram.h"
#include "RetryPause.h"
#include "ShortLockWait.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "database/Db.h"
#include "database/SearchColumns.h"
#include "masterdata/frmClientes.h"
#include "projects/ProjectListWindow.h"
#include "projects/ProjectOpening.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>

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
    // What the window says of a list it could not read whole; empty when
    // it says nothing.
    QString incomplete() const {
        const auto* label = window->findChild<QLabel*>("lblLlistaIncompleta");
        return label && label->isVisible() ? label->text() : QString();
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
const QString kIncomplete =
    "Llista incompleta: la base de dades està bloquejada per un altre "
    "programa que la fa servir. La resta es llegirà quan desplaci la llista "
    "o hi faci clic.";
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

QList<int> range(int from, int to) {
    QList<int> ids;
    for (int id = from; id <= to; ++id)
        ids << id;
    return ids;
}

// A third program's read that does not wait at all, `after` the moment it
// is started: whether the file let it read.
std::future<bool> readLater(const QString& path, const QString& table,
                            std::chrono::milliseconds after) {
    return std::async(std::launch::async, [path, table, after] {
        std::this_thread::sleep_for(after);
        sqlite3* db = nullptr;
        const bool read = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                                          nullptr) == SQLITE_OK &&
                          sqlite3_exec(db, ("SELECT count(*) FROM " + table).toUtf8().constData(),
                                       nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return read;
    });
}

// The program is back in its event loop: the user's action has ended.
void endAction() {
    QCoreApplication::sendPostedEvents();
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
    void searchKeepsNoReaderWaiting_data();
    void searchKeepsNoReaderWaiting();
    void listCutShortReadsOn_data();
    void listCutShortReadsOn();
    void failedSearchIsNotLeftEmpty_data();
    void failedSearchIsNotLeftEmpty();
    void oneActionWaitsOnce_data();
    void oneActionWaitsOnce();
    void laterKeysOfAHoldTryBriefly_data();
    void laterKeysOfAHoldTryBriefly();
    void droppedTableOfCopiesIsMadeAgain_data();
    void droppedTableOfCopiesIsMadeAgain();

private:
    QStringList said() const { return (*m_messages)->messageTexts(); }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
};

void TestSharedFile::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    registerCertificateForms();
}

void TestSharedFile::cleanup() {
    // The windows an action opened (a project's form) go with the test.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            windows << w;
    qDeleteAll(windows);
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
// search lists them all once the file is free, or says beside the list that
// it could not read them, with no box; it never shows an empty list as its
// result.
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
    QCOMPARE(said(), QStringList());
    if (shown.incomplete().isEmpty()) {
        QVERIFY2(found != "failure", "the search waited longer than it may");
        QCOMPARE(shown.ids(), written);
    } else {
        QVERIFY2(found != "rows", qPrintable(shown.incomplete()));
        QCOMPARE(shown.incomplete(), kIncomplete);
        QCOMPARE(shown.grid->model()->rowCount(), 0);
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
    QTest::newRow("project list searched after a held file")
        << Window::ProjectList << 100 << "search after a hold" << kNotRead << 0;
    QTest::newRow("customers opened") << Window::Customers << 5 << "open" << kNotRead << 0;
    QTest::newRow("customers searched") << Window::Customers << 500 << "search" << kNotRead << 0;
    QTest::newRow("customers scrolled")
        << Window::Customers << 500 << "scroll" << kNoMoreRead << 499;
    QTest::newRow("customers searched after a held file")
        << Window::Customers << 500 << "search after a hold" << kNotRead << 0;
}

// A page the list reads is damaged: opening, searching or scrolling says so
// in Catalan, once, and beside the list, which keeps the rows before it; a
// list that a held file kept short before says the new reason.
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
    if (action == "search after a hold") {
        OtherProgram other(RutaBD);
        const ShortLockWait wait{100ms};
        QVERIFY(other.hold());
        shown.search->setText(QStringLiteral("Titular %1").arg(damaged));
        other.release();
        QCOMPARE(shown.incomplete(), kIncomplete);
        endAction();
        QTest::keyClick(shown.search, Qt::Key_Return);
    } else if (action == "search") {
        shown.search->setText(QStringLiteral("Titular %1").arg(damaged));
    } else if (action == "scroll") {
        shown.readToTheEnd();
    }
    QCOMPARE(said(), QStringList{box(kDamaged, consequence, kDamagedAdvice, 11)});
    QCOMPARE(shown.grid->model()->rowCount(), kept);
    QCOMPARE(shown.incomplete(),
             QStringLiteral("Llista incompleta: la base de dades està malmesa. La resta es "
                            "llegirà quan desplaci la llista o hi faci clic."));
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

void TestSharedFile::searchKeepsNoReaderWaiting_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("copies"); // what another program left of them
    for (const auto& [name, window] : {std::pair{"project list", Window::ProjectList},
                                       std::pair{"customers", Window::Customers}}) {
        QTest::addRow("%s, a copy deleted", name) << window << "missing";
        QTest::addRow("%s, rows written", name) << window << "pending";
    }
}

// Another program reads the file (a read transaction) while copies are still
// to be made: the search does not wait for it to make them, and meanwhile
// keeps no third program from reading; it lists every row, found by their
// own columns.
void TestSharedFile::searchKeepsNoReaderWaiting() {
    QFETCH(Window, window);
    QFETCH(QString, copies);
    const Listed l = listed(window);
    QVERIFY(store(window, 3));
    const Shown shown = show(window);
    OtherProgram other(RutaBD);
    QList<int> found{1, 2, 3};
    if (copies == "missing") {
        QVERIFY(other.run("DELETE FROM " + SearchColumns::copiesTable(l.table) + " WHERE Id = 2"));
    } else {
        for (int id = 101; id <= 103; ++id)
            QVERIFY(other.run(l.insert(id, QStringLiteral("Titular %1").arg(id))));
        found << 101 << 102 << 103;
    }
    QVERIFY2(other.run("BEGIN; SELECT count(*) FROM " + l.table + ";"), qPrintable(other.error()));

    const ShortLockWait wait{3s};
    QElapsedTimer timer;
    timer.start();
    std::future<bool> third = readLater(RutaBD, l.table, 200ms);
    shown.search->setText("titular");
    const qint64 searched = timer.elapsed();
    QVERIFY2(third.get(), "a third program could not read while the list searched");
    QVERIFY2(searched < 1000, qPrintable(QStringLiteral("the search took %1 ms").arg(searched)));
    QCOMPARE(shown.ids(), found);
    QVERIFY(said().isEmpty());
    QVERIFY(other.run("COMMIT"));
}

void TestSharedFile::listCutShortReadsOn_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("gesture");
    for (const auto& [name, window] : {std::pair{"project list", Window::ProjectList},
                                       std::pair{"customers", Window::Customers}})
        for (const char* gesture : {"ctrl+End", "PageDown", "wheel"})
            QTest::addRow("%s, %s", name, gesture) << window << gesture;
}

// A list scrolled while another program holds the file stops short: the
// window says so beside the list, with no box, until it has every row, and
// the user's next scroll once the file is free reads on, even at the end of
// what it showed.
void TestSharedFile::listCutShortReadsOn() {
    QFETCH(Window, window);
    QFETCH(QString, gesture);
    QVERIFY(store(window, 600));
    const Shown shown = show(window);
    QVERIFY(shown.incomplete().isEmpty());
    const int first = shown.grid->model()->rowCount();
    OtherProgram other(RutaBD);
    {
        const ShortLockWait wait{100ms};
        QVERIFY(other.hold());
        shown.readToTheEnd();
        other.release();
    }
    QCOMPARE(said(), QStringList());
    QCOMPARE(shown.grid->model()->rowCount(), first);
    QCOMPARE(shown.incomplete(), kIncomplete);

    // The user goes to the end of what the list shows, then scrolls on.
    shown.grid->setFocus();
    shown.grid->scrollToBottom();
    endAction();
    if (gesture == "wheel") {
        QWheelEvent wheel(QPointF(10, 10), shown.grid->viewport()->mapToGlobal(QPointF(10, 10)), {},
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(shown.grid->viewport(), &wheel);
    } else {
        QTest::keyClick(shown.grid, gesture == "PageDown" ? Qt::Key_PageDown : Qt::Key_End,
                        gesture == "PageDown" ? Qt::NoModifier : Qt::ControlModifier);
    }
    QVERIFY(shown.grid->model()->rowCount() > first);
    QVERIFY(shown.incomplete().isEmpty());
    shown.readToTheEnd();
    QCOMPARE(shown.ids(), range(1, 600));
    QCOMPARE(said(), QStringList());
}

void TestSharedFile::failedSearchIsNotLeftEmpty_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("gesture");
    for (const auto& [name, window] : {std::pair{"project list", Window::ProjectList},
                                       std::pair{"customers", Window::Customers}})
        for (const char* gesture : {"click", "Return"})
            QTest::addRow("%s, %s", name, gesture) << window << gesture;
}

// A search that another program kept from reading the file leaves no empty
// list that looks like "nothing found": the window says the list is
// incomplete, with no box, and the user's next action on it, once the file
// is free, searches again for the text already typed.
void TestSharedFile::failedSearchIsNotLeftEmpty() {
    QFETCH(Window, window);
    QFETCH(QString, gesture);
    QVERIFY(store(window, 3));
    const Shown shown = show(window);
    OtherProgram other(RutaBD);
    {
        const ShortLockWait wait{100ms};
        QVERIFY(other.hold());
        shown.search->setText("titular");
        other.release();
    }
    QCOMPARE(said(), QStringList());
    QCOMPARE(shown.grid->model()->rowCount(), 0);
    QCOMPARE(shown.incomplete(), kIncomplete);

    endAction();
    if (gesture == "click")
        QTest::mouseClick(shown.grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    else
        QTest::keyClick(shown.search, Qt::Key_Return);
    QCOMPARE(shown.ids(), (QList<int>{1, 2, 3}));
    QVERIFY(shown.incomplete().isEmpty());
    QCOMPARE(shown.search->text(), QStringLiteral("titular"));
    QVERIFY(!shown.grid->selectionModel()->hasSelection());
    QCOMPARE(said(), QStringList());
}

void TestSharedFile::oneActionWaitsOnce_data() {
    QTest::addColumn<int>("accion"); // of the project list; 0: the customer window
    QTest::newRow("Acceptar of the project list opens the project") << int(AccionModificar);
    QTest::newRow("Acceptar of the project list deletes the project") << int(AccionEliminar);
    QTest::newRow("Acceptar of the customer window saves the customer") << 0;
}

// While another program holds the whole file, one press of Acceptar waits
// for it once (all its statements share the wait) and then says why it
// could not do its work.
void TestSharedFile::oneActionWaitsOnce() {
    QFETCH(int, accion);
    const Window window = accion ? Window::ProjectList : Window::Customers;
    QVERIFY(store(window, 3));
    Shown shown;
    if (accion) {
        Accion = accion;
        TipoCertificado = TipoIndividual;
        shown.window = std::make_unique<ProjectListWindow>();
        shown.window->show();
        shown.window->findChild<QTableView*>("ListView1")->selectRow(0);
    } else {
        shown = show(window);
        QTest::mouseClick(shown.window->findChild<QPushButton*>("cmdAfegir"), Qt::LeftButton);
        shown.window->findChild<QLineEdit*>("txtDniCif")->setText("00000000T");
        shown.window->findChild<QLineEdit*>("txtTitular")->setText("Client Nou");
    }
    auto* acceptar = shown.window->findChild<QPushButton*>("cmdAcceptar");
    QVERIFY(acceptar);
    (*m_messages)->clear();
    (*m_messages)->answer(MsgAnswer::vbYes); // the project is deleted
    endAction();

    const std::chrono::milliseconds length = 1000ms;
    const ShortLockWait wait{length};
    OtherProgram other(RutaBD);
    QVERIFY(other.hold());
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(acceptar, Qt::LeftButton);
    const qint64 waited = timer.elapsed();
    other.release();
    endAction();
    QVERIFY2(
        waited < 2 * length.count() - 300,
        qPrintable(
            QStringLiteral("waited %1 ms for a wait of %2 ms").arg(waited).arg(length.count())));
    const QStringList told = said();
    QVERIFY2(!told.isEmpty() && told.last().contains(kHeld), qPrintable(told.join('\n')));
    // Nothing unread is opened (a blank form saved would overwrite the
    // project), and the window the user acted in stays.
    QVERIFY(shown.window->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(w == shown.window.get() || !w->isVisible(), qPrintable(w->objectName()));
}

void TestSharedFile::laterKeysOfAHoldTryBriefly_data() {
    QTest::addColumn<Window>("window");
    QTest::newRow("project list") << Window::ProjectList;
    QTest::newRow("customers") << Window::Customers;
}

// While another program holds the file, the first key of a search waits for
// it once and the list says it could not read it; each key typed after it
// while the list says so tries briefly, with no box, so that typing goes on.
// Another action then still waits the whole wait for the file, once.
void TestSharedFile::laterKeysOfAHoldTryBriefly() {
    QFETCH(Window, window);
    QVERIFY(store(window, 3));
    const Shown shown = show(window);
    const std::chrono::milliseconds length = 2000ms;
    const ShortLockWait wait{length};
    OtherProgram other(RutaBD);
    QVERIFY(other.hold());
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(shown.search, Qt::Key_T);
    const qint64 first = timer.restart();
    QTest::keyClicks(shown.search, "itular");
    const qint64 later = timer.elapsed();
    QCOMPARE(shown.search->text(), QStringLiteral("titular"));
    QVERIFY2(first >= length.count(),
             qPrintable(QStringLiteral("the first key waited %1 ms").arg(first)));
    QVERIFY2(later < length.count(),
             qPrintable(QStringLiteral("six more keys took %1 ms").arg(later)));
    QCOMPARE(shown.incomplete(), kIncomplete);
    QCOMPARE(said(), QStringList());

    if (window == Window::Customers) {
        endAction();
        timer.restart();
        QTest::mouseClick(shown.window->findChild<QPushButton*>("cmdAfegir"), Qt::LeftButton);
        const qint64 added = timer.elapsed();
        QVERIFY2(added >= length.count(),
                 qPrintable(QStringLiteral("Afegir waited %1 ms").arg(added)));
        QCOMPARE(said(), QStringList{QStringLiteral("Se ha producido el siguiente error:\r\n5, "
                                                    "%1. %2")
                                         .arg(kHeld, kHeldAdvice)});
    }
    other.release();
    QTest::keyClick(shown.search, Qt::Key_Return);
    QCOMPARE(shown.ids(), (QList<int>{1, 2, 3}));
    QVERIFY(shown.incomplete().isEmpty());
}

void TestSharedFile::droppedTableOfCopiesIsMadeAgain_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("read"); // another program reads the file meanwhile
    QTest::newRow("project list") << Window::ProjectList << false;
    QTest::newRow("project list, file being read") << Window::ProjectList << true;
    QTest::newRow("customers") << Window::Customers << false;
    QTest::newRow("customers, file being read") << Window::Customers << true;
}

// Another program drops a table of copies: the search still lists the rows
// it finds, with no message, and makes the table again with its triggers as
// soon as it can at once, so that every program writes the rows again.
void TestSharedFile::droppedTableOfCopiesIsMadeAgain() {
    QFETCH(Window, window);
    QFETCH(bool, read);
    const Listed l = listed(window);
    QVERIFY(store(window, 3));
    const Shown shown = show(window);
    OtherProgram other(RutaBD);
    const QString copies = SearchColumns::copiesTable(l.table);
    QVERIFY(other.run("DROP TABLE " + copies));
    if (read)
        QVERIFY(other.run("BEGIN; SELECT count(*) FROM " + l.table + ";"));
    shown.search->setText("titular 2");
    QCOMPARE(shown.ids(), QList<int>{2});
    QCOMPARE(said(), QStringList{});
    QVERIFY(shown.incomplete().isEmpty());
    if (read) {
        QVERIFY(other.run("COMMIT"));
        // The next search tries again at once here; how long the searches
        // leave a failed try be is tested on its own.
        const RetryPause noPause{0ms};
        shown.search->setText("titular 3");
        QCOMPARE(shown.ids(), QList<int>{3});
    }
    // The table is back, with its triggers: a new row another program
    // writes gets its copy and is found.
    OtherProgram later(RutaBD);
    QVERIFY2(later.run(l.insert(7, "Titular Set")), qPrintable(later.error()));
    shown.search->setText("titular set");
    QCOMPARE(shown.ids(), QList<int>{7});
    QCOMPARE(Db::query("SELECT count(*) FROM " + copies).row(0).value(0).toInt(), 4);
    QVERIFY(said().isEmpty());
}

QTEST_MAIN(TestSharedFile)
#include "tst_sharedfile.moc"
