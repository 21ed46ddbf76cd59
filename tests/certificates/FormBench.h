#pragma once

// What a data form needs around it in a test: a program folder with its
// database, scripted messages, a registered main window, and the certificate
// forms registered. close() shuts every window the test left open, then the
// database and the folder. Header only.

#include "FormDriver.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/CertificateTypeList.h"
#include "common/MainWindowLink.h"
#include "common/ScriptedMessages.h"
#include "common/WindowRegistry.h"
#include "database/Db.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <memory>

class FormBench {
public:
    // Opens the folder's database; false when it cannot be opened.
    // `screenSized` gives the main window a laptop screen's geometry, for
    // tests that look at where a form opens.
    bool open(bool screenSized = false) {
        m_folder = std::make_unique<TestProgramFolder>();
        if (!openTestDatabase(*m_folder))
            return false;
        m_messages = std::make_unique<ScopedScriptedMessages>();
        m_main = std::make_unique<QWidget>();
        m_main->setObjectName(QStringLiteral("MDIfrmMain"));
        if (screenSized)
            m_main->setGeometry(0, 0, 1366, 768);
        RegistrarVentanaPrincipal(m_main.get());
        m_main->show();
        WindowRegistry::clear();
        registerCertificateForms();
        return true;
    }

    void close() {
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_main.get() && !w->parentWidget())
                windows << w;
        qDeleteAll(windows);
        RegistrarVentanaPrincipal(nullptr);
        m_main.reset();
        m_messages.reset();
        Db::close();
        m_folder.reset();
    }

    // For a test that opens the program's own main window instead.
    void dropMain() {
        RegistrarVentanaPrincipal(nullptr);
        m_main.reset();
    }

    // Clicks Acceptar on a form that must refuse it with one message, whose
    // title follows its style; a question, if one comes, is answered No. The
    // form stays open. The caller checks QTest::currentTestFailed() after.
    void acceptIsRefusedWith(const FormDriver& f, const QString& message, int style) {
        messages().clear();
        messages().answer(MsgAnswer::vbNo);
        f.click(QStringLiteral("cmdAcceptar"));
        const auto& requests = messages().requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].text, message);
        QCOMPARE(requests[0].style, style);
        QCOMPARE(requests[0].title, QString(style == 16 ? "Error" : "Info"));
        QVERIFY(f.isOpen());
    }

    QWidget* main() const { return m_main.get(); }
    ScriptedMessages& messages() { return **m_messages; }
    TestProgramFolder& folder() { return *m_folder; }

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    std::unique_ptr<QWidget> m_main;
};
