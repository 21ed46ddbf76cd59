// The program's Qt message boxes answer Escape and the window manager's close
// box as the classic boxes did: Cancel·lar where the box has it, OK where OK
// is its only button; a box without either (Yes/No, Abort/Retry/Ignore)
// takes neither and waits for one of its buttons.
#include "WindowManagerClose.h"

#include "common/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace MsgStyle;

class TestMessageBoxes : public QObject {
    Q_OBJECT
private slots:
    void escapeAndCloseBox_data();
    void escapeAndCloseBox();
};

void TestMessageBoxes::escapeAndCloseBox_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("escape"); // else the close box
    QTest::addColumn<bool>("staysUp");
    QTest::addColumn<int>("answer"); // after the default button, when it stays up
    const struct {
        const char* name;
        int style;
        bool staysUp;
        int answer;
    } boxes[] = {
        {"OK/Cancel", vbOKCancel + vbQuestion, false, MsgAnswer::vbCancel},
        {"OK/Cancel, Cancel default", vbOKCancel + vbDefaultButton2, false, MsgAnswer::vbCancel},
        // The question of a receiving inspection above 5 bar: Yes by default.
        {"Yes/No/Cancel", vbYesNoCancel, false, MsgAnswer::vbCancel},
        {"Retry/Cancel", vbRetryCancel + vbCritical, false, MsgAnswer::vbCancel},
        {"OK", vbOKOnly + vbInformation, false, MsgAnswer::vbOK},
        {"Yes/No", vbYesNo + vbCritical + vbDefaultButton2, true, MsgAnswer::vbNo},
        {"Abort/Retry/Ignore", vbAbortRetryIgnore, true, MsgAnswer::vbAbort},
    };
    for (const auto& box : boxes) {
        QTest::addRow("%s, Escape", box.name) << box.style << true << box.staysUp << box.answer;
        QTest::addRow("%s, close box", box.name) << box.style << false << box.staysUp << box.answer;
    }
}

void TestMessageBoxes::escapeAndCloseBox() {
    QFETCH(int, style);
    QFETCH(bool, escape);
    QFETCH(bool, staysUp);
    QFETCH(int, answer);
    bool stayed = false;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (escape)
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        else
            closeByWindowManager(box);
        stayed = box->isVisible();
        if (stayed)
            box->defaultButton()->click();
    });
    QCOMPARE(QtMessageService().msgBox(QStringLiteral("Continuar?"), style, QStringLiteral("Info")),
             answer);
    QCOMPARE(stayed, staysUp);
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
