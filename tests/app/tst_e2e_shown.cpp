// Every window that holds the main window, opened again and again as a user
// opens it while another program writes the database in between: each one is
// shown once, given the modality it keeps and an owner before it is mapped;
// it is mapped, wholly on the screen, without a minimise or maximise box, and
// a click or a key reaches it.
#include "CertificateForms.h"
#include "ShippedProgram.h"

#include "common/Globals.h"

#include <QHash>
#include <QMessageBox>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QWindow>
#include <QtTest>

namespace {

// What the program did with each window it showed: its own shows and hides
// (not the window manager's), the modality it had when first shown, and
// whether it had an owner when it was first mapped.
class ShowingLog : public QObject {
public:
    ShowingLog() { qApp->installEventFilter(this); }

    // What is wrong with how `window` is shown; empty when nothing is.
    QString faults(QWidget* window) const {
        QStringList why;
        const Showing showing = m_widgets.value(window);
        if (showing.shows != 1 || showing.hides != 0)
            why << QStringLiteral("shown %1 times and hidden %2 times")
                       .arg(showing.shows)
                       .arg(showing.hides);
        if (window->windowModality() != showing.modality)
            why << QStringLiteral("its modality changed after it showed");
        const QWindow* handle = window->windowHandle();
        if (!handle || !QTest::qWaitFor([handle] { return handle->isExposed(); }))
            why << QStringLiteral("not mapped");
        else if (!m_ownedWhenMapped.value(handle))
            why << QStringLiteral("mapped before it had an owner");
        if (window->windowType() != Qt::Dialog ||
            (window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)))
            why << QStringLiteral("not a dialog without minimise and maximise boxes");
        const QRect free = window->screen()->availableGeometry();
        if (!free.contains(window->frameGeometry()))
            why << QStringLiteral("%1,%2 %3x%4 is not wholly on the screen")
                       .arg(window->frameGeometry().x())
                       .arg(window->frameGeometry().y())
                       .arg(window->frameGeometry().width())
                       .arg(window->frameGeometry().height());
        return why.isEmpty() ? QString()
                             : window->objectName() + QStringLiteral(": ") + why.join("; ");
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose) {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed() && !m_ownedWhenMapped.contains(window)) {
                m_ownedWhenMapped.insert(window, window->transientParent() != nullptr);
                forgetWhenGone(watched, &m_ownedWhenMapped);
            }
        } else if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() &&
                   watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (!m_widgets.contains(widget)) {
                if (type == QEvent::Hide)
                    return false;
                m_widgets.insert(widget, {0, 0, widget->windowModality()});
                forgetWhenGone(watched, &m_widgets);
            }
            Showing& showing = m_widgets[widget];
            (type == QEvent::Show ? showing.shows : showing.hides)++;
        }
        return false;
    }

private:
    struct Showing {
        int shows = 0;
        int hides = 0;
        Qt::WindowModality modality = Qt::NonModal;
    };

    // A later object may take the address of one that is gone.
    template <typename Value>
    void forgetWhenGone(QObject* object, QHash<const QObject*, Value>* log) {
        connect(object, &QObject::destroyed, this, [object, log] { log->remove(object); });
    }

    QHash<const QObject*, Showing> m_widgets;
    QHash<const QObject*, bool> m_ownedWhenMapped;
};

QWidget* shownMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible())
            return w;
    return nullptr;
}

bool gone(const QString& objectName) {
    return QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == objectName && w->isVisible())
                return false;
        return true;
    });
}

} // namespace

class TestShownWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyWindowOverTheMainShowsWhole();

private:
    // Another program adds a customer, between two windows of the user.
    void writeAsAnotherProgram();
    // Notes what is wrong with how `window` is shown.
    void look(QWidget* window, const QString& how);
    // A window the main window opens modal, looked at and closed by a click
    // on `button`, or by Escape when none is named.
    void modalWindow(const QString& objectName, const std::function<void()>& open,
                     const QString& button);
    void companyWindow();
    // A new certificate: the type chooser, the form and its technician, the
    // customer window of its "+", and its closing question.
    void newCertificate(const CertificateForm& type);
    void projectList(const CertificateForm& type);

    ShowingLog m_log;
    ShippedProgram m_program;
    QStringList m_faults;
    int m_writes = 0;
};

void TestShownWindows::initTestCase() {
    const QString why = m_program.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QSqlDatabase other =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anotherProgram"));
    other.setDatabaseName(RutaBD);
    QVERIFY(other.open());
}

void TestShownWindows::cleanup() {
    m_program.closeWindows();
}

void TestShownWindows::writeAsAnotherProgram() {
    QSqlQuery insert(QSqlDatabase::database(QStringLiteral("anotherProgram")));
    insert.prepare(
        QStringLiteral("INSERT INTO Clientes (IdCliente, titular, dni) VALUES (?, ?, ?)"));
    ++m_writes;
    insert.addBindValue(100 + m_writes);
    insert.addBindValue(QStringLiteral("CLIENT D'UN ALTRE PROGRAMA %1").arg(m_writes));
    insert.addBindValue(QStringLiteral("00000000T"));
    QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
}

