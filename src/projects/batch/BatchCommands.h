#pragma once

#include <QList>
#include <QWidget>

#include <cstdint>

// What the project list does after a batch command.
enum class BatchEnd {
    KeepList,  // the list window stays open with its selection
    CloseList, // enable the main window and close the list
};

// The three batch commands of the project list in print mode. Each takes the
// numbers of the selected projects in the list's display order (IdProyecto,
// or ProId for the vehicle and anomaly-correction types) and works on the
// type in TipoCertificado. `listWindow`, when given, is disabled while the
// folder dialog is open. Every sheet that cannot be produced is named in the
// closing message.
class BatchCommands {
public:
    // Prints every sheet of every project on the default printer, in the
    // copies asked for, with the declaration when asked.
    static BatchEnd cmdImprimir_Click(const QList<std::int32_t>& selected);
    // Writes every sheet of every project, unsigned, into a chosen folder.
    static BatchEnd cmdPDF_Click(const QList<std::int32_t>& selected,
                                 QWidget* listWindow = nullptr);
    // Types 1-3: per project a subfolder with the two sheets merged into one
    // signed file (sheet 1 alone for a new building), and the declaration
    // when asked; every expected file is checked.
    static BatchEnd cmdFirmar_Click(const QList<std::int32_t>& selected);
};
