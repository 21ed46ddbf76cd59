// The lists show their values whole: the project list, the sketch list and
// the customer list size their columns to what they hold, the holder and the
// site taking the room left; a long value elsewhere never squeezes the
// holder's name; the rule itself over the cases where the values do and do
// not fit.

#include "LaptopScreen.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/ColumnFit.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "database/Db.h"
#include "masterdata/frmClientes.h"
#include "projects/ProjectListWindow.h"
#include "projects/frmListaCroquis.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// A holder, street and town that fit the lists whole, once the short
// columns take no more than their values need.
const QString kHolder = QStringLiteral("MARIA DOLORS PUIGDOMÈNECH");
const QString kStreet = QStringLiteral("de l'Església");
const QString kTown = QStringLiteral("SANT CUGAT DEL VALLÈS");

} // namespace

class TestListColumns : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rule_data();
    void rule();
    void valuesShowWhole_data();
    void valuesShowWhole();
    void nameStaysWhole_data();
    void nameStaysWhole();
    void scrolledRowsShowWhole();

private:
    QTableView* openList(const QString& list, const QString& holder, const QString& street,
                         const QString& town, const QString& telephone);
    static bool showsWhole(const QTableView* view, int column, const QString& text);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    std::unique_ptr<QWidget> m_main;
};

void TestListColumns::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY(openTestDatabase(*m_folder));
    m_messages = std::make_unique<ScopedScriptedMessages>();
    m_main = std::make_unique<QWidget>();
    RegistrarVentanaPrincipal(m_main.get());
}

void TestListColumns::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_main.get() && !w->parentWidget())
            delete w;
    RegistrarVentanaPrincipal(nullptr);
    m_main.reset();
    m_messages.reset();
    Db::close();
    m_folder.reset();
}

void TestListColumns::rule_data() {
    using Widths = QList<int>;
    QTest::addColumn<Widths>("wanted");
    QTest::addColumn<Widths>("least");
    QTest::addColumn<Widths>("takingRest");
    QTest::addColumn<int>("room");
    QTest::addColumn<Widths>("expected");
    // Id, holder (the name), site, number, town, hidden marker.
    const Widths wanted = {30, 200, 180, 40, 100, 0};
    const Widths least = {20, 50, 90, 30, 60, 0};
    const Widths rest = {1, 2};
    QTest::newRow("room left is shared")
        << wanted << least << rest << 651 << Widths{30, 251, 230, 40, 100, 0};
    QTest::newRow("exact fit") << wanted << least << rest << 550 << wanted;
    // Too narrow: the widest columns other than the name give way to a
    // common width; the narrow ones keep their values whole.
    QTest::newRow("site and town give way, the name whole")
        << wanted << least << rest << 460 << Widths{30, 200, 95, 40, 95, 0};
    QTest::newRow("one long value elsewhere") << Widths{30, 200, 120, 40, 400, 0} << least << rest
                                              << 500 << Widths{30, 200, 115, 40, 115, 0};
    // The name keeps half the list; beyond that it gives way as the others.
    QTest::newRow("a long name keeps half the list")
        << Widths{30, 600, 180, 40, 100, 0} << least << rest << 500
        << Widths{30, 250, 90, 40, 90, 0};
    QTest::newRow("the name last, down to its header")
        << wanted << least << rest << 330 << Widths{20, 130, 90, 30, 60, 0};
    QTest::newRow("no further than their headers")
        << wanted << least << rest << 100 << Widths{20, 50, 90, 30, 60, 0};
    // A hidden column takes nothing, even when named to take the rest.
    QTest::newRow("hidden stays hidden") << wanted << least << Widths{5} << 900 << wanted;
    QTest::newRow("nothing takes the rest") << wanted << least << Widths{} << 900 << wanted;
}

void TestListColumns::rule() {
    QFETCH(QList<int>, wanted);
    QFETCH(QList<int>, least);
    QFETCH(QList<int>, takingRest);
    QFETCH(int, room);
    QFETCH(QList<int>, expected);
    QCOMPARE(ColumnFit::widths(wanted, least, takingRest, 1, room), expected);
}

void TestListColumns::valuesShowWhole_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("projects") << "projects";
    QTest::newRow("sketches") << "sketches";
    QTest::newRow("customers") << "customers";
}

