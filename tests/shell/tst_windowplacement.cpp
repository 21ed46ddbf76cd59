// Where windows open on a laptop's screen (1366 x 768) once a window manager
// puts its frame around them: the placement rule over frames of several
// sizes, then every window a user meets placed by it, wholly on the screen,
// title bar included. The offscreen platform draws no frame, so the frame is
// given to the rule; where windows open without one is checked as shown.

#include "../certificates/FormBench.h"
#include "LaptopScreen.h"

#include "certificates/shared/CertificateType.h"
#include "common/Globals.h"
#include "common/WindowPlacement.h"
#include "common/WindowRegistry.h"
#include "masterdata/frmClientes.h"
#include "masterdata/frmEmpresa.h"
#include "projects/ProjectListWindow.h"
#include "projects/frmListaCroquis.h"
#include "reports/ProjectSheetsWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

namespace {

// Frames a window manager may draw: a thin one like openbox's, a thick one.
const QList<std::pair<const char*, QMargins>> kFrames = {
    {"thin frame", QMargins(1, 20, 1, 1)},
    {"thick frame", QMargins(8, 32, 8, 8)},
};

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rule_data();
    void rule();
    void windowsFitWithAFrame_data();
    void windowsFitWithAFrame();
    void dataFormsHaveADialogsFrame_data();
    void dataFormsHaveADialogsFrame();
    void aGrowingWindowStaysOnScreen();
    void viewerClosesWithEscape();

private:
    QWidget* open(const QString& which);

    FormBench m_bench;
};

void TestWindowPlacement::init() {
    QVERIFY(m_bench.open());
    // A main window smaller than the screen, away from its centre.
    m_bench.main()->setGeometry(60, 40, 500, 400);
    QVERIFY(QTest::qWaitForWindowExposed(m_bench.main()));
    Accion = AccionCrear;
}

void TestWindowPlacement::cleanup() {
    m_bench.close();
}

void TestWindowPlacement::rule_data() {
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1366, 768);
    const QMargins thin(1, 20, 1, 1);
    // A form as large as the screen keeps its frame on the screen: the
    // client gives way to the title bar and the borders.
    QTest::newRow("screen-sized form")
        << screen << QSize(1366, 768) << QSize(0, 0) << thin << QRect(0, 0, 1366, 768);
    QTest::newRow("tall viewer") << screen << QSize(900, 1100) << QSize(0, 0) << thin
                                 << QRect(232, 0, 902, 768);
    // Centred on the owner's frame where the screen allows, else pushed back.
    QTest::newRow("centred on its owner") << QRect(60, 40, 500, 400) << QSize(300, 200)
                                          << QSize(0, 0) << thin << QRect(159, 129, 302, 221);
    QTest::newRow("owner at the right edge") << QRect(1200, 500, 166, 268) << QSize(600, 400)
                                             << QSize(0, 0) << thin << QRect(764, 347, 602, 421);
    // A window that cannot shrink keeps its title bar on the screen.
    QTest::newRow("larger than the screen")
        << screen << QSize(1500, 900) << QSize(1400, 800) << thin << QRect(0, 0, 1402, 821);
    QTest::newRow("no window manager")
        << screen << QSize(900, 1100) << QSize(0, 0) << QMargins() << QRect(233, 0, 900, 768);
}

void TestWindowPlacement::rule() {
    QFETCH(QRect, over);
    QFETCH(QSize, client);
    QFETCH(QSize, minimum);
    QFETCH(QMargins, frame);
    QFETCH(QRect, expected);
    const QRect screen(0, 0, 1366, 768);
    QCOMPARE(WindowPlacement::frameRect(screen, over, client, minimum, frame), expected);
}

QWidget* TestWindowPlacement::open(const QString& which) {
    QWidget* main = m_bench.main();
    if (which == "viewer") {
        auto* viewer = new ProjectSheetsWindow("Visualitzar projecte núm. 1", main);
        viewer->show();
        return viewer;
    }
    if (which.startsWith("form ")) {
        const int tipo = which.section(' ', 1, 1).toInt();
        TipoCertificado = tipo;
        EsReceptora5 = which.endsWith("above 5 bar");
        return WindowRegistry::open(EsReceptora5 ? TipoInspeccionComuna : tipo,
                                    WindowRegistry::Kind::DataForm);
    }
    if (which.startsWith("customers")) {
        auto* customers = new frmClientes(main);
        customers->setAttribute(Qt::WA_DeleteOnClose);
        customers->show();
        if (which.endsWith("editing"))
            QTest::mouseClick(customers->findChild<QAbstractButton*>("cmdAfegir"), Qt::LeftButton);
        return customers;
    }
    if (which == "project list" || which == "sketch list") {
        Accion = AccionImprimir;
        TipoCertificado = which == "sketch list" ? TipoCroquis : TipoIndividual;
        auto* list = which == "sketch list" ? new frmListaCroquis : new ProjectListWindow;
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->show();
        return list;
    }
    if (which == "company") {
        auto* company = new frmEmpresa;
        company->setAttribute(Qt::WA_DeleteOnClose);
        company->show();
        return company;
    }
    return nullptr;
}

