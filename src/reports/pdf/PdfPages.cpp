/*
 * Splits an in-memory PDF into one-page PDFs. qpdf reads the document once; then each requested
 * page is added to an empty document, along with the source's indirect Info and Metadata objects,
 * and written to memory. Each page's failure is handled on its own: a page that throws leaves an
 * empty entry, and an unreadable document gives a vector of empty entries of the requested length.
 */
#include "reports/pdf/PdfPages.h"

#include <qpdf/Buffer.hh>
#include <qpdf/PDFVersion.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

namespace {

// Copies the writer's memory output into a QByteArray, so it is only meaningful after write() has
// run.
QByteArray bytesOf(QPDFWriter& writer) {
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                      static_cast<qsizetype>(buffer->getSize()));
}

} // namespace

std::vector<QByteArray> PdfPages::split(const QByteArray& document, size_t first, size_t last) {
    // The vector is sized before parsing, so it has last - first entries even when the document
    // cannot be read; first >= last gives an empty vector.
    std::vector<QByteArray> out(last > first ? last - first : 0);
    try {
        QPDF source;
        source.setSuppressWarnings(true);
        source.processMemoryFile("sheets", document.constData(),
                                 static_cast<size_t>(document.size()));
        const PDFVersion version(source.getVersionAsPDFVersion());
        QPDFObjectHandle info = source.getTrailer().getKey("/Info");
        QPDFObjectHandle metadata = source.getRoot().getKey("/Metadata");
        const std::vector<QPDFPageObjectHelper> all = QPDFPageDocumentHelper(source).getAllPages();
        // Indices past the page count are never visited: a 3-page document asked for [2, 5) fills
        // entry 0 only, and entries 1 and 2 stay empty.
        for (size_t i = first; i < all.size() && i < last; ++i) {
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
                // A page from a version 1.7 source is written as at least 1.7.
                writer.setMinimumPDFVersion(version);
                writer.setDecodeLevel(qpdf_dl_none);
                writer.setCompressStreams(false);
                writer.write();
                out[i - first] = bytesOf(writer);
            } catch (const std::exception&) {
                // Drops any partial bytes so that a failed page reads as an empty entry.
                out[i - first].clear();
            }
        }
    } catch (const std::exception&) {
    }
    return out;
}
