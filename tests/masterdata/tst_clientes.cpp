/*
 * Qt Test cases that drive the frmClientes window through its widgets and check what it stores and
 * shows. Before each case, init builds a fresh test database in its own folder, empties the
 * customer, street-type and town tables, refills the last two, and scripts the message boxes. Each
 * case then seeds Clientes directly, opens the window, clicks buttons and types into fields by
 * object name, and checks four things: the stored rows (columna, contarClientes), the grid ids
 * (idsEnLaRejilla), the global gIdCliente and the recorded message requests. cleanup takes these
 * down again in a fixed order.
 */
#include "MasterdataFixture.h"

#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "masterdata/frmClientes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

namespace {

// A null titular or dni is inserted as SQL NULL by anadirClientes rather than as an empty string,
// so the search cases can include customers with no name or no tax id.
struct Cliente {
    int id;
    QString titular;
    QString dni;
};

// Customer rows with their id, name and tax id; the rest of the row as a
// customer saved by the window would have it.
void anadirClientes(const QList<Cliente>& clientes) {
    // Every row gets the same fixed address, and later tests rely on parts of it. The street type
    // 'av.' shows as Avinguda, the stored town 'REUS' differs from Municipi 'Reus', and Pais and
    // Comarca must survive an edit. A failed QVERIFY here returns from this helper only, but Qt
    // Test still records the failure.
    for (const Cliente& c : clientes)
        QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, "
                         "numero, escalera, piso, puerta, codigopostal, poblacion, telefono, fax, "
                         "Provincia, Movil, Web, Email, Municipi, Pais, Comarca) VALUES (?, ?, ?, "
                         "'av.', 'Pau Casals', '12', '', '2n', '1a', '43201', 'REUS', '977000000', "
                         "'', 'TARRAGONA', '600000000', 'web', 'mail', 'Reus', 'Espanya', "
                         "'Baix Camp')",
                         {c.id, c.titular.isNull() ? QVariant() : QVariant(c.titular),
                          c.dni.isNull() ? QVariant() : QVariant(c.dni)}));
}

// Reads one column of the customer with that id. Zero rows, or more than one, give the marker "<no
// row>", so a deleted customer compares equal to that text.
QVariant columna(int id, const QString& column) {
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT * FROM Clientes WHERE IdCliente = ?"), {id});
    return rows.count() == 1 ? rows.value(column) : QVariant(QStringLiteral("<no row>"));
}

// The customers the search cases run over, and the cases.
QList<Cliente> clientesBusqueda() {
    // Each name tests one matching rule. PERE_VIDAL and PEREXVIDAL differ only where an SQL LIKE
    // underscore wildcard would match any letter. Customer 7 has only a tax id, and customer 8 has
    // neither, so 8 never appears in any listing.
    return {{1, "JOSÉ MARTÍNEZ", "B1"},  {2, "àngels roca", "B2"}, {3, "SEAN O'BRIEN", "B3"},
            {4, "GAS 100% NORD", "B4"},  {5, "PERE_VIDAL", "B5"},  {6, "PEREXVIDAL", "B6"},
            {7, QString(), "12345678Z"}, {8, QString(), QString()}};
}

// nombre is the data row tag, texto is what gets typed into the search box, and ids are the grid
// ids expected, in grid order.
struct CasoBusqueda {
    const char* nombre;
    QString texto;
    QList<int> ids;
};

// A single "%" lists only customer 4, so a percent sign must match itself, not act as a wildcard.
// "e_v" lists 5 but not 6. "5678z" finds customer 7 through its tax id 12345678Z, ignoring case.
QList<CasoBusqueda> casosBusqueda() {
    return {{"empty lists all with a name or tax id", "", {1, 2, 3, 4, 5, 6, 7}},
            {"accents and case ignored", "jose martinez", {1}},
            {"accented search text", "ÀNGELS", {2}},
            {"a quote is literal", "o'b", {3}},
            {"percent is literal", "100%", {4}},
            {"percent alone", "%", {4}},
            {"underscore is literal", "e_v", {5}},
            {"in the tax id", "5678z", {7}},
            {"anywhere in the name", "vidal", {5, 6}},
            {"no match", "zzz", {}}};
}

