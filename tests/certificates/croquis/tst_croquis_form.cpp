/*
 * Drives the installation sketch form through a form bench with scripted message boxes, checking
 * what the form refuses, what it stores and what it shows. Before each test, init opens the bench,
 * seeds two customers and sets the globals Accion and TipoCertificado to creating a sketch. Tests
 * on a stored sheet overwrite Accion and IdCroquis before opening the form. Forms open through
 * WindowRegistry and are handled with FormDriver. msgs() both scripts the answers to dialogs and
 * records every message and request the form makes.
 */
#include "../FormBench.h"
#include "../FormDriver.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "certificates/croquis/RegCroquis.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "database/Db.h"

#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

// The message shown after a successful save, compared in several tests.
const QString kSaved = QStringLiteral("Croquis guardat correctament");

// Counts the stored sketches, used to show that a refused or cancelled form wrote nothing.
int rowCount() {
    return Db::query("SELECT COUNT(*) AS n FROM Croquis").value("n").toInt();
}

// Builds a path of exactly the given length: one slash, length - 5 letters and the four characters
// of .jpg. For example, pathOf(101) holds 96 letters.
QString pathOf(int length) {
    return QStringLiteral("/") + QString(length - 5, QLatin1Char('p')) + QStringLiteral(".jpg");
}

} // namespace

class TestCroquisForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void acceptChecksInOrder_data();
    void acceptChecksInOrder();
    void newSheetStoresWhatWasChosen();
    void failedSaveIsNoSuccess();
    void pictureButtons();
    void modifyKeepsTheStoredSite_data();
    void modifyKeepsTheStoredSite();
    void choosingTheHolderTakesTheCustomersSite();
    void townShowsWhole();
    void cancelAsksTheSheetsQuestion();

private:
    // Each call opens a fresh sketch form of the kind set in the globals.
    FormDriver openForm() {
        return FormDriver(WindowRegistry::open(TipoCroquis, WindowRegistry::Kind::DataForm));
    }
    ScriptedMessages& msgs() { return m_bench.messages(); }

    FormBench m_bench;
};

void TestCroquisForm::init() {
    QVERIFY(m_bench.open());
    // Customer 4 has every address field set and customer 6 only a name, so tests can tell a full
    // fill from an empty one when switching holders.
    QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, tipusvia, direccion, numero, "
                     "escalera, piso, puerta, codigopostal, poblacion, telefono) VALUES "
                     "(4, 'Anna Puig', '12345678Z', 'Av.', 'Major', '5', 'A', '3', '2', "
                     "'08400', 'Granollers', '930000000'), (6, 'Bernat Vila', NULL, NULL, "
                     "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    // Set again before each test because the modify tests leave Accion on modifying.
    Accion = AccionCrear;
    TipoCertificado = TipoCroquis;
}

void TestCroquisForm::cleanup() {
    m_bench.close();
}

// Each row satisfies every check before the one it breaks, so the message shown is that of the
// first failing check. The order is: kind, holder, holder in the customer list, path length.
void TestCroquisForm::acceptChecksInOrder_data() {
    QTest::addColumn<bool>("kind");
    QTest::addColumn<QString>("holder"); // typed into the holder box
    QTest::addColumn<int>("pathLength");
    QTest::addColumn<QString>("message");
    QTest::newRow("no kind") << false << "Anna Puig" << 0 << "Falta marcar el tipus d'instal·lació";
    QTest::newRow("no holder") << true << "" << 0 << "Falta el titular de la instal·lació";
    // Anna is not a full customer name, so the box has text but no customer is chosen.
    QTest::newRow("holder who is no customer")
        << true << "Anna" << 0 << "Falta triar el titular de la llista de clients";
    QTest::newRow("path of 101") << true << "Anna Puig" << 101
                                 << "Ruta Croquis massa llarga (màx.100 dígits)";
}

void TestCroquisForm::acceptChecksInOrder() {
    QFETCH(bool, kind);
    QFETCH(QString, holder);
    QFETCH(int, pathLength);
    QFETCH(QString, message);
    FormDriver f = openForm();
    if (kind)
        f.click("optComuna");
    f.find<QComboBox>("cboTitular")->setEditText(holder);
    // The path only enters through the picture button, with the file dialog answered by the
    // script.
    if (pathLength > 0) {
        msgs().answerFile(pathOf(pathLength));
        f.click("cmdImatge");
    }
    // Drops the picture dialog's request, so only what the accept button asked remains.
    msgs().clear();
    f.click("cmdAcceptar");
    // Exactly one critical message titled Error is expected, and the form must stay open with no
    // row written.
    QCOMPARE(msgs().messageTexts(), QStringList{message});
    QCOMPARE(msgs().requests().first().title, QString("Error"));
    QCOMPARE(msgs().requests().first().style, MsgStyle::vbCritical);
    QVERIFY(f.isOpen());
    QCOMPARE(rowCount(), 0);
}

