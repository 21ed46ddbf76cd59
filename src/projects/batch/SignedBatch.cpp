#include "projects/batch/SignedBatch.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/ProjectSheets.h"
#include "common/FileReasons.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "projects/ProjectOpening.h"
#include "projects/StoredSheets.h"
#include "projects/batch/BatchProgress.h"
#include "reports/ReportEngine.h"
#include "reports/ReportSheets.h"
#include "reports/pdf/CertificateStore.h"
#include "reports/pdf/Firma.h"
#include "reports/pdf/PdfMerger.h"
#include "reports/pdf/PdfSigner.h"
#include "reports/pdf/frmSelecCertificado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>

namespace {

// The type's description, when the type is signed in batch.
const CertificateType* signedType(int tipo) {
    const CertificateType* type = CertificateTypes::find(tipo);
    return type && !type->signedPrefix.isEmpty() ? type : nullptr;
}

// Exports the sheets of the declaration, or the others; the paths, in
// order, once the files are written, and why each one that failed did, by
// its path.
QStringList exportSheets(QList<PreparedSheet>& sheets, bool declarations,
                         QHash<QString, QString>* failures) {
    QStringList paths;
    PdfBatch files;
    for (PreparedSheet& sheet : sheets) {
        if (sheet.sheet.declaracio != declarations)
            continue;
        const QString path =
            ReportEngine::pdfFileName(CarpetaDestino, sheet.sheet.args.n, sheet.sheet.pdfSuffix);
        auto note = [failures, path](const ReportStatus& status) {
            if (!status)
                failures->insert(path, status.message());
        };
        if (sheet.def)
            ReportEngine::exportInto(files, *sheet.def, sheet.sheet.args, sheet.status,
                                     std::move(sheet.report), CarpetaDestino, note);
        else
            note(sheet.status);
        paths << path;
    }
    files.finish();
    return paths;
}

} // namespace

QString SignedBatch::folderPrefix(int tipo) {
    const CertificateType* type = signedType(tipo);
    return type ? type->signedPrefix : QString();
}

QString SignedBatch::mergedSuffix(int tipo) {
    const CertificateType* type = signedType(tipo);
    return type ? type->signedMergedSuffix : QString();
}

BatchEnd SignedBatch::run(const QList<std::int32_t>& selected) {
    CarpetaDestino.clear();
    CarpetaDestino =
        SeleccionarCarpeta(QStringLiteral("Seleccioni la carpeta on desar els documents ..."));
    if (CarpetaDestino.trimmed().isEmpty())
        return BatchEnd::KeepList;
    NumCopias = 1;
    CertIdentificador.clear();
    // The choice serves this batch only: a PDF asked for afterwards (the
    // viewer's, a batch's) is never signed with it.
    const CertificateChoiceForgotten forgotten;
    {
        frmSelecCertificado chooser;
        chooser.exec();
    }
    if (CertIdentificador.trimmed().isEmpty())
        return BatchEnd::KeepList;

    SignedBatch batch(CarpetaDestino.trimmed());
    {
        // The key stays unlocked while the batch signs: its password is
        // checked once, not at every project.
        const KeyKeptUnlocked unlocked(CertIdentificador, CertContrasenya);
        BatchProgress progress(QStringLiteral("Firma Digital"), static_cast<int>(selected.size()));
        for (const std::int32_t n : selected) {
            NumProyecto = n;
            progress.project(n);
            // Nothing is asked of, nor written for, a project another
            // program deleted since the list showed it.
            if (const auto gone = ProyectoNoDisponible(TipoCertificado, n)) {
                batch.m_missing << *gone;
                continue;
            }
            const bool declaracio =
                MsgBox(QStringLiteral("Vol imprimir la Declaració Responsable del projecte nº ") +
                           QString::number(n) + QStringLiteral("?"),
                       MsgStyle::vbYesNo + MsgStyle::vbQuestion,
                       QStringLiteral("Imprimir")) == MsgAnswer::vbYes;
            batch.project(n, declaracio);
        }
    }

    if (batch.m_missing.isEmpty()) {
        // The folder the user chose, where every project's subfolder is.
        MsgBox(QStringLiteral("Documentació generada correctament a la carpeta: ") + batch.m_chosen,
               MsgStyle::vbInformation, QStringLiteral("Info"));
        return BatchEnd::KeepList;
    }
    MsgBox(QStringLiteral("Hi ha hagut errors en el procés de la firma digital\n\n") +
               batch.m_missing.join(QLatin1Char('\n')),
           MsgStyle::vbCritical, QStringLiteral("Errors"));
    return BatchEnd::CloseList;
}