// Counts every row in Clientes, whatever its state.
int contarClientes() {
    return Db::query("SELECT COUNT(*) AS n FROM Clientes").value("n").toInt();
}

} // namespace

// Qt Test calls init before each slot below and cleanup after it, so no state carries over from
// one case to the next.
class TestClientes : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void afegirTomaElSiguienteNumero_data();
    void afegirTomaElSiguienteNumero();
    void comprobacionesAlAceptar_data();
    void comprobacionesAlAceptar();
    void modificar();
    void copiar();
    void copiaQueNoSeAceptaSeDescarta();
    void busqueda_data();
    void busqueda();
    void busquedaEnCienMilClientes();
    void eliminarRechazadoSiUnCertificadoLoUsa_data();
    void eliminarRechazadoSiUnCertificadoLoUsa();
    void eliminarRechazadoNombraElPrimerUso_data();
    void eliminarRechazadoNombraElPrimerUso();
    void eliminarAceptado();
    void eliminarRespondiendoNo();
    void codigoPostalRellenaLaPoblacionVacia();
    void mostrarDevuelveElClienteGuardado();
    void laRuedaMueveUnaFila();
    void fallosQueNoSeDanPorBuenos();

private:
    void abrir();
    // Finds a child of the open window by object name, warning and returning null when there is
    // none. Many callers use the result at once, so the name must exist in the window.
    template <typename T> T* control(const char* name) const {
        T* w = m_ventana->findChild<T*>(QLatin1String(name));
        if (!w)
            qWarning("no control %s", name);
        return w;
    }
    // Two dereferences, of the unique_ptr and then of the scoped object, so this works only
    // between init and cleanup.
    ScriptedMessages& msgs() { return **m_messages; }
    QLineEdit* campo(const char* name) const { return control<QLineEdit>(name); }
    void pulsar(const char* name);
    void elegirFila(int id);
    QList<int> idsEnLaRejilla() const;
    void escribir(const char* name, const QString& text);

    // All three are owned per case and created or released by init, abrir and cleanup. The window
    // is null until abrir runs.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    std::unique_ptr<frmClientes> m_ventana;
};

// Three street types and four towns are loaded. Postal code 17001 belongs to two towns, and "
// Barcelona " keeps its spaces so that trimming of the looked-up town can be checked. The scripted
// messages are made last, once the database is ready.
void TestClientes::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(prepararTablasMaestras());
    QVERIFY(Db::exec("DELETE FROM Clientes"));
    QVERIFY(anadirVia("c.", "Carrer"));
    QVERIFY(anadirVia("av.", "Avinguda"));
    QVERIFY(anadirVia("pl.", "Plaça"));
    QVERIFY(anadirPoblacion("43201", "43123", "Reus"));
    QVERIFY(anadirPoblacion("08001", "08019", " Barcelona "));
    QVERIFY(anadirPoblacion("17001", "17079", "Girona"));
    QVERIFY(anadirPoblacion("17001", "17080", "Girona Nord"));
    m_messages = std::make_unique<ScopedScriptedMessages>();
}

// The window and the scripted messages go first, then the database is closed, and only then is the
// folder that held it removed.
void TestClientes::cleanup() {
    m_ventana.reset();
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

// Waits until the window is exposed, so later mouse clicks and key events reach real widgets.
void TestClientes::abrir() {
    m_ventana = std::make_unique<frmClientes>();
    m_ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ventana.get()));
}

