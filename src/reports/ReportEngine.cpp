/*
 * Prepares sheets and sends them to a printer or into PDF files. prepare() loads the sheet's
 * template through a cache checked against the file's stamp, runs each query of the sheet into a
 * numbered source, and returns a renderer. print() and printerState() go to the print queue unless
 * setPrinterFactory installed a factory, whose outputs and state are then used instead. imprimir()
 * prints when the folder is blank and writes one PDF file otherwise, and both PDF paths go through
 * the signing step for signing sheets.
 */
#include "reports/ReportEngine.h"

#include "common/ProgramFolder.h"
#include "database/Db.h"
#include "reports/PdfFileOutput.h"
#include "reports/PrintQueue.h"
#include "reports/PrinterOutput.h"
#include "reports/ReportSheets.h"

#include <QFile>
#include <QHash>

#include <sys/stat.h>

namespace ReportEngine {
namespace {

// These function-local statics are created on first use and are shared by every call for the rest
// of the program.
PrinterFactory& printerFactory() {
    static PrinterFactory factory;
    return factory;
}

PrinterState& standInState() {
    static PrinterState state;
    return state;
}

// What tells one state of a file from another: device, inode, size and
// modification time to the nanosecond; empty when the file cannot be seen.
QByteArray fileStamp(const QString& path) {
    struct stat st {};
    // POSIX stat with st_mtim gives the modification time to the nanosecond. A file that cannot be
    // stat'ed yields an empty stamp.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // For device 66305, inode 12, size 4096 and a modification time of 10 s and 5 ns, the stamp is
    // "66305:12:4096:10.5".
    return QByteArray::number(static_cast<qulonglong>(st.st_dev)) + ':' +
           QByteArray::number(static_cast<qulonglong>(st.st_ino)) + ':' +
           QByteArray::number(static_cast<qlonglong>(st.st_size)) + ':' +
           QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_nsec));
}

// Templates already parsed, by path, with the stamp of the file they came
// from: a batch parses each template once, and an edited file is read again.
struct ParsedTemplate {
    QByteArray stamp;
    ReportTemplate parsed;
};

ReportStatus loadTemplate(const QString& baseName, ReportTemplate* out) {
    if (baseName.isEmpty())
        return ReportStatus::failure(ReportStatus::MissingTemplate,
                                     QStringLiteral("Aquest full no té plantilla per a aquestes "
                                                    "dades."));
    // The cache is keyed by full path and lives for the rest of the program.
    static QHash<QString, ParsedTemplate> parsed;
    const QString path = templatePath(baseName);
    const QByteArray stamp = fileStamp(path);
    const auto known = parsed.constFind(path);
    // An empty stamp never matches, so a file that cannot be seen is handed to load(), which
    // reports the error itself.
    if (!stamp.isEmpty() && known != parsed.cend() && known->stamp == stamp) {
        *out = known->parsed;
        return ReportStatus::success();
    }
    const ReportStatus status = ReportTemplate::load(path, out);
    // The stamp is taken again after parsing. If the file changed while it was being read, the
    // result is not cached and the file is read afresh next time. A failed load also removes any
    // older entry.
    if (status && !stamp.isEmpty() && fileStamp(path) == stamp)
        parsed.insert(path, {stamp, *out});
    else
        parsed.remove(path);
    return status;
}

// The signing step after a sheet's file is written, for a signing sheet.
ReportStatus signedIfAsked(const SheetDef& sheet, const QString& path,
                           const ReportStatus& written) {
    // Signing runs only after a successful write, for sheets with firma set, and only when a
    // signing step is installed. Otherwise the write's status passes through unchanged.
    if (!written || !sheet.firma || !ReportSheets::signingStep())
        return written;
    QString motiu;
    if (!ReportSheets::signingStep()(path, &motiu))
        return ReportStatus::failure(
            ReportStatus::SigningFailed,
            QStringLiteral("No s'ha pogut signar el fitxer %1.").arg(path) +
                (motiu.isEmpty() ? QString() : QLatin1Char(' ') + motiu));
    return written;
}

} // namespace

QString templatePath(const QString& baseName) {
    // A base name "x" resolves to "rpt/x.rpt" among the program's shipped files.
    return ProgramFolder::shipped(QStringLiteral("rpt/%1.rpt").arg(baseName));
}

