#include "MasterdataFixture.h"

#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "masterdata/frmEmpresa.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// One technician slot as typed: name, DNI, card, surname.
struct Slot {
    QString nombre, dni, carnet, apellidos;
};

// Returns the named column of the technician row with this id. If the query does not return
// exactly one row, it returns the text "<no row>", so a missing row can be checked with a plain
// string comparison.
QVariant tecnico(int id, const char* column) {
    const Db::Rows rows = Db::query("SELECT * FROM Tecnicos WHERE IdTecnico = ?", {id});
    return rows.count() == 1 ? rows.value(QLatin1String(column)) : QVariant("<no row>");
}

// Same as tecnico, but for the Empresa table, which the tests expect to hold at most one row.
QVariant empresa(const char* column) {
    const Db::Rows rows = Db::query("SELECT * FROM Empresa");
    return rows.count() == 1 ? rows.value(QLatin1String(column)) : QVariant("<no row>");
}

// Counts the rows in a table. The name is spliced into the SQL text, so it must be one of the
// fixed literal table names used here.
int filas(const char* table) {
    return Db::query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
        .value("n")
        .toInt();
}

} // namespace

// Qt Test runs each private slot as a test case, calling init before it and cleanup after it. Each
// *_data slot supplies the table of rows for the slot of the same name without the suffix.
class TestEmpresa : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cargaLasFilas();
    void guardar();
    void reglasYOrdenDeLosMensajes_data();
    void reglasYOrdenDeLosMensajes();
    void registro_data();
    void registro();
    void unFalloNoGuardaNadaYDejaLaVentana();
    void cancelarNoGuarda();
    void elBotoBlancEsElTecnicQueEsVeu();

private:
    void abrir();
    // Returns nullptr when no line edit of that object name exists, and escribir checks for that.
    QLineEdit* campo(const QString& name) const { return m_ventana->findChild<QLineEdit*>(name); }
    // Builds per-slot names such as "txtNombre(3)". Slots are numbered from 0, while the database
    // ids of the technicians start at 1.
    QLineEdit* campo(const char* name, int slot) const {
        return campo(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(slot));
    }
    void escribir(QLineEdit* edit, const QString& text);
    void rellenarSlot(int k, const Slot& slot);
    void pulsar(const QString& name);
    // Dereferences twice, first the unique_ptr and then the scoped wrapper. It is only valid
    // between init and cleanup.
    ScriptedMessages& msgs() { return **m_messages; }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    // Destroyed before the messages and the database in cleanup, so the window never outlives what
    // it uses.
    std::unique_ptr<frmEmpresa> m_ventana;
};

void TestEmpresa::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(prepararTablasMaestras());
    // Both tables are emptied so that each test starts with no company and no technicians,
    // whatever the master-table setup left behind.
    QVERIFY(Db::exec("DELETE FROM Empresa"));
    QVERIFY(Db::exec("DELETE FROM Tecnicos"));
    QVERIFY(anadirVia("c.", "Carrer"));
    QVERIFY(anadirVia("av.", "Avinguda"));
    // Postal code 43201 maps to the town Reus. The load test relies on this to show the town taken
    // from the postal code.
    QVERIFY(anadirPoblacion("43201", "43123", "Reus"));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    // IdTecnico is a global shared across tests. It is reset here so that the value checked after
    // loading comes from the window.
    IdTecnico = 0;
}

