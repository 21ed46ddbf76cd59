// The lists show their values whole: the project list, the sketch list and
// the customer list size their columns to what they hold, the holder and the
// site taking the room left; the rule itself over the cases where the values
// do and do not fit.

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
    void scrolledRowsShowWhole();

private:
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
    // Id, holder, site, number, hidden marker.
    const Widths wanted = {30, 200, 180, 40, 0};
    const Widths least = {20, 50, 90, 30, 0};
    QTest::newRow("room left is shared")
        << wanted << least << Widths{1, 2} << 551 << Widths{30, 251, 230, 40, 0};
    QTest::newRow("exact fit") << wanted << least << Widths{1, 2} << 450 << wanted;
    // Too narrow: the holder and the site give way in proportion to what
    // each can give; the others keep their values whole.
    QTest::newRow("holder and site give way")
        << wanted << least << Widths{1, 2} << 330 << Widths{30, 125, 135, 40, 0};
    QTest::newRow("no further than their headers")
        << wanted << least << Widths{1, 2} << 100 << Widths{30, 50, 90, 40, 0};
    // A hidden column takes nothing, even when named to take the rest.
    QTest::newRow("hidden stays hidden") << wanted << least << Widths{4} << 900 << wanted;
    QTest::newRow("nothing takes the rest") << wanted << least << Widths{} << 900 << wanted;
}

void TestListColumns::rule() {
    QFETCH(QList<int>, wanted);
    QFETCH(QList<int>, least);
    QFETCH(QList<int>, takingRest);
    QFETCH(int, room);
    QFETCH(QList<int>, expected);
    QCOMPARE(ColumnFit::widths(wanted, least, takingRest, room), expected);
}

void TestListColumns::valuesShowWhole_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("projects") << "projects";
    QTest::newRow("sketches") << "sketches";
    QTest::newRow("customers") << "customers";
}

void TestListColumns::valuesShowWhole() {
    QFETCH(QString, list);
    QPointer<QWidget> window;
    if (list == "projects") {
        QVERIFY(Db::exec("INSERT INTO Individual (IdProyecto, Cliente, Direccion, Num, Piso, "
                         "Puerta, CodigoPostal, Poblacion, Campo1) VALUES "
                         "(123456, ?, ?, '127 B', '10', '3a', '08208', ?, 'nova')",
                         {kHolder, kStreet, kTown}));
        Accion = AccionModificar;
        TipoCertificado = TipoIndividual;
        window = new ProjectListWindow;
    } else if (list == "sketches") {
        QVERIFY(Db::exec("INSERT INTO Croquis (IdProyecto, Fecha, Cliente, Direccion, Num, Piso, "
                         "Puerta, CodigoPostal, Poblacion) VALUES "
                         "(123456, '28/02/2024', ?, ?, '127 B', '10', '3a', '08208', ?)",
                         {kHolder, kStreet, kTown}));
        Accion = AccionModificar;
        TipoCertificado = TipoCroquis;
        window = new frmListaCroquis;
    } else {
        QVERIFY(Db::exec("INSERT INTO Clientes (IdCliente, dni, titular, direccion, numero, "
                         "piso, puerta, poblacion, telefono) VALUES "
                         "(32767, '12345678Z', ?, ?, '127 B', '10', '3a', ?, '972 32 14 56')",
                         {kHolder, kStreet, kTown}));
        window = new frmClientes(m_main.get());
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* view = window->findChild<QTableView*>();
    QVERIFY(view);
    const QAbstractItemModel* model = view->model();
    QCOMPARE(model->rowCount(), 1);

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
        // As the list draws it: the cell less its grid line and the text
        // margins either side, and the value elided when it runs over.
        const QString text = model->index(0, column).data().toString();
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        const int inside = width - 1 - 2 * margin;
        QVERIFY2(view->fontMetrics().elidedText(text, Qt::ElideRight, inside) == text,
                 qPrintable(QString("%1: %2 in %3").arg(header, text).arg(width)));
        QVERIFY2(view->horizontalHeader()->sectionSizeHint(column) <= width, qPrintable(header));
    }
    // The columns fill the list, its scroll bar's room aside.
    const int room =
        view->width() - 2 * view->frameWidth() - view->verticalScrollBar()->sizeHint().width();
    QCOMPARE(total, room);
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
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    const auto whole = [&] {
        const int inside = view->columnWidth(num) - 1 - 2 * margin;
        return view->fontMetrics().elidedText(wide, Qt::ElideRight, inside) == wide;
    };
    QVERIFY(!whole()); // the oldest project is last, out of sight
    view->scrollToBottom();
    QVERIFY(whole());
}

LAPTOP_TEST_MAIN(TestListColumns)
#include "tst_listcolumns.moc"
