#pragma once

// The tools that only some commands use live in a module of their own, loaded
// the first time one of them is asked for: splitting a PDF batch into its
// files, joining and signing PDF files (qpdf, poppler, NSS), unpacking and
// checking a program update (libarchive, OpenSSL), previewing sheets (Qt's
// print support), handing them to the printer (libcups), and checking a JPEG picture (libjpeg). A
// start then does not pay for loading those libraries. The module hands the
// program this table of its entry points; the program's definitions of the
// same functions forward to it.
//
// The module is part of the program, not a second one: every entry takes what
// it needs as arguments (the certificate database, the signing values, the
// files) and the module keeps nothing between calls, so it never reads a
// setting or a global of its own. Only the program defines the program's
// globals (tst_toolsmodule checks the module's symbols).

#include "reports/JpegPictures.h"
#include "reports/PrinterState.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportStatus.h"
#include "reports/SheetPreview.h"
#include "reports/pdf/CertificateEntry.h"
#include "reports/pdf/SigningRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

struct ToolTable {
    // Raised whenever an entry changes, so a stale module is refused.
    int version;
    QByteArray (*mergedPdf)(const QStringList& inputs, const QString& title);
    bool (*signPdf)(const SigningRequest& request, const QString& file, const QString& destination,
                    QString* motiu);
    bool (*storeOpen)(const QString& database);
    QList<CertificateEntry> (*signingCertificates)(const QString& database);
    std::optional<CertificateEntry> (*find)(const QString& database, const QString& identifier);
    bool (*needsPassword)(const QString& database, const QString& identifier);
    bool (*checkPassword)(const QString& database, const QString& identifier,
                          const QString& password);
    bool (*unlockKey)(const QString& database, const QString& identifier, const QString& password);
    void (*lockKey)(const QString& database, const QString& identifier);
    QString (*motiuCamiNoPermes)(const QString& path);
    bool (*extreure)(const QByteArray& arxiu, const QByteArray& contrasenya, const QString& carpeta,
                     qint64 midaMaxima, QString* motiu);
    bool (*verificar)(const QByteArray& signat, const QByteArray& clauPublicaDer, QByteArray* arxiu,
                      QString* motiu);
    std::vector<QByteArray> (*splitPages)(const QByteArray& document, std::size_t first,
                                          std::size_t last);
    QWidget* (*sheetPreview)(QWidget* parent, std::function<void(QPainter&)> paint);
    void (*sheetPreviewAct)(QWidget* preview, SheetPreview::Action action);
    PrinterState (*defaultPrinter)();
    int (*printJob)(const QString& printer, const QByteArray& pdf, const QString& title, int copies,
                    QString* motiu);
    QByteArray (*embedJpegs)(const QByteArray& document, const std::vector<JpegPicture>& pictures);
    bool (*jpegWhole)(const QByteArray& jpeg);
};

inline constexpr int kToolTableVersion = 11;
inline constexpr char kToolTableEntry[] = "vesk_tool_table";

extern "C" const ToolTable* vesk_tool_table();