// No question before the save; the customer's codes and address go into the
// row (the boxes as edited); a path of 100 is kept whole.
void TestCroquisForm::newSheetStoresWhatWasChosen() {
    // An existing sketch 8 makes the new sheet's number 9.
    QVERIFY(Db::exec("INSERT INTO Croquis (IdProyecto) VALUES (8)"));
    FormDriver f = openForm();
    QCOMPARE(f.find<QLabel>("txtNumCroquis")->text(), QString("9"));
    QCOMPARE(f.text("txtFecha"), QDate::currentDate().toString("dd/MM/yyyy"));
    // A new sheet starts with no kind chosen.
    for (const char* option : {"optEscomesa", "optComuna", "optIndividual"})
        QVERIFY(!f.find<QRadioButton>(option)->isChecked());
    f.click("optIndividual");
    f.choose("cboTitular", "Anna Puig");
    // Choosing the holder fills the door from the customer; the edit to 4 is then what must be
    // stored.
    QCOMPARE(f.text("txtPuerta"), QString("2"));
    f.type("txtPuerta", "4");
    f.find<QPlainTextEdit>("txtDesc")->setPlainText("Tub de coure de 22 mm");
    msgs().answerFile(pathOf(100));
    f.click("cmdImatge");
    // The date box is free text and is stored as typed.
    f.type("txtFecha", "3 de maig");
    f.click("cmdAcceptar");
    QCOMPARE(msgs().messageTexts(), QStringList{kSaved});
    QVERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    const Db::Rows row = Db::query("SELECT * FROM Croquis WHERE IdProyecto = 9");
    QCOMPARE(row.count(), 1);
    QCOMPARE(row.value("IdCliente").toInt(), 4);
    QCOMPARE(row.value("Cliente").toString(), QString("Anna Puig"));
    QCOMPARE(row.value("Via").toString(), QString("Av."));
    QCOMPARE(row.value("Esc").toString(), QString("A"));
    QCOMPARE(row.value("Puerta").toString(), QString("4"));
    QCOMPARE(row.value("Poblacion").toString(), QString("Granollers"));
    // A checked option is stored as -1 and an unchecked one as 0.
    QCOMPARE(row.value("Tipoindividual").toInt(), -1);
    QCOMPARE(row.value("tipocomuna").toInt(), 0);
    QCOMPARE(row.value("descripcion").toString(), QString("Tub de coure de 22 mm"));
    // A path of exactly 100 characters is the longest accepted, and it comes back unshortened.
    QCOMPARE(row.value("Imagen").toString(), pathOf(100));
    QCOMPARE(row.value("Fecha").toString(), QString("3 de maig"));
}

// The trigger aborts every insert into Croquis, so the save fails after all checks have passed.
// The single message must be the save routine's error, not the success text. The form stays open,
// and the main window stays disabled behind it.
void TestCroquisForm::failedSaveIsNoSuccess() {
    FormDriver f = openForm();
    f.click("optEscomesa");
    f.choose("cboTitular", "Bernat Vila");
    // The save's own write fails (the number is taken as it saves).
    QVERIFY(Db::exec("CREATE TRIGGER falla BEFORE INSERT ON Croquis "
                     "BEGIN SELECT RAISE(ABORT, 'no es pot desar'); END"));
    f.click("cmdAcceptar");
    QCOMPARE(msgs().requests().size(), 1);
    QCOMPARE(msgs().requests().first().title, QString("Funciones - GrabarCroquis"));
    QVERIFY(!msgs().messageTexts().contains(kSaved));
    QVERIFY(f.isOpen());
    QVERIFY(!m_bench.main()->isEnabled());
}