// Refuses to click a hidden or disabled button, so a case also shows the action is available to a
// user. The button name is used as the failure text.
void TestClientes::pulsar(const char* name) {
    auto* button = control<QPushButton>(name);
    QVERIFY(button);
    QVERIFY2(button->isVisible() && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clears first so the text replaces what was there. It then types key by key, so handlers that
// react to each edit run, such as txtCp filling txtPoblacion.
void TestClientes::escribir(const char* name, const QString& text) {
    QLineEdit* edit = campo(name);
    QVERIFY(edit);
    edit->clear();
    teclear(edit, text);
}

// Reads column 0 of each row the grid's model holds. For a model that loads lazily, these are only
// the rows fetched so far.
QList<int> TestClientes::idsEnLaRejilla() const {
    const QAbstractItemModel* model = control<QTableView>("MSHFlexGrid1")->model();
    QList<int> ids;
    for (int r = 0; r < model->rowCount(); ++r)
        ids << model->index(r, 0).data().toInt();
    return ids;
}

// Scrolls the customer's row into view and clicks the centre of its column-1 cell. The click must
// leave gIdCliente set to that id, and an id missing from the grid fails the case.
void TestClientes::elegirFila(int id) {
    auto* grid = control<QTableView>("MSHFlexGrid1");
    const int row = idsEnLaRejilla().indexOf(id);
    QVERIFY2(row >= 0, "customer not in the grid");
    const QModelIndex index = grid->model()->index(row, 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QCOMPARE(gIdCliente, id);
}

// The new number is one past the highest existing id, gaps ignored: {3, 7} gives 8, and an empty
// table gives 1.
void TestClientes::afegirTomaElSiguienteNumero_data() {
    QTest::addColumn<QList<int>>("existentes");
    QTest::addColumn<int>("nuevo");
    QTest::newRow("empty table") << QList<int>{} << 1;
    QTest::newRow("gaps are not reused") << QList<int>{3, 7} << 8;
}

void TestClientes::afegirTomaElSiguienteNumero() {
    QFETCH(QList<int>, existentes);
    QFETCH(int, nuevo);
    for (int id : existentes)
        anadirClientes({{id, QStringLiteral("CLIENT %1").arg(id), QStringLiteral("X%1").arg(id)}});
    abrir();
    // In browse mode the edit fields are hidden. Add shows them, locks the search box and
    // preselects Carrer.
    QVERIFY(!campo("txtDniCif")->isVisible());
    pulsar("cmdAfegir");
    QCOMPARE(gIdCliente, nuevo);
    QVERIFY(campo("txtDniCif")->isVisible());
    QVERIFY(!control<QLineEdit>("txtBusqueda")->isEnabled());
    QCOMPARE(control<QComboBox>("cboVia")->currentText(), QStringLiteral("Carrer"));

    // The typed values check what Accept does to them before storing. " 12.345.678-z " becomes
    // 12345678Z and "  maria Àlvarez " becomes MARIA ÀLVAREZ. The phone loses its spaces, dashes
    // and dots, while the email is kept with its spaces.
    escribir("txtDniCif", " 12.345.678-z ");
    escribir("txtTitular", "  maria Àlvarez ");
    control<QComboBox>("cboVia")->setCurrentText(QStringLiteral("Plaça"));
    escribir("txtDireccion", " Major ");
    escribir("txtNumero", "3");
    escribir("txtCp", "43201");
    // Typing 43201 into an empty town field fills in the town of that postal code.
    QCOMPARE(campo("txtPoblacion")->text(), QStringLiteral("Reus"));
    escribir("txtProvincia", "tarragona");
    escribir("txtTelefono", " 977 12-34.56 ");
    escribir("txtMovil", "600-000-000");
    escribir("txtEmail", " a@b.cat ");
    pulsar("cmdAcceptar");

    // Exactly one message is expected, the success notice with style 64 and the title Clients.
    QCOMPARE(msgs().messageTexts(), QStringList{"Client guardat correctament"});
    QCOMPARE(msgs().lastMessage().style, 64);
    QCOMPARE(msgs().lastMessage().title, QStringLiteral("Clients"));
    QCOMPARE(columna(nuevo, "titular").toString(), QStringLiteral("MARIA ÀLVAREZ"));
    QCOMPARE(columna(nuevo, "dni").toString(), QStringLiteral("12345678Z"));
    // The street type is stored by its id, pl. for Plaça. The town is stored in upper case, and an
    // untouched stair field is stored as an empty string rather than NULL.
    QCOMPARE(columna(nuevo, "tipusvia").toString(), QStringLiteral("pl."));
    QCOMPARE(columna(nuevo, "direccion").toString(), QStringLiteral("Major"));
    QCOMPARE(columna(nuevo, "poblacion").toString(), QStringLiteral("REUS"));
    QCOMPARE(columna(nuevo, "provincia").toString(), QStringLiteral("TARRAGONA"));
    QCOMPARE(columna(nuevo, "telefono").toString(), QStringLiteral("977123456"));
    QCOMPARE(columna(nuevo, "movil").toString(), QStringLiteral("600000000"));
    QCOMPARE(columna(nuevo, "email").toString(), QStringLiteral(" a@b.cat "));
    QCOMPARE(columna(nuevo, "escalera").toString(), QString(""));
    QVERIFY(!columna(nuevo, "fax").isNull());
    // Back in browse mode, the new customer listed.
    QVERIFY(!campo("txtDniCif")->isVisible());
    QVERIFY(campo("txtDniCif")->text().isEmpty());
    QCOMPARE(gIdCliente, -1);
    QVERIFY(idsEnLaRejilla().contains(nuevo));
    QVERIFY(!control<QPushButton>("cmdModificar")->isEnabled());
}

// A respuesta of 0 scripts no answer. A null guardado means the case expects nothing saved, while
// "" expects a saved empty tax id.
void TestClientes::comprobacionesAlAceptar_data() {
    QTest::addColumn<QString>("dni");
    QTest::addColumn<QString>("titular");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("estilo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("guardado"); // null: nothing saved

    const int si = MsgAnswer::vbYes;
    const int no = MsgAnswer::vbNo;
    QTest::newRow("tax id empty") << ""
                                  << "NOM" << 0 << "El DNI/CIF no pot estar buit" << 16 << "Clients"
                                  << QString();
    QTest::newRow("name empty") << "12345678Z"
                                << "" << 0 << "El nom no pot estar buit" << 16 << "Clients"
                                << QString();
    QTest::newRow("wrong NIF letter, No")
        << "12345678A"
        << "NOM" << no << "El DNI/NIF no és correcte, vol continuar?" << 20 << "Error" << QString();
    QTest::newRow("wrong NIE, Yes")
        << "x1234567a"
        << "NOM" << si << "El CIF o NIE no és correcte, vol continuar?" << 20 << "Error"
        << "X1234567A";
    QTest::newRow("eight characters, Yes")
        << "1234567Z"
        << "NOM" << si << "El DNI/NIF/NIE/CIF no és correcte, vol continuar?" << 20 << "Error"
        << "1234567Z";
    QTest::newRow("only blanks, Yes")
        << "   "
        << "NOM" << si << "El DNI/NIF/NIE/CIF no és correcte, vol continuar?" << 20 << "Error"
        << "";
}

// When nothing is saved, there must be exactly one message, no rows, and the window still editing
// with the typed name. gIdCliente keeps 1, the number Add took on the empty table.
void TestClientes::comprobacionesAlAceptar() {
    QFETCH(QString, dni);
    QFETCH(QString, titular);
    QFETCH(int, respuesta);
    QFETCH(QString, mensaje);
    QFETCH(int, estilo);
    QFETCH(QString, titulo);
    QFETCH(QString, guardado);
    abrir();
    pulsar("cmdAfegir");
    escribir("txtDniCif", dni);
    escribir("txtTitular", titular);
    if (respuesta)
        msgs().answer(respuesta);
    pulsar("cmdAcceptar");

    // The first request is the check under test. Cases answered Yes go on to the success notice,
    // which then becomes the last message.
    QCOMPARE(msgs().requests().first().text, mensaje);
    QCOMPARE(msgs().requests().first().style, estilo);
    QCOMPARE(msgs().requests().first().title, titulo);
    if (guardado.isNull()) {
        QCOMPARE(msgs().requests().size(), 1);
        QCOMPARE(contarClientes(), 0);
        // Still editing, with what was typed.
        QVERIFY(campo("txtDniCif")->isVisible());
        QCOMPARE(campo("txtTitular")->text(), titular);
        QCOMPARE(gIdCliente, 1);
    } else {
        QCOMPARE(columna(1, "dni").toString(), guardado);
        QCOMPARE(msgs().lastMessage().text, QStringLiteral("Client guardat correctament"));
    }
}

// Customer 9 is seeded too, to show an edit touches only the chosen row. The count stays at 2, so
// the save updates rather than inserts.
void TestClientes::modificar() {
    anadirClientes({{4, "JOAN PUIG", "12345678Z"}, {9, "ANNA VIDAL", "87654321X"}});
    abrir();
    elegirFila(4);
    pulsar("cmdModificar");
    QVERIFY(campo("txtTitular")->isVisible());
    QCOMPARE(campo("txtTitular")->text(), QStringLiteral("JOAN PUIG"));
    QCOMPARE(control<QComboBox>("cboVia")->currentText(), QStringLiteral("Avinguda"));
    // The stored town, not the one of the postal code.
    QCOMPARE(campo("txtPoblacion")->text(), QStringLiteral("REUS"));
    QCOMPARE(campo("txtMunicipi")->text(), QStringLiteral("Reus"));
    QVERIFY(!control<QPushButton>("cmdEliminar")->isEnabled());
    escribir("txtTelefono", "977 99 99 99");
    pulsar("cmdAcceptar");

    QCOMPARE(msgs().messageTexts(), QStringList{"Client guardat correctament"});
    QCOMPARE(contarClientes(), 2);
    QCOMPARE(columna(4, "telefono").toString(), QStringLiteral("977999999"));
    QCOMPARE(columna(4, "tipusvia").toString(), QStringLiteral("av."));
    QCOMPARE(columna(4, "Pais").toString(), QStringLiteral("Espanya"));
    QCOMPARE(columna(4, "Comarca").toString(), QStringLiteral("Baix Camp"));
    QCOMPARE(columna(9, "telefono").toString(), QStringLiteral("977000000"));
}

// The copy is saved straight away as 6, one past the highest id 5, with the name, tax id and
// address of customer 2. The window goes back to browse mode with the copy listed.
void TestClientes::copiar() {
    anadirClientes({{2, "JOAN PUIG", "12345678Z"}, {5, "ANNA VIDAL", "87654321X"}});
    abrir();
    elegirFila(2);
    pulsar("cmdCopiar");
    QCOMPARE(msgs().messageTexts(), QStringList{"Client guardat correctament"});
    QCOMPARE(contarClientes(), 3);
    QCOMPARE(columna(6, "titular").toString(), QStringLiteral("JOAN PUIG"));
    QCOMPARE(columna(6, "dni").toString(), QStringLiteral("12345678Z"));
    QCOMPARE(columna(6, "direccion").toString(), QStringLiteral("Pau Casals"));
    QCOMPARE(columna(2, "titular").toString(), QStringLiteral("JOAN PUIG"));
    QVERIFY(!campo("txtTitular")->isVisible());
    QCOMPARE(idsEnLaRejilla(), (QList<int>{2, 5, 6}));
}

// The tax id "1234" fails the check during the copy. Answering No leaves the copy open for editing
// as number 3, and Descartar drops it without saving.
void TestClientes::copiaQueNoSeAceptaSeDescarta() {
    anadirClientes({{2, "JOAN PUIG", "1234"}});
    abrir();
    elegirFila(2);
    msgs().answer(MsgAnswer::vbNo);
    pulsar("cmdCopiar");
    QCOMPARE(msgs().messageTexts(),
             QStringList{"El DNI/NIF/NIE/CIF no és correcte, vol continuar?"});
    QVERIFY(campo("txtTitular")->isVisible());
    QCOMPARE(campo("txtTitular")->text(), QStringLiteral("JOAN PUIG"));
    QCOMPARE(gIdCliente, 3);
    pulsar("cmdDescartar");
    QCOMPARE(contarClientes(), 1);
    QVERIFY(!campo("txtTitular")->isVisible());
    QCOMPARE(gIdCliente, -1);
}

// One data row per search case, tagged with the case name.
void TestClientes::busqueda_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("ids");
    for (const CasoBusqueda& caso : casosBusqueda())
        QTest::newRow(caso.nombre) << caso.texto << caso.ids;
}

// Customer 1 is chosen before typing, to show that typing drops the choice. An empty texto types
// nothing, so the grid keeps its first listing, ids 1 to 7.
void TestClientes::busqueda() {
    QFETCH(QString, texto);
    QFETCH(QList<int>, ids);
    anadirClientes(clientesBusqueda());
    abrir();
    elegirFila(1);
    teclear(control<QLineEdit>("txtBusqueda"), texto);
    QCOMPARE(idsEnLaRejilla(), ids);
    QVERIFY(msgs().requests().isEmpty());
    if (!texto.isEmpty()) { // typing drops the chosen customer
        QCOMPARE(gIdCliente, -1);
        QVERIFY(!control<QPushButton>("cmdEliminar")->isEnabled());
    }
}

// The same cases over 100,000 customers: the eight above, 12,500 times over.
// The grid reads its rows as it scrolls; read to the end, it lists every
// customer it listed when it read them all at once.
void TestClientes::busquedaEnCienMilClientes() {
    anadirClientes(clientesBusqueda());
    const QString columnas = QStringLiteral(
        "titular, dni, tipusvia, direccion, numero, escalera, piso, puerta, codigopostal, "
        "poblacion, telefono, fax, Provincia, Movil, Web, Email, Municipi, Pais, Comarca");
    // The recursive query counts n from 1 to 12499 and copies each seeded row under id IdCliente +
    // 8 * n. For example, seed 5 with n = 1 becomes 13. That gives 8 + 8 * 12499 = 100000 rows,
    // with ids 9 to 100000 and no gaps.
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO Clientes (IdCliente, %1) WITH RECURSIVE "
                                    "k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < "
                                    "12499) SELECT IdCliente + 8 * n, %1 FROM Clientes, k")
                         .arg(columnas)));
    QCOMPARE(contarClientes(), 100000);
    abrir();
    auto* grid = control<QTableView>("MSHFlexGrid1");
    for (const CasoBusqueda& caso : casosBusqueda()) {
        auto* busqueda = control<QLineEdit>("txtBusqueda");
        busqueda->clear();
        teclear(busqueda, caso.texto);
        // The model is read again after each search, and every pending batch is fetched so the
        // comparison covers all rows.
        QAbstractItemModel* model = grid->model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        // (id - 1) % 8 + 1 maps each id back to its seed, so 13 maps to 5. An id is expected when
        // its seed matches the case.
        QList<int> esperados;
        for (int id = 1; id <= 100000; ++id)
            if (caso.ids.contains((id - 1) % 8 + 1))
                esperados << id;
        QVERIFY2(idsEnLaRejilla() == esperados, caso.nombre);
    }
    QVERIFY(msgs().requests().isEmpty());
}

