// The project list and the copies, timed:
//  - one keystroke in the search box of a list of 1,000, 10,000 and 100,000
//    individual projects, from the text change to a filled list, against its
//    own query reading the same first page, SQLite's plain scan of the same
//    search and the folding LIKE of before (see SearchBench.h); the bar: no
//    keystroke costs more than the plain scan, a median under 30 ms;
//  - the same keystroke right after another program wrote the file;
//  - 1,000 copies of one individual project, each in its own transaction.
#include "ProjectListBench.h"
#include "SearchBench.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/individual/ProyectoIndividual.h"
#include "certificates/shared/RegProyecto.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "database/Db.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"
#include "projects/ProjectListWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace ProjectListBench;

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kProjects = 100000;
constexpr int kCopies = 1000;

void benchListRefill(int projects) {
    const std::unique_ptr<ProjectListWindow> list = showIndividualList();
    const SearchBench::PlainConnection plain(RutaBD);
    SearchBench::Keystrokes k;
    for (int round = 0; round < 3; ++round)
        for (const QString& text : kKeystrokes)
            timeKeystroke(*list, plain.handle(), text, k);
    SearchBench::print("project list", projects, k);
}

// The keystroke right after another program wrote the file, which makes the
// search look again whether every project has its search copy: by the
// copies alone when the write left them as they were (another row's town
// changed), by the projects' ids too when it did not (a project added).
void benchAfterAnotherProgramWrote(int projects, const char* what, const char* write) {
    const std::unique_ptr<ProjectListWindow> list = showIndividualList();
    sqlite3* other = nullptr;
    if (sqlite3_open(RutaBD.toUtf8().constData(), &other) != SQLITE_OK)
        return;
    const SearchBench::PlainConnection plain(RutaBD);
    std::vector<double> window, scan;
    for (int round = 0; round < 6; ++round) {
        const QByteArray sql = QByteArray(write).replace("%1", QByteArray::number(round));
        if (sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(other));
        const QString text = round % 2 ? QStringLiteral("zq") : QStringLiteral("zqx");
        window.push_back(keystrokeMs(*list, text));
        scan.push_back(SearchBench::firstPageMs(plain.handle(), kBefore, {Db::likeContains(text)}));
    }
    sqlite3_close(other);
    std::printf("project list: %d rows, no match right after another program %s\n", projects, what);
    BenchRounds::print("  window", window, " ms");
    BenchRounds::printRatio("  ratio window / SQLite's plain scan", window, scan);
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
    benchAfterAnotherProgramWrote(
        stored, "changed a town",
        "UPDATE Individual SET Poblacion = 'Reus %1' WHERE IdProyecto = 1");
    benchAfterAnotherProgramWrote(stored, "added a project",
                                  "INSERT INTO Individual (IdProyecto, Cliente) VALUES (30000%1, "
                                  "'Altre Programa')");
    benchCopies();
    return 0;
}