void TestCroquisForm::pictureButtons() {
    FormDriver f = openForm();
    // The path box cannot be typed into; it changes only through the picture buttons.
    QVERIFY(!f.find<QLineEdit>("txtImatge")->isEnabled());
    msgs().answerFile("/fotos/croquis.JPG");
    f.click("cmdImatge");
    QCOMPARE(msgs().requests().last().title, QString("Seleccioni el croquis ..."));
    // The chooser offers, first and together, every picture the sheet can
    // print, PNG first; its filters are named in Catalan.
    const QStringList filters = msgs().requests().last().text.split(";;");
    QVERIFY2(filters.first().startsWith("Totes les imatges (*.png *.PNG "),
             qPrintable(filters.first()));
    // Every format the Qt image reader supports must appear in the first filter, lowercase and
    // followed by a space.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        QVERIFY2(filters.first().contains("*." + QString::fromLatin1(format).toLower() + " "),
                 format.constData());
    QVERIFY(filters.contains("Imatges PNG (*.png *.PNG)"));
    QCOMPARE(filters.last(), QString("Tots els fitxers (*)"));
    // No filter may keep Spanish or English wording.
    for (const QString& filter : filters)
        for (const char* foreign : {"Todos", "Ficheros", "files", "Formatos"})
            QVERIFY2(!filter.contains(foreign), qPrintable(filter));
    QCOMPARE(f.text("txtImatge"), QString("/fotos/croquis.JPG"));
    // Removing empties the box only; the cancelled dialog below brings the held path back.
    f.click("cmdTreuImatge");
    QVERIFY(f.text("txtImatge").isEmpty());
    // A cancelled dialog shows again the picture the sheet holds.
    msgs().answerFile("");
    f.click("cmdImatge");
    QCOMPARE(f.text("txtImatge"), QString("/fotos/croquis.JPG"));
}

// A stored sheet opens reset, then loaded: nothing of the sheet handled
// before shows. Its holder is chosen again, but the site stored with the sheet
// stays: accepted unchanged it was overwritten by the customer's address of
// today, and the sheet said it was saved.
void TestCroquisForm::modifyKeepsTheStoredSite_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("box");   // "" for a column without a box
    QTest::addColumn<QString>("value"); // stored; the customer's differs
    QTest::newRow("street") << "Direccion"
                            << "txtDireccion"
                            << "Vella";
    QTest::newRow("number") << "Num"
                            << "txtNumero"
                            << "1";
    QTest::newRow("floor") << "Piso"
                           << "txtPiso"
                           << "9";
    QTest::newRow("door") << "Puerta"
                          << "txtPuerta"
                          << "8";
    QTest::newRow("postal code") << "CodigoPostal"
                                 << "txtCp"
                                 << "17001";
    QTest::newRow("town") << "Poblacion"
                          << "txtPoblacion"
                          << "Girona";
    QTest::newRow("street type") << "Via"
                                 << ""
                                 << "c.";
    QTest::newRow("tax id") << "NifTitular"
                            << ""
                            << "00000000T";
    QTest::newRow("staircase") << "Esc"
                               << ""
                               << "B";
    QTest::newRow("telephone") << "Telefono"
                               << ""
                               << "972000000";
}

// Sketch 5 is of the common kind and belongs to customer 4. It is stored with a site that differs
// from the customer's in every column the data rows name.
void TestCroquisForm::modifyKeepsTheStoredSite() {
    QFETCH(QString, column);
    QFETCH(QString, box);
    QFETCH(QString, value);
    QVERIFY(Db::exec("INSERT INTO Croquis (IdProyecto, tipocomuna, IdCliente, Cliente, "
                     "NombreEmpresa, Fecha, Direccion, Num, Piso, Puerta, CodigoPostal, "
                     "Poblacion, Via, NifTitular, Esc, Telefono) VALUES (5, -1, 4, 'Anna Puig', "
                     "'Empresa del dia', '02/01/2020', 'Vella', '1', '9', '8', '17001', "
                     "'Girona', 'c.', '00000000T', 'B', '972000000')"));
    // Leftovers of another sketch in the shared globals, which the form must not show.
    RegCroquis.Descripcion = "d'un altre croquis";
    RutaImatgeCroquis = "/altre.jpg";
    Accion = AccionModificar;
    IdCroquis = 5;
    FormDriver f = openForm();
    QVERIFY(f.form()->windowTitle().endsWith(" -MODIFICACIÓ-"));
    QCOMPARE(f.find<QLabel>("txtNumCroquis")->text(), QString("5"));
    QVERIFY(f.find<QRadioButton>("optComuna")->isChecked());
    QCOMPARE(f.find<QComboBox>("cboTitular")->currentText(), QString("Anna Puig"));
    // Columns without a box are checked only in the stored row after the save.
    if (!box.isEmpty())
        QCOMPARE(f.text(box), value);
    QVERIFY(f.find<QPlainTextEdit>("txtDesc")->toPlainText().isEmpty());
    QVERIFY(f.text("txtImatge").isEmpty());
    QCOMPARE(f.text("txtFecha"), QString("02/01/2020"));
    // Accepting unchanged must keep the stored column, the customer id and the company name, and
    // must write no picture path.
    f.click("cmdAcceptar");
    QCOMPARE(msgs().messageTexts(), QStringList{kSaved});
    QCOMPARE(rowCount(), 1);
    const Db::Rows row = Db::query("SELECT * FROM Croquis WHERE IdProyecto = 5");
    QCOMPARE(row.value(column).toString(), value);
    QCOMPARE(row.value("IdCliente").toInt(), 4);
    QCOMPARE(row.value("NombreEmpresa").toString(), QString("Empresa del dia"));
    QCOMPARE(row.value("Imagen").toString(), QString());
}

