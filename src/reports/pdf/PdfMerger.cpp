#include "reports/pdf/PdfMerger.h"

#include "common/AtomicFile.h"
#include "common/Globals.h"
#include "common/WorkFolder.h"
#include "reports/pdf/PdfSigner.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/PDFVersion.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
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

QString resolved(const QString& file, const QString& folder) {
    if (QFileInfo(file).isAbsolute() || folder.trimmed().isEmpty())
        return file;
    return QDir(folder.trimmed()).filePath(file);
}

// "17_Individual.pdf" is titled "Certificat Individual núm. 17".
QString mergedTitle(const QString& output) {
    const QString base = QFileInfo(output).completeBaseName();
    const qsizetype underscore = base.indexOf(QLatin1Char('_'));
    if (underscore <= 0)
        return QStringLiteral("Certificat %1").arg(base);
    return QStringLiteral("Certificat %1 núm. %2")
        .arg(base.mid(underscore + 1), base.left(underscore));
}

// The merged document of files that all exist; empty otherwise.
QByteArray mergedFiles(const QStringList& inputs, const QString& title) {
    if (inputs.isEmpty())
        return {};
    for (const QString& input : inputs) {
        if (!QFileInfo(input).isFile())
            return {};
    }
    return mergedDocument(inputs, title);
}

} // namespace

bool PdfMerger::merge(const QStringList& inputs, const QString& output, const QString& title) {
    const QByteArray merged = mergedFiles(inputs, title);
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

    const QByteArray merged = mergedFiles(inputs, mergedTitle(output));
    if (merged.isEmpty())
        return false;

    // The declarations' own merged file is never signed.
    const QString declarations =
        QDir(carpeta.trimmed())
            .filePath(QString::number(NumProyecto) + QStringLiteral("_Responsable.pdf"));
    const bool sign = !certIdentificador.trimmed().isEmpty() && output != declarations;
    if (sign) {
        // The unsigned merge waits in a private work folder, a scratch copy
        // that need not reach the disk; the output appears only when it is
        // whole and signed.
        const WorkFolder work;
        if (!work.isValid())
            return false;
        QFile unsignedCopy(work.file(QStringLiteral("unio.pdf")));
        if (!unsignedCopy.open(QIODevice::WriteOnly) ||
            unsignedCopy.write(merged) != merged.size() || !unsignedCopy.flush())
            return false;
        unsignedCopy.close();
        if (!PdfSigner::signInto(unsignedCopy.fileName(), output))
            return false;
    } else if (!AtomicFile::writeFile(output, merged)) {
        return false;
    }
    for (const QString& input : inputs)
        QFile::remove(input);
    return true;
}
