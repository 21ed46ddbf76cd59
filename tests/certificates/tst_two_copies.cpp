// Two running copies of the program on one database, each creating a project
// of the same type: the second one to save gets the next number, is told so,
// and neither project overwrites the other. The other copy is a second
// process: this test's own program, started with --segona-copia.

#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/DataForm.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "database/Connection.h"
#include "database/Db.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include <cstdio>

namespace {

// A data form of the type with no controls of its own: what it saves is the
// record as the test sets it, through the form's own Acceptar.
class BareForm : public DataForm {
public:
    explicit BareForm(int tipo)
        : DataForm(tipo, QStringLiteral("frmBare"), QStringLiteral("Bare")) {
        load();
    }
};

// Gives every bound member of the type its own value, from `first` on.
void fillRecord(const CertificateType& type, int first) {
    int n = first;
    const auto distinct = [&n](auto member) {
        using T = decltype(member);
        if constexpr (std::is_same_v<T, QString*>)
            *member = QStringLiteral("v%1").arg(++n);
        else if constexpr (std::is_same_v<T, std::int16_t*>)
            *member = static_cast<std::int16_t>(++n % 30000 + 1);
        else if constexpr (std::is_same_v<T, std::int32_t*>)
            *member = ++n;
        else if constexpr (std::is_same_v<T, double*>)
            *member = ++n + 0.25;
        else if constexpr (std::is_same_v<T, bool*>)
            *member = true;
    };
    for (const RecordTable& table : type.bindings())
        for (const RecordField& field : table.fields())
            std::visit(distinct, field.member());
}

// The record's bound members, as text.
QStringList recordValues(const CertificateType& type) {
    QStringList values;
    for (const RecordTable& table : type.bindings())
        for (const RecordField& field : table.fields())
            std::visit(
                [&](auto member) {
                    if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                        values << field.column() + QLatin1Char('=') + QVariant(*member).toString();
                },
                field.member());
    return values;
}

// Every row the type keeps under a number, as text.
QStringList storedProject(const CertificateType& type, std::int32_t number) {
    QStringList rows;
    for (const RecordTable& table : type.bindings()) {
        const Db::Rows stored =
            Db::query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid")
                          .arg(Db::ident(table.table()), Db::ident(table.keyColumn())),
                      {number});
        for (int r = 0; r < stored.count(); ++r) {
            QStringList values;
            for (int c = 0; c < stored.row(r).count(); ++c)
                values << stored.row(r).value(c).toString();
            rows << table.table() + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// Creates a project through a bare form: the record filled from `first`,
// "yes" to the save question. Returns the number it was saved under (0: none).
std::int32_t createProject(int tipo, int first, ScriptedMessages& messages) {
    Accion = AccionCrear;
    BareForm form(tipo);
    fillRecord(*CertificateTypes::find(tipo), first);
    messages.answer(MsgAnswer::vbYes);
    form.acceptar();
    return form.isVisible() ? 0 : form.numberLabel()->text().toInt();
}

constexpr int kOtherCopysValues = 5000;

// The other copy of the program: opens the program folder's database (as the
// start-up does) and creates one project of the type; prints its number.
int segonaCopia(int argc, char** argv) {
    QApplication app(argc, argv);
    FitxerINI = QDir(qEnvironmentVariable("VESK_HOME")).filePath(QStringLiteral("vesk.ini"));
    Db::Error error;
    if (!AbrirBaseDatos(&error))
        return 2;
    QWidget main;
    RegistrarVentanaPrincipal(&main);
    ScopedScriptedMessages messages;
    const std::int32_t number =
        createProject(QString::fromLocal8Bit(argv[2]).toInt(), kOtherCopysValues, *messages);
    std::printf("%d\n", number);
    RegistrarVentanaPrincipal(nullptr);
    return number > 0 ? 0 : 1;
}

} // namespace

class TestTwoCopies : public QObject {
    Q_OBJECT
private slots:
    void bothProjectsAreKept_data();
    void bothProjectsAreKept();
};

void TestTwoCopies::bothProjectsAreKept_data() {
    QTest::addColumn<int>("tipo");
    for (const CertificateType* type : CertificateTypes::all())
        if (type->bindings && !type->databaseKey)
            QTest::newRow(qPrintable(type->name)) << type->tipo;
}

// This copy opens a new project and shows its number; meanwhile the other
// copy creates one of the same type, which takes that number. This one's
// Acceptar then saves under the next number and says so; the other's project
// is left as it was saved.
void TestTwoCopies::bothProjectsAreKept() {
    QFETCH(int, tipo);
    const CertificateType& type = *CertificateTypes::find(tipo);
    TestProgramFolder folder;
    QVERIFY(openTestDatabase(folder));
    QWidget main;
    RegistrarVentanaPrincipal(&main);
    ScopedScriptedMessages messages;

    Accion = AccionCrear;
    BareForm form(tipo);
    const std::int32_t shown = form.projectNumber();
    QCOMPARE(shown, 1);

    QProcess other;
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--segona-copia"), QString::number(tipo)});
    QVERIFY(other.waitForFinished(120000));
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray::number(shown));
    const QStringList othersProject = storedProject(type, shown);
    QVERIFY(!othersProject.isEmpty());

    fillRecord(type, 0);
    const QStringList mine = recordValues(type);
    messages->answer(MsgAnswer::vbYes);
    form.acceptar();
    QVERIFY2(!form.isVisible(), qPrintable(messages->messageTexts().join('|')));
    QCOMPARE(form.projectNumber(), shown + 1);
    QCOMPARE(messages->lastMessage().text,
             QStringLiteral("El número 1 l'ha pres un altre projecte mentre omplia el "
                            "formulari: aquest projecte s'ha desat amb el número 2."));
    QCOMPARE(storedProject(type, shown), othersProject);
    // This copy's project is whole under its own number.
    type.reset();
    QVERIFY(type.load(shown + 1));
    QCOMPARE(recordValues(type), mine);

    RegistrarVentanaPrincipal(nullptr);
    Db::close();
}

int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[1], "--segona-copia") == 0)
        return segonaCopia(argc, argv);
    QApplication app(argc, argv);
    TestTwoCopies test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_two_copies.moc"
