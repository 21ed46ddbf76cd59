/*
 * Tests the enciphered online settings and AbrirCamino, which reads them. The cipher tests check
 * XifrarText against fixed vectors, its round trip through TextAHex and HexAText, that
 * CombinarByte never yields a zero byte, and which hex strings HexAText takes. The AbrirCamino
 * tests write the MYSQL and FTP keys into a fresh program folder, run it under scripted messages,
 * and check the connection strings and FTP routes built, the single box each kind of bad setting
 * raises, and what hand-edited or untouched settings give.
 */
#include "../../services/ConfigInstallacioTest.h"
#include "TestProgramFolder.h"
#include "Unprivileged.h"

#include "common/ScriptedMessages.h"
#include "common/SystemRoutines.h"
#include "shell/online/AbrirCamino.h"
#include "shell/online/OnlineSettings.h"
#include "shell/online/Xifrar.h"

#include <QtTest>

class TestOnlineSettings : public QObject {
    Q_OBJECT
private slots:
    void cipherMatchesPublishedStream();
    void cipherRoundTrip_data();
    void cipherRoundTrip();
    void combinarByteNeverMakesZero();
    void hexAText_data();
    void hexAText();
    void abrirCamino_data();
    void abrirCamino();
    void failureBoxEndsTheStart_data();
    void failureBoxEndsTheStart();
    void handEditedSettingsAreOverwritten();
    void shippedConfigurationNamesLoopback();

private:
    // Each test that uses Folder gets its own program folder with FitxerINI pointing at its
    // vesk.ini, so settings do not carry over between tests.
    struct Folder {
        TestProgramFolder folder;
        Folder() { FitxerINI = folder.file("vesk.ini"); }
    };
};

void TestOnlineSettings::cipherMatchesPublishedStream() {
    // The published stream cipher's test vector; no keystream byte equals its
    // plain byte here, so the combining step is a plain XOR throughout.
    QCOMPARE(XifrarText("Plaintext", "Key").toHex().toUpper(), QByteArray("BBF316E8D940AF0AD3"));
    QCOMPARE(XifrarText("pedia", "Wiki").toHex().toUpper(), QByteArray("1021BF0420"));
}

void TestOnlineSettings::cipherRoundTrip_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("endpoints") << QByteArray("db.example;db2.example") << QByteArray("47190623");
    // Empty text must come back empty.
    QTest::newRow("empty") << QByteArray() << QByteArray("12345678");
    // Bytes above 0x7F must survive the cipher and the hex form.
    QTest::newRow("accents and high bytes")
        << QByteArray("Contrasenya àéç\xff\x80") << QByteArray("00000000");
    // A thousand equal bytes make a keystream far longer than the short test vectors.
    QTest::newRow("long text") << QByteArray(1000, 'q') << QByteArray("87654321");
}

void TestOnlineSettings::cipherRoundTrip() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    const QByteArray enciphered = XifrarText(text, key);
    // The enciphered bytes keep the text's length and may contain no NUL; unless the text is empty
    // they must differ from it.
    QCOMPARE(enciphered.size(), text.size());
    QVERIFY(!enciphered.contains('\0'));
    if (!text.isEmpty())
        QVERIFY(enciphered != text);
    // Enciphering is its own inverse: the same call with the same key gives the text back.
    QCOMPARE(XifrarText(enciphered, key), text);
    // Through the stored form as well.
    bool ok = false;
    // The stored form is the hex of the enciphered bytes; ok must come back true.
    QCOMPARE(XifrarText(HexAText(TextAHex(enciphered), &ok), key), text);
    QVERIFY(ok);
}

// For every byte a and every nonzero keystream byte b the result is never 0; b = 0 is outside the
// loop. Equal bytes give the byte itself (7 and 7 give 7, where XOR would give 0), while different
// ones XOR (0x0F ^ 0xF0 = 0xFF).
void TestOnlineSettings::combinarByteNeverMakesZero() {
    for (int a = 0; a < 256; ++a) {
        for (int b = 1; b < 256; ++b)
            QVERIFY(CombinarByte(a, b) != 0);
    }
    QCOMPARE(int(CombinarByte(7, 7)), 7);
    QCOMPARE(int(CombinarByte(0x0F, 0xF0)), 0xFF);
}

void TestOnlineSettings::hexAText_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("pairs") << "616263" << true << QByteArray("abc");
    QTest::newRow("lower case digits") << "6a6B" << true << QByteArray("jk");
    // An odd count leaves the last digit as a byte of its own: 41F gives 0x41, then 0x0F.
    QTest::newRow("odd last digit alone") << "41F" << true << QByteArray("A\x0F");
    // Empty input is valid and gives no bytes.
    QTest::newRow("empty") << "" << true << QByteArray();
    // Only hex digits are taken: a letter beyond F, a sign, a blank or a 0x prefix fails.
    QTest::newRow("letter beyond F") << "4G" << false << QByteArray();
    QTest::newRow("sign") << "+1" << false << QByteArray();
    QTest::newRow("blank") << "4 " << false << QByteArray();
    QTest::newRow("prefix") << "0x41" << false << QByteArray();
}

