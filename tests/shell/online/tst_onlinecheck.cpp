/*
 * Tests the start's online check against a throw-away MariaDB server. initTestCase creates the
 * online database, a user that may only read it and the two tables, then points the Internet check
 * at the server's port. Each outcome row refills the tables, makes the primary endpoint a loopback
 * address where nothing listens so that only the fallback answers, runs ComprobarMissatgeria with
 * a real MainWindow, and checks the one box and which buttons and menus stay visible.
 * versionNumbers checks DecidirAviso alone, and unreachableServers checks that a dead or silent
 * endpoint shows no box and ends within a bound.
 */
#include "../../services/ConfigInstallacioTest.h"
#include "../../services/LoopbackSocket.h"
#include "../../services/MariaDbServer.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/Internet.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "shell/MainWindow.h"
#include "shell/TypeChooser.h"
#include "shell/online/AbrirCamino.h"
#include "shell/online/ComprobarMissatgeria.h"
#include "shell/online/DriverOdbc.h"
#include "shell/online/EstadoOnline.h"
#include "shell/online/OnlineSettings.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QtTest>

class TestOnlineCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void versionNumbers_data();
    void versionNumbers();
    void outcome_data();
    void outcome();
    void unreachableServers_data();
    void unreachableServers();

private:
    void endpoints(const QString& primary, const QString& fallback);
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MariaDbServer> m_server;
};

void TestOnlineCheck::initTestCase() {
    m_folder = std::make_unique<TestProgramFolder>();
    FitxerINI = m_folder->file("vesk.ini");
    // A false return from InstalarDriverODBC counts as success here; it runs once for the whole
    // case, before any endpoint is opened.
    QVERIFY(!InstalarDriverODBC(CarpetaDriversOdbc()));
    QVERIFY(openTestDatabase(*m_folder));
    // One server serves every row; each test empties its tables rather than paying for
    // mariadb-install-db and a server start again.
    m_server = std::make_unique<MariaDbServer>();
    QVERIFY2(m_server->started(), qPrintable(m_server->error()));
    // The user vesk gets only SELECT on online, with the password endpoints() stores for both
    // slots; the tables have no key, so a row may insert duplicates for one program.
    QVERIFY2(m_server->sql("CREATE DATABASE online;"
                           "CREATE USER 'vesk'@'%' IDENTIFIED BY 'online-pw';"
                           "GRANT SELECT ON online.* TO 'vesk'@'%';"
                           "CREATE TABLE online.Missatgeria (IdPrograma VARCHAR(50), "
                           "Missatge VARCHAR(255), Actualitzacio INT, Obligatoria INT);"
                           "CREATE TABLE online.Sistema (Ver_VeskPlus VARCHAR(20));"),
             qPrintable(m_server->error()));
    // A short configured wait is what lets unreachableServers finish under its 30-second bound.
    escriureValor("ONLINE", "TempsEspera", "2");
    // The Internet check reaches the server's port.
    EscribirINI(FitxerINI, "INTERNET", "Comprovacio", "http://" + m_server->address() + ":3306");
}

// The server goes before the folder, in the reverse order of their creation.
void TestOnlineCheck::cleanupTestCase() {
    m_server.reset();
    m_folder.reset();
}

// Each MYSQL key holds primary and fallback split by a semicolon, stored enciphered; AbrirCamino
// runs under scripted messages so a box cannot block, and it must succeed.
void TestOnlineCheck::endpoints(const QString& primary, const QString& fallback) {
    escriureValorXifrat("MYSQL", "Ruta", primary + ";" + fallback);
    escriureValorXifrat("MYSQL", "Usuario", "vesk;vesk");
    escriureValorXifrat("MYSQL", "Password", "online-pw;online-pw");
    escriureValorXifrat("MYSQL", "BaseDatos", "online;online");
    ScopedScriptedMessages quiet;
    QVERIFY(AbrirCamino());
}

