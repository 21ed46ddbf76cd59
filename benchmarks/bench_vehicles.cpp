// The vehicle certificates as their table grows: a sheet (its data read and
// painted into a PDF in memory), a load, a save and copies of types 12 and
// 14, in a file of 1,000 certificates and in one of 60,000 (half of each
// type, every type-12 certificate with its nine appliance rows). The rounds
// take turns between the two files; each prints the 60,000 figure against
// the 1,000 one, which stays near 1 while every operation reads the rows of
// its own certificate only. The copies are also held against the same rows
// written straight into the tables. A third file, the 60,000 one without the
// index on the appliance rows, shows what the index saves.
#include "BenchRounds.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/ProjectSheets.h"
#include "certificates/vehicles/RegVehiclesEsbarjo.h"
#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "database/Db.h"
#include "projects/ProjectCopies.h"
#include "projects/ProjectCopyRoutines.h"
#include "reports/ReportEngine.h"
#include "reports/ReportSheets.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {

// Index 0 is the small file and index 1 the large one; the unindexed file, third in the list of
// files, reuses index 1 through std::min in main.
constexpr int kSizes[] = {1000, 60000};
constexpr int kRounds = 7;
// Each round makes this many copies in one timed call, and the time is divided by it, so the copy
// and direct figures are per copy.
constexpr int kCopies = 20;
// The order matters: fill expects the first type's save to get key 1 and the second's key 2, and
// the first type is the one placed on odd keys.
constexpr int kTypes[] = {TipoVehiclesEsbarjo, TipoRevisionGLPVehicles};

QStringList columnsBut(const QString& table, const QString& left,
                       const QString& prefix = QString()) {
    QStringList names;
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (int i = 0; i < rows.count(); ++i) {
        const QString name = rows.value(i, QStringLiteral("name")).toString();
        if (name.compare(left, Qt::CaseInsensitive) != 0)
            names << prefix + Db::ident(name);
    }
    return names;
}

// One stored certificate of each type, through its own save, copied over
// and over by SQL: `count` certificates in all, alternating the types.
bool fill(int count) {
    // Both saves must land on a file with no vehicle certificates yet, or the keys checked below
    // would not be 1 and 2.
    for (const int tipo : kTypes) {
        const CertificateType* type = CertificateTypes::find(tipo);
        type->reset();
        RegVehiclesEsbarjo.CliNom = QStringLiteral("Maria Dolors Puigdomènech");
        RegVehiclesEsbarjo.CliDirNom = QStringLiteral("de l'Església");
        RegVehiclesEsbarjo.DecFab = QStringLiteral("Adria");
        // The nine appliance rows of each certificate.
        for (int i = 0; i < 9; ++i) {
            RegVehiclesEsbarjo.DecPosicio[size_t(i)] = std::int16_t(i);
            RegVehiclesEsbarjo.DecAparell[size_t(i)] = QStringLiteral("Cuina %1").arg(i);
            RegVehiclesEsbarjo.DecPotNom[size_t(i)] = 1.5 + i;
            RegVehiclesEsbarjo.DecQuantitat[size_t(i)] = 1;
        }
        std::int32_t n = 0;
        if (!type->save(n) || n != (tipo == TipoVehiclesEsbarjo ? 1 : 2))
            return false;
    }
    Db::Transaction transaction;
    const QString head = columnsBut(QStringLiteral("VehiclesEsbarjo"), QStringLiteral("ProId"))
                             .join(QLatin1Char(','));
    const QString rows =
        columnsBut(QStringLiteral("VehiclesEsbarjoAparells"), QStringLiteral("ProId"))
            .join(QLatin1Char(','));
    // The recursive query yields n = 3 up to count, and each new key n takes the head of key 2 - n
    // % 2: with count = 1000, key 3 copies key 1, key 4 copies key 2, and so on to key 1000,
    // giving count heads in all.
    const bool ok =
        Db::exec(QStringLiteral("INSERT INTO VehiclesEsbarjo (ProId, %1) WITH RECURSIVE k(n) AS "
                                "(SELECT 3 UNION ALL SELECT n + 1 FROM k WHERE n < ?) SELECT n, "
                                "%1 FROM k JOIN VehiclesEsbarjo v ON v.ProId = 2 - n % 2")
                     .arg(head),
                 {count}) &&
        Db::exec(QStringLiteral("INSERT INTO VehiclesEsbarjoAparells (ProId, %1) SELECT v.ProId, "
                                "%2 FROM VehiclesEsbarjo v JOIN VehiclesEsbarjoAparells a ON "
                                "a.ProId = 1 WHERE v.ProId > 2 AND v.ProId % 2 = 1")
                     .arg(rows, columnsBut(QStringLiteral("VehiclesEsbarjoAparells"),
                                           QStringLiteral("ProId"), QStringLiteral("a."))
                                    .join(QLatin1Char(','))));
    return ok && transaction.commit();
}