// The tables name the customer column in two ways, IdCliente and CliId. Each row gives the ending
// of the refusal message for that table.
void TestClientes::eliminarRechazadoSiUnCertificadoLoUsa_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("columnaId");
    QTest::addColumn<QString>("final");
    QTest::newRow("individual")
        << "Individual"
        << "IdCliente"
        << " existeix en alguna instal·lació individual i no es pot eliminar";
    QTest::newRow("review") << "Revision"
                            << "IdCliente"
                            << " existeix en alguna revisió i no es pot eliminar";
    QTest::newRow("LPG own use") << "GLPPropio"
                                 << "IdCliente"
                                 << " existeix en alguna instal·lació GLP d'ús propi i no es pot "
                                    "eliminar";
    QTest::newRow("sketch") << "Croquis"
                            << "IdCliente"
                            << " existeix en algun croquis i no es pot eliminar";
    QTest::newRow("recreational vehicle") << "VehiclesEsbarjo"
                                          << "CliId"
                                          << " existeix en algun vehicle d'esbarjo i no es pot "
                                             "eliminar";
    QTest::newRow("anomaly correction") << "CorreccionAnomalias"
                                        << "CliId"
                                        << " existeix en alguna correcció d'anomalies i no es pot "
                                           "eliminar";
}

// The name is stored as "Joan Puig", but the refusal message shows it in upper case. After the
// refusal the row stays, gIdCliente keeps 3, and Delete and Modify stay disabled until the row is
// chosen again.
void TestClientes::eliminarRechazadoSiUnCertificadoLoUsa() {
    QFETCH(QString, tabla);
    QFETCH(QString, columnaId);
    QFETCH(QString, final);
    anadirClientes({{3, "Joan Puig", "12345678Z"}, {4, "ANNA VIDAL", "87654321X"}});
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (3)").arg(tabla, columnaId)));
    abrir();
    elegirFila(3);
    pulsar("cmdEliminar");
    QCOMPARE(msgs().messageTexts(), QStringList{"El Client JOAN PUIG" + final});
    QCOMPARE(msgs().lastMessage().style, 16);
    QCOMPARE(msgs().lastMessage().title, QStringLiteral("Clients"));
    QCOMPARE(contarClientes(), 2);
    QCOMPARE(gIdCliente, 3);
    QVERIFY(!control<QPushButton>("cmdEliminar")->isEnabled());
    QVERIFY(!control<QPushButton>("cmdModificar")->isEnabled());
    elegirFila(3);
    QVERIFY(control<QPushButton>("cmdEliminar")->isEnabled());
}

