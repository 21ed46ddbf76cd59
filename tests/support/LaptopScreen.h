#pragma once

// Window tests on a laptop's screen: the offscreen platform is given one
// screen of 1366 x 768 pixels at 96 dpi (or of the size given). Create it in
// main() before the application object.

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

class LaptopScreen {
public:
    explicit LaptopScreen(int width = 1366, int height = 768) {
        if (!m_config.open())
            return;
        m_config.write(QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0,
                           "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,
                           "dpr": 1}]})")
                           .arg(width)
                           .arg(height)
                           .toUtf8());
        m_config.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + m_config.fileName().toLocal8Bit());
    }

private:
    QTemporaryFile m_config;
};

// QTEST_MAIN on a laptop's screen of the size given.
#define LAPTOP_TEST_MAIN_AT(TestObject, width, height)                                             \
    int main(int argc, char* argv[]) {                                                             \
        LaptopScreen screen(width, height);                                                        \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// QTEST_MAIN on the laptop's screen.
#define LAPTOP_TEST_MAIN(TestObject) LAPTOP_TEST_MAIN_AT(TestObject, 1366, 768)
