#pragma once

// A user without privileges for the steps that need a folder to refuse a
// write: root writes to any folder whatever its mode, and the tests may run
// as root. As root, the steps run as the user nobody; as anyone else, as that
// user, whom a folder's mode refuses already.

#include <QByteArray>
#include <QString>

#include <functional>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Unprivileged {

inline constexpr uid_t kNobody = 65534;

// The user the steps run as; what they must write to is given to them.
inline uid_t uid() {
    return ::geteuid() == 0 ? kNobody : ::geteuid();
}

// Makes this process that user for good; false when it could not.
inline bool become() {
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// Gives `path` to that user (when the test runs as root).
inline bool give(const QByteArray& path) {
    return ::geteuid() != 0 || ::chown(path.constData(), kNobody, kNobody) == 0;
}

// Runs `step` as that user in a child process (a fork of this one, which
// ends with the step) and returns the text the step returned. A step only
// looks at files: the child runs no event loop.
inline QString run(const std::function<QString()>& step) {
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("<no pipe>");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("<no fork>");
    if (child == 0) {
        ::close(fds[0]);
        const QByteArray out = become() ? step().toUtf8() : QByteArray("<not nobody>");
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray in;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        in.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(in);
}

} // namespace Unprivileged