// Teardown runs in reverse order of setup: the window goes first while the database and the
// message script still exist, and the database is closed before its folder is removed.
void TestEmpresa::cleanup() {
    m_ventana.reset();
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestEmpresa::abrir() {
    m_ventana = std::make_unique<frmEmpresa>();
    m_ventana->show();
    // Waits for the window to be exposed so that visibility checks and widget grabs see it
    // actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_ventana.get()));
}

// Clears the field first so the text replaces any loaded value, then types it as key events so the
// window's own input handling runs.
void TestEmpresa::escribir(QLineEdit* edit, const QString& text) {
    QVERIFY(edit);
    edit->clear();
    teclear(edit, text);
}

void TestEmpresa::pulsar(const QString& name) {
    auto* button = m_ventana->findChild<QPushButton*>(name);
    // The button must be visible, which catches clicks on a tab button or a dialog button that the
    // window has hidden.
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the technician's tab button first, because only the fields of the tab on screen are
// visible. An empty Slot blanks all four fields.
void TestEmpresa::rellenarSlot(int k, const Slot& slot) {
    pulsar(QStringLiteral("cmdTecnico(%1)").arg(k));
    QVERIFY(campo("txtNombre", k)->isVisible());
    escribir(campo("txtNombre", k), slot.nombre);
    escribir(campo("txtDni", k), slot.dni);
    escribir(campo("txtCarnet", k), slot.carnet);
    escribir(campo("txtApellidos", k), slot.apellidos);
}

// The company row is stored with a lower-case street type, a category padded with blanks and a
// town that does not match its postal code. Loading must still select the right combo entries and
// show Reus.
void TestEmpresa::cargaLasFilas() {
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre, dni, via, categoria, poblacion, "
                     "codigopostal, campo1) VALUES (1, 'GASOS', 'B1', 'avinguda', ' IG-C ', "
                     "'Altres', '43201', 'a@b.cat')"));
    // Ids 1, 2 and 4 are stored and 3 is left out, so slot index 2 must come up empty, while id 4
    // lands in slot index 3.
    for (int id : {1, 2, 4})
        QVERIFY(Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Categoria) VALUES "
                         "(?, ?, 'Puig', 'IG-B')",
                         {id, QStringLiteral("Tècnic%1").arg(id)}));
    abrir();
    QCOMPARE(campo("txtEmpresa")->text(), QStringLiteral("GASOS"));
    QCOMPARE(m_ventana->findChild<QComboBox*>("cboCategoria")->currentText(),
             QStringLiteral("IG-C (fins a 0,4 Bar)"));
    QCOMPARE(m_ventana->findChild<QComboBox*>("cboVia")->currentText(), QStringLiteral("Avinguda"));
    // The town of the postal code replaces the stored one.
    QCOMPARE(campo("txtPoblacion")->text(), QStringLiteral("Reus"));
    QCOMPARE(campo("txtEmail")->text(), QStringLiteral("a@b.cat"));
    QCOMPARE(campo("txtNombre", 0)->text(), QStringLiteral("Tècnic1"));
    QCOMPARE(campo("txtNombre", 3)->text(), QStringLiteral("Tècnic4"));
    QCOMPARE(campo("txtNombre", 2)->text(), QString());
    QCOMPARE(m_ventana->findChild<QComboBox*>("cboCatTecnico(1)")->currentText(),
             QStringLiteral("IG-B (fins a 5 Bar)"));
    // Only the first technician tab is on screen after opening.
    QVERIFY(campo("txtNombre", 0)->isVisible());
    QVERIFY(!campo("txtNombre", 1)->isVisible());
    // Loading makes technician 1 the current one.
    QCOMPARE(IdTecnico, 1);
    QVERIFY(msgs().requests().isEmpty());
}