// A customer used by two kinds of certificate gets the message of the kind
// checked first: the installations in their order, then the other types.
void TestClientes::eliminarRechazadoNombraElPrimerUso_data() {
    QTest::addColumn<QStringList>("tablas");
    QTest::addColumn<QString>("final");
    QTest::newRow("commissioning before review")
        << QStringList{"Revision", "Marcha"}
        << " existeix en alguna posada en marxa i no es pot eliminar";
    QTest::newRow("individual before sketch")
        << QStringList{"Croquis", "Individual"}
        << " existeix en alguna instal·lació individual i no es pot eliminar";
    QTest::newRow("service line before LPG") << QStringList{"GLPPropio", "Escomesa"}
                                             << " existeix en alguna escomesa i no es pot eliminar";
}

// Each data row inserts the later-checked table first. The expected message then follows the order
// of the checks, not the order of the inserts; for example, Revision is inserted before Marcha,
// yet the message names posada en marxa.
void TestClientes::eliminarRechazadoNombraElPrimerUso() {
    QFETCH(QStringList, tablas);
    QFETCH(QString, final);
    anadirClientes({{3, "Joan Puig", "12345678Z"}});
    for (const QString& tabla : std::as_const(tablas))
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO %1 (IdCliente) VALUES (3)").arg(tabla)));
    abrir();
    elegirFila(3);
    pulsar("cmdEliminar");
    QCOMPARE(msgs().messageTexts(), QStringList{"El Client JOAN PUIG" + final});
    QCOMPARE(contarClientes(), 1);
}

