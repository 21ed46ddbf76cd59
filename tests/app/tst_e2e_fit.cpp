// Every window a user fills in or chooses from, in the program as shipped, on
// a laptop's screen: the data form of each certificate type, the project
// lists, the company window and the customer window (browsing and editing).
// Each lies wholly on the screen's free area, and its ending buttons show
// whole as it opens: inside the window, outside any part that scrolls out of
// view, on the screen. The screen is 1366 x 768, or the size VESK_FIT_SCREEN
// gives ("1024x600"), so that ctest runs the test on both.
#include "CertificateForms.h"
#include "ShippedProgram.h"

#include "common/Globals.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QtTest>

namespace {

QSize fitScreen() {
    const QStringList size = qEnvironmentVariable("VESK_FIT_SCREEN").split(QLatin1Char('x'));
    if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0)
        return {size[0].toInt(), size[1].toInt()};
    return {1366, 768};
}

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Why the window or one of the buttons is not wholly in sight; empty when
// all are.
QString outOfSight(const QWidget* window, const QStringList& buttons) {
    const QRect free = window->screen()->availableGeometry();
    if (!free.contains(window->frameGeometry()))
        return QStringLiteral("the window at %1 is not on the screen's free area %2")
            .arg(describe(window->frameGeometry()), describe(free));
    for (const QString& name : buttons) {
        const auto* button = window->findChild<QWidget*>(name);
        if (!button || !button->isVisible())
            return name + QStringLiteral(" is not shown");
        // The part of the button that its window and every widget it sits
        // in (a scroll area's viewport) let show.
        const QRect whole(button->mapToGlobal(QPoint(0, 0)), button->size());
        QRect shown = whole;
        for (const QWidget* w = button->parentWidget(); w; w = w->parentWidget()) {
            shown &= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
            if (w->isWindow())
                break;
        }
        if (shown != whole || !free.contains(whole))
            return QStringLiteral("%1 at %2 shows only %3 in the window at %4")
                .arg(name, describe(whole), describe(shown), describe(window->geometry()));
    }
    return QString();
}

// Waits a while for the window and its buttons to be in sight (a window
// that grows is placed again); the reason when they are not.
QString waitInSight(const QWidget* window, const QStringList& buttons) {
    QString why;
    (void)QTest::qWaitFor([&] { return (why = outOfSight(window, buttons)).isEmpty(); }, 3000);
    return why;
}

} // namespace

class TestFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void formsShowTheirButtons_data();
    void formsShowTheirButtons();
    void listsShowTheirButtons_data();
    void listsShowTheirButtons();
    void companyWindowShowsItsButtons();
    void companyCategoriesShowWhole();
    void customerWindowShowsItsButtons();

private:
    ShippedProgram m_program;
};

void TestFit::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->size(), fitScreen());
    QString why = m_program.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // A project in the list, as a user has.
    QVERIFY2(m_program.create(*certificateForm(TipoIndividual), &why) > 0, qPrintable(why));
}

void TestFit::cleanup() {
    m_program.closeWindows();
    QTRY_VERIFY(!m_program.main() || m_program.main()->isEnabled());
}

void TestFit::formsShowTheirButtons_data() {
    QTest::addColumn<int>("tipo");
    for (const CertificateForm& type : certificateForms())
        QTest::newRow(qPrintable(type.name)) << type.tipo;
}