void TestOnlineCheck::versionNumbers_data() {
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("newer");
    // Versions compare as decimal numbers: 3.5 is newer than 3.44 even though 5 < 44, and 3,45
    // reads as 3.45; text that is no number, or empty, is never newer.
    QTest::newRow("3.5 against 3.44") << "3.5" << true;
    QTest::newRow("same version") << "3.44" << false;
    QTest::newRow("older") << "3.4" << false;
    QTest::newRow("written with a comma") << "3,45" << true;
    QTest::newRow("not a number") << "tres" << false;
    QTest::newRow("empty") << "" << false;
}

void TestOnlineCheck::versionNumbers() {
    QFETCH(QString, published);
    QFETCH(bool, newer);
    // The machine's locale plays no part.
    const QLocale previous;
    // The default locale is pinned so the comma row depends on the parser, not on the machine's
    // decimal separator.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the published version varies between rows, so DecidirAviso's answer depends on it
    // alone.
    const EstadoOnline estado{"hi ha versió", 1, 0, published};
    // A row counts as newer exactly when DecidirAviso asks for an optional update.
    QCOMPARE(DecidirAviso(estado, "3.44") == AvisoOnline::ActualizacionOpcional, newer);
    QLocale::setDefault(previous);
}

void TestOnlineCheck::outcome_data() {
    QTest::addColumn<QString>("rows"); // SQL that fills the two tables
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("updateCaption");
    QTest::addColumn<bool>("menus");
    // Most rows publish 3.5; the 'update not newer' row publishes 3.44 instead and expects no box
    // although its message asks for an update.
    const QString version = "INSERT INTO online.Sistema VALUES ('3.5');";
    // A style of -1 marks rows where no box is expected; style is then never read.
    QTest::newRow("no message") << version << "" << -1 << "Actualitzar" << true;
    // The box shows the message with its surrounding spaces trimmed.
    QTest::newRow("information")
        << version +
               "INSERT INTO online.Missatgeria VALUES ('VeskPlus', '  Avís important  ', 0, 1);"
        << "Avís important" << 64 << "Actualitzar" << true;
    // Actualitzacio 1 with Obligatoria 0 expects a (1) before the update button's caption, with
    // the menus kept.
    QTest::newRow("optional update")
        << version + "INSERT INTO online.Missatgeria VALUES ('VeskPlus', 'Nova versió', 1, 0);"
        << "Nova versió" << 48 << "(1) Actualitzar" << true;
    // Actualitzacio 1 with Obligatoria 1 expects GestioClients and every menu hidden, leaving
    // Actualitzar and Sortir.
    QTest::newRow("mandatory update")
        << version + "INSERT INTO online.Missatgeria VALUES ('VeskPlus', 'Cal actualitzar', 1, 1);"
        << "Cal actualitzar" << 16 << "Actualitzar" << false;
    QTest::newRow("update not newer")
        << "INSERT INTO online.Sistema VALUES ('3.44');"
           "INSERT INTO online.Missatgeria VALUES ('VeskPlus', 'Nova versió', 1, 1);"
        << "" << -1 << "Actualitzar" << true;
    // Two rows for one program yield no box at all.
    QTest::newRow("two rows for the program")
        << version + "INSERT INTO online.Missatgeria VALUES ('VeskPlus', 'a', 0, 0), "
                     "('VeskPlus', 'b', 0, 0);"
        << "" << -1 << "Actualitzar" << true;
    // Rows are matched on IdPrograma, so another program's row is ignored.
    QTest::newRow("another program's message")
        << version + "INSERT INTO online.Missatgeria VALUES ('Altre', 'no és per a mi', 0, 0);"
        << "" << -1 << "Actualitzar" << true;
}

