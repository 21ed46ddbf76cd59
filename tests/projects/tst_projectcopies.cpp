// Copies of real certificates: every table of the type under the new numbers,
// equal to the source apart from the number, whatever was in the record
// before; none of a source another program deleted.
#include "../certificates/CertificateFixture.h"
#include "OtherProgram.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "certificates/individual/ProyectoIndividual.h"
#include "certificates/shared/CertificateType.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"
#include "projects/ProjectListModel.h"
#include "projects/ProjectListWindow.h"
#include "projects/ProjectRegistrations.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <variant>

namespace {

// Gives every member of a record a value of its own, texts starting with the
// prefix.
void fillRecord(const RecordBinding& tables, const QString& prefix, int start) {
    // n numbers every field of every table in turn and is raised before each field is handled, so
    // with start 0 the first field gets 1 and the third gets 3, or "set3" for a text.
    int n = start;
    for (const RecordTable& table : tables)
        for (const RecordField& field : table.fields()) {
            // It is raised even for fields the visitor skips, so a field's value depends only on
            // its position, not on which fields before it are bools or unbound.
            ++n;
            std::visit(
                [&](auto member) {
                    using T = std::remove_pointer_t<decltype(member)>;
                    // Each member is a pointer to the record's variable, or monostate when the
                    // field binds none and is skipped; doubles get n + 0.5 so they are not whole,
                    // bools keep their value, and any other type gets n converted to it.
                    if constexpr (std::is_same_v<decltype(member), std::monostate>)
                        return;
                    else if constexpr (std::is_same_v<T, QString>)
                        *member = prefix + QString::number(n);
                    else if constexpr (std::is_same_v<T, double>)
                        *member = n + 0.5;
                    else if constexpr (!std::is_same_v<T, bool>)
                        *member = static_cast<T>(n);
                },
                field.member());
        }
}

// Fills the individual certificate's record.
void fillRecord(const QString& prefix, int start) {
    fillRecord(tablasIndividual(), prefix, start);
}

using Row = QList<QPair<QString, QVariant>>;

// Drops the IdProyecto column so that a copy's row and its source's row compare equal when they
// differ only in number.
Row withoutKey(Row row) {
    row.removeIf([](const auto& column) { return column.first == "IdProyecto"; });
    return row;
}

// What a copy of the type would change: the rows of each of its tables and
// the database's key counters.
QStringList storedState(const CertificateType& type) {
    // Two states compare equal only when each of the type's tables keeps its row count and every
    // AUTOINCREMENT counter in SQLite's sqlite_sequence keeps its value.
    QStringList state;
    for (const QString& table : type.deleteTables)
        state
            << table + "=" +
                   Db::query("SELECT COUNT(*) AS n FROM " + Db::ident(table)).value("n").toString();
    // Ordered by name so that equal states give equal lists.
    const Db::Rows counters = Db::query("SELECT name, seq FROM sqlite_sequence ORDER BY name");
    for (int i = 0; i < counters.count(); ++i)
        state << counters.value(i, "name").toString() + ":" + counters.value(i, "seq").toString();
    return state;
}

// The list's row of a project; -1 when it is not listed.
int listedRow(const ProjectListWindow& list, std::int32_t number) {
    // This is the model of the table view named ListView1; the first row whose number text reads
    // as the number is returned.
    const auto* model =
        qobject_cast<const ProjectListModel*>(list.findChild<QTableView*>("ListView1")->model());
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->numberText(row).toInt() == number)
            return row;
    return -1;
}

} // namespace

// Copy tests against the real certificate types; init gives each test a new folder and a new
// database holding project 40.
class TestProjectCopies : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copiesEveryTableUnderNewNumbers_data();
    void copiesEveryTableUnderNewNumbers();
    void copyCarriesNothingOfTheProjectWorkedOnBefore();
    void aNullColumnIsReportedAndTheRestCopied_data();
    void aNullColumnIsReportedAndTheRestCopied();
    void aProjectAnotherProgramDeletedIsNotCopied_data();
    void aProjectAnotherProgramDeletedIsNotCopied();

private:
    // Owns the temporary program folder; cleanup resets it only after closing the database inside
    // it.
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestProjectCopies::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    // Cleared before registering, so each test starts with only the routines registered here and
    // none a previous test left.
    ProjectCopies::clear();
    registerProjectCopyRoutines();
    // Project 40, a new building, is the highest stored number.
    fillRecord("cuaranta", 1000);
    // Set before the save so that project 40 carries the new-building mark, which no copy of
    // project 7 may take over.
    EsNova = true;
    QVERIFY(GrabarProyectoIndividual(40));
}

void TestProjectCopies::cleanup() {
    ProjectCopies::clear();
    Db::close();
    m_folder.reset();
}

// Project 7 is saved without and with the new-building mark; either way its copies must keep its
// own mark, not project 40's.
void TestProjectCopies::copiesEveryTableUnderNewNumbers_data() {
    QTest::addColumn<bool>("nova");
    QTest::newRow("plain") << false;
    QTest::newRow("new building") << true;
}