// Only customer 4 is used by an installation, so deleting 3 goes ahead. The confirmation quotes
// the name as stored, and Yes removes the row and clears the choice.
void TestClientes::eliminarAceptado() {
    anadirClientes({{3, "Joan Puig", "12345678Z"}, {4, "ANNA VIDAL", "87654321X"}});
    QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, IdCliente) VALUES (1, 4)"));
    abrir();
    elegirFila(3);
    msgs().answer(MsgAnswer::vbYes);
    pulsar("cmdEliminar");
    QCOMPARE(
        msgs().messageTexts(),
        (QStringList{"Atenció, el Client 'Joan Puig'S'eliminarà. Continuar?", "Client Eliminat"}));
    QCOMPARE(msgs().requests().at(0).style, 36);
    QCOMPARE(msgs().requests().at(0).title, QString("Vesk+"));
    QCOMPARE(msgs().requests().at(1).style, 64);
    QCOMPARE(msgs().requests().at(1).title, QStringLiteral("Clients"));
    QCOMPARE(columna(3, "titular").toString(), QStringLiteral("<no row>"));
    QCOMPARE(idsEnLaRejilla(), QList<int>{4});
    QCOMPARE(gIdCliente, -1);
}

// Answering No leaves the row and keeps customer 3 chosen.
void TestClientes::eliminarRespondiendoNo() {
    anadirClientes({{3, "JOAN PUIG", "12345678Z"}});
    abrir();
    elegirFila(3);
    msgs().answer(MsgAnswer::vbNo);
    pulsar("cmdEliminar");
    QCOMPARE(msgs().requests().size(), 1);
    QCOMPARE(contarClientes(), 1);
    QCOMPARE(gIdCliente, 3);
}