// Rows 3 and 5 exist beforehand, so the save must both overwrite and delete technician rows. The
// values are typed with blanks, punctuation and lower case to exercise each normalisation.
void TestEmpresa::guardar() {
    for (int id : {3, 5})
        QVERIFY(Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre) VALUES (?, 'Vell')", {id}));
    abrir();
    escribir(campo("txtEmpresa"), "  L'Aigua S.L. ");
    escribir(campo("txtDniCif"), "12.345.678-z");
    escribir(campo("txtReic"), " 12345 ");
    m_ventana->findChild<QComboBox*>("cboCategoria")->setCurrentIndex(1);
    m_ventana->findChild<QComboBox*>("cboVia")->setCurrentText("Avinguda");
    escribir(campo("txtTelefono"), "977 12-34.56");
    escribir(campo("txtCp"), "43201");
    rellenarSlot(0, {" Anna ", "87654321X", "c-1.2", " Puig "});
    rellenarSlot(1, {"Pere", "11111111H", "C2", ""});
    // A slot with a surname but no name counts as empty, so the stored row 3 is deleted rather
    // than written.
    rellenarSlot(2, {"", "", "", "Només cognom"});
    rellenarSlot(3, {"Joan", "22222222J", "C4", "Vidal"});
    rellenarSlot(4, {}); // the stored technician 5 taken out
    escribir(campo("txtExpedit", 3), " gencat ");
    teclear(m_ventana->findChild<QComboBox*>("cboCatTecnico(3)")->lineEdit(), "ig-b");
    // The answer is queued before the click because the confirmation box appears during the click.
    msgs().answer(MsgAnswer::vbYes);
    pulsar("cmdAcceptar");

    QCOMPARE(msgs().messageTexts(),
             QStringList{"Està segur que vol guardar les dades de l'empresa i del tècnic/s?"});
    QCOMPARE(msgs().lastMessage().style, 324);
    QCOMPARE(msgs().lastMessage().title, QString("Vesk+"));
    QVERIFY(!m_ventana->isVisible());
    QCOMPARE(filas("Empresa"), 1);
    QCOMPARE(empresa("IdEmpresa").toInt(), 1);
    // The name is trimmed and its apostrophe is stored as an acute accent (´).
    QCOMPARE(empresa("nombre").toString(), QStringLiteral("L´Aigua S.L."));
    // "12.345.678-z" loses its dots and hyphen and is upper-cased, giving "12345678Z".
    QCOMPARE(empresa("dni").toString(), QStringLiteral("12345678Z"));
    // " 12345 " is trimmed and left-padded with zeros to nine digits, giving "000012345".
    QCOMPARE(empresa("registro").toString(), QStringLiteral("000012345"));
    QCOMPARE(empresa("categoria").toString(), QStringLiteral("IG-B"));
    QCOMPARE(empresa("via").toString(), QStringLiteral("Avinguda"));
    // Only digits are kept: "977 12-34.56" becomes "977123456".
    QCOMPARE(empresa("telefono").toString(), QStringLiteral("977123456"));
    QCOMPARE(empresa("poblacion").toString(), QStringLiteral("Reus"));
    QCOMPARE(empresa("especialidad").toString(), QString(""));
    QCOMPARE(empresa("campo5").toString(), QString(""));
    // Slots 1, 2 and 4 written; 3 (surname only) and 5 deleted.
    QCOMPARE(tecnico(1, "Nombre").toString(), QStringLiteral("Anna"));
    // Unlike the name, the surname is stored exactly as typed, blanks included.
    QCOMPARE(tecnico(1, "Apellidos").toString(), QStringLiteral(" Puig "));
    QCOMPARE(tecnico(1, "Carnet").toString(), QStringLiteral("C12"));
    // An empty surname is stored as a single blank, not as an empty string.
    QCOMPARE(tecnico(2, "Apellidos").toString(), QStringLiteral(" "));
    QCOMPARE(tecnico(3, "Nombre").toString(), QStringLiteral("<no row>"));
    QCOMPARE(tecnico(4, "Expedit1").toString(), QStringLiteral("GENCAT"));
    // Expedit1 is upper-cased, but the category typed into the editable combo is stored as typed.
    QCOMPARE(tecnico(4, "Categoria").toString(), QStringLiteral("ig-b"));
    QCOMPARE(tecnico(5, "Nombre").toString(), QStringLiteral("<no row>"));
    // Three rows remain, ids 1, 2 and 4.
    QCOMPARE(filas("Tecnicos"), 3);
}