void TestOnlineCheck::outcome() {
    QFETCH(QString, rows);
    QFETCH(QString, message);
    QFETCH(int, style);
    QFETCH(QString, updateCaption);
    QFETCH(bool, menus);
    // Both tables are emptied first because the server is shared by every row.
    QVERIFY2(m_server->sql("DELETE FROM online.Missatgeria; DELETE FROM online.Sistema;" + rows),
             qPrintable(m_server->error()));
    // The primary endpoint is a loopback address where nothing listens.
    endpoints(MariaDbServer::direccioLoopback(), m_server->address());

    ScopedScriptedMessages messages;
    MainWindow window;
    bool shownBeforeMessage = false;
    // Scripts the answer to the one box a row may raise.
    messages->answer(1);
    // The first callback reports Internet; the second shows the window and returns the hooks for
    // an optional update and for the update-and-exit mode.
    ComprobarMissatgeria("VeskPlus", {[] { return HayConexionInternet(); },
                                      [&]() -> VentanaPrincipalOnline {
                                          window.show();
                                          return {[&] { window.marcarActualizacionOpcional(); },
                                                  [&] { window.mostrarSoloActualizarYSalir(); }};
                                      }});
    shownBeforeMessage = window.isVisible();
    QVERIFY(shownBeforeMessage);
    if (message.isEmpty()) {
        // Any box that did come up is named in the failure text.
        QVERIFY2(messages->requests().isEmpty(), qPrintable(messages->messageTexts().join('|')));
    } else {
        QCOMPARE(messages->requests().size(), 1);
        QCOMPARE(messages->lastMessage().text, message);
        QCOMPARE(messages->lastMessage().style, style);
        QCOMPARE(messages->lastMessage().title, QString("Sistema"));
    }
    QCOMPARE(window.botonBarra("Actualitzar")->text(), updateCaption);
    QVERIFY(window.botonBarra("Actualitzar")->isVisible());
    QVERIFY(window.botonBarra("Sortir")->isVisible());
    // GestioClients and the menus follow the same flag: hidden only in the mandatory-update row.
    QCOMPARE(window.botonBarra("GestioClients")->isVisible(), menus);
    bool anyMenu = false;
    // anyMenu becomes true as soon as one menu-bar action is visible.
    for (QAction* action : window.menuBar()->actions())
        anyMenu = anyMenu || action->isVisible();
    QCOMPARE(anyMenu, menus);
}

// An endpoint fails in two ways: nothing listens, or a listener accepts and never answers, which
// only a timeout ends.
void TestOnlineCheck::unreachableServers_data() {
    QTest::addColumn<bool>("hanging");
    QTest::newRow("nothing listens") << false;
    QTest::newRow("a server that accepts and never answers") << true;
}

void TestOnlineCheck::unreachableServers() {
    QFETCH(bool, hanging);
    // The tables hold a newer version and a mandatory update, so an empty box list proves the
    // check read nothing from them.
    QVERIFY(m_server->sql("DELETE FROM online.Missatgeria; DELETE FROM online.Sistema;"
                          "INSERT INTO online.Sistema VALUES ('9.0');"
                          "INSERT INTO online.Missatgeria VALUES ('VeskPlus', 'm', 1, 1);"));
    // One fresh loopback address for both slots, so neither can reach the real server.
    const QString address = MariaDbServer::direccioLoopback();
    std::unique_ptr<LoopbackListener> listener;
    if (hanging) {
        // The listener takes port 3306, where endpoints without a port connect.
        listener = std::make_unique<LoopbackListener>(address, 3306);
        QVERIFY(listener->ok());
    }
    endpoints(address, address);
    ScopedScriptedMessages messages;
    bool shown = false;
    QElapsedTimer timer;
    timer.start();
    // Internet is always reported present, so only the endpoints can fail.
    ComprobarMissatgeria("VeskPlus", {[] { return true; },
                                      [&]() -> VentanaPrincipalOnline {
                                          shown = true;
                                          return {[] {}, [] {}};
                                      }});
    // The window must be shown even when neither endpoint answers.
    QVERIFY(shown);
    QVERIFY(messages->requests().isEmpty());
    // The wait is bounded by the configured seconds, not by the server.
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestOnlineCheck)
#include "tst_onlinecheck.moc"
