#pragma once

#include "ClickingUser.h"
#include "LaptopScreen.h"

#include <QApplication>
#include <QTest>

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <list>

#include <memory>

class QTableView;
class QWidget;
struct CertificateForm;
class TestProgramFolder;
namespace PdfTestTools {
class ThrowAwayCertificates;
}

// The program started as main() starts it, in a fresh program folder whose
// vesk.ini names a throw-away certificate database ([FIRMA] BaseCertificats),
// with a company, a technician and two customers; and the steps a user takes
// in it, all by mouse clicks on the windows in front.
class ShippedProgram {
public:
    ShippedProgram();
    ~ShippedProgram();
    ShippedProgram(const ShippedProgram&) = delete;
    ShippedProgram& operator=(const ShippedProgram&) = delete;

    // An empty text when the program is up, else what went wrong.
    QString start();

    QWidget* main() const;
    ClickingUser& user() { return m_user; }
    const PdfTestTools::ThrowAwayCertificates& certificates() const { return *m_certs; }
    QString folder() const;
    // A fresh folder for the files of one command.
    QString outputFolder();

    // The shown top-level window of that object name, waiting for it a while.
    static QWidget* waitForWindow(const QString& objectName);
    // Clicks through the menu bar: a menu, its submenu, the item (object
    // names); or an item of the bar itself.
    void menu(const QStringList& path);
    // Clicks a button of the tool bar (its key: "CrearProjecte", ...).
    void toolbar(const QString& key);
    // Clicks a child of a window by object name, through the window; false
    // when there is none.
    static bool click(QWidget* window, const QString& objectName);

    // The project list in front, and the rows of the given numbers chosen as
    // a user does: a click, then Ctrl and a click for each further one.
    static QWidget* projectList();
    static bool selectProjects(QWidget* list, const QList<int>& numbers);
    static QTableView* listView(QWidget* list);

    // A new certificate's form, through the tool bar's "Crear" and the type
    // chooser, its technician accepted unless asked not to; nullptr with why.
    QWidget* openForm(const CertificateForm& type, QString* why, bool acceptTheTechnician = true);
    // Makes one certificate with the tool bar's "Crear", the type chooser and
    // the type's form; the number it was stored under, or 0 with why.
    int create(const CertificateForm& type, QString* why);
    // The project list of a type for an operation of the tool bar
    // ("VisualitzarProjecte", "ImprimirProjecte"), through the type chooser.
    QWidget* openList(const QString& toolbarKey, const CertificateForm& type);

    // The technician chooser beside a new form: Acceptar.
    bool acceptTechnician();
    // Closes a window as its title bar's close button does, through the
    // window manager; false when the window refused.
    static bool closeWindow(QWidget* window);
    // Closes every window but the main one (what a failed test left).
    void closeWindows();

private:
    std::unique_ptr<PdfTestTools::ThrowAwayCertificates> m_certs;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::list<QTemporaryDir> m_outputs;
    ClickingUser m_user;
};

// QTEST_MAIN for the tests of the program as shipped: offscreen, on a
// laptop's screen.
#define SHIPPED_PROGRAM_TEST_MAIN(TestObject) LAPTOP_TEST_MAIN(TestObject)
