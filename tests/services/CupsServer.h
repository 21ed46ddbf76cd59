#pragma once

// A throw-away CUPS scheduler for one test: cupsd run by the test as its own
// process, with its configuration, spool, state and logs in a temporary
// folder, listening on a free loopback port only (no browsing, no sharing),
// and queues on the cups-pdf backend whose files come out in folders of that
// temporary folder. started() is false, with the reason in error(), when it
// could not start; the test must then fail.
//
// cups-pdf reads its settings from /etc/cups/cups-pdf-<name>.conf for a
// device "cups-pdf:/<name>": each queue gets one under a name of its own,
// removed with the server. cupsd runs the backend as root, as CI runs.
//
// use() points this process's libcups (and the lp tools the test starts) at
// the server: CUPS_SERVER, and CUPS_SERVERROOT for the client's own files
// (lpoptions: the user's default printer), with no PRINTER or LPDEST.

#include "LoopbackSocket.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>

#include <sys/socket.h>

#include <algorithm>

class CupsServer {
public:
    struct Job {
        int id = 0;
        QString title;
        int state = 0; // IPP_JSTATE_*
        int copies = 0;
    };

    CupsServer() {
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        // The filters run as the user lp: they must reach the spool.
        QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) |
                                                QFileDevice::ExeGroup | QFileDevice::ExeOther |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther);
        for (const char* sub : {"etc", "spool", "spool/tmp", "cache", "state", "log"})
            QDir().mkpath(path(QString::fromLatin1(sub)));
        const QString files =
            QStringLiteral("ServerRoot %1\nRequestRoot %2\nTempDir %3\nCacheDir %4\n"
                           "StateDir %5\nErrorLog %6\nAccessLog %7\nPageLog %8\n")
                .arg(path("etc"), path("spool"), path("spool/tmp"), path("cache"), path("state"),
                     path("log/error_log"), path("log/access_log"), path("log/page_log"));
        if (!write(path("etc/cups-files.conf"), files.toUtf8()))
            return;
        for (int attempt = 0; attempt < 5 && !started(); ++attempt)
            start(portLliure());
    }

    ~CupsServer() {
        for (const QString& conf : m_backendConfs)
            QFile::remove(conf);
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    bool started() const { return m_port != 0; }
    QString error() const { return m_error; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    void use() const {
        qputenv("CUPS_SERVER", address().toLatin1());
        qputenv("CUPS_SERVERROOT", QFile::encodeName(path("etc")));
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
    }

    // A queue on the cups-pdf backend, enabled and accepting jobs, whose
    // files come out in output(name). Empty when done, else why not.
    QString addPdfQueue(const QString& name) {
        const QString out = output(name);
        const QString instance = QStringLiteral("vesk-%1-%2").arg(m_port).arg(name);
        const QString conf = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(instance);
        // Every job a file of its own: the job's number in its name.
        const QString settings = QStringLiteral("Out %1\nSpool %2\nLog %3\nLabel 1\n")
                                     .arg(out, path("spool/cups-pdf-" + name), path("log"));
        if (!QDir().mkpath(out) || !QDir().mkpath(path("spool/cups-pdf-" + name)))
            return QStringLiteral("no folders for ") + name;
        m_backendConfs << conf;
        if (!write(conf, settings.toUtf8()))
            return m_error;
        return admin(QStringLiteral("lpadmin"),
                     {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                      QStringLiteral("cups-pdf:/") + instance, QStringLiteral("-P"),
                      QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")});
    }

    QString output(const QString& queue) const { return path(QStringLiteral("out/") + queue); }

    // Runs one of the lp tools (lpadmin, cupsreject, cupsdisable, ...) on
    // this server: empty when it succeeded, else what it said.
    QString admin(const QString& tool, const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), address());
        env.insert(QStringLiteral("CUPS_SERVERROOT"), path("etc"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tool, arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                   QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll()) +
                   process.errorString();
        return QString();
    }

    // The printer the client takes as the user's default (its lpoptions),
    // whatever the server says; an empty name removes the setting.
    bool setUserDefault(const QString& name) const {
        const QString file = path("etc/lpoptions");
        if (name.isEmpty())
            return !QFile::exists(file) || QFile::remove(file);
        return write(file, QStringLiteral("Default %1\n").arg(name).toUtf8());
    }

    // Every job of a queue (of every queue, for an empty name), kept or done,
    // in the order they came, through this process's libcups (use() first).
    static QList<Job> jobs(const QString& queue) {
        QList<Job> found;
        cups_job_t* list = nullptr;
        const QByteArray name = queue.toUtf8();
        const int count =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, name.isEmpty() ? nullptr : name.constData(), 0,
                         CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < count; ++i) {
            Job job;
            job.id = list[i].id;
            job.title = QString::fromUtf8(list[i].title);
            job.state = list[i].state;
            job.copies = copiesOf(job.id);
            found << job;
        }
        cupsFreeJobs(count, list);
        std::sort(found.begin(), found.end(),
                  [](const Job& a, const Job& b) { return a.id < b.id; });
        return found;
    }

    // The files that came out of a queue, once `count` are there and whole
    // (the backend writes each under its name), waiting a bounded while.
    QStringList waitForFiles(const QString& queue, int count) const {
        QStringList files;
        const QDir dir(output(queue));
        (void)QTest::qWaitFor(
            [&] {
                files = dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
                if (files.size() < count)
                    return false;
                for (const QString& f : files) {
                    QFile file(dir.filePath(f));
                    if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains("%%EOF"))
                        return false;
                }
                return true;
            },
            180000);
        return files;
    }

    QString log() const {
        QFile file(path("log/error_log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

private:
    QString path(const QString& sub) const { return m_dir.filePath(sub); }

    bool write(const QString& file, const QByteArray& text) const {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size())
            return true;
        const_cast<CupsServer*>(this)->m_error = file + QStringLiteral(": ") + f.errorString();
        return false;
    }

    void start(int port) {
        const QString conf =
            QStringLiteral("Listen 127.0.0.1:%1\nBrowsing No\nBrowseLocalProtocols none\n"
                           "DefaultShared No\nWebInterface No\nLogLevel warn\n"
                           "DefaultAuthType None\n"
                           "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n"
                           "</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                           "    Allow from 127.0.0.1\n  </Limit>\n</Policy>\n")
                .arg(port);
        if (!write(path("etc/cupsd.conf"), conf.toUtf8()))
            return;
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("/usr/sbin/cupsd"),
                        {QStringLiteral("-f"), QStringLiteral("-c"), path("etc/cupsd.conf"),
                         QStringLiteral("-s"), path("etc/cups-files.conf")});
        if (!m_process.waitForStarted(10000)) {
            m_error = QStringLiteral("cupsd: ") + m_process.errorString();
            return;
        }
        // Up once it answers on its port; gone when it could not take it.
        const bool up = QTest::qWaitFor(
            [&] { return m_process.state() != QProcess::Running || answers(port); }, 30000);
        if (up && m_process.state() == QProcess::Running) {
            m_port = port;
            return;
        }
        m_process.kill();
        m_process.waitForFinished(5000);
        m_error = QStringLiteral("cupsd did not start: ") +
                  QString::fromLocal8Bit(m_process.readAll()) + log();
    }

    static bool answers(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }

    static int copiesOf(int job) {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        ipp_attribute_t* copies =
            answer ? ippFindAttribute(answer, "copies", IPP_TAG_INTEGER) : nullptr;
        const int value = copies ? ippGetInteger(copies, 0) : 1;
        ippDelete(answer);
        return value;
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QStringList m_backendConfs;
    int m_port = 0;
    QString m_error;
};
