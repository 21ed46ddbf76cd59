#include "reports/pdf/PdfMerger.h"

#include "common/AtomicFile.h"
#include "common/Globals.h"
#include "common/WorkFolder.h"
#include "reports/pdf/PdfSigner.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>
#include <vector>

namespace {

// The merged document in memory; empty when a source cannot be read.
QByteArray mergedDocument(const QStringList& inputs) {
    try {
        QPDF out;
        out.emptyPDF();
        QPDFPageDocumentHelper outPages(out);
        // The sources stay open until the output is written: their streams
        // are copied then.
        std::vector<std::unique_ptr<QPDF>> sources;
        for (const QString& input : inputs) {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processFile(QFile::encodeName(input).constData());
            for (auto& page : QPDFPageDocumentHelper(*source).getAllPages())
                outPages.addPage(page, false);
            sources.push_back(std::move(source));
        }
        QPDFWriter writer(out);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                          static_cast<qsizetype>(buffer->getSize()));
    } catch (const std::exception&) {
        return {};
    }
}

QString resolved(const QString& file, const QString& folder) {
    if (QFileInfo(file).isAbsolute() || folder.trimmed().isEmpty())
        return file;
    return QDir(folder.trimmed()).filePath(file);
}

} // namespace

bool PdfMerger::merge(const QStringList& inputs, const QString& output) {
    if (inputs.isEmpty())
        return false;
    for (const QString& input : inputs) {
        if (!QFileInfo(input).isFile())
            return false;
    }
    const QByteArray merged = mergedDocument(inputs);
    return !merged.isEmpty() && AtomicFile::writeFile(output, merged);
}

bool UnirPDFs(const QStringList& archivos, const QString& carpeta, const QString& salida,
              const QString& certIdentificador) {
    QStringList inputs;
    for (const QString& file : archivos)
        inputs.append(resolved(file, carpeta));
    const QString output = resolved(salida, carpeta);
    // A stale output must not pass for this call's work.
    QFile::remove(output);

    // The unsigned merge stays in a private work folder; the output appears
    // only when it is whole and, if asked for, signed.
    const WorkFolder work;
    if (!work.isValid())
        return false;
    const QString merged = work.file(QStringLiteral("unio.pdf"));
    if (!PdfMerger::merge(inputs, merged))
        return false;

    // The declarations' own merged file is never signed.
    const QString declarations =
        QDir(carpeta.trimmed())
            .filePath(QString::number(NumProyecto) + QStringLiteral("_Responsable.pdf"));
    const bool sign = !certIdentificador.trimmed().isEmpty() && output != declarations;
    if (sign && !PdfSigner::signInPlace(merged))
        return false;
    if (!AtomicFile::copyFile(merged, output))
        return false;
    for (const QString& input : inputs)
        QFile::remove(input);
    return true;
}
