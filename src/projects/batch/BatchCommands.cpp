#include "projects/batch/BatchCommands.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/ProjectSheets.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "common/Regional.h"
#include "projects/StoredSheets.h"
#include "projects/batch/BatchProgress.h"
#include "projects/batch/SignedBatch.h"
#include "reports/PrintRun.h"
#include "reports/ReportEngine.h"
#include "reports/ReportSheets.h"
#include "reports/pdf/Firma.h"

#include <limits>

namespace {

const QString kNoneSelected = QStringLiteral("No ha seleccionat cap Projecte");

bool noneSelected(const QList<std::int32_t>& selected) {
    if (!selected.isEmpty())
        return false;
    MsgBox(kNoneSelected, MsgStyle::vbCritical, QStringLiteral("Info"));
    return true;
}

// The copies typed, as a whole number rounded half to even; 0 for anything
// that is not a number of the 16-bit range.
int copiesFrom(const QString& answer) {
    bool ok = false;
    const double value = Regional::toDouble(answer.trimmed(), &ok);
    if (!ok)
        return 0;
    const long long copies = Regional::cint(value);
    if (copies < std::numeric_limits<std::int16_t>::min() ||
        copies > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<int>(copies);
}

bool askDeclaration() {
    if (!ProjectSheets::tieneDeclaracion(TipoCertificado))
        return false;
    return MsgBox(QStringLiteral("Vol imprimir la Declaració Responsable?"),
                  MsgStyle::vbYesNo + MsgStyle::vbQuestion,
                  QStringLiteral("Imprimir")) == MsgAnswer::vbYes;
}

// Prints (through `run`) or exports (by CarpetaDestino) every sheet of every
// project; the failures, one line each. The engine is called directly: a
// report window per sheet would hold its preview until the batch is over.
QStringList produceAll(const QList<std::int32_t>& selected, const QString& title,
                       PrintRun* run = nullptr) {
    const bool declaracio = askDeclaration();
    const bool toFiles = !CarpetaDestino.trimmed().isEmpty();
    QStringList failures;
    PdfBatch files;
    BatchProgress progress(title, static_cast<int>(selected.size()));
    for (const std::int32_t n : selected) {
        NumProyecto = n;
        progress.project(n);
        // A project that cannot be produced is named; the others are
        // produced all the same.
        QString failure;
        for (PreparedSheet& sheet : StoredSheets::forBatch(n, declaracio, &failure)) {
            const QString name = QString::number(n) + sheet.sheet.pdfSuffix;
            auto note = [&failures, name](const ReportStatus& status) {
                if (!status)
                    failures << name + QStringLiteral(": ") + status.message();
            };
            if (!sheet.def)
                note(sheet.status);
            else if (toFiles)
                ReportEngine::exportInto(files, *sheet.def, sheet.sheet.args, sheet.status,
                                         std::move(sheet.report), CarpetaDestino, note);
            else
                note(run->print(sheet.status, sheet.report, NumCopias, name));
        }
        if (!failure.isEmpty())
            failures << failure;
    }
    files.finish();
    return failures;
}

void reportFailures(const QString& heading, const QStringList& failures) {
    MsgBox(heading + QStringLiteral("\n\n") + failures.join(QLatin1Char('\n')),
           MsgStyle::vbCritical, QStringLiteral("Errors"));
}

} // namespace

BatchEnd BatchCommands::cmdImprimir_Click(const QList<std::int32_t>& selected) {
    NumCopias = 0;
    if (noneSelected(selected))
        return BatchEnd::KeepList;
    CarpetaDestino.clear();
    CertIdentificador.clear();
    const CertificateType* type = CertificateTypes::find(TipoCertificado);
    const QString question = type && !type->printCopiesQuestion.isEmpty()
                                 ? type->printCopiesQuestion
                                 : QStringLiteral("Indiqui el nombre de còpies que vol imprimir: ");
    NumCopias =
        copiesFrom(InputBox(question, QStringLiteral("Nombre de còpies"), QStringLiteral("3")));
    // Nothing to print for no copies (or a count below one).
    if (NumCopias < 1)
        return BatchEnd::KeepList;
    // A printer that is missing or refuses jobs prints nothing, and one that
    // refuses a job stops the batch there: either way the list stays with
    // its selection, for the batch to be tried again.
    PrintRun run;
    if (!run.refusal().isEmpty()) {
        MsgBox(run.refusal(), MsgStyle::vbCritical, QStringLiteral("Errors"));
        return BatchEnd::KeepList;
    }
    const QStringList failures = produceAll(selected, QStringLiteral("Impressora"), &run);
    run.tell(failures, QStringLiteral("No s'ha pogut imprimir tota la documentació:"),
             QStringLiteral("Errors"));
    return run.stopped() ? BatchEnd::KeepList : BatchEnd::CloseList;
}

BatchEnd BatchCommands::cmdPDF_Click(const QList<std::int32_t>& selected, QWidget* listWindow) {
    NumCopias = 0;
    if (noneSelected(selected))
        return BatchEnd::KeepList;
    if (listWindow)
        listWindow->setEnabled(false);
    CarpetaDestino =
        SeleccionarCarpeta(QStringLiteral("Seleccioni la carpeta on desar els documents ..."));
    if (listWindow)
        listWindow->setEnabled(true);
    if (CarpetaDestino.trimmed().isEmpty())
        return BatchEnd::KeepList;
    NumCopias = 1;
    CertIdentificador.clear(); // these files are never signed
    const QStringList failures = produceAll(selected, QStringLiteral("PDF"));
    if (failures.isEmpty())
        MsgBox(QStringLiteral("Documentació generada correctament a la carpeta: ") +
                   CarpetaDestino.trimmed(),
               MsgStyle::vbInformation, QStringLiteral("Info"));
    else
        reportFailures(QStringLiteral("No s'ha pogut generar tota la documentació a la carpeta: ") +
                           CarpetaDestino.trimmed(),
                       failures);
    return BatchEnd::CloseList;
}

BatchEnd BatchCommands::cmdFirmar_Click(const QList<std::int32_t>& selected) {
    if (noneSelected(selected))
        return BatchEnd::KeepList;
    return SignedBatch::run(selected);
}
