// The company, customer and technician windows as a user meets them: where
// they open, the order Tab walks, boxes wide enough for what they hold, and
// Escape in the customer window's edit mode.

#include "LaptopScreen.h"
#include "MasterdataFixture.h"

#include "common/FileDialogs.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/QtTranslations.h"
#include "common/ScriptedMessages.h"
#include "masterdata/frmClientes.h"
#include "masterdata/frmEmpresa.h"
#include "masterdata/frmTecnicos.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QPushButton>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

namespace {

// The names Tab reaches from the focused control, `steps` presses.
QStringList tabWalk(QWidget* window, int steps) {
    // Records each control's object name before pressing Tab, so the first entry is the control
    // that had focus when the walk began. If focus is lost, the loop stops early and returns a
    // shorter list; the comparison with the expected list then shows where the chain broke.
    QStringList names;
    // focusWidget reports focus only inside the active window, and the main window shown in init
    // could otherwise hold it.
    QApplication::setActiveWindow(window);
    for (int i = 0; i < steps; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            break;
        names << focused->objectName();
        // The key goes to the focused control itself, so Qt moves focus along that window's own
        // Tab chain.
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return names;
}

// Wholly on the screen's free area, and centred on the owner unless the
// screen's edge pushed it aside.
void checkPlacement(const QWidget* window, const QWidget* owner) {
    // availableGeometry leaves out panels and task bars, so a window hidden under them fails the
    // containment check.
    const QRect free = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The failure text names the window and its frame, for example "name at 10,20 600x500", so a
    // misplaced window can be read from the log.
    QVERIFY2(free.contains(frame), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                  .arg(window->objectName())
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    // Whatever the test screen is, the frame must also fit within 1366 by 768.
    QVERIFY(frame.width() <= 1366 && frame.height() <= 768);
    // The rectangle the window would have if centred on the owner's frame, or on the free area
    // when there is no owner. Only when that rectangle fits on the screen must the window actually
    // be there, within 2 pixels Manhattan distance (1 across plus 1 down passes). Otherwise any
    // placement that fits on the screen passes.
    QRect centred = frame;
    centred.moveCenter((owner ? owner->frameGeometry() : free).center());
    if (free.contains(centred))
        QVERIFY((frame.center() - centred.center()).manhattanLength() <= 2);
}

} // namespace

// Each test gets a new database folder, scripted message boxes and a registered main window from
// init(). cleanup() removes them in the reverse order.
class TestWindowsAtUse : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    // Scripted message boxes: tests queue answers on them and later read back every box that was
    // requested.
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    // A plain widget registered as the main window, so windows that centre on their owner have a
    // known frame to centre on.
    std::unique_ptr<QWidget> m_main;

private slots:
    // The database and its master tables come first. The scripted messages are installed before
    // any window is made, so no real box can block a test.
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY(openTestDatabase(*m_folder));
        QVERIFY(prepararTablasMaestras());
        QVERIFY(anadirVia("c.", "Carrer"));
        m_messages = std::make_unique<ScopedScriptedMessages>();
        // A main window smaller than the screen, away from its centre.
        m_main = std::make_unique<QWidget>();
        m_main->setObjectName("MDIfrmMain");
        // Small and off centre, so a window centred on its owner lands somewhere other than a
        // window centred on the screen.
        m_main->setGeometry(60, 40, 500, 400);
        RegistrarVentanaPrincipal(m_main.get());
        m_main->show();
        // The window is waited on until exposed, so its frameGeometry is real before other windows
        // are measured against it.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    // Collects leftover parentless top-level windows except the main one. Windows made on a test's
    // stack are already gone by now. QPointer turns null if deleting one window deletes another,
    // and qDeleteAll on a null entry does nothing.
    void cleanup() {
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_main.get() && !w->parentWidget())
                windows << w;
        qDeleteAll(windows);
        // The registration is cleared before the main window is destroyed, so no dangling pointer
        // stays registered. The database is closed before the folder it was opened from is
        // removed.
        RegistrarVentanaPrincipal(nullptr);
        m_main.reset();
        m_messages.reset();
        Db::close();
        m_folder.reset();
    }

