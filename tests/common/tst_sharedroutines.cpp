/*
 * Tests the program's shared helper routines. It covers the key filters for numeric boxes, the
 * rules for decimal-comma and one-line pastes in line edits, NIF check letters and tax-number
 * validation, and selecting a combo item by its text. It also covers adding an http scheme,
 * checking a connection against a local listener, starting external programs and handing documents
 * to an opener. Before each test, init gives it a fresh program folder with an open database, and
 * cleanup closes both afterwards; the Internet settings test writes its ini file into that folder.
 * Each data-driven test pairs a _data method, which fills named columns, with a test method that
 * fetches them per row.
 */
#include "LoopbackListener.h"
#include "TestProgramFolder.h"

#include "certificates/shared/TypingLimit.h"
#include "common/Combos.h"
#include "common/InputRules.h"
#include "common/Internet.h"
#include "common/KeyFilters.h"
#include "common/Programs.h"
#include "common/TaxIds.h"
#include "database/Db.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// Each private slot is run by the test framework, and init and cleanup are called around every one
// of them.
class TestSharedRoutines : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keyFilters_data();
    void keyFilters();
    void decimalBoxTakesTheStopAsTheComma_data();
    void decimalBoxTakesTheStopAsTheComma();
    void oneLineBoxTakesBreaksAsSpaces_data();
    void oneLineBoxTakesBreaksAsSpaces();

    void letraNif_data();
    void letraNif();
    void taxIds_data();
    void taxIds();

    void seleccionarCombo_data();
    void seleccionarCombo();

    void httpSchemeOnlyWhenMissing_data();
    void httpSchemeOnlyWhenMissing();
    void internetCheckOnLoopback();
    void internetCheckAddressIsASetting();

    void ejecutarYEsperar();
    void abrirDocumentoGoesToTheOpener();

private:
    // Recreated by init for each test and released by cleanup, so files written by one test never
    // reach the next.
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestSharedRoutines::init() {
    m_folder = std::make_unique<TestProgramFolder>(false);
    Db::Error error;
    // A failed open stops the test and reports the database's own error description.
    QVERIFY2(Db::open(m_folder->file("vesk.mdb"), &error), qPrintable(error.description));
}

void TestSharedRoutines::cleanup() {
    // The database is closed before the folder is released, because its file lies inside that
    // folder.
    Db::close();
    m_folder.reset();
}

void TestSharedRoutines::keyFilters_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<bool>("whole");
    // The decimal filter accepts the ten digits, the comma and backspace (8); the whole-number
    // filter accepts only digits and backspace. The neighbours '/' and ':', superscript two and an
    // Arabic-Indic digit are all refused, so only the ASCII range '0' to '9' counts as a digit.
    QTest::newRow("0") << int('0') << true << true;
    QTest::newRow("7") << int('7') << true << true;
    QTest::newRow("9") << int('9') << true << true;
    QTest::newRow("comma") << int(',') << true << false;
    QTest::newRow("backspace") << 8 << true << true;
    QTest::newRow("point") << int('.') << false << false;
    QTest::newRow("minus") << int('-') << false << false;
    QTest::newRow("letter") << int('a') << false << false;
    QTest::newRow("blank") << int(' ') << false << false;
    QTest::newRow("enter") << 13 << false << false;
    QTest::newRow("tab") << 9 << false << false;
    QTest::newRow("before 0") << int('/') << false << false;
    QTest::newRow("after 9") << int(':') << false << false;
    QTest::newRow("superscript two") << 0xB2 << false << false;
    QTest::newRow("arabic-indic digit") << 0x0663 << false << false;
}

void TestSharedRoutines::keyFilters() {
    QFETCH(int, code);
    QFETCH(bool, decimal);
    QFETCH(bool, whole);
    QCOMPARE(SoloNumerosDecimales(code), decimal);
    QCOMPARE(SoloNumeros(code), whole);
}