void TestOnlineSettings::hexAText() {
    QFETCH(QString, hex);
    QFETCH(bool, ok);
    QFETCH(QByteArray, expected);
    // result starts opposite to the expected value, so a HexAText that never sets it fails the
    // compare.
    bool result = !ok;
    const QByteArray text = HexAText(hex, &result);
    QCOMPARE(result, ok);
    // On failure the returned bytes are not checked.
    if (ok)
        QCOMPARE(text, expected);
}

namespace {

// Writes the four MYSQL keys, each as primary;fallback, through escriureValorXifrat.
void configurarMysql(const QString& ruta, const QString& usuario, const QString& password,
                     const QString& base) {
    escriureValorXifrat("MYSQL", "Ruta", ruta);
    escriureValorXifrat("MYSQL", "Usuario", usuario);
    escriureValorXifrat("MYSQL", "Password", password);
    escriureValorXifrat("MYSQL", "BaseDatos", base);
}

} // namespace

void TestOnlineSettings::abrirCamino_data() {
    QTest::addColumn<QStringList>("mysql"); // Ruta, Usuario, Password, BaseDatos
    QTest::addColumn<QString>("conexion0");
    QTest::addColumn<QString>("conexion1");
    // Each slot of Ruta, Usuario, Password and BaseDatos builds one ODBC string in the order
    // SERVER, DATABASE, PWD, UID, then OPTION=3.
    QTest::newRow("both endpoints")
        << QStringList{"srv1;srv2", "u1;u2", "p1;p2", "db1;db2"}
        << "DRIVER={KVLSQL ODBC 5.1 Driver};SERVER=srv1;DATABASE=db1;PWD=p1;UID=u1;OPTION=3;"
        << "DRIVER={KVLSQL ODBC 5.1 Driver};SERVER=srv2;DATABASE=db2;PWD=p2;UID=u2;OPTION=3;";
    // An empty side of the separator leaves that slot's connection string empty.
    QTest::newRow("separator at the end: primary only")
        << QStringList{"srv1;", "u1;", "p1;", "db1;"}
        << "DRIVER={KVLSQL ODBC 5.1 Driver};SERVER=srv1;DATABASE=db1;PWD=p1;UID=u1;OPTION=3;"
        << "";
    QTest::newRow("separator at the start: fallback only")
        << QStringList{";srv2", ";u2", ";p2", ";db2"} << ""
        << "DRIVER={KVLSQL ODBC 5.1 Driver};SERVER=srv2;DATABASE=db2;PWD=p2;UID=u2;OPTION=3;";
    // A slot missing only its database gets no connection, while the other slot still gets one.
    QTest::newRow("primary without database name")
        << QStringList{"srv1;srv2", "u1;u2", "p1;p2", ";db2"} << ""
        << "DRIVER={KVLSQL ODBC 5.1 Driver};SERVER=srv2;DATABASE=db2;PWD=p2;UID=u2;OPTION=3;";
}

void TestOnlineSettings::abrirCamino() {
    QFETCH(QStringList, mysql);
    QFETCH(QString, conexion0);
    QFETCH(QString, conexion1);
    Folder f;
    ScopedScriptedMessages messages;
    configurarMysql(mysql[0], mysql[1], mysql[2], mysql[3]);
    // RutaFTP is checked as well, so the FTP pair must be present.
    escriureValorXifrat("FTP", "Ruta", "ftp1;ftp2");

    QVERIFY(AbrirCamino());
    QVERIFY(messages->requests().isEmpty());
    QCOMPARE(ConexionesOnline[0], conexion0);
    QCOMPARE(ConexionesOnline[1], conexion1);
    QCOMPARE(RutaFTP[0], QString("ftp1"));
    QCOMPARE(RutaFTP[1], QString("ftp2"));
    // The settings file holds the stored (enciphered) form, not the clear text.
    const QString stored = LeerINI(FitxerINI, "MYSQL", "Password");
    QVERIFY(!stored.isEmpty());
    QVERIFY(!stored.contains("p1"));
}

