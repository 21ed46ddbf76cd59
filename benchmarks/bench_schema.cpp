// Start-up schema upkeep on an up-to-date database holding 30,000 projects of
// each certificate type, against opening the same database and doing nothing;
// the two kinds of round take turns.
#include "BenchRounds.h"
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
    // The two kinds of round take turns, so load that comes and goes weighs
    // on both alike.
    std::vector<double> openOnly, withUpkeep;
    for (int i = 0; i < kRounds; ++i) {
        openOnly.push_back(BenchRounds::timeMs([&] {
            open();
            Db::close();
        }));
        withUpkeep.push_back(BenchRounds::timeMs([&] {
            open();
            ActualizarEsquema();
            Db::close();
        }));
    }
    BenchRounds::print("open only", openOnly, " ms");
    BenchRounds::print("open + schema upkeep", withUpkeep, " ms");
    BenchRounds::printRatio("ratio (open + upkeep) / open", withUpkeep, openOnly);
    std::fflush(stdout);
    return 0;
}
