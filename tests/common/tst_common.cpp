/*
 * Checks the shared helpers the program builds on: the INI reader and writer with Windows rules
 * for case, spaces, quotes and missing values, and the Regional rounding, parsing and formatting
 * with a decimal comma. It also checks the scripted message boxes and the file and folder lookups.
 * Each test makes its files inside its own TestProgramFolder.
 */
#include "TestProgramFolder.h"

#include "common/IniFile.h"
#include "common/Regional.h"
#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"

#include <QFile>
#include <QtTest>

class TestCommon : public QObject {
    Q_OBJECT
private slots:
    void iniReadsWithWindowsSemantics();
    void iniWriteKeepsOtherLines();
    void iniReadOnceSeesEveryChange();
    void roundHalfEven_data();
    void roundHalfEven();
    void decimalComma_data();
    void decimalComma();
    void powerFormat();
    void scriptedMessagesRecordAndAnswer();
    void existeArchivo();
    void carpetesAmbPrefix();
};

void TestCommon::iniReadsWithWindowsSemantics() {
    TestProgramFolder folder(false);
    // Section and key names match in any case. Spaces around key and value and the quotes around
    // the value are dropped, so the Ruta line reads as \x.mdb.
    const QString path = folder.write("a.ini", "; comment\r\n[Base de Dades]\r\n"
                                               " Ruta = \"\\x.mdb\" \r\nbuit=\r\n"
                                               "[MYSQL]\r\nRuta=other\r\n");
    QCOMPARE(LeerINI(path, "BASE DE DADES", "ruta"), QString("\\x.mdb"));
    QCOMPARE(LeerINI(path, "MYSQL", "RUTA"), QString("other"));
    // An empty value yields the default, as does a missing key or file.
    QCOMPARE(LeerINI(path, "Base de Dades", "buit", "def"), QString("def"));
    QCOMPARE(LeerINI(path, "Base de Dades", "cap", "def"), QString("def"));
    QCOMPARE(LeerINI(folder.file("none.ini"), "x", "y"), QString());
}

void TestCommon::iniWriteKeepsOtherLines() {
    TestProgramFolder folder(false);
    const QString path = folder.write("b.ini", "; keep me\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    // X replaces x in [A] and the key is rewritten as given; z joins [A] right after its last key,
    // ahead of the blank line, and [C] is created.
    QVERIFY(EscribirINI(path, "a", "X", "3"));
    QVERIFY(EscribirINI(path, "A", "z", "4"));
    QVERIFY(EscribirINI(path, "C", "w", "5"));
    QCOMPARE(LeerINI(path, "A", "x"), QString("3"));
    QCOMPARE(LeerINI(path, "A", "z"), QString("4"));
    QCOMPARE(LeerINI(path, "B", "y"), QString("2"));
    QCOMPARE(LeerINI(path, "C", "w"), QString("5"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.startsWith("; keep me\r\n[A]\r\nX=3\r\nz=4\r\n"));
    // A folder that cannot hold the file reports the failure.
    QVERIFY(!EscribirINI(folder.file("missing/dir/c.ini"), "A", "x", "1"));
}

void TestCommon::iniReadOnceSeesEveryChange() {
    TestProgramFolder folder(false);
    const QString path = folder.write("c.ini", "[A]\r\nx=1\r\n");
    const QString later = folder.file("later.ini");
    // Reads stay current inside the ReadOnce scope: each change below, made by this program or
    // outside it, shows up at the next read, as does a file that appears or is removed.
    const IniFile::ReadOnce scope;
    QCOMPARE(LeerINI(path, "A", "x"), QString("1"));
    QCOMPARE(LeerINI(later, "A", "x"), QString());
    // Our own write, another program's rewrite in place, a file that appears.
    QVERIFY(EscribirINI(path, "A", "x", "2"));
    QCOMPARE(LeerINI(path, "A", "x"), QString("2"));
    QFile rewritten(path);
    QVERIFY(rewritten.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rewritten.write("[A]\r\nx=33\r\n");
    rewritten.close();
    QCOMPARE(LeerINI(path, "A", "x"), QString("33"));
    folder.write("later.ini", "[A]\r\nx=4\r\n");
    QCOMPARE(LeerINI(later, "A", "x"), QString("4"));
    QVERIFY(QFile::remove(later));
    QCOMPARE(LeerINI(later, "A", "x"), QString());
}

void TestCommon::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    QTest::newRow("half down to even") << 2.5 << 0 << 2.0;
    QTest::newRow("half up to even") << 3.5 << 0 << 4.0;
    // 2.675 is stored a little below 2.675 and 2.665 a little above, yet both round as decimal
    // halves to the even digit: 2.68 and 2.66.
    QTest::newRow("binary half 2.675") << 2.675 << 2 << 2.68;
    QTest::newRow("binary half 2.665") << 2.665 << 2 << 2.66;
    // 20000/860 is 23.2558..., not a half, so it rounds as usual to 23.26.
    QTest::newRow("kcal to kW") << 20000.0 / 860.0 << 2 << 23.26;
    // -0.125 goes to -0.12, the even neighbour, not away from zero.
    QTest::newRow("negative half") << -0.125 << 2 << -0.12;
    QTest::newRow("not a half") << 1.23456 << 2 << 1.23;
}

void TestCommon::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QCOMPARE(Regional::roundHalfEven(value, decimals), expected);
}

void TestCommon::decimalComma_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "2,5" << true << 2.5;
    // A period followed by three digits groups thousands, so 1.234 is 1234, while 2.5 is still
    // read as a decimal.
    QTest::newRow("grouped") << "1.234,5" << true << 1234.5;
    QTest::newRow("grouped integer") << "1.234" << true << 1234.0;
    QTest::newRow("period decimal") << "2.5" << true << 2.5;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "2a" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
}

