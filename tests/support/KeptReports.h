#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

// Keeps a PDF file a test wrote in the folder $VESK_KEEP_REPORTS names (under
// `name`, or its own file name), to look at it; nothing when it is not set.
inline void keepReport(const QString& path, const QString& name = QString()) {
    const QString folder = qEnvironmentVariable("VESK_KEEP_REPORTS");
    if (folder.isEmpty())
        return;
    const QString target =
        folder + QLatin1Char('/') + (name.isEmpty() ? QFileInfo(path).fileName() : name);
    QFile::remove(target);
    QFile::copy(path, target);
}
