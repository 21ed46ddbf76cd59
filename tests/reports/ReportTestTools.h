#pragma once

// Small helpers of the report tests: read a PDF back with poppler-utils.

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace ReportTestTools {

inline QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF file as pdftotext extracts it, in reading order.
inline QString pdfText(const QString& path) {
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

// Number of pages and page size (points) from pdfinfo.
struct PdfInfo {
    int pages = 0;
    double width = 0, height = 0;
};
inline PdfInfo pdfInfo(const QString& path) {
    PdfInfo info;
    const QString out = run(QStringLiteral("pdfinfo"), {path});
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
    info.pages = pages.match(out).captured(1).toInt();
    const auto m = size.match(out);
    info.width = m.captured(1).toDouble();
    info.height = m.captured(2).toDouble();
    return info;
}

inline bool isA4Portrait(const PdfInfo& info) {
    return qAbs(info.width - 595.28) < 1.0 && qAbs(info.height - 841.89) < 1.0;
}

// Every file left in a folder (to catch stray temporary files).
inline QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace ReportTestTools