// The numeric keypad's decimal key types a full stop: a decimal box reads it
// as the comma, typed or pasted, and drops nothing else (what is no number is
// refused by the form, naming the box). A typing limit still holds.
void TestSharedRoutines::decimalBoxTakesTheStopAsTheComma_data() {
    QTest::addColumn<int>("limit"); // 0: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("stop typed") << 0 << "1.5"
                                << ""
                                << "1,5";
    QTest::newRow("stop pasted") << 0 << ""
                                 << "17.5"
                                 << "17,5";
    QTest::newRow("nothing dropped") << 0 << "x,2.7"
                                     << ""
                                     << "x,2,7";
    QTest::newRow("letters and signs kept") << 0 << "-2a"
                                            << " 8"
                                            << "-2a 8";
    // The limit of 4 holds while typing: from "12.345" only "12,3" is kept, and the stop counts as
    // one character once it has become the comma.
    QTest::newRow("limit kept while typing") << 4 << "12.345"
                                             << ""
                                             << "12,3";
    // Pasting after "1" shows the one-line rule as well: the tab becomes a space, the trailing
    // line breaks are dropped, and the stop becomes the comma.
    QTest::newRow("one line") << 0 << "1"
                              << "\t.5\r\n"
                              << "1 ,5";
}

void TestSharedRoutines::decimalBoxTakesTheStopAsTheComma() {
    QFETCH(int, limit);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QLineEdit box;
    // The box is the validator's parent, so the box deletes it.
    if (limit > 0)
        box.setValidator(new TypingLimit(limit, &box));
    AplicarComaDecimal(&box);
    box.show();
    // Key clicks and pastes are sent only after the box is exposed, so they reach a window that is
    // really shown.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClicks(&box, typed);
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        // Moves the cursor to the end without selecting, so the paste goes after the typed text
        // instead of replacing any of it.
        box.end(false);
        box.paste();
    }
    QCOMPARE(box.text(), shown);
    QTest::keyClick(&box, Qt::Key_Backspace);
    // One backspace must remove only the last shown character, for example "1,5" becomes "1,".
    // qMax keeps the length at zero or more when nothing is shown.
    QCOMPARE(box.text(), shown.left(qMax(0, shown.size() - 1)));
}

void TestSharedRoutines::oneLineBoxTakesBreaksAsSpaces_data() {
    // "|" marks the cursor, or the ends of the selection pasted over.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::newRow("tab") << "|"
                         << "Anna\tPuig"
                         << "Anna Puig|";
    QTest::newRow("each kind of line break") << "|"
                                             << "a\nb\rc\r\nd\ve\ff\u2028g\u2029h\u0085i"
                                             << "a b c d e f g h i|";
    QTest::newRow("several in a row") << "|"
                                      << "Major\r\n\r\n\t\t12"
                                      << "Major 12|";
    QTest::newRow("into the middle") << "Maj|12"
                                     << "or\n"
                                     << "Major |12";
    QTest::newRow("over a selection") << "Carrer|Gran|5"
                                      << "\nMajor\n"
                                      << "Carrer Major |5";
    QTest::newRow("at the ends of the box") << "|"
                                            << "\r\nMajor 12\r\n"
                                            << "Major 12|";
    QTest::newRow("before the box's text") << "|Major"
                                           << "Plaça\n"
                                           << "Plaça |Major";
    QTest::newRow("blanks kept") << "|"
                                 << " Major  12 "
                                 << " Major  12 |";
}

// What a one-line box is given by a paste it shows on its one line: a run of
// tabs and line breaks between two characters is one space; at an end of
// the box's text, nothing. The cursor stays after what was pasted.
void TestSharedRoutines::oneLineBoxTakesBreaksAsSpaces() {
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    // The rules are installed on the application, and the box below gets no call of its own; the
    // paste shows whether the installed rules reach a plain QLineEdit.
    InputRules::install();
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With two markers, as in "Carrer|Gran|5", from is 6 and to is 11. The box text becomes
    // "CarrerGran5", and the selection starts at 6 with length 11 - 6 - 1 = 4, which is "Gran".
    // With one marker, from equals to and only the cursor is placed.
    const qsizetype from = before.indexOf('|');
    const qsizetype to = before.lastIndexOf('|');
    box->setText(QString(before).remove('|'));
    if (to > from)
        box->setSelection(int(from), int(to - from - 1));
    else
        box->setCursorPosition(int(from));
    QGuiApplication::clipboard()->setText(pasted);
    // The paste goes through the key sequence, the same path a user's shortcut takes, instead of
    // calling paste() directly.
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(box->text(), QString(after).remove('|'));
    // The expected cursor position is the index of the marker in the expected text.
    QCOMPARE(box->cursorPosition(), after.indexOf('|'));
}

