/*
 * Turns a program name into an executable path and starts it, or hands documents to the desktop.
 * EjecutarYEsperar and LanzarPrograma both resolve through ResolverPrograma and run in the program
 * folder. AbrirDocumento goes to a replaceable opener when one is set, else to QDesktopServices.
 */
#include "common/Programs.h"

#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// A function-local static: one opener for the whole process, built on first use and empty until
// setDocumentOpener fills it.
std::function<void(const QString&)>& documentOpener() {
    static std::function<void(const QString&)> opener;
    return opener;
}

QUrl urlOf(const QString& pathOrUrl) {
    const QUrl url(pathOrUrl, QUrl::StrictMode);
    // A scheme of two letters or more counts as a web address; a one-letter prefix such as the
    // drive in "C:/x" is read as a file path.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    // QFileInfo makes a relative path absolute against the current working directory.
    return QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
}

bool isRunnable(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QString ResolverPrograma(const QString& program) {
    if (program.trimmed().isEmpty())
        return QString();
    // A name with a slash is taken relative to the program folder and never searched on the PATH;
    // an absolute path passes through unchanged.
    if (program.contains(QLatin1Char('/'))) {
        const QString path = QDir(ProgramFolder::path()).absoluteFilePath(program);
        return isRunnable(path) ? path : QString();
    }
    const QString beside = ProgramFolder::file(program);
    if (isRunnable(beside))
        return beside;
    // findExecutable gives an empty string when nothing is found.
    return QStandardPaths::findExecutable(program);
}

bool EjecutarYEsperar(const QString& program, const QStringList& arguments) {
    const QString resolved = ResolverPrograma(program);
    if (resolved.isEmpty())
        return true;
    QProcess process;
    process.setProgram(resolved);
    process.setArguments(arguments);
    process.setWorkingDirectory(ProgramFolder::path());
    process.start();
    if (!process.waitForStarted())
        return true;
    // Pending events are handled once before the blocking wait.
    QCoreApplication::processEvents();
    // -1 waits with no time limit.
    process.waitForFinished(-1);
    return false;
}

bool LanzarPrograma(const QString& program, const QStringList& arguments) {
    const QString resolved = ResolverPrograma(program);
    if (resolved.isEmpty())
        return false;
    return QProcess::startDetached(resolved, arguments, ProgramFolder::path());
}

void AbrirDocumento(const QString& pathOrUrl) {
    if (const auto& opener = documentOpener()) {
        opener(pathOrUrl);
        return;
    }
    QDesktopServices::openUrl(urlOf(pathOrUrl));
}

void setDocumentOpener(std::function<void(const QString&)> opener) {
    documentOpener() = std::move(opener);
}