// " Barcelona " is stored with spaces but shows trimmed once 08001 is typed.
void TestClientes::codigoPostalRellenaLaPoblacionVacia() {
    abrir();
    pulsar("cmdAfegir");
    escribir("txtCp", "08001");
    QCOMPARE(campo("txtPoblacion")->text(), QStringLiteral("Barcelona"));
    // A town already there stays; a code of two towns fills nothing.
    escribir("txtPoblacion", "Sants");
    escribir("txtCp", "43201");
    QCOMPARE(campo("txtPoblacion")->text(), QStringLiteral("Sants"));
    // The town field is cleared first, so the last step checks only the two-town code 17001.
    campo("txtPoblacion")->clear();
    escribir("txtCp", "17001");
    QCOMPARE(campo("txtPoblacion")->text(), QString());
}

// mostrar runs the window modally, so the zero-delay timer fires inside its event loop and drives
// that window. It uses findChild because m_ventana is null here. The new customer takes number 5,
// one past 4, and mostrar returns it after Cancel.
void TestClientes::mostrarDevuelveElClienteGuardado() {
    anadirClientes({{4, "JOAN PUIG", "12345678Z"}});
    QTimer::singleShot(0, this, [this] {
        auto* window = qobject_cast<frmClientes*>(QApplication::activeModalWidget());
        QVERIFY(window);
        QTest::mouseClick(window->findChild<QPushButton*>("cmdAfegir"), Qt::LeftButton);
        teclear(window->findChild<QLineEdit*>("txtDniCif"), "87654321X");
        teclear(window->findChild<QLineEdit*>("txtTitular"), "Anna");
        QTest::mouseClick(window->findChild<QPushButton*>("cmdAcceptar"), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QPushButton*>("cmdCancelar"), Qt::LeftButton);
    });
    QCOMPARE(frmClientes::mostrar(), 5);
    QCOMPARE(columna(5, "titular").toString(), QStringLiteral("ANNA"));
}