// The certificate in the middle of the table, of the type.
std::int32_t middle(int size, int tipo) {
    // Picks a key of the right parity, as fill alternates them: for size 1000, n = 500, so the
    // first type gets 501 and the second 500; for 60,000 they get 30001 and 30000.
    const int n = size / 2;
    return tipo == TipoVehiclesEsbarjo ? (n | 1) : (n & ~1);
}

// Paints every sheet of the certificate into one in-memory PDF, a new page before each sheet after
// the first; returns false if a sheet fails to prepare or the certificate has no sheets.
bool sheets(int tipo, std::int32_t n) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    ReportRenderer::setupPage(&writer);
    QPainter painter(&writer);
    bool first = true;
    for (const auto& sheet : ProjectSheets::sheetsForProject(tipo, n, {})) {
        ReportRenderer report;
        if (!ReportEngine::prepare(*ReportSheets::find(sheet.window), sheet.args, &report))
            return false;
        if (!first)
            writer.newPage();
        first = false;
        report.paint(painter);
    }
    return !first;
}

// The rows of one certificate written straight by SQL, as a copy writes them.
bool directCopy(std::int32_t n) {
    Db::Transaction transaction;
    const QString head = columnsBut(QStringLiteral("VehiclesEsbarjo"), QStringLiteral("ProId"))
                             .join(QLatin1Char(','));
    qint64 id = 0;
    // The key column is left out, so the table gives the copy a new key, which last_insert_rowid
    // then reads.
    if (!Db::exec(QStringLiteral("INSERT INTO VehiclesEsbarjo (%1) SELECT %1 FROM VehiclesEsbarjo "
                                 "WHERE ProId = ?")
                      .arg(head),
                  {n}))
        return false;
    id = Db::query(QStringLiteral("SELECT last_insert_rowid() AS id"))
             .value(QStringLiteral("id"))
             .toLongLong();
    const QString rows =
        columnsBut(QStringLiteral("VehiclesEsbarjoAparells"), QStringLiteral("ProId"))
            .join(QLatin1Char(','));
    // The appliance rows of certificate n are copied under the new key, inside the same
    // transaction as the head.
    return Db::exec(QStringLiteral("INSERT INTO VehiclesEsbarjoAparells (ProId, %1) SELECT ?, %1 "
                                   "FROM VehiclesEsbarjoAparells WHERE ProId = ?")
                        .arg(rows),
                    {id, n}) &&
           transaction.commit();
}

// The copies made by a round go again, so every round sees the same file.
void dropAbove(int size) {
    // Keys 1 to size are the ones fill stored, so anything above them was made by the round; the
    // appliance rows go before their heads.
    Db::exec(QStringLiteral("DELETE FROM VehiclesEsbarjoAparells WHERE ProId > ?"), {size});
    Db::exec(QStringLiteral("DELETE FROM VehiclesEsbarjo WHERE ProId > ?"), {size});
}

// One value per round for each operation, in milliseconds.
struct Times {
    std::vector<double> sheet, load, save, copy, direct;
};

