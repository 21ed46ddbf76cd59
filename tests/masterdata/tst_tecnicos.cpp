/*
 * Tests the technician chooser frmTecnicos. It lists the stored technicians in a combo, preselects
 * the one previously saved, and on accept sets IdTecnico and RegTecnico and re-enables the data
 * form waiting behind it. On cancel it closes that form and re-enables the main window. init
 * registers a disabled plain widget as the main window, clears the window table, and resets the
 * certificate type and technician globals. The data forms are plain widgets created through
 * WindowRegistry under the current certificate type, or found by object name.
 */
#include "MasterdataFixture.h"

#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "masterdata/DatosTecnico.h"
#include "masterdata/frmTecnicos.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Each slot runs between init and cleanup.
class TestTecnicos : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listaYAceptar();
    void preseleccion_data();
    void preseleccion();
    void sinTecnicosNoSePuedeAceptar();
    void teclearNoCambiaNada();
    void cancelarCierraElFormulario();
    void revisionEnVehiculoSeDeshabilita();
    void formularioSegunLaPresion();
    void inspeccionReceptoraPorEncimaDe5Bar();

private:
    QWidget* abrirFormulario(const QString& name);
    frmTecnicos* abrirSelector();
    void pulsar(const char* name);
    void anadirTecnico(int id, const QString& nombre, const QString& apellidos);
    ScriptedMessages& msgs() { return **m_messages; }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    std::unique_ptr<QWidget> m_principal;
    // A QPointer, because the chooser deletes itself after accept or cancel. The tests wait for
    // this pointer to become null.
    QPointer<frmTecnicos> m_selector;
};

// The registry is cleared after the main window is registered, so only forms added by the test
// itself are in the window table.
void TestTecnicos::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    QVERIFY(prepararTablasMaestras());
    QVERIFY(Db::exec("DELETE FROM Tecnicos"));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    m_principal = std::make_unique<QWidget>();
    RegistrarVentanaPrincipal(m_principal.get());
    m_principal->setEnabled(false); // as a data form leaves it
    WindowRegistry::clear();
    TipoCertificado = TipoIndividual;
    EsReceptora5 = false;
    IdTecnico = 0;
    RegTecnico = {};
}

void TestTecnicos::cleanup() {
    delete m_selector;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_principal.get())
            delete w;
    WindowRegistry::clear();
    RegistrarVentanaPrincipal(nullptr);
    m_principal.reset();
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

// A stand-in data form of the current type, opened through the window table
// as the type chooser opens it.
QWidget* TestTecnicos::abrirFormulario(const QString& name) {
    // The factory captures the name by value. The registry entry is keyed on the certificate type
    // at the moment of the call.
    WindowRegistry::add(TipoCertificado, WindowRegistry::Kind::DataForm, [name] {
        auto* form = new QWidget;
        form->setObjectName(name);
        return form;
    });
    return WindowRegistry::open(TipoCertificado, WindowRegistry::Kind::DataForm);
}

// No wait for exposure. Preselection happens on construction, so the tests check the combo right
// after this call.
frmTecnicos* TestTecnicos::abrirSelector() {
    m_selector = new frmTecnicos;
    m_selector->show();
    return m_selector;
}

void TestTecnicos::pulsar(const char* name) {
    QVERIFY(m_selector);
    QTest::mouseClick(m_selector->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
}

// Each row gets the DNI "DNI<id>" and the card "C". The other columns are left to the table's
// defaults.
void TestTecnicos::anadirTecnico(int id, const QString& nombre, const QString& apellidos) {
    QVERIFY(Db::exec("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet) VALUES "
                     "(?, ?, ?, ?, 'C')",
                     {id, nombre, apellidos, QStringLiteral("DNI%1").arg(id)}));
}

// Rows are inserted as ids 5, 1, 3. PERE at index 1 shows the list is ordered by id, not by name.
// Names are trimmed, joined with a blank and upper-cased: " anna " and " puig i roca " give "ANNA
// PUIG I ROCA".
void TestTecnicos::listaYAceptar() {
    anadirTecnico(5, "Joan", "Vidal");
    anadirTecnico(1, " anna ", " puig i roca ");
    anadirTecnico(3, "Pere", "Martí");
    QPointer<QWidget> form = abrirFormulario("frmIndividual");
    abrirSelector();
    auto* combo = m_selector->findChild<QComboBox*>("cboTecnico");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("ANNA PUIG I ROCA"));
    QCOMPARE(combo->itemText(1), QStringLiteral("PERE MARTÍ"));
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(IdTecnico, 0); // unchanged until accepted
    // The data form is disabled while the chooser is open.
    QVERIFY(!form->isEnabled());

    combo->setCurrentIndex(1);
    pulsar("cmdAcceptar");
    // Accepting index 1 selects id 3. The snapshot is reloaded from that row, so it keeps its
    // original case.
    QCOMPARE(IdTecnico, 3);
    QCOMPARE(RegTecnico.NombreTecnico, QStringLiteral("Pere Martí"));
    QCOMPARE(RegTecnico.NifTecnico, QStringLiteral("DNI3"));
    QVERIFY(form && form->isEnabled() && form->isVisible());
    // The chooser deletes itself later, not inside the click, hence the retrying check.
    QTRY_VERIFY(!m_selector);
    QVERIFY(!m_principal->isEnabled()); // the data form keeps it disabled
}