void SignedBatch::project(std::int32_t n, bool declaracio) {
    const int tipo = TipoCertificado;
    const CertificateType* type = signedType(tipo);
    if (!type)
        return;
    // Read again, sheets and all: the project may have gone while its
    // question was up.
    QString failure;
    QList<PreparedSheet> sheets = StoredSheets::forBatch(n, declaracio, &failure);
    if (!failure.isEmpty()) {
        m_missing << failure;
        return;
    }
    CarpetaDestino = QDir(m_chosen).filePath(type->signedPrefix + QString::number(n));
    if (!QDir().mkpath(CarpetaDestino)) {
        // Nothing of the project can be written.
        m_missing << FileReasons::message(QStringLiteral("No es pot crear la carpeta"),
                                          CarpetaDestino,
                                          FileReasons::newFolderReason(CarpetaDestino, errno));
        return;
    }
    clearOwnFiles(n);

    // The sheets go in unsigned: the merged file is signed once, and a sheet
    // that signs itself (service line, sheet 2) would lose that signature in
    // the merge and carry a second stamp.
    const QString certificate = CertIdentificador;
    CertIdentificador.clear();
    QHash<QString, QString> failures;
    const QStringList sheetFiles = exportSheets(sheets, false, &failures);
    CertIdentificador = certificate;
    bool sheetsThere = true;
    for (const QString& file : sheetFiles)
        sheetsThere = expect(file, failures.value(file)) && sheetsThere;
    QString motiu;
    if (!EsNova && sheetFiles.size() == 2 && sheetsThere) {
        const QString merged =
            ReportEngine::pdfFileName(CarpetaDestino, n, type->signedMergedSuffix);
        UnirPDFs(sheetFiles, CarpetaDestino, merged, CertIdentificador, &motiu);
        expect(merged, motiu);
    } else if (EsNova && sheetFiles.size() == 1 && sheetsThere) {
        // A new building has sheet 1 alone: nothing to merge, and the sheet
        // is signed as it is. A signature that fails removes it, so the end
        // message names it.
        PdfSigner::signInPlace(sheetFiles.first(), &motiu);
        expect(sheetFiles.first(), motiu);
    }
    for (const QString& file : exportSheets(sheets, true, &failures))
        expect(file, failures.value(file));
}

void SignedBatch::clearOwnFiles(std::int32_t n) const {
    // Only the files this batch writes for the project: anything else the
    // user keeps in the folder stays.
    ProjectSheets::ProjectFlags all;
    all.declaracio = true;
    QStringList suffixes{mergedSuffix(TipoCertificado)};
    for (const auto& sheet : ProjectSheets::sheetsForProject(TipoCertificado, n, all))
        suffixes << sheet.pdfSuffix;
    for (const QString& suffix : suffixes) {
        const QString file = ReportEngine::pdfFileName(CarpetaDestino, n, suffix);
        QFile::remove(file);
        QFile::remove(PdfSigner::signedTwin(file));
    }
}

bool SignedBatch::expect(const QString& path, const QString& motiu) {
    if (QFileInfo(path).isFile())
        return true;
    const QString name = QDir::toNativeSeparators(QDir(m_chosen).relativeFilePath(path));
    m_missing << (motiu.isEmpty() ? name : name + QStringLiteral(": ") + motiu);
    return false;
}