// Times the sheet, load, save and copy of the middle certificate of this type in the open file.
// Once a step fails, `ok` stays false and the later steps are skipped but still timed and
// recorded.
bool round(int size, int tipo, Times* t) {
    const CertificateType* type = CertificateTypes::find(tipo);
    const std::int32_t n = middle(size, tipo);
    bool ok = true;
    t->sheet.push_back(BenchRounds::timeMs([&] { ok = ok && sheets(tipo, n); }));
    t->load.push_back(BenchRounds::timeMs([&] { ok = ok && type->load(n); }));
    // The save gets its own variable, because it takes the key by reference, and n stays as it
    // was.
    std::int32_t same = n;
    t->save.push_back(BenchRounds::timeMs([&] { ok = ok && type->save(same); }));
    t->copy.push_back(
        BenchRounds::timeMs([&] { ok = ok && ProjectCopies::crearCopias(tipo, n, kCopies); }) /
        kCopies);
    // The copies go before the direct writes, so both start from the same file.
    dropAbove(size);
    t->direct.push_back(BenchRounds::timeMs([&] {
                            // One transaction for all, as the copy command has.
                            Db::Transaction all;
                            for (int i = 0; i < kCopies; ++i)
                                ok = ok && directCopy(n);
                            ok = ok && all.commit();
                        }) /
                        kCopies);
    dropAbove(size);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgramFolder folder;
    ScopedScriptedMessages messages;
    if (!openTestDatabase(folder))
        return 1;
    // The database is closed after the routines are registered so that vesk.mdb can be copied as
    // the template for each file.
    registerProjectCopyRoutines();
    Db::close();
    QStringList files;
    for (const int size : kSizes) {
        // Each size gets its own copy of the template, opened and filled in turn.
        const QString file = folder.file(QStringLiteral("vehicles%1.mdb").arg(size));
        if (!QFile::copy(folder.file(QStringLiteral("vesk.mdb")), file) || !Db::open(file) ||
            !fill(size)) {
            std::fprintf(stderr, "could not store %d certificates\n", size);
            return 1;
        }
        files << file;
    }
    // The 60,000 file copied once more with the index on the appliance rows dropped, so only the
    // index differs.
    const QString unindexed = folder.file(QStringLiteral("vehicles-unindexed.mdb"));
    if (!QFile::copy(files.last(), unindexed) || !Db::open(unindexed) ||
        !Db::exec(QStringLiteral("DROP INDEX IX_VehiclesEsbarjoAparells_ProId")))
        return 1;
    files << unindexed;
    Times times[3][2]; // [file][type]
    for (int r = 0; r < kRounds; ++r) {
        // Every round visits all three files in turn, so load on the machine falls on each alike.
        for (int s = 0; s < 3; ++s) {
            if (!Db::open(files[s]))
                return 1;
            for (int k = 0; k < 2; ++k) {
                // The global type is set to the type under test before its round.
                TipoCertificado = kTypes[k];
                // File 2, the unindexed one, holds 60,000 certificates, so std::min maps it to the
                // large size.
                if (!round(kSizes[std::min(s, 1)], kTypes[k], &times[s][k])) {
                    std::fprintf(stderr, "a round failed\n");
                    return 1;
                }
            }
        }
    }
    for (int k = 0; k < 2; ++k) {
        std::printf("type %d, %d against %d certificates (rounds taking turns)\n", kTypes[k],
                    kSizes[1], kSizes[0]);
        // Prints an operation's times on the 60,000 file, then their ratio to the 1,000 file.
        const auto show = [&](const char* what, std::vector<double> Times::*member) {
            char label[160];
            std::snprintf(label, sizeof label, "  %-5s at %d", what, kSizes[1]);
            BenchRounds::print(label, times[1][k].*member, " ms");
            std::snprintf(label, sizeof label, "  %-5s ratio %d / %d", what, kSizes[1], kSizes[0]);
            BenchRounds::printRatio(label, times[1][k].*member, times[0][k].*member);
        };
        show("sheet", &Times::sheet);
        show("load", &Times::load);
        show("save", &Times::save);
        show("copy", &Times::copy);
        // The unindexed file against the indexed one, both at 60,000.
        for (const auto& [what, member] :
             {std::pair{"sheet", &Times::sheet}, std::pair{"load", &Times::load},
              std::pair{"save", &Times::save}, std::pair{"copy", &Times::copy}}) {
            char label[160];
            std::snprintf(label, sizeof label, "  %-5s without the index, ratio to with it", what);
            BenchRounds::printRatio(label, times[2][k].*member, times[1][k].*member);
        }
        char label[160];
        std::snprintf(label, sizeof label, "  copy against the rows written directly, at %d",
                      kSizes[1]);
        // The copy command against the bare SQL copy of the same rows, both per copy.
        BenchRounds::printRatio(label, times[1][k].copy, times[1][k].direct);
    }
    return 0;
}