void TestSharedRoutines::letraNif_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("letter");
    // A letter comes back only for seven or eight plain decimal digits within the signed 32-bit
    // range. Six digits, signs, blanks, decimal, exponent or hex forms, and larger numbers all
    // give an empty string.
    QTest::newRow("eight zeros") << "00000000"
                                 << "T";
    QTest::newRow("12345678") << "12345678"
                              << "Z";
    QTest::newRow("seven digits") << "1234567"
                                  << "L";
    QTest::newRow("six digits") << "123456"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("largest 32-bit") << "2147483647"
                                    << "M";
    QTest::newRow("past 32 bits") << "2147483648"
                                  << "";
    QTest::newRow("far past 64 bits") << "99999999999999999999999"
                                      << "";
    QTest::newRow("minus sign") << "-1234567"
                                << "";
    QTest::newRow("plus sign") << "+1234567"
                               << "";
    QTest::newRow("leading blank") << " 1234567"
                                   << "";
    QTest::newRow("inner blank") << "1234 567"
                                 << "";
    QTest::newRow("decimal comma") << "1234567,0"
                                   << "";
    QTest::newRow("decimal point") << "1234567.0"
                                   << "";
    QTest::newRow("exponent") << "1234567E2"
                              << "";
    QTest::newRow("hex") << "&H12345"
                         << "";
}

void TestSharedRoutines::letraNif() {
    QFETCH(QString, number);
    QFETCH(QString, letter);
    QCOMPARE(LetraNIF(number), letter);
}

void TestSharedRoutines::taxIds_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("nif");
    QTest::addColumn<bool>("cif");
    // Personal tax numbers.
    QTest::newRow("12345678Z") << "12345678Z" << true << false;
    QTest::newRow("lower-case letter") << "12345678z" << true << false;
    QTest::newRow("wrong letter") << "12345678A" << false << false;
    QTest::newRow("seven digits") << "1234567L" << true << false;
    QTest::newRow("six digits") << "123456Z" << false << false;
    QTest::newRow("trailing blank") << "12345678Z " << false << false;
    QTest::newRow("leading blank") << " 12345678Z" << false << false;
    QTest::newRow("inner blank") << "1234 5678Z" << false << false;
    QTest::newRow("minus sign") << "-1234567L" << false << false;
    QTest::newRow("plus sign") << "+12345678Z" << false << false;
    QTest::newRow("letter in the number") << "1234A678Z" << false << false;
    QTest::newRow("decimal comma") << "1234567,8Z" << false << false;
    QTest::newRow("past 32 bits") << "99999999999T" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("one letter") << "Z" << false << false;
    // Foreigners' identity numbers.
    QTest::newRow("X1234567L") << "X1234567L" << false << true;
    QTest::newRow("x lower-case") << "x1234567l" << false << true;
    QTest::newRow("Y1234567X") << "Y1234567X" << false << true;
    QTest::newRow("Z1234567R") << "Z1234567R" << false << true;
    QTest::newRow("X wrong letter") << "X1234567A" << false << false;
    QTest::newRow("X1234567 (8 characters)") << "X1234567" << false << false;
    // Organisation codes.
    QTest::newRow("B12345674") << "B12345674" << false << true;
    QTest::newRow("B takes a digit") << "B1234567D" << false << false;
    QTest::newRow("P1234567D") << "P1234567D" << false << true;
    QTest::newRow("P takes a letter") << "P12345674" << false << false;
    QTest::newRow("Q control 0 is J") << "Q0000019J" << false << true;
    QTest::newRow("K control 9 is I") << "K1111111I" << false << true;
    QTest::newRow("I not allowed") << "I12345674" << false << false;
    QTest::newRow("O not allowed") << "O12345674" << false << false;
    QTest::newRow("T not allowed") << "T12345674" << false << false;
    QTest::newRow("digit first") << "112345674" << false << false;
    QTest::newRow("10 characters") << "B123456740" << false << false;
    QTest::newRow("minus in the digits") << "B-2345674" << false << false;
    QTest::newRow("blank in the digits") << "B1234 674" << false << false;
    QTest::newRow("plus in the digits") << "B+2345674" << false << false;
    QTest::newRow("letter in the digits") << "B12A45674" << false << false;
    QTest::newRow("accented first letter") << "À12345674" << false << false;
}

