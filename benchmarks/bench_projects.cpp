// The project list and the copies, timed:
//  - one keystroke in the search box of a list of 1,000, 10,000 and 100,000
//    individual projects, from the text change to a filled list, against the
//    same query run straight on the connection with every value read (the
//    bar: a median under 30 ms at 100,000 projects);
//  - 1,000 copies of one individual project, each in its own transaction.
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/individual/ProyectoIndividual.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "database/Db.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"
#include "projects/ProjectListQuery.h"
#include "projects/ProjectListWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kProjects = 100000;
constexpr int kCopies = 1000;
const char* const kHolders[] = {"Joan Pérez", "Maria O'Brien", "Àngels Puig",  "Núria Solà",
                                "Pere Vidal", "Jordi Roca",    "Montse Ferrer"};
const QStringList kKeystrokes = {"J", "Jo", "Joa", "Joan", "Joa",  "Jo",    "J",
                                 "",  "P",  "Pé",  "Pér",  "Pére", "Pérez", ""};

bool storeProjects(int from, int to) {
    Db::Transaction transaction;
    for (int i = from; i <= to; ++i)
        if (!Db::exec("INSERT INTO Individual (IdProyecto, Cliente, Direccion, Num, Esc, Piso, "
                      "Puerta, CodigoPostal, Poblacion, Campo1) VALUES (?, ?, 'Carrer Major', ?, "
                      "NULL, '1r', '2a', '43201', 'REUS', ?)",
                      {i, QString::fromUtf8(kHolders[i % 7]) + QString::number(i), i % 200,
                       i % 10 == 0 ? QVariant("nova") : QVariant()}))
            return false;
    return transaction.commit();
}

// The query alone: run it and read every value of every row.
double rawQueryMs(const QString& text) {
    const ProjectListQuery::Statement s =
        ProjectListQuery::build(TipoIndividual, ProjectListQuery::SearchField::Nom,
                                ProjectListQuery::SortOrder::Descendent, text);
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q(Db::cn());
    q.setForwardOnly(true);
    q.prepare(s.sql);
    q.bindValue(0, s.params.first());
    q.exec();
    const int fields = q.record().count();
    qsizetype sink = 0;
    while (q.next())
        for (int i = 0; i < fields; ++i)
            sink += q.value(i).toString().size();
    const double ms = timer.nsecsElapsed() / 1e6;
    return sink >= 0 ? ms : -1;
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

void benchListRefill(int projects) {
    Accion = AccionModificar;
    TipoCertificado = TipoIndividual;
    ProjectListWindow list;
    list.show();
    auto* search = list.findChild<QLineEdit*>("txtBusqueda");
    auto* view = list.findChild<QTableView*>("ListView1");
    QList<double> refill;
    QList<double> raw;
    for (int round = 0; round < 3; ++round)
        for (const QString& text : kKeystrokes) {
            QElapsedTimer timer;
            timer.start();
            search->setText(text); // refills at once, as a keystroke does
            view->viewport()->repaint();
            QApplication::processEvents();
            refill << timer.nsecsElapsed() / 1e6;
            raw << rawQueryMs(text);
        }
    std::printf("list refill per keystroke, %d projects: median %.1f ms, worst %.1f ms; "
                "raw query median %.1f ms; ratio %.2f\n",
                projects, median(refill), *std::max_element(refill.begin(), refill.end()),
                median(raw), median(refill) / median(raw));
}

void benchCopies() {
    registerProjectCopyRoutines();
    InicializarVariablesIndividual();
    RegProyecto.Cliente = "Joan Pérez";
    GrabarProyectoIndividual(kProjects + 1);
    QElapsedTimer timer;
    timer.start();
    int made = 0;
    const bool ok = ProjectCopies::crearCopias(TipoIndividual, kProjects + 1, kCopies, {}, &made);
    std::printf("%d copies of one individual project: %.0f ms (%s, %d made)\n", kCopies,
                timer.nsecsElapsed() / 1e6, ok ? "ok" : "FAILED", made);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgramFolder folder;
    ScopedScriptedMessages messages;
    if (!openTestDatabase(folder))
        return 1;
    int stored = 0;
    for (const int size : kSizes) {
        if (!storeProjects(stored + 1, size)) {
            std::printf("could not store the projects\n");
            return 1;
        }
        stored = size;
        benchListRefill(size);
    }
    benchCopies();
    return 0;
}
