// The yardstick of the start-up benchmark: a bare Qt main window with a menu,
// shown maximised as the program's own, with the same start-up probe.
#include "../src/app/StartupProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    StartupProbe::installIfAsked(app);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Finestra"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Fitxer"));
    menu->addAction(QStringLiteral("Sortir"), &app, &QApplication::quit);
    window.setCentralWidget(new QLabel(QStringLiteral("Finestra buida")));
    window.showMaximized();
    return app.exec();
}