void TestSharedRoutines::taxIds() {
    QFETCH(QString, value);
    QFETCH(bool, nif);
    QFETCH(bool, cif);
    QCOMPARE(ValidarNIF(value), nif);
    QCOMPARE(ValidarCIF(value), cif);
}

void TestSharedRoutines::seleccionarCombo_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    QTest::newRow("exact") << "Plaça" << 2;
    QTest::newRow("case differs") << "carrer" << 1;
    QTest::newRow("accented case differs") << "PLAÇA" << 2;
    QTest::newRow("first of two equal") << "Camí" << 0;
    QTest::newRow("leading blank finds nothing") << " Carrer" << -1;
    QTest::newRow("unknown clears") << "Ronda" << -1;
    QTest::newRow("empty keeps") << "" << 3;
    QTest::newRow("blanks keep") << "   " << 3;
}

void TestSharedRoutines::seleccionarCombo() {
    QFETCH(QString, text);
    QFETCH(int, selected);
    QComboBox combo;
    // The list holds "Camí" and "camí", and index 3 is preselected. Rows that expect 3 therefore
    // show that empty or blank text leaves the selection alone. Matching ignores case, accented
    // capitals included, and the first match wins, so "Camí" selects 0. Leading blanks are not
    // trimmed, so " Carrer" selects nothing.
    combo.addItems({"Camí", "Carrer", "Plaça", "camí"});
    combo.setCurrentIndex(3);
    SeleccionarCombo(&combo, text);
    QCOMPARE(combo.currentIndex(), selected);
}

void TestSharedRoutines::httpSchemeOnlyWhenMissing_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("tested");
    QTest::newRow("bare host") << "example.invalid"
                               << "http://example.invalid";
    QTest::newRow("http") << "http://example.invalid"
                          << "http://example.invalid";
    QTest::newRow("capital HTTP") << "HTTP://example.invalid"
                                  << "HTTP://example.invalid";
    QTest::newRow("https") << "https://example.invalid"
                           << "https://example.invalid";
    QTest::newRow("host and port") << "127.0.0.1:8080"
                                   << "http://127.0.0.1:8080";
    QTest::newRow("scheme with digits and signs") << "svn+ssh.2-x://h"
                                                  << "svn+ssh.2-x://h";
    QTest::newRow("starts with a digit") << "2http://h"
                                         << "http://2http://h";
    QTest::newRow("empty") << ""
                           << "http://";
}

void TestSharedRoutines::httpSchemeOnlyWhenMissing() {
    QFETCH(QString, address);
    QFETCH(QString, tested);
    QCOMPARE(ConEsquemaHttp(address), tested);
}

void TestSharedRoutines::internetCheckOnLoopback() {
    // The listener takes a free local port; a port above zero shows it is listening.
    LoopbackListener listener;
    QVERIFY(listener.port() > 0);
    QString address = QString("127.0.0.1:%1").arg(listener.port());
    // The address is passed as a variable because the check writes the prefixed address back into
    // it.
    QVERIFY(HayConexionInternet(address));
    // The caller's variable carries the scheme that was put in front.
    QCOMPARE(address, QString("http://127.0.0.1:%1").arg(listener.port()));

    // Once the listener is closed, the same address is refused and the check returns false.
    listener.close();
    QString refused = QString("http://127.0.0.1:%1").arg(listener.port());
    QVERIFY(!HayConexionInternet(refused));
    QString empty;
    QVERIFY(!HayConexionInternet(empty));
    QString other = "ftp://127.0.0.1:1";
    // An empty address and an ftp address also return false.
    QVERIFY(!HayConexionInternet(other));
}