void TestProjectCopies::copiesEveryTableUnderNewNumbers() {
    QFETCH(bool, nova);
    // The source's values are numbered from 0, while project 40's start at 1000.
    fillRecord("set", 0);
    EsNova = nova;
    QVERIFY(GrabarProyectoIndividual(7));
    // Work on project 40 first: its data and mark sit in the record.
    InicializarVariablesIndividual();
    QVERIFY(CargarProyectoIndividual(40));

    // Three copies of project 7; their numbers follow the highest stored one, 40, giving 41, 42
    // and 43.
    QVERIFY(ProjectCopies::crearCopias(TipoIndividual, 7, 3));

    for (const QString table : {"Individual", "Individual2"}) {
        const Row source = withoutKey(CertificateFixture::storedRow(table, 7));
        // Checked non-empty so that the comparisons below cannot pass on two missing rows.
        QVERIFY(!source.isEmpty());
        for (const int copy : {41, 42, 43})
            QCOMPARE(withoutKey(CertificateFixture::storedRow(table, copy)), source);
        // Projects 7 and 40 plus the three copies.
        QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM " + table).value("n").toInt(), 5);
    }
    const QVariant mark =
        Db::query("SELECT Campo1 FROM Individual WHERE IdProyecto = 43").value("Campo1");
    // Campo1 holds "nova" for a marked project, so copy 43 is marked exactly when project 7 was.
    QCOMPARE(mark.toString() == "nova", nova);
}

// Project 7 has no sheet 2: its copy's sheet 2 holds nothing of project 40,
// which was loaded just before.
void TestProjectCopies::copyCarriesNothingOfTheProjectWorkedOnBefore() {
    fillRecord("set", 0);
    EsNova = false;
    QVERIFY(GrabarProyectoIndividual(7));
    // With sheet 2 of project 7 removed, the load has nothing to read there, so whatever the
    // copy's sheet 2 holds comes from the record as the copy found it.
    QVERIFY(Db::exec("DELETE FROM Individual2 WHERE IdProyecto = 7"));
    InicializarVariablesIndividual();
    QVERIFY(CargarProyectoIndividual(40));

    QVERIFY(ProjectCopies::crearCopias(TipoIndividual, 7, 1));

    QCOMPARE(withoutKey(CertificateFixture::storedRow("Individual", 41)),
             withoutKey(CertificateFixture::storedRow("Individual", 7)));
    // No text in copy 41's sheet 2 may start with "cuaranta", the prefix project 40 was filled
    // with in init.
    const Row sheet2 = CertificateFixture::storedRow("Individual2", 41);
    for (const auto& [column, value] : sheet2)
        QVERIFY2(!value.toString().startsWith("cuaranta"), qPrintable(column));
}

// A Null in an ordinary column made the load fail, and the copy then made no
// copy at all. What loads is copied; the column is named and copied empty.
void TestProjectCopies::aNullColumnIsReportedAndTheRestCopied_data() {
    // Each row names a type, one of its tables, and an ordinary column of that table to set to
    // Null in the source.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("own-use LPG, country") << int(TipoGLPPropio) << "GLPPropio"
                                          << "Pais";
    QTest::newRow("individual, holder") << int(TipoIndividual) << "Individual"
                                        << "Cliente";
    QTest::newRow("commissioning, brand") << int(TipoMarcha) << "Marcha2"
                                          << "Marca1";
}

void TestProjectCopies::aNullColumnIsReportedAndTheRestCopied() {
    QFETCH(int, tipo);
    QFETCH(QString, table);
    QFETCH(QString, column);
    const CertificateType* type = CertificateTypes::find(tipo);
    QVERIFY(type);
    // Every bound field except the bools gets a value of its own before the save.
    fillRecord(type->bindings(), "font", 0);
    std::int32_t source = 7;
    QVERIFY(type->save(source));
    // Set straight in the database after the save, so the load meets a Null in that column.
    QVERIFY(Db::exec("UPDATE " + Db::ident(table) + " SET " + Db::ident(column) +
                     " = NULL WHERE IdProyecto = 7"));
    // A copy stores the column as an empty text, not as Null; every other column matches the
    // source.
    Row expected = withoutKey(CertificateFixture::storedRow(table, 7));
    for (auto& [name, value] : expected)
        if (name == column)
            value = QString("");
    ScopedScriptedMessages messages;

    int made = 0;
    // No progress callback is given; made receives the number of copies written.
    QVERIFY(ProjectCopies::crearCopias(tipo, 7, 2, {}, &made));

    QCOMPARE(made, 2);
    // There is exactly one message, for the source's load rather than one per copy: its title
    // joins the loader's name with the type's name, and its text ends by naming the Null column.
    QCOMPARE(messages->requests().size(), 1);
    QCOMPARE(messages->requests().first().title, "Funciones - CargarProyecto" + type->name);
    QVERIFY2(messages->requests().first().text.endsWith("Null (" + column + ")"),
             qPrintable(messages->requests().first().text));
    // The copies are the rows other than source 7 and project 40 from init, whatever numbers they
    // got.
    const Db::Rows copies = Db::query("SELECT IdProyecto FROM " + Db::ident(table) +
                                      " WHERE IdProyecto NOT IN (7, 40)");
    QCOMPARE(copies.count(), 2);
    for (int i = 0; i < copies.count(); ++i)
        QCOMPARE(
            withoutKey(CertificateFixture::storedRow(table, copies.value(i, "IdProyecto").toInt())),
            expected);
}

