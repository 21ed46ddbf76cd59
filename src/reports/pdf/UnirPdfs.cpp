// The program's side of joining files: the pages are joined by the tools
// (PdfMerger::document); the names, the signing and the files are the
// program's.
#include "reports/pdf/PdfMerger.h"

#include "common/AtomicFile.h"
#include "common/FileReasons.h"
#include "common/Globals.h"
#include "common/WorkFolder.h"
#include "reports/pdf/PdfSigner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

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

} // namespace

bool UnirPDFs(const QStringList& archivos, const QString& carpeta, const QString& salida,
              const QString& certIdentificador, QString* motiu) {
    const auto fallar = [motiu](const QString& why) {
        if (motiu)
            *motiu = why;
        return false;
    };
    QStringList inputs;
    for (const QString& file : archivos)
        inputs.append(resolved(file, carpeta));
    const QString output = resolved(salida, carpeta);
    // A stale output must not pass for this call's work.
    QFile::remove(output);

    for (const QString& input : inputs) {
        if (!QFileInfo(input).isFile())
            return fallar(FileReasons::readMessage(input));
    }
    const QByteArray merged = PdfMerger::document(inputs, mergedTitle(output));
    if (merged.isEmpty())
        return fallar(QStringLiteral("No s'han pogut unir els documents %1 en un de sol.")
                          .arg(QDir::toNativeSeparators(inputs.join(QStringLiteral(", ")))));

    // The declarations' own merged file is never signed.
    const QString declarations =
        QDir(carpeta.trimmed())
            .filePath(QString::number(NumProyecto) + QStringLiteral("_Responsable.pdf"));
    const bool sign = !certIdentificador.trimmed().isEmpty() && output != declarations;
    QString error;
    if (sign) {
        // The unsigned merge waits in a private work folder, a scratch copy
        // that need not reach the disk; the output appears only when it is
        // whole and signed.
        const WorkFolder work;
        if (!work.isValid())
            return fallar(work.motiu());
        QFile unsignedCopy(work.file(QStringLiteral("unio.pdf")));
        if (!unsignedCopy.open(QIODevice::WriteOnly) ||
            unsignedCopy.write(merged) != merged.size() || !unsignedCopy.flush())
            return fallar(missatgeErrorEscriptura(unsignedCopy.fileName(), errno));
        unsignedCopy.close();
        if (!PdfSigner::signInto(unsignedCopy.fileName(), output, motiu))
            return false;
    } else if (!AtomicFile::writeFile(output, merged, &error)) {
        return fallar(error);
    }
    for (const QString& input : inputs)
        QFile::remove(input);
    return true;
}