QTableView* TestListColumns::openList(const QString& list, const QString& holder,
                                      const QString& street, const QString& town,
                                      const QString& telephone) {
    QWidget* window = nullptr;
    if (list == "projects") {
        if (!Db::exec("INSERT INTO Individual (IdProyecto, Cliente, Direccion, Num, Piso, "
                      "Puerta, CodigoPostal, Poblacion, Campo1) VALUES "
                      "(123456, ?, ?, '127 B', '10', '3a', '08208', ?, 'nova')",
                      {holder, street, town}))
            return nullptr;
        Accion = AccionModificar;
        TipoCertificado = TipoIndividual;
        window = new ProjectListWindow;
    } else if (list == "sketches") {
        if (!Db::exec("INSERT INTO Croquis (IdProyecto, Fecha, Cliente, Direccion, Num, Piso, "
                      "Puerta, CodigoPostal, Poblacion) VALUES "
                      "(123456, '28/02/2024', ?, ?, '127 B', '10', '3a', '08208', ?)",
                      {holder, street, town}))
            return nullptr;
        Accion = AccionModificar;
        TipoCertificado = TipoCroquis;
        window = new frmListaCroquis;
    } else {
        if (!Db::exec("INSERT INTO Clientes (IdCliente, dni, titular, direccion, numero, "
                      "piso, puerta, poblacion, telefono) VALUES "
                      "(32767, '12345678Z', ?, ?, '127 B', '10', '3a', ?, ?)",
                      {holder, street, town, telephone}))
            return nullptr;
        window = new frmClientes(m_main.get());
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    auto* view = window->findChild<QTableView*>();
    return view && view->model()->rowCount() == 1 ? view : nullptr;
}

// As the list draws a cell of the column: its width less the grid line and
// the text margins either side, the value elided when it runs over.
bool TestListColumns::showsWhole(const QTableView* view, int column, const QString& text) {
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    const int inside = view->columnWidth(column) - 1 - 2 * margin;
    return view->fontMetrics().elidedText(text, Qt::ElideRight, inside) == text;
}

void TestListColumns::valuesShowWhole() {
    QFETCH(QString, list);
    QTableView* view = openList(list, kHolder, kStreet, kTown, QStringLiteral("972 32 14 56"));
    QVERIFY(view);
    const QAbstractItemModel* model = view->model();

    // Every value whole in its column, hidden columns hidden.
    int total = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        const int width = view->columnWidth(column);
        total += width;
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        if (header == "Nova *") {
            QCOMPARE(width, 0);
            continue;
        }
        const QString text = model->index(0, column).data().toString();
        QVERIFY2(showsWhole(view, column, text),
                 qPrintable(QString("%1: %2 in %3").arg(header, text).arg(width)));
        QVERIFY2(view->horizontalHeader()->sectionSizeHint(column) <= width, qPrintable(header));
    }
    // The columns fill the list, its scroll bar's room aside.
    const int room =
        view->width() - 2 * view->frameWidth() - view->verticalScrollBar()->sizeHint().width();
    QCOMPARE(total, room);
}

void TestListColumns::nameStaysWhole_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("town");
    QTest::addColumn<QString>("telephone");
    const QString shortStreet = QStringLiteral("Major");
    const QString longStreet = QStringLiteral("de la Mare de Déu de Montserrat i Sant Jordi");
    const QString shortTown = QStringLiteral("REUS");
    const QString longTown = QStringLiteral("CRUÏLLES, MONELLS I SANT SADURNÍ DE L'HEURA");
    const QString telephone = QStringLiteral("972 32 14 56");
    for (const char* list : {"projects", "sketches", "customers"}) {
        QTest::addRow("%s, long town", list) << list << shortStreet << longTown << telephone;
        QTest::addRow("%s, long street and town", list)
            << list << longStreet << longTown << telephone;
    }
    QTest::newRow("customers, long telephone")
        << "customers" << shortStreet << shortTown
        << QStringLiteral("932 123 456 / 659 123 456 (matins i tardes)");
}

// One long value elsewhere in the row does not squeeze the holder's name,
// which the user searches by: the name shows whole, and so does every short
// value (a number, the tax id, a telephone).
void TestListColumns::nameStaysWhole() {
    QFETCH(QString, list);
    QFETCH(QString, street);
    QFETCH(QString, town);
    QFETCH(QString, telephone);
    const QString holder = QStringLiteral("JOSEP MARIA PUIGDOMÈNECH I CASTELLVÍ");
    QTableView* view = openList(list, holder, street, town, telephone);
    QVERIFY(view);
    int column = 0;
    while (view->model()->index(0, column).data().toString() != holder)
        QVERIFY(++column < view->model()->columnCount());
    QVERIFY2(showsWhole(view, column, holder),
             qPrintable(QString::number(view->columnWidth(column))));
    for (column = 0; column < view->model()->columnCount(); ++column) {
        const QString value = view->model()->index(0, column).data().toString();
        if (value.size() <= 12 && view->columnWidth(column) > 0)
            QVERIFY2(showsWhole(view, column, value), qPrintable(value));
    }
}

// Only the rows in sight are measured on a refill; a wider value further down
// widens its column once it is scrolled into sight.
void TestListColumns::scrolledRowsShowWhole() {
    const QString wide = QStringLiteral("1270 BIS");
    {
        Db::Transaction transaction;
        for (int id = 1; id <= 200; ++id)
            QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, Cliente, Num) VALUES (?, ?, ?)",
                             {id, kHolder, id == 1 ? wide : QStringLiteral("1")}));
        QVERIFY(transaction.commit());
    }
    Accion = AccionModificar;
    TipoCertificado = TipoIndividual;
    auto* window = new ProjectListWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* view = window->findChild<QTableView*>();
    const QAbstractItemModel* model = view->model();
    int num = -1;
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == "Num")
            num = column;
    QVERIFY(num >= 0);
    QVERIFY(!showsWhole(view, num, wide)); // the oldest project is last, out of sight
    view->scrollToBottom();
    QVERIFY(showsWhole(view, num, wide));
}

LAPTOP_TEST_MAIN(TestListColumns)
#include "tst_listcolumns.moc"
