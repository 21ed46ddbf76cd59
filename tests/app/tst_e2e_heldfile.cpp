// A word typed in a list's search box of the program as shipped while
// another program holds the database file for longer than the program waits:
// every key reaches the search box in order, no box takes them, the window
// says beside the list that it could not be read whole, and once the file is
// free the user's next click or key lists what the whole word finds.
#include "CertificateForms.h"
#include "OtherProgram.h"
#include "ShippedProgram.h"
#include "ShortLockWait.h"

#include "common/Globals.h"
#include "database/Db.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

const QString kWord = QStringLiteral("garcia");
// The program's wait for a held file, in these tests.
constexpr std::chrono::milliseconds kWait{1000};

// Two rows for each list: one the word finds, one it does not.
const char* const kRows[] = {
    "INSERT INTO Individual (IdProyecto, Cliente, Direccion) VALUES "
    "(31, 'Marta García', 'Major'), (32, 'Pere Soler', 'Nou')",
    "INSERT INTO Croquis (IdProyecto, Cliente, Direccion) VALUES "
    "(41, 'Marta García', 'Major'), (42, 'Pere Soler', 'Nou')",
    "INSERT INTO Clientes (IdCliente, titular, dni) VALUES (3, 'Marta García', '33333333P')",
};

const QString kHeldNotice =
    QStringLiteral("Llista incompleta: la base de dades està bloquejada per un altre programa que "
                   "la fa servir. La resta es llegirà quan desplaci la llista o hi faci clic.");

// The message boxes the program shows while it lives, each closed a moment
// after it shows, as a user would, so that a test that meets one goes on.
class Boxes : public QObject {
public:
    Boxes() { qApp->installEventFilter(this); }
    ~Boxes() override { qApp->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            seen << box->text();
            QTimer::singleShot(500, box, [box] { box->reject(); });
        }
        return false;
    }
};

// What a list window showed of a word typed while the file was held.
struct Typed {
    QString typed;  // the search box once the keys were read
    QString notice; // beside the list, meanwhile
    int rowsWhileHeld = -1;
    qint64 heldMs = 0;   // how long the other program held the file
    QList<int> found;    // the first column of the rows after the release
    QString noticeAfter; // beside the list, then
    QStringList boxes;
};

QList<int> firstColumn(const QTableView* grid) {
    QList<int> ids;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        ids << grid->model()->index(row, 0).data().toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString shownText(const QLabel* label) {
    return label->isVisible() ? label->text() : QString();
}

// Types the word into the search box of `window` while another program
// holds the file, all its keys in the window system's queue while the
// program waits for the first; lets the file go, then does what `readOn`
// does to the list.
Typed typeWhileHeld(QWidget* window, const QString& gridName,
                    const std::function<void(QTableView*)>& readOn) {
    Typed seen;
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("txtBusqueda"));
    auto* grid = window->findChild<QTableView*>(gridName);
    auto* label = window->findChild<QLabel*>(QStringLiteral("lblLlistaIncompleta"));
    if (!search || !grid || !label)
        return seen;
    ClickingUser::click(search);
    if (!QTest::qWaitFor([search] { return QApplication::focusWidget() == search; }))
        return seen;
    Boxes boxes;
    const ShortLockWait wait{kWait};
    OtherProgram other(RutaBD);
    if (!other.hold())
        return seen;
    QElapsedTimer held;
    held.start();
    ClickingUser::typeAhead(kWord);
    (void)QTest::qWaitFor([&] { return search->text() == kWord; }, 15000);
    seen.typed = search->text();
    seen.notice = shownText(label);
    seen.rowsWhileHeld = grid->model()->rowCount();
    seen.heldMs = held.elapsed();
    other.release();
    readOn(grid);
    (void)QTest::qWaitFor([label] { return !label->isVisible(); }, 5000);
    seen.found = firstColumn(grid);
    seen.noticeAfter = shownText(label);
    seen.boxes = boxes.seen;
    return seen;
}

} // namespace

class TestHeldFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void typingWhileTheFileIsHeld_data();
    void typingWhileTheFileIsHeld();

private:
    ShippedProgram m_program;
};

void TestHeldFile::initTestCase() {
    const QString why = m_program.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    for (const char* row : kRows)
        QVERIFY2(Db::exec(QString::fromUtf8(row)), row);
}

void TestHeldFile::cleanup() {
    m_program.closeWindows();
}

void TestHeldFile::typingWhileTheFileIsHeld_data() {
    QTest::addColumn<bool>("customers"); // the customer window, else a project list
    QTest::addColumn<int>("tipo");       // of the project list
    QTest::addColumn<QString>("readOn");
    QTest::addColumn<QList<int>>("found");
    QTest::newRow("project list, a click on the list")
        << false << int(TipoIndividual) << "click" << QList<int>{31};
    QTest::newRow("sketch list, Return in the search box")
        << false << int(TipoCroquis) << "Return" << QList<int>{41};
    QTest::newRow("customer window, a click on the list") << true << 0 << "click" << QList<int>{3};
}

void TestHeldFile::typingWhileTheFileIsHeld() {
    QFETCH(bool, customers);
    QFETCH(int, tipo);
    QFETCH(QString, readOn);
    QFETCH(QList<int>, found);
    const auto gesture = [readOn](QTableView* grid) {
        if (readOn == QLatin1String("click"))
            ClickingUser::click(grid->viewport(), QPoint(20, 20));
        else
            QTest::keyClick(grid->window()->windowHandle(), Qt::Key_Return);
    };
    Typed seen;
    if (!customers) {
        QWidget* list =
            m_program.openList(QStringLiteral("VisualitzarProjecte"), *certificateForm(tipo));
        QVERIFY(list);
        seen = typeWhileHeld(list, QStringLiteral("ListView1"), gesture);
    } else {
        // The customer window is modal: the user types while it runs.
        ClickingUser& user = m_program.user();
        user.expect(
            QStringLiteral("the customer window"),
            [] { return ShippedProgram::waitForWindow(QStringLiteral("frmClientes")); },
            [&](QWidget* window) {
                seen = typeWhileHeld(window, QStringLiteral("MSHFlexGrid1"), gesture);
                ShippedProgram::click(window, QStringLiteral("cmdCancelar"));
            });
        QVERIFY2(user.run([&] { m_program.toolbar(QStringLiteral("GestioClients")); }),
                 qPrintable(user.failure()));
    }
    QVERIFY2(seen.heldMs > kWait.count(),
             qPrintable(QStringLiteral("the file was held for %1 ms only").arg(seen.heldMs)));
    QCOMPARE(seen.typed, kWord);
    QCOMPARE(seen.boxes, QStringList());
    QCOMPARE(seen.notice, kHeldNotice);
    QCOMPARE(seen.rowsWhileHeld, 0);
    QCOMPARE(seen.found, found);
    QCOMPARE(seen.noticeAfter, QString());
}

SHIPPED_PROGRAM_TEST_MAIN(TestHeldFile)
#include "tst_e2e_heldfile.moc"