// Each row gives the queued answers in order, the exact sequence of messages expected, and each
// message's style and title. An empty title stands for the application's title.
void TestEmpresa::reglasYOrdenDeLosMensajes_data() {
    QTest::addColumn<QString>("dniEmpresa");
    QTest::addColumn<QList<Slot>>("tecnicos");
    QTest::addColumn<QList<int>>("respuestas");
    QTest::addColumn<QStringList>("mensajes");
    QTest::addColumn<QList<int>>("estilos");
    QTest::addColumn<QStringList>("titulos");

    const Slot bueno = {"Anna", "87654321X", "C1", "Puig"};
    const int si = MsgAnswer::vbYes;
    const int no = MsgAnswer::vbNo;
    const QString confirmar = "Està segur que vol guardar les dades de l'empresa i del tècnic/s?";
    // Blanks, a hyphen and a dot alone count as an empty tax id.
    QTest::newRow("company tax id empty")
        << " -. " << QList<Slot>{bueno} << QList<int>{}
        << QStringList{"El DNI/NIF/NIE/CIF de l'empresa és obligatori"} << QList<int>{16}
        << QStringList{"Error"};
    QTest::newRow("company NIF wrong, No")
        << "12345678A" << QList<Slot>{bueno} << QList<int>{no}
        << QStringList{"El DNI/NIF de l'empresa no és correcte, vol continuar?"} << QList<int>{20}
        << QStringList{"Error"};
    // Answering Yes to the company warning moves on to the technicians. Slot 0 has no name, so the
    // checks stop there with an error.
    QTest::newRow("company CIF wrong, Yes, then the name")
        << "B1234567X" << QList<Slot>{{"", "87654321X", "C1", ""}} << QList<int>{si}
        << QStringList{"El CIF o NIE de l'empresa no és correcte, vol continuar?",
                       "El Nom del tècnic és obligatori"}
        << QList<int>{20, 16} << QStringList{"Error", ""};
    // Within a technician, a missing card is reported before a missing DNI.
    QTest::newRow("eight characters, Yes, then the card before the DNI")
        << "1234567Z" << QList<Slot>{{"Anna", "", "", ""}} << QList<int>{si}
        << QStringList{"El DNI/NIF/NIE/CIF de l'empresa no és correcte, vol continuar?",
                       "El carnet del tècnic és obligatori. En el cas de no tenir-ne, introdueixi "
                       "el DNI un altre cop"}
        << QList<int>{20, 16} << QStringList{"Error", ""};
    // Slot 0 is left blank and skipped. The missing-DNI error names no technician number.
    QTest::newRow("technician DNI blank")
        << "12345678Z" << QList<Slot>{{}, {"Anna", "", "C1", ""}} << QList<int>{}
        << QStringList{"El Dni del tècnic és obligatori"} << QList<int>{16} << QStringList{""};
    // Messages number technicians from 1, so slot index 2 is "tècnic 3". The empty slot 1 is
    // skipped, Yes continues past technician 3, and No on technician 4 ends the save.
    QTest::newRow("technician 3 Yes, technician 4 No")
        << "12345678Z"
        << QList<Slot>{bueno, {}, {"Pere", "12345678A", "C3", ""}, {"Joan", "X123", "C4", ""}}
        << QList<int>{si, no}
        << QStringList{"El DNI/NIF del tècnic 3 no és correcte, vol continuar?",
                       "El DNI/NIF/NIE/CIF del tècnic 4 no és correcte, vol continuar?"}
        << QList<int>{20, 20} << QStringList{"Error", "Error"};
    QTest::newRow("technician NIE wrong, No")
        << "12345678Z" << QList<Slot>{{"Pere", "Y1234567A", "C3", ""}} << QList<int>{no}
        << QStringList{"El CIF o NIE del tècnic 1 no és correcte, vol continuar?"} << QList<int>{20}
        << QStringList{"Error"};
    // With every slot blank, the confirmation is still asked, and No leaves both tables untouched.
    QTest::newRow("confirmation No, also with no technician")
        << "12345678Z" << QList<Slot>{} << QList<int>{no} << QStringList{confirmar}
        << QList<int>{324} << QStringList{""};
}

void TestEmpresa::reglasYOrdenDeLosMensajes() {
    QFETCH(QString, dniEmpresa);
    QFETCH(QList<Slot>, tecnicos);
    QFETCH(QList<int>, respuestas);
    QFETCH(QStringList, mensajes);
    QFETCH(QList<int>, estilos);
    QFETCH(QStringList, titulos);
    abrir();
    escribir(campo("txtEmpresa"), "GASOS");
    escribir(campo("txtDniCif"), dniEmpresa);
    for (int k = 0; k < tecnicos.size(); ++k)
        rellenarSlot(k, tecnicos[k]);
    // Shows the fifth tab, so the final check proves that validation leaves the current tab as it
    // was.
    pulsar("cmdTecnico(4)");
    // Unused answers stay queued. The message list alone shows how far validation went.
    for (int answer : respuestas)
        msgs().answer(answer);
    pulsar("cmdAcceptar");

    QCOMPARE(msgs().messageTexts(), mensajes);
    for (int i = 0; i < mensajes.size(); ++i) {
        QCOMPARE(msgs().requests().at(i).style, estilos.at(i));
        // A box without a title of its own bears the application's title.
        const QString titulo = titulos.at(i).isEmpty() ? QString("Vesk+") : titulos.at(i);
        QCOMPARE(msgs().requests().at(i).title, titulo);
    }
    // Every row ends on an error or a No, so nothing is written in any case.
    QCOMPARE(filas("Empresa"), 0);
    QCOMPARE(filas("Tecnicos"), 0);
    QVERIFY(m_ventana->isVisible());
    QCOMPARE(campo("txtDniCif")->text(), dniEmpresa);
    // The window stays on the tab it was on.
    QVERIFY(campo("txtNombre", 4)->isVisible());
}

// Digits have their leading zeros dropped and are padded back to nine characters, so a
// thirteen-character entry can shrink to nine. Ten digits stay as they are. Anything containing
// letters is only trimmed, and empty stays empty.
void TestEmpresa::registro_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("padded") << "12345"
                            << "000012345";
    QTest::newRow("leading zeros") << "0000000000042"
                                   << "000000042";
    QTest::newRow("ten digits kept") << "1234567890"
                                     << "1234567890";
    QTest::newRow("letters as typed, trimmed") << " RI-123 "
                                               << "RI-123";
    QTest::newRow("empty") << ""
                           << "";
}

