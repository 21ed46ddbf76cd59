/*
 * Tests that copy one local customer into the customer databases of sibling programs. init builds
 * the local master data with customer 7 and two street types, and points the INI at an uninstall
 * folder. instalar drops one program entry there, and crearBaseHermana builds that program's
 * SQLite database. compartir drives the real customer window and dialog, while a zero timer runs
 * each test's step on the modal dialog. ScriptedMessages records every message box for checking
 * afterwards. The last tests call SeleccionarCliente and GuardarClienteEnPrograma directly, in
 * that order.
 */
#include "MasterdataFixture.h"

#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "masterdata/Compartir.h"
#include "masterdata/frmClientes.h"
#include "masterdata/frmCompartir.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The publisher string shared by the install entries. An entry with another publisher is not
// offered, even when it points at the same folder.
const QString kEditor = QStringLiteral("ORMO 2004 S.L.");

// A sibling program's customer database: an SQLite file with its own
// Clientes table and the given ids already in it.
void crearBaseHermana(const QString& path, const QString& columnaVia, const QList<int>& ids) {
    // Creates the program folder first, because SQLite will not create missing directories.
    QDir().mkpath(QFileInfo(path).path());
    {
        // A connection of its own, removed again at the end, so the connection the test's Db works
        // with is left alone.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "hermana");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // %1 is the street-type column, which is "tipusvia" in most siblings and "via" in the
        // lumbrel-style one.
        QVERIFY(
            Db::exec(db, QStringLiteral("CREATE TABLE Clientes (IdCliente INTEGER, titular TEXT, "
                                        "dni TEXT, %1 TEXT, direccion TEXT, numero TEXT, "
                                        "escalera TEXT, piso TEXT, puerta TEXT, poblacion TEXT, "
                                        "provincia TEXT, codigopostal TEXT, telefono TEXT, "
                                        "movil TEXT, fax TEXT, email TEXT, notes TEXT)")
                             .arg(columnaVia)));
        // Ids that already exist set the id the copy receives. With 4 and 10 the copy gets 11, and
        // with no rows it gets 1.
        for (int id : ids)
            QVERIFY(Db::exec(db, "INSERT INTO Clientes (IdCliente, titular) VALUES (?, 'ALTRE')",
                             {id}));
        db.close();
    }
    QSqlDatabase::removeDatabase("hermana");
}

// The rows of a sibling's table, each as "id|titular|dni|via column|...".
Db::Rows filasHermana(const QString& path, const QString& sql) {
    Db::Rows rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "lectura");
        db.setDatabaseName(path);
        db.open();
        rows = Db::query(db, sql);
        db.close();
    }
    QSqlDatabase::removeDatabase("lectura");
    return rows;
}

// Reads a whole file, used to prove that a database which cannot be opened is left exactly as it
// was.
QByteArray leer(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class TestCompartir : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dosProgramasUnoExcluido();
    void exportarTodos();
    void ficheroQueNoSeAbre_data();
    void ficheroQueNoSeAbre();
    void ningunPrograma();
    void listaQueNoSeLee();
    void clienteQueNoExiste();
    void laViaEsLAbreviatura_data();
    void laViaEsLAbreviatura();

private:
    void instalar(const QString& clave, const QString& displayName, const QString& publisher,
                  const QString& carpeta);
    // Program folders sit under prog/ in the test folder. ficheroQueNoSeAbre writes to the same
    // relative path.
    QString carpeta(const QString& name) const { return m_folder->path() + "/prog/" + name; }
    // Opens the customer window, chooses customer 7, presses "Compartir" and
    // runs the step on the dialog while it is shown.
    void compartir(const std::function<void(frmCompartir*)>& paso);
    ScriptedMessages& msgs() { return **m_messages; }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    // Set by the timer in compartir. It stays false when the share button opens no frmCompartir.
    bool m_dialogoMostrado = false;
};

