#include "reports/pdf/PdfMerger.h"

#include <qpdf/Buffer.hh>
#include <qpdf/PDFVersion.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>
#include <vector>

namespace {

// The merged document in memory, titled; empty when a source cannot be read.
QByteArray mergedDocument(const QStringList& inputs, const QString& title) {
    try {
        QPDF out;
        out.emptyPDF();
        QPDFPageDocumentHelper outPages(out);
        // The sources stay open until the output is written: their streams
        // are copied then.
        std::vector<std::unique_ptr<QPDF>> sources;
        // The file says the highest version of its parts: the pages keep the
        // features (transparency, fonts) their own files declared.
        PDFVersion version(1, 3);
        for (const QString& input : inputs) {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processFile(QFile::encodeName(input).constData());
            for (auto& page : QPDFPageDocumentHelper(*source).getAllPages())
                outPages.addPage(page, false);
            const PDFVersion own(source->getVersionAsPDFVersion());
            if (version < own)
                version = own;
            sources.push_back(std::move(source));
        }
        if (!title.isEmpty()) {
            QPDFObjectHandle info = out.makeIndirectObject(QPDFObjectHandle::newDictionary());
            info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title.toStdString()));
            info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString("Vesk"));
            out.getTrailer().replaceKey("/Info", info);
        }
        QPDFWriter writer(out);
        writer.setOutputMemory();
        writer.setMinimumPDFVersion(version);
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                          static_cast<qsizetype>(buffer->getSize()));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

QByteArray PdfMerger::document(const QStringList& inputs, const QString& title) {
    if (inputs.isEmpty())
        return {};
    for (const QString& input : inputs) {
        if (!QFileInfo(input).isFile())
            return {};
    }
    return mergedDocument(inputs, title);
}
