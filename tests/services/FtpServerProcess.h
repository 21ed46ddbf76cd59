#pragma once

// Starts the loopback FTP server of ftp_server.py for one test and stops it
// when the object goes. started() is false (with the server's output in
// error()) when it could not start; the test must then fail. With stallAfter
// set, the server sends that many bytes of a download and then stops
// answering on every connection; with rate set, it sends a download at that
// many bytes a second.

#include "LoopbackSocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

class FtpServerProcess {
public:
    FtpServerProcess(const QString& root, const QString& user, const QString& password,
                     const QString& certificate = QString(), int stallAfter = -1, int rate = -1) {
        QStringList arguments{QStringLiteral(VESK_SOURCE_DIR "/tests/services/ftp_server.py"),
                              QStringLiteral("--root"),
                              root,
                              QStringLiteral("--user"),
                              user,
                              QStringLiteral("--password"),
                              password};
        if (!certificate.isEmpty())
            arguments << QStringLiteral("--cert") << certificate;
        if (stallAfter >= 0)
            arguments << QStringLiteral("--stall-after") << QString::number(stallAfter);
        if (rate > 0)
            arguments << QStringLiteral("--rate") << QString::number(rate);
        // Debian's interpreter carries python3-pyftpdlib.
        const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                                   ? QStringLiteral("/usr/bin/python3")
                                   : QStringLiteral("python3");
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(m_log.fileName());
        m_process.start(python, arguments);
        if (!m_process.waitForStarted(10000)) {
            m_error = m_process.errorString();
            return;
        }
        while (m_port == 0 && m_process.state() == QProcess::Running &&
               m_process.waitForReadyRead(15000)) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith("PORT "))
                    m_port = line.mid(5).toInt();
            }
        }
        if (m_port == 0) {
            QFile log(m_log.fileName());
            m_error = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll())
                                                    : QStringLiteral("no output");
        }
    }

    ~FtpServerProcess() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool started() const { return m_port != 0; }
    int port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString error() const { return m_error; }

private:
    QTemporaryFile m_log{QDir::tempPath() + QStringLiteral("/ftp-server-XXXXXX.log")};
    bool m_logOpen = m_log.open();
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
