// The program's Qt message boxes answer Escape and the window manager's close
// box as the classic boxes did: Cancel·lar where the box has it, OK where OK
// is its only button; a box without either (Yes/No, Abort/Retry/Ignore)
// takes neither and waits for one of its buttons. Message and input boxes
// are as wide as the window manager needs to show their title whole, and of
// a fixed size.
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
    void titleShowsWhole_data();
    void titleShowsWhole();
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

void TestMessageBoxes::titleShowsWhole_data() {
    QTest::addColumn<bool>("input");
    QTest::addColumn<QString>("title");
    const QString aboveFiveBar = QStringLiteral("Informe Anomalies Instal·lació Receptora");
    QTest::newRow("question above 5 bar") << false << aboveFiveBar;
    QTest::newRow("message, short title") << false << QStringLiteral("Info");
    QTest::newRow("copy count") << true << QStringLiteral("Nombre de còpies");
    QTest::newRow("input, long title") << true << aboveFiveBar;
}

void TestMessageBoxes::titleShowsWhole() {
    QFETCH(bool, input);
    QFETCH(QString, title);
    QSize shown;
    QSize least;
    QSize most;
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        shown = box->size();
        least = box->minimumSize();
        most = box->maximumSize();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    if (input)
        QtMessageService().inputBox(
            QStringLiteral("Indiqui el nombre de còpies que vol del Certificat Núm.: 1"), title,
            QStringLiteral("1"));
    else
        QtMessageService().msgBox(QStringLiteral("Continuar?"), vbOKOnly, title);
    // The frame draws the title in a bold face, beside its icon and three
    // buttons, each about as wide as the title is high.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    QVERIFY2(shown.width() >= metrics.horizontalAdvance(title) + 4 * metrics.height(),
             qPrintable(QString::number(shown.width())));
    // No resize handle along the bottom edge.
    QCOMPARE(least, most);
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