// The saved name is compared with the upper-cased list entries, exactly and without trimming. With
// no match, the first entry is shown and IdTecnico stays 0. With two equal names, the later row
// wins.
void TestTecnicos::preseleccion_data() {
    QTest::addColumn<QString>("nombreGuardado");
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("idTecnico");
    QTest::newRow("same name after upper-casing") << "pere martí" << 1 << 3;
    QTest::newRow("a trailing blank is not matched") << "PERE MARTÍ " << 0 << 0;
    QTest::newRow("equal names: the later one") << "ANNA PUIG" << 2 << 4;
    QTest::newRow("new certificate") << "" << 0 << 0;
}

void TestTecnicos::preseleccion() {
    QFETCH(QString, nombreGuardado);
    QFETCH(int, indice);
    QFETCH(int, idTecnico);
    anadirTecnico(1, "Anna", "Puig");
    anadirTecnico(3, "Pere", "Martí");
    anadirTecnico(4, "Anna", "Puig");
    // Stands for the technician name of a certificate already saved.
    RegTecnico.NombreTecnico = nombreGuardado;
    abrirSelector();
    QCOMPARE(m_selector->findChild<QComboBox*>("cboTecnico")->currentIndex(), indice);
    QCOMPARE(IdTecnico, idTecnico);
}

// With an empty list, accept shows an error and the chooser stays open.
void TestTecnicos::sinTecnicosNoSePuedeAceptar() {
    abrirSelector();
    pulsar("cmdAcceptar");
    QCOMPARE(msgs().messageTexts(), QStringList{"Falta seleccionar el Tècnic"});
    QCOMPARE(msgs().lastMessage().style, 16);
    QCOMPARE(msgs().lastMessage().title, QStringLiteral("Error"));
    QVERIFY(m_selector && m_selector->isVisible());
}

void TestTecnicos::teclearNoCambiaNada() {
    anadirTecnico(1, "Anna", "Puig");
    anadirTecnico(2, "Pere", "Martí");
    abrirSelector();
    auto* combo = m_selector->findChild<QComboBox*>("cboTecnico");
    // Typing "pere" into the combo leaves the first entry selected.
    teclear(combo, "pere");
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentText(), QStringLiteral("ANNA PUIG"));
}

// Cancel re-enables the main window, closes the data form and the chooser, shows no box, and
// leaves IdTecnico unchanged.
void TestTecnicos::cancelarCierraElFormulario() {
    anadirTecnico(1, "Anna", "Puig");
    QPointer<QWidget> form = abrirFormulario("frmIndividual");
    abrirSelector();
    pulsar("cmdCancelar");
    QVERIFY(m_principal->isEnabled());
    QTRY_VERIFY(!form);
    QTRY_VERIFY(!m_selector);
    QVERIFY(msgs().requests().isEmpty());
    QCOMPARE(IdTecnico, 0);
}

// The vehicle review's form waits greyed behind the chooser like every other.
void TestTecnicos::revisionEnVehiculoSeDeshabilita() {
    TipoCertificado = TipoRevisionGLPVehicles;
    anadirTecnico(1, "Anna", "Puig");
    QPointer<QWidget> form =
        abrirFormulario("RevisioInstalacionsAlimentatsEnvasosGLPVehiclesHabitables");
    abrirSelector();
    QVERIFY(!form->isEnabled());
    pulsar("cmdCancelar");
    QTRY_VERIFY(!form);
}

// With TipoInspeccion and EsReceptora5 set, the chooser disables frmInspeccionComuna and not
// frmInspeccion, and accepting re-enables it.
void TestTecnicos::formularioSegunLaPresion() {
    // A form not opened through the window table is found by its name.
    TipoCertificado = TipoInspeccion;
    EsReceptora5 = true;
    auto* inspeccion = new QWidget;
    inspeccion->setObjectName("frmInspeccion");
    inspeccion->show();
    auto* comuna = new QWidget;
    comuna->setObjectName("frmInspeccionComuna");
    comuna->show();
    anadirTecnico(1, "Anna", "Puig");
    abrirSelector();
    QVERIFY(!comuna->isEnabled());
    QVERIFY(inspeccion->isEnabled());
    pulsar("cmdAcceptar");
    QVERIFY(comuna->isEnabled());
}

void TestTecnicos::inspeccionReceptoraPorEncimaDe5Bar() {
    // The type chooser opens the common inspection's form for it.
    TipoCertificado = TipoInspeccionComuna;
    QPointer<QWidget> form = abrirFormulario("frmInspeccionComuna");
    // The form was registered under TipoInspeccionComuna, and the type is then switched. The
    // chooser must map an inspection with EsReceptora5 to that entry, or the form would not be
    // greyed.
    TipoCertificado = TipoInspeccion;
    EsReceptora5 = true;
    anadirTecnico(1, "Anna", "Puig");
    abrirSelector();
    QVERIFY(!form->isEnabled());
    pulsar("cmdCancelar");
    QTRY_VERIFY(!form);
}

QTEST_MAIN(TestTecnicos)
#include "tst_tecnicos.moc"