void TestWindowPlacement::windowsFitWithAFrame_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("onTheScreen"); // centred on the screen, not on the main window
    QTest::addColumn<bool>("scrolls");     // may be made smaller: its contents scroll
    QTest::newRow("viewer") << "viewer" << false << true;
    for (const CertificateType* type : CertificateTypes::all())
        if (type->form)
            QTest::addRow("form %d", type->tipo)
                << QString("form %1").arg(type->tipo) << false << true;
    QTest::newRow("form 8 above 5 bar") << "form 8 above 5 bar" << false << true;
    QTest::newRow("customers") << "customers" << false << false;
    QTest::newRow("customers editing") << "customers editing" << false << false;
    QTest::newRow("project list") << "project list" << true << false;
    QTest::newRow("sketch list") << "sketch list" << true << false;
    QTest::newRow("company") << "company" << false << false;
}

void TestWindowPlacement::windowsFitWithAFrame() {
    QFETCH(QString, which);
    QFETCH(bool, onTheScreen);
    QFETCH(bool, scrolls);
    QPointer<QWidget> window = open(which);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect free = window->screen()->availableGeometry();
    const QWidget* owner = onTheScreen ? nullptr : m_bench.main();
    const QSize designed = window->size();

    // As shown: wholly on the screen, centred on its owner where it fits.
    QVERIFY2(free.contains(window->frameGeometry()), qPrintable(describe(window->frameGeometry())));
    QRect centred = window->frameGeometry();
    centred.moveCenter((owner ? owner->frameGeometry() : free).center());
    if (free.contains(centred))
        QVERIFY2((window->frameGeometry().center() - centred.center()).manhattanLength() <= 2,
                 qPrintable(describe(window->frameGeometry())));

    // A form's page scrolls only along a side the screen cannot hold whole.
    if (const auto* page = window->findChild<QScrollArea*>("pagina")) {
        const QSize whole = page->widget()->sizeHint();
        QVERIFY2(whole.width() > free.width() || !page->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("page %1 wide in %2")
                                .arg(whole.width())
                                .arg(page->viewport()->width())));
        QVERIFY2(whole.height() > free.height() || !page->verticalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("page %1 tall in %2")
                                .arg(whole.height())
                                .arg(page->viewport()->height())));
    }

    // With a window manager's frame: frame and title bar on the screen; a
    // window whose contents do not scroll keeps its whole size.
    for (const auto& [name, frame] : kFrames) {
        WindowPlacement::centre(window, owner, frame);
        const QRect framed = window->geometry().marginsAdded(frame);
        QVERIFY2(free.contains(framed),
                 qPrintable(QStringLiteral("%1: %2").arg(name, describe(framed))));
        if (!scrolls)
            QCOMPARE(window->size(), designed);
    }
}

void TestWindowPlacement::dataFormsHaveADialogsFrame_data() {
    QTest::addColumn<int>("tipo");
    for (const CertificateType* type : CertificateTypes::all())
        if (type->form)
            QTest::addRow("form %d", type->tipo) << type->tipo;
}

// A dialog's frame: a close box, no minimise or maximise, a fixed size. The
// close box of an untouched form closes it without a question.
void TestWindowPlacement::dataFormsHaveADialogsFrame() {
    QFETCH(int, tipo);
    QPointer<QWidget> form = open(QString("form %1").arg(tipo));
    QVERIFY(form);
    const Qt::WindowFlags flags = form->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!m_bench.main()->isEnabled());

    m_bench.messages().clear();
    QCloseEvent byTitleBar;
    QSpontaneKeyEvent::setSpontaneous(&byTitleBar);
    qApp->notify(form, &byTitleBar); // sendEvent would clear the spontaneous mark
    QVERIFY(byTitleBar.isAccepted());
    QVERIFY(m_bench.messages().requests().isEmpty());
    QVERIFY(m_bench.main()->isEnabled());
}

// The customer window grows when it turns to edit mode; shown low on the
// screen, it is moved back up rather than run past the bottom edge.
void TestWindowPlacement::aGrowingWindowStaysOnScreen() {
    QPointer<QWidget> customers = open("customers");
    QVERIFY(QTest::qWaitForWindowExposed(customers));
    const QRect free = customers->screen()->availableGeometry();
    customers->move(customers->x(), free.bottom() - customers->frameGeometry().height());
    const int browseHeight = customers->height();
    QTest::mouseClick(customers->findChild<QAbstractButton*>("cmdAfegir"), Qt::LeftButton);
    QTRY_VERIFY(customers->height() > browseHeight);
    QTRY_VERIFY2(free.contains(customers->frameGeometry()),
                 qPrintable(describe(customers->frameGeometry())));
}

void TestWindowPlacement::viewerClosesWithEscape() {
    QPointer<QWidget> viewer = open("viewer");
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer, Qt::Key_Escape);
    QTRY_VERIFY(!viewer);
}

LAPTOP_TEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
