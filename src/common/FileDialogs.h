#pragma once

#include <QString>

#include <memory>

class QFileDialog;

// Qt's own file and folder dialogs as the program shows them: dates and sizes
// written the Catalan way whatever the system's locale, and wide enough for
// every column to show its value.
namespace FileDialogs {

// A dialog to choose one existing file; initialName is a folder or a file.
std::unique_ptr<QFileDialog> openFile(const QString& title, const QString& filter,
                                      const QString& initialName);
// A dialog to choose one existing folder, starting in root.
std::unique_ptr<QFileDialog> folder(const QString& title, const QString& root);
// The first path chosen, or "" when the dialog was cancelled.
QString run(QFileDialog& dialog);

} // namespace FileDialogs