void TestSharedRoutines::internetCheckAddressIsASetting() {
    // A fresh installation checks loopback only.
    QCOMPARE(DireccionComprobacionInternet(), QString("http://127.0.0.1"));
    LoopbackListener listener;
    // The ini uses CRLF line ends, with the check address and the declarations portal host under
    // the INTERNET section. Both are read back exactly as written, and the check address is not
    // prefixed here.
    m_folder->write("vesk.ini", QString("[INTERNET]\r\nComprovacio=127.0.0.1:%1\r\n"
                                        "Portal=portal.example.invalid\r\n")
                                    .arg(listener.port())
                                    .toUtf8());
    QCOMPARE(DireccionComprobacionInternet(), QString("127.0.0.1:%1").arg(listener.port()));
    QCOMPARE(HostPortalDeclaraciones(), QString("portal.example.invalid"));
    // With no argument, the check uses the configured address, which reaches the listener just
    // opened.
    QVERIFY(HayConexionInternet());
}

void TestSharedRoutines::ejecutarYEsperar() {
    // Not found anywhere: true at once.
    QVERIFY(EjecutarYEsperar("no-such-program-here"));
    // For the same missing name, LanzarPrograma returns false while EjecutarYEsperar returns true.
    QVERIFY(!LanzarPrograma("no-such-program-here"));
    QVERIFY(EjecutarYEsperar(""));

    // A program beside this one is found first and runs in the program folder
    // with its arguments as given (no shell reads them).
    const QString script =
        m_folder->write("Eina", "#!/bin/sh\nprintf '%s|' \"$@\" > sortida.txt\necho >> "
                                "sortida.txt\npwd >> sortida.txt\nsleep 1\n");
    // The written script is not executable by default, so the owner's execute bit is added before
    // it is run.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    QElapsedTimer timer;
    timer.start();
    // The script writes each argument followed by '|'. Seeing the space, the semicolon and "$HOME"
    // come back literally shows that no shell split or expanded them.
    QVERIFY(!EjecutarYEsperar("Eina", {"VESK", "a b; rm -rf x", "$HOME"}));
    // The script sleeps one second, so at least 900 ms must pass before the call returns; the
    // shortfall leaves room for the timer's granularity.
    QVERIFY(timer.elapsed() >= 900);
    QFile out(m_folder->file("sortida.txt"));
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    // The first line of the output holds the arguments, each followed by '|'.
    QVERIFY2(text.startsWith("VESK|a b; rm -rf x|$HOME|\n"), qPrintable(text));
    // The second line is the script's working directory. Canonical paths are compared so that a
    // symbolic link in the temporary path does not make equal folders differ.
    QCOMPARE(QDir(text.section('\n', 1, 1)).canonicalPath(),
             QDir(m_folder->path()).canonicalPath());

    // A file that is not executable cannot be started.
    m_folder->write("NoExec", "#!/bin/sh\n");
    // Without execute permission, the file cannot be started, and the call returns true as it does
    // for a missing program.
    QVERIFY(EjecutarYEsperar("NoExec"));
}

void TestSharedRoutines::abrirDocumentoGoesToTheOpener() {
    QStringList opened;
    // The lambda captures the list by reference and records each document given to the opener.
    setDocumentOpener([&](const QString& what) { opened << what; });
    AbrirDocumento("https://example.invalid/x?moda=1");
    // The opener is reset before the list goes out of scope, so no later call reaches the captured
    // reference.
    setDocumentOpener({});
    // The address reaches the opener unchanged, query string included.
    QCOMPARE(opened, QStringList{"https://example.invalid/x?moda=1"});
}

// Creates the application object that the widgets, windows and clipboard in these tests need, then
// runs every slot.
QTEST_MAIN(TestSharedRoutines)
#include "tst_sharedroutines.moc"
