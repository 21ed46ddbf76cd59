#include "reports/PdfBatch.h"

#include "common/AtomicFile.h"
#include "reports/PdfFileOutput.h"

#include <qpdf/Buffer.hh>
#include <qpdf/PDFVersion.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <exception>

namespace {

// Sheets painted into one document: its fonts hold the letters of all of
// them, so a few dozen keep each file small while the fonts are built rarely.
constexpr size_t kSheetsPerDocument = 40;
// Files that wait, open, for their common flush to disk.
constexpr size_t kFilesPerFlush = 200;

QByteArray bytesOf(QPDFWriter& writer) {
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                      static_cast<qsizetype>(buffer->getSize()));
}

// Each page of a document as a document of its own, with the document's
// information and metadata; an empty entry for a page that could not be
// written. The pages' streams are copied as they are, never recompressed.
std::vector<QByteArray> splitPages(const QByteArray& document, size_t pages) {
    std::vector<QByteArray> out(pages);
    try {
        QPDF source;
        source.setSuppressWarnings(true);
        source.processMemoryFile("sheets", document.constData(),
                                 static_cast<size_t>(document.size()));
        const PDFVersion version(source.getVersionAsPDFVersion());
        QPDFObjectHandle info = source.getTrailer().getKey("/Info");
        QPDFObjectHandle metadata = source.getRoot().getKey("/Metadata");
        const std::vector<QPDFPageObjectHelper> all = QPDFPageDocumentHelper(source).getAllPages();
        for (size_t i = 0; i < all.size() && i < pages; ++i) {
            try {
                QPDF single;
                single.emptyPDF();
                QPDFPageDocumentHelper(single).addPage(all[i], false);
                if (info.isIndirect())
                    single.getTrailer().replaceKey("/Info", single.copyForeignObject(info));
                if (metadata.isIndirect())
                    single.getRoot().replaceKey("/Metadata", single.copyForeignObject(metadata));
                QPDFWriter writer(single);
                writer.setOutputMemory();
                writer.setMinimumPDFVersion(version);
                writer.setDecodeLevel(qpdf_dl_none);
                writer.setCompressStreams(false);
                writer.write();
                out[i] = bytesOf(writer);
            } catch (const std::exception&) {
                out[i].clear();
            }
        }
    } catch (const std::exception&) {
    }
    return out;
}

ReportStatus cannotCreate(const QString& path) {
    return ReportStatus::failure(ReportStatus::OutputError,
                                 QStringLiteral("No es pot crear el document PDF %1.").arg(path));
}

void tell(const PdfBatch::Done& done, const ReportStatus& status) {
    if (done)
        done(status);
}

} // namespace

PdfBatch::PdfBatch() = default;

PdfBatch::~PdfBatch() {
    finish();
}

void PdfBatch::add(ReportRenderer report, const QString& path, Done done) {
    m_queued.push_back({std::move(report), path, std::move(done)});
    if (m_queued.size() >= kSheetsPerDocument)
        writeQueued();
}

void PdfBatch::finish() {
    writeQueued();
    commitWritten();
}

void PdfBatch::writeQueued() {
    if (m_queued.empty())
        return;
    QByteArray document;
    bool painted = false;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        PdfFileOutput::setUp(&writer);
        QPainter painter;
        if (painter.begin(&writer)) {
            for (size_t i = 0; i < m_queued.size(); ++i) {
                if (i > 0)
                    writer.newPage();
                m_queued[i].report.paint(painter);
            }
            painted = painter.end();
        }
    }
    const std::vector<QByteArray> pages = painted ? splitPages(document, m_queued.size())
                                                  : std::vector<QByteArray>(m_queued.size());
    document.clear();
    for (size_t i = 0; i < m_queued.size(); ++i) {
        Queued& sheet = m_queued[i];
        if (pages[i].isEmpty()) {
            tell(sheet.done, cannotCreate(sheet.path));
            continue;
        }
        auto file = std::make_unique<AtomicFile>(sheet.path);
        if (!file->open() || file->write(pages[i]) != pages[i].size()) {
            tell(sheet.done, ReportStatus::failure(ReportStatus::OutputError, file->errorText()));
            continue;
        }
        file->startWriteOut(); // the disk works while the next sheets are painted
        m_written.push_back({std::move(file), std::move(sheet.done)});
    }
    m_queued.clear();
    if (m_written.size() >= kFilesPerFlush)
        commitWritten();
}

void PdfBatch::commitWritten() {
    std::vector<AtomicFile*> files;
    for (const Written& written : m_written)
        files.push_back(written.file.get());
    const std::vector<bool> placed = AtomicFile::commitAll(files);
    // Taken out first: a Done may start another sheet of this batch.
    std::vector<Written> done = std::move(m_written);
    m_written.clear();
    for (size_t i = 0; i < done.size(); ++i)
        tell(done[i].done, placed[i] ? ReportStatus::success()
                                     : ReportStatus::failure(ReportStatus::OutputError,
                                                             done[i].file->errorText()));
}