void TestEmpresa::registro() {
    QFETCH(QString, tecleado);
    QFETCH(QString, guardado);
    // The formatter is static, so no window is needed.
    QCOMPARE(frmEmpresa::formatoRegistro(tecleado), guardado);
}

// A trigger makes every insert into Tecnicos fail. The company update issued in the same save must
// therefore be undone, and the window must stay open with the typed values intact.
void TestEmpresa::unFalloNoGuardaNadaYDejaLaVentana() {
    QVERIFY(Db::exec("INSERT INTO Empresa (IdEmpresa, nombre) VALUES (1, 'ABANS')"));
    QVERIFY(Db::exec("CREATE TRIGGER ple BEFORE INSERT ON Tecnicos BEGIN "
                     "SELECT RAISE(ABORT, 'disc ple'); END"));
    abrir();
    escribir(campo("txtEmpresa"), "DESPRÉS");
    escribir(campo("txtDniCif"), "12345678Z");
    rellenarSlot(1, {"Anna", "87654321X", "C1", "Puig"});
    msgs().answer(MsgAnswer::vbYes);
    pulsar("cmdAcceptar");

    // Two boxes appear: the confirmation, then the error.
    QCOMPARE(msgs().requests().size(), 2);
    QVERIFY(msgs().lastMessage().text.startsWith("Se ha producido el siguiente error:\r\n"));
    QVERIFY(msgs().lastMessage().text.contains("disc ple"));
    QCOMPARE(msgs().lastMessage().title, QStringLiteral("Empresa"));
    QCOMPARE(msgs().lastMessage().style, 0);
    // The company still holds "ABANS", so the failed technician insert undid the company write
    // too.
    QCOMPARE(empresa("nombre").toString(), QStringLiteral("ABANS"));
    QCOMPARE(filas("Tecnicos"), 0);
    QVERIFY(m_ventana->isVisible());
    QCOMPARE(campo("txtEmpresa")->text(), QStringLiteral("DESPRÉS"));
    QCOMPARE(campo("txtNombre", 1)->text(), QStringLiteral("Anna"));
}

// Cancelling closes the window without asking anything and without writing.
void TestEmpresa::cancelarNoGuarda() {
    abrir();
    escribir(campo("txtEmpresa"), "GASOS");
    pulsar("cmdCancelar");
    QVERIFY(!m_ventana->isVisible());
    QVERIFY(msgs().requests().isEmpty());
    QCOMPARE(filas("Empresa"), 0);
}

// Only the button of the technician on screen is white, from the opening on
// "Tècnic 1"; the others are a grey that a user tells from it at a glance, and
// a second click on the white one leaves it white.
void TestEmpresa::elBotoBlancEsElTecnicQueEsVeu() {
    abrir();
    // The buttons that look white, by a strip at the left of each, inside its
    // border, clear of its caption: white all down; and beside the one white
    // button, any whose mean grey is within 30 levels of its.
    const auto blancs = [this] {
        QList<int> out;
        QList<double> mitjanes;
        for (int k = 0; k < 5; ++k) {
            auto* boto =
                m_ventana->findChild<QPushButton*>(QStringLiteral("cmdTecnico(%1)").arg(k));
            const QImage image = boto->grab().toImage();
            int fosc = 255;
            double suma = 0;
            // Samples column 4 from row 4 to height-5, skipping the border. It keeps both the
            // darkest grey and the sum for the mean.
            for (int y = 4; y < image.height() - 4; ++y) {
                fosc = std::min(fosc, qGray(image.pixel(4, y)));
                suma += qGray(image.pixel(4, y));
            }
            mitjanes << suma / (image.height() - 8);
            // A button counts as white only if no sampled pixel is darker than 250.
            if (fosc >= 250)
                out << k;
        }
        // The grey-distance check runs only when exactly one button is white. Otherwise the list
        // is already wrong and is returned as it is.
        const int blanc = out.size() == 1 ? out.first() : -1;
        for (int k = 0; k < 5; ++k)
            if (blanc >= 0 && k != blanc && mitjanes[blanc] - mitjanes[k] < 30)
                out << k;
        return out;
    };
    QCOMPARE(blancs(), QList<int>{0});
    // Clicking 3 twice checks that a second click on the white button keeps it white. Then 1
    // checks a move back to an earlier tab.
    for (int k : {3, 3, 1}) {
        pulsar(QStringLiteral("cmdTecnico(%1)").arg(k));
        QCOMPARE(blancs(), QList<int>{k});
        QVERIFY(campo("txtNombre", k)->isVisible());
    }
}

QTEST_MAIN(TestEmpresa)
#include "tst_empresa.moc"
