// A keystroke in the project list of 100,000 individual projects after
// another program dropped the table of search copies and goes on reading the
// file (an open read transaction), so that the program cannot make the table
// again: from the text change to a painted list, against the window's own
// query and SQLite's plain scan of the same search, each reading the same
// first page (see SearchBench.h). The bar: a keystroke costs no more than the
// plain scan. Beside it, how often a third program's read that does not wait
// was refused meanwhile (the lock a try to make the table takes): at most
// once per try.
#include "ProjectListBench.h"
#include "SearchBench.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/ScriptedMessages.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <thread>

using namespace ProjectListBench;

namespace {

constexpr int kProjects = 100000;
constexpr int kRounds = 5;

// A program that reads the file again and again and never waits: how many
// times the file refused it.
class EagerReader {
public:
    explicit EagerReader(const QString& path) {
        m_thread = std::thread([this, path] {
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            while (!m_stop) {
                const int rc = sqlite3_exec(db, "SELECT IdProyecto FROM Individual WHERE rowid = 1",
                                            nullptr, nullptr, nullptr);
                if ((rc & 0xff) == SQLITE_BUSY)
                    ++m_refused;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            sqlite3_close(db);
        });
    }
    ~EagerReader() {
        m_stop = true;
        m_thread.join();
    }
    int refused() const { return m_refused; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_refused{0};
    std::thread m_thread;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgramFolder folder;
    ScopedScriptedMessages messages;
    if (!openTestDatabase(folder) || !storeProjects(1, kProjects)) {
        std::printf("could not store the projects\n");
        return 1;
    }
    const std::unique_ptr<ProjectListWindow> list = showIndividualList();
    keystrokeMs(*list, QStringLiteral("J")); // the copies made whole first

    sqlite3* other = nullptr;
    if (sqlite3_open(RutaBD.toUtf8().constData(), &other) != SQLITE_OK ||
        sqlite3_exec(other, "DROP TABLE IndividualCerca; BEGIN; SELECT count(*) FROM Individual;",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::printf("the other program could not drop the table: %s\n", sqlite3_errmsg(other));
        return 1;
    }
    const SearchBench::PlainConnection plain(RutaBD);
    SearchBench::Keystrokes k;
    std::vector<double> roundRatios, refusals;
    {
        const EagerReader reader(RutaBD);
        for (int round = 0; round < kRounds; ++round) {
            const size_t first = k.window.size();
            for (const QString& text : kKeystrokes) {
                const int before = reader.refused();
                timeKeystroke(*list, plain.handle(), text, k);
                refusals.push_back(reader.refused() - before);
            }
            const auto sum = [first](const std::vector<double>& v) {
                return std::accumulate(v.begin() + first, v.end(), 0.0);
            };
            roundRatios.push_back(sum(k.window) / sum(k.plain));
        }
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    SearchBench::print("project list, the table of copies dropped, another program reading",
                       kProjects, k);
    BenchRounds::print("  ratio window / plain scan, each round of keystrokes", roundRatios, "x");
    BenchRounds::print(
        "  reads refused to a program that does not wait, each keystroke and its query", refusals);
    std::printf("  reads refused in all: %.0f over %zu keystrokes\n",
                std::accumulate(refusals.begin(), refusals.end(), 0.0), refusals.size());
    return 0;
}
