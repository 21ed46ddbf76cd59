// Start-up, from the start of the process to the main window shown (its first
// paint done), for:
//  - the program on a work folder that holds 30,000 projects of every type
//    (the bar: a median at most 1.5 times the bare window's);
//  - the program on a fresh folder, which creates and brings up its database;
//  - a bare Qt main window with a menu, built beside the program.
// Each start is a new process with VESK_MESURA_INICI set: the program then
// prints the moment of its first paint and quits. The three kinds take turns
// in every round, so a busy machine weighs on all of them alike.
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"
#include "database/Db.h"

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kProjectsPerType = 30000;
constexpr int kRounds = 21;

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from the start of the process to its first paint; -1 when it
// did not report one.
double startMs(const QString& program, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VESK_MESURA_INICI"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!home.isEmpty())
        env.insert(QStringLiteral("VESK_HOME"), home);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 started = monotonicNs();
    process.start(program, {});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (line.startsWith("finestra "))
            return (line.mid(9).toLongLong() - started) / 1e6;
    return -1;
}

bool copyProgramFiles(const QString& to) {
    const QDir source(QStringLiteral(VESK_SOURCE_DIR));
    return copyTree(source.filePath(QStringLiteral("data")), QDir(to).filePath("data")) &&
           copyTree(source.filePath(QStringLiteral("rpt")), QDir(to).filePath("rpt")) &&
           copyTree(source.filePath(QStringLiteral("config")), to);
}

// Fills the folder's database with the projects of every type, keyed 1 up;
// the two types that share a table get keys of their own.
bool storeProjects() {
    QMap<QString, int> nextKey;
    for (const CertificateType* type : CertificateTypes::all()) {
        Db::Transaction transaction;
        int& key = nextKey[type->firstTable.toLower()];
        QString columns = Db::ident(type->keyColumn);
        QString values = QStringLiteral("?");
        if (type->esCertGLP) {
            columns += QStringLiteral(", EsCertGLP");
            values += *type->esCertGLP ? QStringLiteral(", 1") : QStringLiteral(", 0");
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(Db::ident(type->firstTable), columns, values);
        for (int i = 0; i < kProjectsPerType; ++i)
            if (!Db::exec(sql, {++key}))
                return false;
        if (!transaction.commit())
            return false;
    }
    return true;
}

struct Series {
    const char* name;
    QList<double> ms;
};

double quantile(QList<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[static_cast<qsizetype>(q * (v.size() - 1) + 0.5)];
}

void print(const Series& s) {
    std::printf("%-34s median %6.1f ms  quartiles %6.1f..%6.1f  range %6.1f..%6.1f\n", s.name,
                quantile(s.ms, 0.5), quantile(s.ms, 0.25), quantile(s.ms, 0.75),
                quantile(s.ms, 0), quantile(s.ms, 1));
}

void printRatio(const char* name, const Series& s, const Series& bare) {
    QList<double> perRound;
    for (qsizetype i = 0; i < s.ms.size() && i < bare.ms.size(); ++i)
        perRound << s.ms[i] / bare.ms[i];
    std::printf("%-34s ratio of medians %.2f; per round median %.2f, quartiles %.2f..%.2f\n",
                name, quantile(s.ms, 0.5) / quantile(bare.ms, 0.5), quantile(perRound, 0.5),
                quantile(perRound, 0.25), quantile(perRound, 0.75));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Another build of the program may be named on the command line.
    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VESK_PROGRAM);
    const QString bare = QStringLiteral(VESK_BARE_WINDOW);

    TestProgramFolder loaded;
    if (!openTestDatabase(loaded) || !storeProjects()) {
        std::printf("could not prepare the work folder\n");
        return 1;
    }
    Db::close();
    // The first start of a folder writes its settings and registrations.
    if (startMs(program, loaded.path()) < 0 || startMs(bare, QString()) < 0) {
        std::printf("the program or the bare window reported no first paint\n");
        return 1;
    }

    Series bareSeries{"bare Qt main window with a menu", {}};
    Series loadedSeries{"program, 30,000 projects per type", {}};
    Series freshSeries{"program, fresh folder", {}};
    for (int round = 0; round < kRounds; ++round) {
        QTemporaryDir fresh;
        if (!copyProgramFiles(fresh.path())) {
            std::printf("could not prepare a fresh folder\n");
            return 1;
        }
        const double b = startMs(bare, QString());
        const double l = startMs(program, loaded.path());
        const double f = startMs(program, fresh.path());
        if (b < 0 || l < 0 || f < 0) {
            std::printf("a start reported no first paint\n");
            return 1;
        }
        bareSeries.ms << b;
        loadedSeries.ms << l;
        freshSeries.ms << f;
    }
    std::printf("start to main window shown, %d rounds:\n", kRounds);
    print(bareSeries);
    print(loadedSeries);
    print(freshSeries);
    printRatio("30,000 projects per type / bare", loadedSeries, bareSeries);
    printRatio("fresh folder / bare", freshSeries, bareSeries);
    return 0;
}