// With 200 rows the scroll range is large enough for these wheel steps to show.
void TestClientes::laRuedaMueveUnaFila() {
    QList<Cliente> muchos;
    for (int id = 1; id <= 200; ++id)
        muchos << Cliente{id, QStringLiteral("CLIENT %1").arg(id), QStringLiteral("D%1").arg(id)};
    anadirClientes(muchos);
    abrir();
    auto* grid = control<QTableView>("MSHFlexGrid1");
    QScrollBar* bar = grid->verticalScrollBar();
    QVERIFY(bar->maximum() > 10);
    const auto rueda = [grid](int delta) {
        const QPointF pos = grid->viewport()->rect().center();
        QWheelEvent event(pos, grid->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &event);
    };
    // Each wheel event moves one row, whatever its size: -360 gives 1, a further -120 gives 2, and
    // +240 gives back 1.
    rueda(-360); // three notches towards the user
    QCOMPARE(bar->value(), 1);
    rueda(-120);
    QCOMPARE(bar->value(), 2);
    rueda(240);
    QCOMPARE(bar->value(), 1);
}

// The triggers make each insert and delete into Clientes fail with a known text. The case checks
// that the window reports the error rather than the success notice or a changed grid.
void TestClientes::fallosQueNoSeDanPorBuenos() {
    anadirClientes({{3, "JOAN PUIG", "12345678Z"}});
    QVERIFY(Db::exec("CREATE TRIGGER ple BEFORE INSERT ON Clientes BEGIN "
                     "SELECT RAISE(ABORT, 'disc ple'); END"));
    QVERIFY(Db::exec("CREATE TRIGGER bloquejat BEFORE DELETE ON Clientes BEGIN "
                     "SELECT RAISE(ABORT, 'bloquejat'); END"));
    abrir();
    pulsar("cmdAfegir");
    escribir("txtDniCif", "87654321X");
    escribir("txtTitular", "Anna");
    // The failed save shows a single error message of style 0 ending in the trigger text. The
    // window stays in editing with the typed name and the reserved number 4.
    pulsar("cmdAcceptar");
    QCOMPARE(msgs().requests().size(), 1);
    QVERIFY(msgs().lastMessage().text.startsWith("Se ha producido el siguiente error:\r\n"));
    QVERIFY(msgs().lastMessage().text.endsWith("disc ple"));
    QCOMPARE(msgs().lastMessage().title, QStringLiteral("Clients"));
    QCOMPARE(msgs().lastMessage().style, 0);
    // Still editing the new customer, with what was typed.
    QVERIFY(campo("txtTitular")->isVisible());
    QCOMPARE(campo("txtTitular")->text(), QStringLiteral("Anna"));
    QCOMPARE(gIdCliente, 4);
    QCOMPARE(contarClientes(), 1);

    pulsar("cmdDescartar");
    // The message record is cleared, so the two requests counted next are the delete confirmation
    // and the error.
    msgs().clear();
    elegirFila(3);
    msgs().answer(MsgAnswer::vbYes);
    pulsar("cmdEliminar");
    QCOMPARE(msgs().requests().size(), 2);
    QVERIFY(msgs().lastMessage().text.endsWith("bloquejat"));
    QCOMPARE(contarClientes(), 1);
}

QTEST_MAIN(TestClientes)
#include "tst_clientes.moc"