void TestOnlineSettings::failureBoxEndsTheStart_data() {
    QTest::addColumn<QStringList>("mysql");
    QTest::addColumn<QString>("ftpRuta"); // stored form, written as is
    QTest::addColumn<QString>("box");     // %1 is the configuration's path
    // Most failure boxes end with this line; %1 takes the configuration file's native path.
    const QString revisi = "\r\nRevisi el fitxer de configuració de la instal·lació: %1";
    // Neither slot is complete: ;srv2 lacks a primary server and u1; lacks a fallback user.
    QTest::newRow("both endpoints incomplete")
        << QStringList{";srv2", "u1;", "p1;p2", "db1;db2"} << ""
        << "Error:\r\n69, Error al crear rutes online" + revisi;
    // An FTP Ruta with no semicolon is expected to give code 5.
    QTest::newRow("value without separator")
        << QStringList{"srv1;srv2", "u1;u2", "p1;p2", "db1;db2"} << "plain"
        << "Error:\r\n5, Argument o crida de procediment no vàlid" + revisi;
    // A value stored as is, not hexadecimal, gives code 13.
    QTest::newRow("value that is not hexadecimal")
        << QStringList{"srv1;srv2", "u1;u2", "p1;p2", "db1;db2"} << "#ZZ"
        << "Error:\r\n13, Els tipus no coincideixen" + revisi;
    // Access failures name the file right after the code and end with the reason instead of the
    // revisi line.
    const QString access = "Error:\r\n75, Error d'accés al camí o al fitxer: %1: ";
    QTest::newRow("configuration this user cannot read")
        << QStringList{"srv1;srv2", "u1;u2", "p1;p2", "db1;db2"} << "unreadable"
        << access + "no hi té permís de lectura.";
    QTest::newRow("configuration missing") << QStringList{"srv1;srv2", "u1;u2", "p1;p2", "db1;db2"}
                                           << "missing" << access + "no existeix.";
}

void TestOnlineSettings::failureBoxEndsTheStart() {
    QFETCH(QStringList, mysql);
    QFETCH(QString, ftpRuta);
    QFETCH(QString, box);
    Folder f;
    ScopedScriptedMessages messages;
    configurarMysql(mysql[0], mysql[1], mysql[2], mysql[3]);
    // ftpRuta picks what FTP Ruta holds: plain enciphers text with no separator, a # value is
    // stored as is, and anything else stores a valid pair.
    if (ftpRuta == "plain")
        escriureValorXifrat("FTP", "Ruta", "no separator here");
    else if (ftpRuta.startsWith('#'))
        escriureValor("FTP", "Ruta", ftpRuta);
    else
        escriureValorXifrat("FTP", "Ruta", "ftp1;ftp2");
    // The unreadable and missing rows act on this file, whose path every box names.
    const QString configuracio = ConfiguracioInstallacio::path();
    if (ftpRuta == "unreadable") {
        // By a user that may not read it (root reads any file).
        QVERIFY(QFile::setPermissions(configuracio, QFile::WriteOwner));
        // The box text is taken inside the run and compared outside it; AbrirCamino's result is
        // not checked in this row.
        const QString said = Unprivileged::run([&] {
            AbrirCamino();
            return messages->lastMessage().text;
        });
        QCOMPARE(said, box.arg(QDir::toNativeSeparators(configuracio)));
        return;
    }
    if (ftpRuta == "missing")
        QVERIFY(QFile::remove(configuracio));

    // Every other row expects AbrirCamino to return false with exactly one box.
    QVERIFY(!AbrirCamino());
    QCOMPARE(messages->requests().size(), 1);
    QCOMPARE(messages->lastMessage().text, box.arg(QDir::toNativeSeparators(configuracio)));
    QCOMPARE(messages->lastMessage().title, QString("Error AbrirCamino"));
    QCOMPARE(messages->lastMessage().style, 48);
    // The FTP keys are still prepared after the database error.
    if (ftpRuta.isEmpty())
        QCOMPARE(RutaFTP[1], QString("ftp2"));
}

void TestOnlineSettings::handEditedSettingsAreOverwritten() {
    Folder f;
    ScopedScriptedMessages messages;
    configurarMysql("srv1;srv2", "u1;u2", "p1;p2", "db1;db2");
    // Ruta is overwritten by hand with evil;evil enciphered and hex-encoded; the routes read back
    // must still be srv1 and srv2.
    EscribirINI(FitxerINI, "MYSQL", "Ruta", TextAHex(XifrarText("evil;evil", "47190623")));
    QVERIFY(AbrirCamino());
    QCOMPARE(RutaMYSQL[0], QString("srv1"));
    QCOMPARE(RutaMYSQL[1], QString("srv2"));
}

void TestOnlineSettings::shippedConfigurationNamesLoopback() {
    Folder f;
    ScopedScriptedMessages messages;
    QVERIFY(AbrirCamino());
    for (int slot = 0; slot < 2; ++slot) {
        QCOMPARE(RutaMYSQL[slot], QString("127.0.0.1"));
        QVERIFY(RutaFTP[slot].startsWith("127.0.0.1"));
        QVERIFY(!ConexionesOnline[slot].isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestOnlineSettings)
#include "tst_onlinesettings.moc"