// Choosing a holder on a stored sheet takes the customer's address of today.
void TestCroquisForm::choosingTheHolderTakesTheCustomersSite() {
    // Sketch 5 belongs to customer 6, who has no address, and stores its own street.
    QVERIFY(Db::exec("INSERT INTO Croquis (IdProyecto, tipocomuna, IdCliente, Cliente, "
                     "Direccion) VALUES (5, -1, 6, 'Bernat Vila', 'Vella')"));
    Accion = AccionModificar;
    IdCroquis = 5;
    FormDriver f = openForm();
    QCOMPARE(f.text("txtDireccion"), QString("Vella"));
    // Changing the holder replaces the stored street with customer 4's, and the street type comes
    // with it.
    f.choose("cboTitular", "Anna Puig");
    QCOMPARE(f.text("txtDireccion"), QString("Major"));
    f.click("cmdAcceptar");
    const Db::Rows row = Db::query("SELECT * FROM Croquis WHERE IdProyecto = 5");
    QCOMPARE(row.value("Direccion").toString(), QString("Major"));
    QCOMPARE(row.value("Via").toString(), QString("Av."));
}

// The town box shows the chosen holder's town whole from its first letter,
// the widest town of the program's list of towns included.
void TestCroquisForm::townShowsWhole() {
    FormDriver f = openForm();
    // The window must be exposed so the box has its real width before widths are measured.
    QVERIFY(QTest::qWaitForWindowExposed(f.form()));
    auto* box = f.find<QLineEdit>("txtPoblacion");
    QFile list(QStringLiteral(VESK_SOURCE_DIR "/data/Poblacions.txt"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    QString widest;
    const QFontMetrics metrics(box->font());
    // The fourth semicolon-separated field of each line is the town. The town that is widest in
    // upper case at the box's font is kept.
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QString town = QString::fromLatin1(line).section(QLatin1Char(';'), 3, 3).trimmed();
        if (metrics.horizontalAdvance(town.toUpper()) > metrics.horizontalAdvance(widest))
            widest = town.toUpper();
    }
    QVERIFY(!widest.isEmpty());
    // A long known name and the widest listed one are each written to customer 4. Choosing the
    // other holder and then Anna again makes the form refill the town box.
    for (const QString& town : {QStringLiteral("L'HOSPITALET DE LLOBREGAT"), widest}) {
        QVERIFY(Db::exec("UPDATE Clientes SET poblacion = ? WHERE IdCliente = 4", {town}));
        f.choose("cboTitular", "Bernat Vila");
        f.choose("cboTitular", "Anna Puig");
        QCOMPARE(box->text(), town);
        // Without focus and with the cursor at 0, the box must show the town from its first
        // letter.
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->cursorPosition(), 0);
        QVERIFY2(f.showsWhole("txtPoblacion"), qPrintable(town));
    }
}

void TestCroquisForm::cancelAsksTheSheetsQuestion() {
    FormDriver f = openForm();
    // No keeps the form open; Yes then closes it without saving and gives the main window back.
    msgs().answer(MsgAnswer::vbNo);
    f.click("cmdCancelar");
    QCOMPARE(msgs().messageTexts(),
             QStringList{"Està segur que vol tancar l'Imprès de Croquis actual, sense guardar les "
                         "dades?"});
    QVERIFY(f.isOpen());
    msgs().answer(MsgAnswer::vbYes);
    f.click("cmdCancelar");
    QVERIFY(!f.isOpen());
    QVERIFY(m_bench.main()->isEnabled());
    QCOMPARE(rowCount(), 0);
}

QTEST_MAIN(TestCroquisForm)
#include "tst_croquis_form.moc"
