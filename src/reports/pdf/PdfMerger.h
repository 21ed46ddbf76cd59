#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Joins PDF files page by page, with the tools that only some commands use
// (see app/ToolsModule.h).
class PdfMerger {
public:
    // Every page of the inputs, in order, as one document that declares the
    // highest PDF version of its inputs and bears `title` when one is given;
    // empty when an input is missing or cannot be read. The inputs are never
    // touched.
    static QByteArray document(const QStringList& inputs, const QString& title = QString());
};

// Joins the files into `salida` (relative names are taken in `carpeta`) and,
// when a certificate is chosen, signs the result with the signing values of
// the batch. The inputs are deleted only once the output is complete (and
// signed, when asked). Returns whether the output is there; on failure there
// is no output and the inputs stay, and the reason goes into *motiu when
// given.
bool UnirPDFs(const QStringList& archivos, const QString& carpeta, const QString& salida,
              const QString& certIdentificador, QString* motiu = nullptr);
