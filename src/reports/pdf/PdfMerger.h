#pragma once

#include <QString>
#include <QStringList>

// Joins PDF files page by page.
class PdfMerger {
public:
    // Writes every page of the inputs, in order, into `output`. All or
    // nothing: the pages go to a temporary file that takes the output's name
    // only when complete; the inputs are never touched. False when an input
    // cannot be read or the output cannot be written; then no output exists.
    // The output declares the highest PDF version of its inputs and bears
    // `title` when one is given.
    static bool merge(const QStringList& inputs, const QString& output,
                      const QString& title = QString());
};

// Joins the files into `salida` (relative names are taken in `carpeta`) and,
// when a certificate is chosen, signs the result with the signing values of
// the batch. The inputs are deleted only once the output is complete (and
// signed, when asked). Returns whether the output is there; on failure there
// is no output and the inputs stay.
bool UnirPDFs(const QStringList& archivos, const QString& carpeta, const QString& salida,
              const QString& certIdentificador);