    // Made without a parent, yet checked against the registered main window as its owner.
    void companyWindow() {
        frmEmpresa window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        checkPlacement(&window, m_main.get());
        // A fixed border, no minimise or maximise.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        // WindowMinMaxButtonsHint combines both button hints, so the test fails if either one is
        // present.
        QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));

        // A whole tax id and phone number show in their boxes.
        for (const auto& [name, text] : {std::pair{"txtDniCif", "B12345674"},
                                         std::pair{"txtTelefono", "972 32 14 56"},
                                         std::pair{"txtMovil", "639 87 65 43"}}) {
            // If a box is missing, QVERIFY stops the test before setText runs on a null pointer.
            auto* box = window.findChild<QLineEdit*>(name);
            QVERIFY(box);
            box->setText(text);
            // The usable width is the contents rectangle minus the text margins. The text must fit
            // in it with more than 4 pixels to spare.
            const QRect inside = box->contentsRect().marginsRemoved(box->textMargins());
            QVERIFY2(box->fontMetrics().horizontalAdvance(text) < inside.width() - 4, name);
        }

        // Focus starts in Nom; Tab walks the rows in order.
        const QStringList expected = {
            "txtEmpresa", "txtDniCif",   "txtReic",      "cboCategoria", "cboVia",
            "txtDireccion", "txtNum",    "txtEscalera",  "txtPiso",      "txtPuerta",
            "txtCp",      "txtPoblacion", "txtProvincia", "txtTelefono", "txtMovil",
            "txtEmail",   "txtInscrita", "cmdTecnico(0)"};
        // One press per expected name: the first name checks where focus starts, and the move past
        // the last button is left unchecked.
        QCOMPARE(tabWalk(&window, expected.size()), expected);
    }

    void customerWindow() {
        frmClientes window(m_main.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        checkPlacement(&window, m_main.get());
        QCOMPARE(window.minimumSize(), window.maximumSize());

        // The test reads Shape1 becoming visible as the sign that edit mode has begun. QTRY waits
        // for it because the switch may not be immediate.
        QTest::mouseClick(window.findChild<QWidget*>("cmdAfegir"), Qt::LeftButton);
        QTRY_VERIFY(window.findChild<QWidget*>("Shape1")->isVisible());
        const QStringList expected = {"txtDniCif",   "txtTitular",  "cboVia",      "txtDireccion",
                                      "txtNumero",   "txtPiso",     "txtPuerta",   "txtCp",
                                      "txtMunicipi", "txtPoblacion", "txtProvincia", "txtTelefono",
                                      "txtMovil",    "txtWeb",      "txtEmail",    "cmdAcceptar"};
        // In edit mode the Tab chain runs through the data boxes and ends on cmdAcceptar.
        QCOMPARE(tabWalk(&window, expected.size()), expected);

        // Escape with a customer half typed asks first; No keeps everything.
        auto* titular = window.findChild<QLineEdit*>("txtTitular");
        // Typed text marks the customer as changed, which is what makes Escape ask.
        titular->setText("Núria Solà");
        (*m_messages)->answer(MsgAnswer::vbNo);
        // With No queued, exactly one box must be requested, with this exact text. The window and
        // the typed text must then be left as they were.
        QTest::keyClick(titular, Qt::Key_Escape);
        QCOMPARE((*m_messages)->requests().size(), 1);
        QCOMPARE((*m_messages)->lastMessage().text,
                 QString("Està segur que vol sortir sense guardar les dades del client?"));
        QVERIFY(window.isVisible());
        QCOMPARE(titular->text(), QString("Núria Solà"));
        (*m_messages)->answer(MsgAnswer::vbYes);
        // With Yes queued, the same key now closes the window. QTRY allows for the close being
        // deferred.
        QTest::keyClick(titular, Qt::Key_Escape);
        QTRY_VERIFY(!window.isVisible());
    }

    // In browse mode Escape closes the window without a question.
    void customerWindowBrowseEscape() {
        frmClientes window(m_main.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Sent to the window, not a box, because in browse mode no line edit is being edited.
        QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_VERIFY(!window.isVisible());
        // An empty request list proves Escape asked nothing.
        QVERIFY((*m_messages)->requests().isEmpty());
    }

    // The technician chooser opens over the form it chooses for, or centred
    // on the screen when there is none.
    void technicianChooser() {
        // A plain widget named frmIndividual, set apart from the main window. TipoCertificado is
        // set to the individual type before the chooser is made, and the chooser is expected to
        // centre on this form.
        QWidget form;
        form.setObjectName("frmIndividual");
        form.setGeometry(300, 200, 420, 300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TipoCertificado = TipoIndividual;
        // Deleted explicitly before the second case, so the lone chooser is the only one on
        // screen.
        auto* chooser = new frmTecnicos;
        chooser->show();
        QVERIFY(QTest::qWaitForWindowExposed(chooser));
        checkPlacement(chooser, &form);
        QCOMPARE(chooser->minimumSize(), chooser->maximumSize());
        delete chooser;

        // With the form hidden, the second chooser is expected centred on the screen's free area,
        // which is what a null owner makes checkPlacement test.
        form.hide();
        auto* alone = new frmTecnicos;
        alone->show();
        QVERIFY(QTest::qWaitForWindowExposed(alone));
        checkPlacement(alone, nullptr);
        delete alone;
    }

    // Qt's own dialogs speak Catalan beside the program's message boxes.
    void qtDialogsSpeakCatalan() {
        // After the translations load, Cancel's text is compared with its mnemonic ampersand
        // removed.
        QVERIFY(CarregarTraduccionsQt(QCoreApplication::instance()));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
                 QString("Cancel·la"));
        // translate() returns the source text when no translation exists, so a different text
        // proves a QFileDialog catalogue is loaded.
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != "Look in:");
    }

    // The file dialog writes a file's size, kind and date in Catalan on a
    // machine left in the C locale, and its columns are wide enough to show them.
    void fileDialogWritesDatesInCatalan() {
        // The folder and its file are removed when the test ends.
        QTemporaryDir folder;
        QFile picture(folder.filePath(QStringLiteral("planta.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        // 2048 bytes is exactly 2 KiB, which the dialog must show with a decimal comma as "2,00
        // KiB".
        picture.write(QByteArray(2048, 'x'));
        QVERIFY(picture.flush());
        // A fixed modification time gives the date column a known text. That text is compared in
        // day/month/two-digit-year form without zero padding.
        QVERIFY(picture.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(9, 7)),
                                    QFileDevice::FileModificationTime));
        picture.close();

        // The returned owner keeps the dialog alive for the rest of the test. It opens on the
        // picture's own path with a PNG filter.
        const auto dialog =
            FileDialogs::openFile(QStringLiteral("Seleccioni el croquis ..."),
                                  QStringLiteral("Imatges (*.png)"), picture.fileName());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The tree view is looked up by Qt's own object name, so this assumes Qt's widget-based
        // dialog rather than a native one.
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(view);
        QAbstractItemModel* model = view->model();
        QModelIndex row;
        // The file model fills in the background. match() searches column 0 under the view's root
        // for the exact name; when nothing matches, value(0) is an invalid index, so QTRY keeps
        // retrying until the row appears.
        QTRY_VERIFY((row = model->match(model->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                        QStringLiteral("planta.png"), 1, Qt::MatchExactly)
                               .value(0))
                        .isValid());
        // Column 1 holds the size, 2 the kind and 3 the date.
        const QString size = row.siblingAtColumn(1).data().toString();
        const QString date = row.siblingAtColumn(3).data().toString();
        QCOMPARE(date, QStringLiteral("5/3/24 9:07"));
        QCOMPARE(size, QStringLiteral("2,00 KiB"));
        QCOMPARE(row.siblingAtColumn(2).data().toString(), QStringLiteral("Fitxer PNG"));
        QHeaderView* header = view->header();
        const QFontMetrics metrics(view->font());
        // Each column must be strictly wider than both its cell text and its heading plus 6 pixels
        // on either side.
        for (const int column : {1, 2, 3}) {
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            const int needed = std::max(metrics.horizontalAdvance(row.siblingAtColumn(column)
                                                                      .data()
                                                                      .toString()),
                                        metrics.horizontalAdvance(heading) + 2 * 6);
            QVERIFY2(header->sectionSize(column) > needed, qPrintable(heading));
        }
        // The dialog must also fit wholly in the primary screen's free area.
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
            dialog->frameGeometry()));
    }
};

LAPTOP_TEST_MAIN(TestWindowsAtUse)
#include "tst_windowsatuse.moc"
