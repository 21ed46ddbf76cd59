/*
 * Installs the list's three print-mode batch commands. Each handler runs its BatchCommands
 * function on the selected numbers, then closes the list window when the answer is CloseList;
 * KeepList leaves it open with its selection.
 */
#include "projects/batch/BatchRegistration.h"

#include "projects/ProjectBatchCommands.h"
#include "projects/batch/BatchCommands.h"

#include <QWidget>

namespace {

void endList(QWidget* list, BatchEnd end) {
    if (list && end == BatchEnd::CloseList)
        list->close();
}

} // namespace

void registerBatchCommands() {
    using Kind = ProjectBatchCommands::Kind;
    ProjectBatchCommands::set(Kind::Imprimir,
                              [](QWidget* list, const QList<std::int32_t>& numbers) {
                                  endList(list, BatchCommands::cmdImprimir_Click(numbers));
                              });
    // Only the PDF command is handed the list window, so the list is disabled while its folder
    // dialog is open.
    ProjectBatchCommands::set(Kind::PDF, [](QWidget* list, const QList<std::int32_t>& numbers) {
        endList(list, BatchCommands::cmdPDF_Click(numbers, list));
    });
    ProjectBatchCommands::set(Kind::Firmar, [](QWidget* list, const QList<std::int32_t>& numbers) {
        endList(list, BatchCommands::cmdFirmar_Click(numbers));
    });
}
