#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The printable stamp that every page of a signed document carries in its
// lower-left corner: a Stamp annotation of 380 x 88 points whose appearance
// holds four lines naming the signer, the company, the town and the time.
class PdfStamp {
public:
    // The four lines, joined by line feeds; the texts are trimmed.
    static QString text(const QString& signer, const QString& company, const QString& town,
                        const QDateTime& when);

    // Writes a copy of `input` to `output` with the stamp on every page, its
    // text in the font family given. The text of each page is asked for when
    // that page is stamped, so each page carries its own time. False (and no
    // output) on any failure.
    static bool stampAllPages(const QString& input, const QString& output,
                              const QString& fontFamily, const std::function<QString()>& pageText);
};