void TestShownWindows::look(QWidget* window, const QString& how) {
    if (!window) {
        m_faults << how + QStringLiteral(": no window");
        return;
    }
    const QString fault = m_log.faults(window);
    if (!fault.isEmpty())
        m_faults << how + QStringLiteral(": ") + fault;
}

void TestShownWindows::modalWindow(const QString& objectName, const std::function<void()>& open,
                                   const QString& button) {
    ClickingUser& user = m_program.user();
    user.expect(
        objectName, [objectName] { return ShippedProgram::waitForWindow(objectName); },
        [this, objectName, button](QWidget* window) {
            look(window, objectName);
            if (button.isEmpty())
                QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            else
                ShippedProgram::click(window, button);
        });
    QVERIFY2(user.run(open), qPrintable(user.failure()));
}

void TestShownWindows::companyWindow() {
    m_program.menu({QStringLiteral("gestion"), QStringLiteral("empresa")});
    QWidget* company = ShippedProgram::waitForWindow(QStringLiteral("frmEmpresa"));
    look(company, QStringLiteral("Gestió > Empresa"));
    QVERIFY(company && ShippedProgram::click(company, QStringLiteral("cmdCancelar")));
    QVERIFY(gone(QStringLiteral("frmEmpresa")));
}

void TestShownWindows::newCertificate(const CertificateForm& type) {
    ClickingUser& user = m_program.user();
    m_program.toolbar(QStringLiteral("CrearProjecte"));
    QWidget* chooser = ShippedProgram::waitForWindow(QStringLiteral("frmPrincipal"));
    look(chooser, QStringLiteral("Crear"));
    QVERIFY(chooser);
    if (!type.firstQuestion.isEmpty())
        user.expect(type.firstQuestion, shownMessageBox, [&](QWidget* box) {
            look(box, type.firstQuestion);
            ClickingUser::clickButton(box, type.firstAnswer);
        });
    QVERIFY2(user.run([&] { ShippedProgram::click(chooser, type.chooserButton); }),
             qPrintable(user.failure()));
    QWidget* form = ShippedProgram::waitForWindow(type.form);
    look(form, type.name);
    QVERIFY(form);
    if (type.technician) {
        QWidget* technician = ShippedProgram::waitForWindow(QStringLiteral("frmTecnicos"));
        look(technician, type.name + QStringLiteral(", technician"));
        QVERIFY(m_program.acceptTechnician());
        QVERIFY(QTest::qWaitFor([form] { return form->isEnabled(); }));
    }
    for (const char* add : {"cmdAddTitular", "cmdCliAfegir"}) {
        auto* button = form->findChild<QWidget*>(QLatin1String(add));
        if (button && button->isVisible() && button->isEnabled())
            modalWindow(
                QStringLiteral("frmClientes"), [&] { ClickingUser::click(button); },
                QStringLiteral("cmdCancelar"));
    }
    user.expect(QStringLiteral("the closing question"), shownMessageBox, [&](QWidget* box) {
        look(box, type.name + QStringLiteral(", closing question"));
        ClickingUser::clickButton(box, QStringLiteral("Sí"));
    });
    QVERIFY2(user.run([&] { ShippedProgram::click(form, QStringLiteral("cmdCancelar")); }),
             qPrintable(user.failure()));
    QVERIFY(gone(type.form));
}

void TestShownWindows::projectList(const CertificateForm& type) {
    m_program.toolbar(QStringLiteral("VisualitzarProjecte"));
    QWidget* chooser = ShippedProgram::waitForWindow(QStringLiteral("frmPrincipal"));
    QVERIFY(chooser && ShippedProgram::click(chooser, type.chooserButton));
    QWidget* list = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (list = ShippedProgram::projectList()) != nullptr; }));
    look(list, type.name + QStringLiteral(", list"));
    const QString name = list->objectName();
    QVERIFY(ShippedProgram::click(list, QStringLiteral("cmdCancelar")));
    QVERIFY(gone(name));
}

// One round a type, so that every data form and list shows at least once, and
// the windows every type shares show as many times as there are types.
void TestShownWindows::everyWindowOverTheMainShowsWhole() {
    QWidget* main = m_program.main();
    const auto mainUsable = [main] {
        return QTest::qWaitFor(
            [main] { return main->isEnabled() && !QGuiApplication::modalWindow(); });
    };
    for (const CertificateForm& type : certificateForms()) {
        writeAsAnotherProgram();
        modalWindow(
            QStringLiteral("frmClientes"),
            [this] { m_program.toolbar(QStringLiteral("GestioClients")); },
            QStringLiteral("cmdCancelar"));
        QVERIFY(mainUsable());
        writeAsAnotherProgram();
        companyWindow();
        QVERIFY(mainUsable());
        modalWindow(
            QStringLiteral("frmVersion"), [this] { m_program.menu({QStringLiteral("version")}); },
            QString());
        writeAsAnotherProgram();
        newCertificate(type);
        QVERIFY(mainUsable());
        writeAsAnotherProgram();
        projectList(type);
        QVERIFY(mainUsable());
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
}

SHIPPED_PROGRAM_TEST_MAIN(TestShownWindows)
#include "tst_e2e_shown.moc"
