#pragma once

#include "projects/batch/BatchCommands.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The signed PDF batch of the certificate types with two sheets (1-3): per
// project a subfolder of the chosen folder holding the sheets merged into one
// signed file and, when asked, the three declaration sheets.
class SignedBatch {
public:
    // Runs the whole command on the selected projects (at least one).
    static BatchEnd run(const QList<std::int32_t>& selected);

    // The subfolder prefix and the merged file's suffix of a type; empty for
    // a type without a signed batch.
    static QString folderPrefix(int tipoCertificado);
    static QString mergedSuffix(int tipoCertificado);

private:
    explicit SignedBatch(QString chosenFolder) : m_chosen(std::move(chosenFolder)) {}
    void project(std::int32_t n, bool declaracio);
    void clearOwnFiles(std::int32_t n) const;
    // Checks that a file exists; a missing one is named in the closing
    // message, with the reason it is missing when one is known.
    bool expect(const QString& path, const QString& motiu);

    QString m_chosen;
    QStringList m_missing;
};
