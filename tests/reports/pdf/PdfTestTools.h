#pragma once

// Helpers for the PDF tests: sample files, the poppler tools, and a throw-away
// certificate database with one self-signed signing certificate.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace PdfTestTools {

// Runs a program; its standard output, or a null text when it fails.
inline QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000))
        return QString();
    if (exitCode)
        *exitCode = process.exitCode();
    if (!exitCode && (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// An A4 PDF with one page per text.
inline bool writePdf(const QString& path, const QStringList& pageTexts) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    for (int i = 0; i < pageTexts.size(); ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawText(QPointF(1000, 1000), pageTexts.at(i));
    }
    return painter.end();
}

// Text of one page (from 1), or of the whole file with page 0.
inline QString pdfText(const QString& path, int page = 0) {
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

inline int pageCount(const QString& path) {
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// A file's bytes; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A PDF of `count` pages, page i showing "FULL-i-FI" and then `tail`; its
// pages' texts.
inline QStringList writeNumberedPdf(const QString& path, int count, const QString& tail = {}) {
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << QStringLiteral("FULL-%1-FI").arg(i) + tail;
    return writePdf(path, texts) ? texts : QStringList();
}

inline QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Every file of a folder, hidden ones included, sorted.
inline QStringList filesIn(const QString& folder) {
    QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    return names;
}

// A fresh NSS database whose key store is locked by a password, holding one
// self-signed certificate with its key.
class ThrowAwayCertificates {
public:
    static constexpr const char* kSubject = "NOM COGNOM";
    static constexpr const char* kPassword = "clau secreta";

    ThrowAwayCertificates() { m_ok = create(); }
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    // "sql:" + folder, as the setting takes it.
    QString database() const {
        return QStringLiteral("sql:") + m_dir.path() + QStringLiteral("/db");
    }
    // SHA-256 fingerprint of the certificate, hex.
    QString identifier() const { return m_identifier; }

private:
    bool step(const QString& program, const QStringList& args) {
        int code = -1;
        const QString out = run(program, args, &code);
        if (code != 0) {
            m_error = program + QStringLiteral(": ") + out;
            return false;
        }
        return true;
    }

    bool create() {
        if (!m_dir.isValid())
            return false;
        const QString d = m_dir.path();
        QDir().mkpath(d + QStringLiteral("/db"));
        QFile pw(d + QStringLiteral("/pw.txt"));
        if (!pw.open(QIODevice::WriteOnly))
            return false;
        pw.write(QByteArray(kPassword) + "\n");
        pw.close();
        const bool made =
            step(QStringLiteral("openssl"),
                 {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/key.pem",
                  "-out", d + "/cert.pem", "-days", "30", "-subj",
                  QStringLiteral("/CN=%1/O=Proves").arg(QLatin1String(kSubject)), "-addext",
                  "keyUsage=digitalSignature,nonRepudiation"}) &&
            step(QStringLiteral("openssl"),
                 {"pkcs12", "-export", "-inkey", d + "/key.pem", "-in", d + "/cert.pem", "-name",
                  "signant", "-out", d + "/c.p12", "-passout", "pass:p12"}) &&
            step(QStringLiteral("certutil"), {"-N", "-d", database(), "-f", d + "/pw.txt"}) &&
            step(QStringLiteral("pk12util"),
                 {"-i", d + "/c.p12", "-d", database(), "-W", "p12", "-k", d + "/pw.txt"}) &&
            step(QStringLiteral("openssl"),
                 {"x509", "-in", d + "/cert.pem", "-outform", "der", "-out", d + "/cert.der"});
        if (!made)
            return false;
        m_identifier = QString::fromLatin1(fileHash(d + QStringLiteral("/cert.der")).toHex());
        return true;
    }

    QTemporaryDir m_dir;
    QString m_identifier;
    QString m_error;
    bool m_ok = false;
};

// Every file under a folder, with its path relative to it, sorted.
inline QStringList treeOf(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace PdfTestTools
