// The settings steps of the start-up on a 50 MB settings file of the user's
// own that lacks the program's keys: the values stored in one write, as the
// start stores them, against one write for each value; both then read the
// values back as the start does. Each round starts from a fresh copy of the
// file; the two kinds of round take turns.
#include "BenchRounds.h"
#include "TestProgramFolder.h"

#include "common/IniFile.h"
#include "common/SystemRoutines.h"
#include "database/Connection.h"
#include "shell/online/AbrirCamino.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr qint64 kSettingsBytes = 50LL * 1024 * 1024;
constexpr int kRounds = 7;

QByteArray ownSettings() {
    QByteArray text;
    for (int i = 0; text.size() < kSettingsBytes; ++i)
        text += "[Seccio" + QByteArray::number(i) + "]\r\nClau=un valor de l'usuari, " +
                QByteArray::number(i) + "\r\n";
    return text;
}

bool fresh(const QByteArray& settings) {
    QFile file(FitxerINI);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(settings) == settings.size();
}

// What the start does with the settings once they are stored.
void readBack() {
    PrepararCamino();
    LeerINI(FitxerINI, ClaveBaseDatos().section, ClaveBaseDatos().key);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgramFolder folder;
    FitxerINI = folder.file(QStringLiteral("vesk.ini"));
    const QByteArray settings = ownSettings();
    const QList<IniFile::Entry> values = ClavesCamino() << ClaveBaseDatos();

    std::vector<double> oneWrite, writePerValue;
    for (int round = 0; round < kRounds; ++round) {
        if (!fresh(settings))
            return 1;
        oneWrite.push_back(BenchRounds::timeMs([&] {
            const IniFile::ReadOnce settingsRead;
            EscribirINI(FitxerINI, values);
            readBack();
        }));
        if (!fresh(settings))
            return 1;
        writePerValue.push_back(BenchRounds::timeMs([&] {
            const IniFile::ReadOnce settingsRead;
            for (const IniFile::Entry& value : values)
                EscribirINI(FitxerINI, value.section, value.key, value.value);
            readBack();
        }));
    }
    std::printf("%lld MB settings file lacking %lld values\n", kSettingsBytes / (1024 * 1024),
                static_cast<long long>(values.size()));
    BenchRounds::print("one write for all the values", oneWrite, " ms");
    BenchRounds::print("one write for each value", writePerValue, " ms");
    BenchRounds::printRatio("ratio one write each / one write", writePerValue, oneWrite);
    std::fflush(stdout);
    return 0;
}
