// Sheets rendered to PDF per second: sheet 1 of the individual certificate for
// 200 stored projects, each through the report window's PDF export (template
// read and parsed, the project's row queried, the page painted, the file
// written under its final name), against writing the same number of files of
// one empty page with QPdfWriter.
#include "../tests/reports/StoredProjects.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "reports/ReportWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kProjects = 200;

double emptyPages(const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    for (int n = 1; n <= kProjects; ++n) {
        QPdfWriter writer(QStringLiteral("%1/%2_Buit.pdf").arg(folder).arg(n));
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
    }
    return timer.nsecsElapsed() / 1e9;
}

double sheets(const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    for (int n = 1; n <= kProjects; ++n) {
        if (!ReportWindow::get(QStringLiteral("frmRptIndividual"))->ImprimirReport(n, 1, folder)) {
            std::fprintf(stderr, "project %d failed\n", n);
            return -1;
        }
    }
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgramFolder folder;
    if (!openTestDatabase(folder))
        return 1;
    for (int n = 1; n <= kProjects; ++n) {
        if (!StoredProjects::storeIndividual(n, true))
            return 1;
    }
    QTemporaryDir out;
    const double empty = emptyPages(out.path());
    const double rendered = sheets(out.path());
    if (rendered < 0)
        return 1;
    std::printf("empty QPdfWriter pages: %d in %.3f s (%.1f per second)\n", kProjects, empty,
                kProjects / empty);
    std::printf("certificate sheets:     %d in %.3f s (%.1f per second)\n", kProjects, rendered,
                kProjects / rendered);
    std::printf("ratio (sheets per second / empty pages per second): %.3f\n", empty / rendered);
    return 0;
}