void TestCompartir::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(prepararTablasMaestras());
    // Empties Clientes so that customer 7 is the only row, which compartir relies on when it
    // clicks row 0.
    QVERIFY(Db::exec("DELETE FROM Clientes"));
    QVERIFY(anadirVia("c.", "Carrer"));
    QVERIFY(anadirVia("av.", "Avinguda"));
    // The padded name and email, the NULL escalera and movil, and the 'av.' abbreviation are what
    // the sibling copies are checked against: trimmed text, empty strings for NULL, and the
    // abbreviation written through.
    QVERIFY(Db::exec(
        "INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, escalera, "
        "piso, puerta, codigopostal, poblacion, telefono, fax, Provincia, Movil, Email, Municipi) "
        "VALUES (7, ' JOAN PUIG ', '12345678Z', 'av.', 'Prim', '3', NULL, '2n', '1a', '43201', "
        "'REUS', '977000000', '', 'TARRAGONA', NULL, ' j@p.cat ', 'Reus')"));
    // The program list is read from this folder, where instalar writes its entries.
    QVERIFY(
        EscribirINI(FitxerINI, "PROGRAMES", "CarpetaDesinstal", m_folder->path() + "/uninstall"));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    m_dialogoMostrado = false;
}

void TestCompartir::cleanup() {
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestCompartir::instalar(const QString& clave, const QString& displayName,
                             const QString& publisher, const QString& carpeta) {
    // clave becomes the entry's file name. DisplayName, Publisher and InstallLocation decide
    // whether and how the program is offered.
    m_folder->write(
        "uninstall/" + clave + ".ini",
        QStringLiteral("[Uninstall]\nDisplayName=%1\nPublisher=%2\nInstallLocation=%3\n")
            .arg(displayName, publisher, carpeta)
            .toUtf8());
}

void TestCompartir::compartir(const std::function<void(frmCompartir*)>& paso) {
    frmClientes clientes;
    clientes.show();
    auto* grid = clientes.findChild<QTableView*>("MSHFlexGrid1");
    // Clicks column 1 of row 0, which selects customer 7, the only customer.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 1)).center());
    QCOMPARE(gIdCliente, 7);
    // The timer is armed before the click, so it runs while the dialog opened by that click is the
    // active modal widget. The step has to close the dialog itself.
    QTimer::singleShot(0, this, [this, paso] {
        auto* dialogo = qobject_cast<frmCompartir*>(QApplication::activeModalWidget());
        m_dialogoMostrado = dialogo != nullptr;
        if (dialogo)
            paso(dialogo);
    });
    QTest::mouseClick(clientes.findChild<QPushButton*>("cmdCompartir"), Qt::LeftButton);
    // The customer window still holds the shared customer.
    QCOMPARE(gIdCliente, 7);
}

void TestCompartir::dosProgramasUnoExcluido() {
    crearBaseHermana(carpeta("mirava") + "/mirava.mdb", "tipusvia", {4, 10});
    crearBaseHermana(carpeta("tornel") + "/tornel.mdb", "tipusvia", {});
    crearBaseHermana(carpeta("vesk") + "/vesk.mdb", "tipusvia", {});
    instalar("A-mirava", "Mirava", kEditor, carpeta("mirava"));
    instalar("B-propi", "Vesk+", kEditor, carpeta("vesk"));
    instalar("C-tornel", "Tornel", kEditor, carpeta("tornel"));
    // Two more entries point at the mirava folder, one with another publisher and one with the
    // name in lower case. Only one Mirava line may result.
    instalar("D-altre", "Mirava", "Altra S.A.", carpeta("mirava"));
    instalar("E-nom", "mirava", kEditor, carpeta("mirava"));

    QStringList files;
    compartir([&files](frmCompartir* dialogo) {
        QListWidget* lista = dialogo->findChild<QListWidget*>("ListView1");
        for (int i = 0; i < lista->count(); ++i)
            files << lista->item(i)->text();
        // Selects both listed programs before accepting.
        lista->item(0)->setSelected(true);
        lista->item(1)->setSelected(true);
        QTest::mouseClick(dialogo->findChild<QPushButton*>("cmdAcceptar"), Qt::LeftButton);
    });
    QVERIFY(m_dialogoMostrado);
    QCOMPARE(files, (QStringList{"Mirava-" + carpeta("mirava"), "Quivera-" + carpeta("tornel")}));
    QCOMPARE(msgs().messageTexts(), (QStringList{"Client guardat correctament a: mirava.mdb",
                                                 "Client guardat correctament a: tornel.mdb"}));
    QCOMPARE(msgs().lastMessage().style, 64);
    QCOMPARE(msgs().lastMessage().title, QStringLiteral("Clients"));

    const Db::Rows mirava = filasHermana(carpeta("mirava") + "/mirava.mdb",
                                         "SELECT * FROM Clientes WHERE titular = 'JOAN PUIG'");
    QCOMPARE(mirava.count(), 1);
    // The highest existing id in mirava was 10, so the copy gets 11.
    QCOMPARE(mirava.value("IdCliente").toInt(), 11);
    QCOMPARE(mirava.value("dni").toString(), QStringLiteral("12345678Z"));
    QCOMPARE(mirava.value("tipusvia").toString(), QStringLiteral("av."));
    // NULL escalera and movil arrive as empty strings, while notes, which is not copied, stays
    // NULL.
    QCOMPARE(mirava.value("escalera").toString(), QString(""));
    QCOMPARE(mirava.value("movil").toString(), QString(""));
    QCOMPARE(mirava.value("provincia").toString(), QStringLiteral("TARRAGONA"));
    // The padded local email is stored trimmed.
    QCOMPARE(mirava.value("email").toString(), QStringLiteral("j@p.cat"));
    QVERIFY(mirava.value("notes").isNull());
    const Db::Rows tornel =
        filasHermana(carpeta("tornel") + "/tornel.mdb", "SELECT IdCliente FROM Clientes");
    QCOMPARE(tornel.count(), 1);
    QCOMPARE(tornel.value("IdCliente").toInt(), 1);
    // The program's own database, from the Vesk+ entry, receives nothing.
    QCOMPARE(filasHermana(carpeta("vesk") + "/vesk.mdb", "SELECT * FROM Clientes").count(), 0);
}

// cmdTots exports to every offered program without any selection. Lumbrel keeps the street type in
// a column named via.
void TestCompartir::exportarTodos() {
    crearBaseHermana(carpeta("lumbrel") + "/lumbrel.mdb", "via", {2});
    crearBaseHermana(carpeta("vesk") + "/vesk.mdb", "tipusvia", {});
    crearBaseHermana(carpeta("quivera") + "/tornel.mdb", "tipusvia", {});
    instalar("1", "Fenwick", kEditor, carpeta("lumbrel"));
    instalar("2", "Vesk", kEditor, carpeta("vesk"));
    instalar("3", "Quivera", kEditor, carpeta("quivera"));
    compartir([](frmCompartir* dialogo) {
        QTest::mouseClick(dialogo->findChild<QPushButton*>("cmdTots"), Qt::LeftButton);
    });
    // Each message names the database file found, such as tornel.mdb in the quivera folder.
    QCOMPARE(msgs().messageTexts(), (QStringList{"Client guardat correctament a: lumbrel.mdb",
                                                 "Client guardat correctament a: vesk.mdb",
                                                 "Client guardat correctament a: tornel.mdb"}));
    const Db::Rows lumbrel = filasHermana(carpeta("lumbrel") + "/lumbrel.mdb",
                                          "SELECT * FROM Clientes WHERE IdCliente = 3");
    QCOMPARE(lumbrel.value("via").toString(), QStringLiteral("av."));
    // An entry named Vesk, unlike Vesk+, is exported to.
    QCOMPARE(filasHermana(carpeta("vesk") + "/vesk.mdb", "SELECT * FROM Clientes").count(), 1);
}

void TestCompartir::ficheroQueNoSeAbre_data() {
    // Each row is either the bytes of a file that is not SQLite or, when null, no file at all.
    QTest::addColumn<QByteArray>("contenido"); // null: no file at all
    QTest::newRow("not an SQLite file") << QByteArray("Standard Jet DB\0garbage", 23);
    QTest::newRow("missing file") << QByteArray();
}

void TestCompartir::ficheroQueNoSeAbre() {
    QFETCH(QByteArray, contenido);
    const QString roto = carpeta("mirava") + "/mirava.mdb";
    if (!contenido.isNull())
        m_folder->write("prog/mirava/mirava.mdb", contenido);
    crearBaseHermana(carpeta("tornel") + "/tornel.mdb", "tipusvia", {});
    instalar("1", "Mirava", kEditor, carpeta("mirava"));
    instalar("2", "Tornel", kEditor, carpeta("tornel"));
    compartir([](frmCompartir* dialogo) {
        QTest::mouseClick(dialogo->findChild<QPushButton*>("cmdTots"), Qt::LeftButton);
    });
    // Exactly two boxes: the error for mirava, then the success for tornel.
    QCOMPARE(msgs().requests().size(), 2);
    const ScriptedMessages::Request error = msgs().requests().at(0);
    QVERIFY2(error.text.startsWith("Se ha producido el siguiente error:\r\n"),
             qPrintable(error.text));
    QCOMPARE(error.style, 0);
    QCOMPARE(error.title, QString("Vesk+"));
    // The next program still gets its copy.
    QCOMPARE(msgs().requests().at(1).text,
             QStringLiteral("Client guardat correctament a: tornel.mdb"));
    // The failed target is neither created nor changed.
    if (contenido.isNull())
        QVERIFY(!QFileInfo::exists(roto));
    else
        QCOMPARE(leer(roto), contenido);
}

void TestCompartir::ningunPrograma() {
    // The only entry is the program's own, so the dialog never opens and a warning is shown
    // instead.
    instalar("1", "Vesk+", kEditor, carpeta("vesk"));
    compartir([](frmCompartir*) {});
    QVERIFY(!m_dialogoMostrado);
    QCOMPARE(msgs().messageTexts(), QStringList{"No hi ha més programes instal·lats"});
    QCOMPARE(msgs().lastMessage().style, 0);
    QCOMPARE(msgs().lastMessage().title, QString("Vesk+"));
}

// The list of installed programs cannot be read: nothing is listed, and the
// failure is reported after the usual box.
void TestCompartir::listaQueNoSeLee() {
    // A plain file stands where the uninstall folder should be, so listing it fails.
    const QString noCarpeta = m_folder->write("uninstall", "not a folder");
    QVERIFY(EscribirINI(FitxerINI, "PROGRAMES", "CarpetaDesinstal", noCarpeta));
    compartir([](frmCompartir*) {});
    QVERIFY(!m_dialogoMostrado);
    QCOMPARE(msgs().messageTexts(),
             (QStringList{"No hi ha més programes instal·lats",
                          "S'ha produït el següent error:\r\n75, No es pot llegir la carpeta " +
                              noCarpeta + ": no és una carpeta."}));
    QCOMPARE(msgs().lastMessage().style, 0);
    QCOMPARE(msgs().lastMessage().title, QString("Vesk+"));
}

void TestCompartir::clienteQueNoExiste() {
    // No customer 99 exists, so selecting it must fail and report the error.
    gIdCliente = 99;
    frmCompartir dialogo;
    QVERIFY(!SeleccionarCliente(&dialogo));
    QCOMPARE(msgs().messageTexts(),
             QStringList{"No s'ha pogut seleccionar el client, error:\r\n0, "});
}

// The siblings look the street type up by its abbreviation, as this program
// does: a name there found nothing and showed as "Carrer".
void TestCompartir::laViaEsLAbreviatura_data() {
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<QString>("columna");
    // The street-type value stored for the local customer. escrita is the abbreviation expected in
    // the sibling's column.
    QTest::addColumn<QVariant>("tipusvia"); // the local customer's
    QTest::addColumn<QString>("escrita");
    QTest::newRow("avinguda") << "mirava.mdb"
                              << "tipusvia" << QVariant("av.") << "av.";
    // " AV. " is trimmed and matched regardless of case, so it becomes "av.".
    QTest::newRow("letter case of the table") << "tornel.mdb"
                                              << "tipusvia" << QVariant(" AV. ") << "av.";
    QTest::newRow("lumbrel keeps it in via") << "lumbrel.mdb"
                                             << "via" << QVariant("av.") << "av.";
    // A missing or unknown type falls back to "c.", the Carrer abbreviation added in init.
    QTest::newRow("none is carrer") << "mirava.mdb"
                                    << "tipusvia" << QVariant() << "c.";
    QTest::newRow("unknown is carrer") << "mirava.mdb"
                                       << "tipusvia" << QVariant("xx") << "c.";
}

void TestCompartir::laViaEsLAbreviatura() {
    QFETCH(QString, fichero);
    QFETCH(QString, columna);
    QFETCH(QVariant, tipusvia);
    QFETCH(QString, escrita);
    // An empty QVariant binds as NULL.
    QVERIFY(Db::exec("UPDATE Clientes SET tipusvia = ? WHERE IdCliente = 7", {tipusvia}));
    const QString base = carpeta("germa") + "/" + fichero;
    crearBaseHermana(base, columna, {});
    gIdCliente = 7;
    frmCompartir dialogo;
    QVERIFY(SeleccionarCliente(&dialogo));
    // SeleccionarCliente has to run first so that customer 7 is loaded. The save is then given the
    // folder and file name directly.
    QVERIFY(GuardarClienteEnPrograma(carpeta("germa"), fichero));
    QCOMPARE(filasHermana(base, "SELECT * FROM Clientes").value(columna).toString(), escrita);
}

QTEST_MAIN(TestCompartir)
#include "tst_compartir.moc"
