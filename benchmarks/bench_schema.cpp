// Start-up schema upkeep on an up-to-date database holding 30,000 projects of
// each certificate type, against opening the same database and doing nothing.
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/SystemRoutines.h"
#include "database/Connection.h"
#include "database/Db.h"
#include "database/Schema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kProjects = 30000;
constexpr int kRounds = 25;

void fill(const QString& table, const QString& key) {
    QSqlQuery insert(Db::cn());
    insert.prepare("INSERT INTO " + Db::ident(table) + " (" + Db::ident(key) + ") VALUES (?)");
    for (int id = 1; id <= kProjects; ++id) {
        insert.bindValue(0, id);
        insert.exec();
    }
}

double medianMs(const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgramFolder folder;
    if (!openTestDatabase(folder))
        return 1;
    {
        Db::Transaction transaction;
        for (const QString& table : QStringList{
                 "Individual", "Individual2", "Comuna", "Comuna2", "Escomesa", "Escomesa2",
                 "Croquis", "Revision", "Marcha", "Marcha2", "Inspeccion", "Inspeccion2",
                 "InspeccionComuna", "GLPPropio", "GLPDepositos", "GLPDepositos2", "GLPDepositos3"})
            fill(table, "IdProyecto");
        fill("VehiclesEsbarjo", "ProId");
        fill("CorreccionAnomalias", "ProId");
        transaction.commit();
    }
    Db::close();

    const auto open = [] {
        Db::Error error;
        AbrirBaseDatos(&error);
    };
    const double openOnly = medianMs([&] {
        open();
        Db::close();
    });
    const double withUpkeep = medianMs([&] {
        open();
        ActualizarEsquema();
        Db::close();
    });
    std::printf("open only:             %8.3f ms (median of %d)\n", openOnly, kRounds);
    std::printf("open + schema upkeep:  %8.3f ms (median of %d)\n", withUpkeep, kRounds);
    std::printf("upkeep alone:          %8.3f ms\n", withUpkeep - openOnly);
    std::printf("ratio (open + upkeep) / open: %.2f\n", withUpkeep / openOnly);
    std::fflush(stdout);
    return 0;
}