ReportStatus prepare(const SheetDef& sheet, const SheetArgs& args, ReportRenderer* out) {
    ReportTemplate report;
    // The template's name may depend on args. An empty name fails as MissingTemplate before any
    // query runs.
    ReportStatus status = loadTemplate(sheet.plantilla(args), &report);
    if (!status)
        return status;
    ReportData data;
    // The args' values become named values, the fallback for every placeholder lookup.
    for (auto it = args.values.cbegin(); it != args.values.cend(); ++it)
        data.setValue(it.key(), it.value());
    const QList<SourceQuery> queries = sheet.consulta(args);
    // Query i fills source i + 1, so the first query is source 1, the default source of expand().
    // An empty SQL or a failing query stops preparation, and out is left untouched.
    for (int i = 0; i < queries.size(); ++i) {
        if (queries[i].sql.isEmpty())
            return ReportStatus::failure(ReportStatus::DataError,
                                         QStringLiteral("Aquest full no té dades per a aquest "
                                                        "tipus de certificat."));
        const Db::Rows rows = Db::query(queries[i].sql, queries[i].params);
        if (!rows.ok())
            return ReportStatus::failure(ReportStatus::DataError,
                                         QStringLiteral("No es poden llegir les dades del full: "
                                                        "%1")
                                             .arg(rows.error().description));
        data.setSource(i + 1, rows);
    }
    ReportRenderer prepared(std::move(report), std::move(data));
    // Pictures are checked now, so a missing image fails at preparation rather than when printing
    // or writing.
    const QString picture = prepared.pictureFailure();
    if (!picture.isEmpty())
        return ReportStatus::failure(ReportStatus::PictureError, picture);
    *out = std::move(prepared);
    return ReportStatus::success();
}

ReportStatus prepareFixed(const QString& baseName, ReportRenderer* out) {
    ReportTemplate report;
    const ReportStatus status = loadTemplate(baseName, &report);
    // A fixed sheet gets no data, and its pictures are not checked here.
    if (status)
        *out = ReportRenderer(std::move(report), ReportData());
    return status;
}

QString pdfFileName(const QString& carpeta, int n, const QString& suffix) {
    // Only the folder is trimmed. For example, folder "docs ", n 12 and suffix ".pdf" give
    // "docs/12.pdf".
    return carpeta.trimmed() + QLatin1Char('/') + QString::number(n) + suffix;
}

ReportStatus exportPdf(const ReportRenderer& report, const QString& path) {
    PdfFileOutput output(path);
    return output.produce(report);
}

PrinterState printerState() {
    // With a factory installed, the stored state is returned and the print system is not asked.
    return printerFactory() ? standInState() : PrintQueue::defaultPrinter();
}

ReportStatus print(const ReportRenderer& report, int copies, const QString& printer,
                   const QString& title) {
    std::unique_ptr<ReportOutput> output =
        printerFactory() ? printerFactory()(copies)
                         : std::make_unique<PrinterOutput>(printer, copies, title);
    return output->produce(report);
}

void setPrinterFactory(PrinterFactory factory, PrinterState state) {
    // Installing an empty factory makes printerState() and print() use the print queue again; the
    // stored state is then no longer read.
    printerFactory() = std::move(factory);
    standInState() = std::move(state);
}

ReportStatus imprimir(const SheetDef& sheet, const SheetArgs& args, int copias,
                      const QString& carpeta) {
    ReportRenderer report;
    const ReportStatus status = prepare(sheet, args, &report);
    if (!status)
        return status;
    // A blank folder means printing; any other folder means writing one PDF file into it.
    if (carpeta.trimmed().isEmpty()) {
        const PrinterState printer = printerState();
        // NoPrinter carries the refusal text, which already says that nothing was printed.
        if (!printer.takesJobs())
            return ReportStatus::failure(ReportStatus::NoPrinter, printer.refusal());
        const QString title = QString::number(args.n) + sheet.sufijo(args);
        const ReportStatus sent = print(report, copias, printer.name, title);
        // The print system's reason is wrapped in the sentence naming the printer and the sheet.
        // Other results are returned as they are.
        if (sent.code() == ReportStatus::PrinterRefused)
            return ReportStatus::failure(ReportStatus::PrinterRefused,
                                         printer.jobRefused(title, sent.message()));
        return sent;
    }
    const QString path = pdfFileName(carpeta, args.n, sheet.sufijo(args));
    return signedIfAsked(sheet, path, exportPdf(report, path));
}

void exportInto(PdfBatch& batch, const SheetDef& sheet, const SheetArgs& args,
                const ReportStatus& prepared, ReportRenderer report, const QString& carpeta,
                PdfBatch::Done done) {
    // An unprepared sheet's status goes straight to done, so batch callers collect it along with
    // the write failures.
    if (!prepared) {
        if (done)
            done(prepared);
        return;
    }
    const QString path = pdfFileName(carpeta, args.n, sheet.sufijo(args));
    // The renderer moves into the batch. The callback holds sheet by reference, so the SheetDef
    // must stay alive until the batch reports the write.
    batch.add(std::move(report), path,
              [&sheet, path, done = std::move(done)](const ReportStatus& written) {
                  const ReportStatus status = signedIfAsked(sheet, path, written);
                  if (done)
                      done(status);
              });
}

} // namespace ReportEngine