// The data function runs before init, so the copy routines are registered here to list their
// types; init clears and registers them again for each row.
void TestProjectCopies::aProjectAnotherProgramDeletedIsNotCopied_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("everyRow");
    registerProjectCopyRoutines();
    for (const int tipo : ProjectCopies::types()) {
        const QString name = QString::number(tipo) + " " + CertificateTypes::find(tipo)->name;
        // Each type is tested twice: once with only its main row deleted, and once with its rows
        // deleted from every table.
        QTest::newRow(qPrintable(name + ", main row")) << tipo << false;
        QTest::newRow(qPrintable(name + ", every row")) << tipo << true;
    }
}

// Chosen in its list for a copy, the project is deleted by another program
// (its main row, or every row) while the count is asked: nothing is written,
// no success is said, the list says the project is gone, no longer shows it
// and stays open.
void TestProjectCopies::aProjectAnotherProgramDeletedIsNotCopied() {
    QFETCH(int, tipo);
    QFETCH(bool, everyRow);
    const CertificateType* type = CertificateTypes::find(tipo);
    QVERIFY(type);
    fillRecord(type->bindings(), "font", 0);
    // For a type whose key the database assigns, source starts at 0, and the later lookups by
    // number rely on save leaving the stored number in it.
    std::int32_t source = type->databaseKey ? 0 : 7;
    QVERIFY(type->save(source));
    // A plain widget registered as the main window; because the list stays open, the widget must
    // still be disabled at the end.
    QWidget main;
    main.setObjectName("MDIfrmMain");
    RegistrarVentanaPrincipal(&main);
    // The registry is emptied and refilled so that opening by type and kind gives this test's list
    // window.
    WindowRegistry::clear();
    registerProjectWindows();
    ScopedScriptedMessages messages;
    // Copy mode: accepting the list asks for a number of copies, as the message checks below show.
    Accion = AccionCopiar;
    QPointer<ProjectListWindow> list = qobject_cast<ProjectListWindow*>(
        WindowRegistry::open(tipo, WindowRegistry::Kind::ProjectList));
    // Runs on every exit, including a failed QVERIFY: it deletes the list if it still exists (the
    // QPointer is null otherwise), unregisters the main window and empties the registry.
    const auto closeList = qScopeGuard([&list] {
        delete list;
        RegistrarVentanaPrincipal(nullptr);
        WindowRegistry::clear();
    });
    QVERIFY(list);
    QVERIFY(messages->requests().isEmpty());
    const int row = listedRow(*list, source);
    QVERIFY(row >= 0);
    auto* view = list->findChild<QTableView*>("ListView1");
    // A click on column 1 of the project's row chooses that project.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 1)).center());

    // A second connection to the same database file, as another program would have.
    OtherProgram other(RutaBD);
    QStringList before;
    // The count question is answered with 2.
    messages->answerInput("2");
    // Runs while the count question is open, so the rows go after the project was chosen and
    // before any copy starts; before is taken after the deletion, so the comparison below shows
    // only what the copy itself wrote.
    messages->whileNextOpen([&] {
        const QStringList tables = everyRow ? type->deleteTables : QStringList{type->firstTable};
        for (const QString& table : tables)
            QVERIFY2(other.run(QString("DELETE FROM %1 WHERE %2 = %3")
                                   .arg(table, type->keyColumn)
                                   .arg(source)),
                     qPrintable(other.error()));
        before = storedState(*type);
    });
    QTest::mouseClick(list->findChild<QPushButton*>("cmdAcceptar"), Qt::LeftButton);

    // A non-empty state proves the callback ran.
    QVERIFY(!before.isEmpty());
    QCOMPARE(storedState(*type), before);
    // Only the count question and the notice that the project is gone appear; there is no success
    // message.
    QCOMPARE(messages->requests().size(), 2);
    QCOMPARE(messages->requests().first().title, QString("Nombre de còpies"));
    // The sketch type words the notice with croquis, and every other type with projecte.
    const QString gone = tipo == TipoCroquis
                             ? "El croquis %1 ja no existeix: l'ha esborrat un altre programa."
                             : "El projecte %1 ja no existeix: l'ha esborrat un altre programa.";
    QCOMPARE(messages->lastMessage().text, gone.arg(source));
    QCOMPARE(messages->lastMessage().style, 48);
    QCOMPARE(messages->lastMessage().title, QString("Info"));
    QVERIFY(list && list->isVisible());
    // The list has dropped the project's row, and the progress bar never moved.
    QCOMPARE(listedRow(*list, source), -1);
    QCOMPARE(list->findChild<QProgressBar*>("pgbCopia")->value(), 0);
    QVERIFY(!main.isEnabled());
}

QTEST_MAIN(TestProjectCopies)
#include "tst_projectcopies.moc"
