#include "reports/pdf/PdfPages.h"

#include <qpdf/Buffer.hh>
#include <qpdf/PDFVersion.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>

namespace {

// Pages one thread takes at the least: each thread reads the document for
// itself, which only pays for a few pages' worth of copying.
constexpr std::size_t kLeastPagesPerThread = 8;

QByteArray bytesOf(QPDFWriter& writer) {
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                      static_cast<qsizetype>(buffer->getSize()));
}

// Writes pages [first, last) of the document into out, each as a document
// of its own; a page that cannot be written stays empty. A QPDF object is
// never shared between threads, so every caller reads the document anew.
void splitRange(const QByteArray& document, std::size_t first, std::size_t last,
                std::vector<QByteArray>& out) {
    try {
        QPDF source;
        source.setSuppressWarnings(true);
        source.processMemoryFile("sheets", document.constData(),
                                 static_cast<size_t>(document.size()));
        const PDFVersion version(source.getVersionAsPDFVersion());
        QPDFObjectHandle info = source.getTrailer().getKey("/Info");
        QPDFObjectHandle metadata = source.getRoot().getKey("/Metadata");
        const std::vector<QPDFPageObjectHelper> all = QPDFPageDocumentHelper(source).getAllPages();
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
}

} // namespace

std::vector<QByteArray> PdfPages::split(const QByteArray& document, size_t pages, size_t threads) {
    std::vector<QByteArray> out(pages);
    const std::size_t cores = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    const std::size_t parts = std::clamp<std::size_t>(
        pages / kLeastPagesPerThread, 1, std::max<std::size_t>(1, std::min(cores, threads)));
    const std::size_t each = (pages + parts - 1) / parts;
    std::vector<std::thread> helpers;
    for (std::size_t first = each; first < pages; first += each) {
        const std::size_t last = std::min(pages, first + each);
        try {
            helpers.emplace_back(splitRange, std::cref(document), first, last, std::ref(out));
        } catch (const std::system_error&) {
            splitRange(document, first, last, out); // no thread to be had: done here
        }
    }
    splitRange(document, 0, std::min(pages, each), out);
    for (std::thread& helper : helpers)
        helper.join();
    return out;
}