void TestCommon::decimalComma() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    bool parsed = false;
    QCOMPARE(Regional::toDouble(text, &parsed), value);
    QCOMPARE(parsed, ok);
}

void TestCommon::powerFormat() {
    // formatPower always shows two decimals and groups thousands with periods; 1234567.125 ends in
    // ,12, the half going to the even digit.
    QCOMPARE(Regional::formatPower(340), QString("340,00"));
    QCOMPARE(Regional::formatPower(1234.5), QString("1.234,50"));
    QCOMPARE(Regional::formatPower(1234567.125), QString("1.234.567,12"));
    QCOMPARE(Regional::formatPower(0.005), QString("0,00"));
    // fromDouble has no grouping and shows only the decimals needed. For example, -0.1 - 0.2 is
    // -0.30000000000000004 in a double yet shows -0,3, and 1e20 is written out without an
    // exponent.
    QCOMPARE(Regional::fromDouble(20640), QString("20640"));
    QCOMPARE(Regional::fromDouble(23.26), QString("23,26"));
    // Only the digits a double really holds.
    QCOMPARE(Regional::fromDouble(8888888.88), QString("8888888,88"));
    QCOMPARE(Regional::fromDouble(-0.1 - 0.2), QString("-0,3"));
    QCOMPARE(Regional::fromDouble(1e20), QString("100000000000000000000"));
    // Dates are dd/MM/yyyy padded with zeros, and parsing accepts the day and month unpadded.
    QCOMPARE(Regional::formatDate(QDate(2026, 3, 7)), QString("07/03/2026"));
    QCOMPARE(Regional::parseDate("7/3/2026"), QDate(2026, 3, 7));
}

void TestCommon::scriptedMessagesRecordAndAnswer() {
    ScopedScriptedMessages script;
    using namespace MsgStyle;
    // Nothing queued: the default button.
    QCOMPARE(MsgBox("q?", vbYesNo + vbQuestion + vbDefaultButton2, "T"), MsgAnswer::vbNo);
    // A queued answer goes to the next box, so q2? gets Yes.
    script->answer(MsgAnswer::vbYes);
    QCOMPARE(MsgBox("q2?", vbYesNo, "T"), MsgAnswer::vbYes);
    MostrarError("Finestra", 3021, "No hi ha fila");
    QCOMPARE(script->lastMessage().text,
             QString("Se ha producido el siguiente error:\r\n3021, No hi ha fila"));
    QCOMPARE(script->lastMessage().title, QString("Finestra"));
    QCOMPARE(script->lastMessage().style, 0);
    script->answerInput("3");
    QCOMPARE(InputBox("Quantes?", "C", "1"), QString("3"));
    QCOMPARE(SeleccionarCarpeta("Carpeta"), QString());
    // Five requests are recorded: the two boxes, the error, the input box and the folder choice,
    // which returned empty.
    QCOMPARE(script->requests().size(), 5);
}

void TestCommon::existeArchivo() {
    TestProgramFolder folder(false);
    folder.write("x/a.pdf", "x");
    folder.write("x/.hidden", "x");
    // Only files count: a folder, a hidden file, an unmatched pattern and an empty path all give
    // false, while a wildcard matching a file gives true.
    QVERIFY(ExisteArchivo(folder.file("x/a.pdf")));
    QVERIFY(!ExisteArchivo(folder.file("x")));
    QVERIFY(!ExisteArchivo(folder.file("x/.hidden")));
    QVERIFY(ExisteArchivo(folder.file("x/*.pdf")));
    QVERIFY(!ExisteArchivo(folder.file("x/*.doc")));
    QVERIFY(!ExisteArchivo(QString()));
}

void TestCommon::carpetesAmbPrefix() {
    TestProgramFolder folder(false);
    for (const char* name : {"vesk-a/f", "VESK-b/f", "vesk-c.d/f", "altre/f", "x-vesk-/f"})
        folder.write(name, "x");
    folder.write("vesk-fitxer", "x");
    QVERIFY(QFile::link(folder.file("altre"), folder.file("vesk-enllac")));
    // Returns the names of folders that start with the prefix in any case, so the file vesk-fitxer
    // and x-vesk- are left out. The link vesk-enllac to a folder is included only when the third
    // argument is true, and a missing folder gives an empty list.
    QStringList names = CarpetesAmbPrefix(folder.path(), "vesk-");
    names.sort();
    QCOMPARE(names, (QStringList{"VESK-b", "vesk-a", "vesk-c.d"}));
    names = CarpetesAmbPrefix(folder.path(), "vesk-", true);
    names.sort();
    QCOMPARE(names, (QStringList{"VESK-b", "vesk-a", "vesk-c.d", "vesk-enllac"}));
    QVERIFY(CarpetesAmbPrefix(folder.file("no-hi-es"), "vesk-").isEmpty());
}

QTEST_MAIN(TestCommon)
#include "tst_common.moc"