void TestFit::formsShowTheirButtons() {
    QFETCH(int, tipo);
    QString why;
    const QPointer<QWidget> form = m_program.openForm(*certificateForm(tipo), &why);
    QVERIFY2(form, qPrintable(why));
    QVERIFY(QTest::qWaitForWindowExposed(form));
    why = waitInSight(form, {QStringLiteral("cmdAcceptar"), QStringLiteral("cmdCancelar")});
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void TestFit::listsShowTheirButtons_data() {
    QTest::addColumn<QString>("toolbarKey");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("buttons");
    const QStringList choosing = {QStringLiteral("cmdAcceptar"), QStringLiteral("cmdCancelar")};
    QTest::newRow("projects, to view")
        << QStringLiteral("VisualitzarProjecte") << int(TipoIndividual) << choosing;
    QTest::newRow("projects, to print")
        << QStringLiteral("ImprimirProjecte") << int(TipoIndividual)
        << QStringList{QStringLiteral("cmdImprimir"), QStringLiteral("cmdPDF"),
                       QStringLiteral("cmdCancelar")};
    QTest::newRow("sketches, to view")
        << QStringLiteral("VisualitzarProjecte") << int(TipoCroquis) << choosing;
}

void TestFit::listsShowTheirButtons() {
    QFETCH(QString, toolbarKey);
    QFETCH(int, tipo);
    QFETCH(QStringList, buttons);
    const QPointer<QWidget> list = m_program.openList(toolbarKey, *certificateForm(tipo));
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowExposed(list));
    const QString why = waitInSight(list, buttons);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void TestFit::companyWindowShowsItsButtons() {
    m_program.menu({QStringLiteral("gestion"), QStringLiteral("empresa")});
    const QPointer<QWidget> company = ShippedProgram::waitForWindow(QStringLiteral("frmEmpresa"));
    QVERIFY(company);
    QVERIFY(QTest::qWaitForWindowExposed(company));
    const QString why =
        waitInSight(company, {QStringLiteral("cmdAcceptar"), QStringLiteral("cmdCancelar")});
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// The category boxes of the company and of its technician show every
// category whole, in sight as the window opens, so that IG-A, IG-B and IG-C
// are told apart: with the cursor after its last letter, the box does not
// scroll the first letters out of sight.
void TestFit::companyCategoriesShowWhole() {
    m_program.menu({QStringLiteral("gestion"), QStringLiteral("empresa")});
    const QPointer<QWidget> company = ShippedProgram::waitForWindow(QStringLiteral("frmEmpresa"));
    QVERIFY(company);
    QVERIFY(QTest::qWaitForWindowExposed(company));
    const QStringList boxes{QStringLiteral("cboCategoria"), QStringLiteral("cboCatTecnico(0)")};
    const QString why = waitInSight(company, boxes);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    for (const QString& name : boxes) {
        auto* combo = company->findChild<QComboBox*>(name);
        QVERIFY(combo && combo->lineEdit() && combo->count() == 3);
        QLineEdit* edit = combo->lineEdit();
        for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            edit->end(false);
            // The cursor's line, after the last letter: inside the box, and
            // the whole text's width from the box's left, not scrolled.
            const int cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            const int width = QFontMetrics(edit->font()).horizontalAdvance(edit->text());
            const QString shown =
                QStringLiteral("%1: \"%2\", %3 pixels wide, in %4 pixels; the cursor at %5")
                    .arg(name, edit->text())
                    .arg(width)
                    .arg(edit->width())
                    .arg(cursor);
            QVERIFY2(edit->text() == combo->itemText(i), qPrintable(shown));
            QVERIFY2(cursor < edit->width() && cursor - width >= 0, qPrintable(shown));
        }
    }
}

// Browsing, then editing a new customer: the window grows with the
// customer's fields, and its buttons stay in sight.
void TestFit::customerWindowShowsItsButtons() {
    QString browsing = QStringLiteral("not seen");
    QString editing = QStringLiteral("not seen");
    ClickingUser& user = m_program.user();
    user.expect(
        QStringLiteral("the customer window"),
        [] { return ShippedProgram::waitForWindow(QStringLiteral("frmClientes")); },
        [&](QWidget* customers) {
            (void)QTest::qWaitForWindowExposed(customers);
            browsing = waitInSight(customers, {QStringLiteral("cmdCancelar")});
            ShippedProgram::click(customers, QStringLiteral("cmdAfegir"));
            editing = waitInSight(customers,
                                  {QStringLiteral("cmdAcceptar"), QStringLiteral("cmdDescartar")});
            ShippedProgram::click(customers, QStringLiteral("cmdDescartar"));
            ShippedProgram::click(customers, QStringLiteral("cmdCancelar"));
        });
    QVERIFY2(user.run([&] { m_program.toolbar(QStringLiteral("GestioClients")); }),
             qPrintable(user.failure()));
    QVERIFY2(browsing.isEmpty(), qPrintable(QStringLiteral("browsing: ") + browsing));
    QVERIFY2(editing.isEmpty(), qPrintable(QStringLiteral("editing: ") + editing));
}

LAPTOP_TEST_MAIN_AT(TestFit, fitScreen().width(), fitScreen().height())

#include "tst_e2e_fit.moc"
