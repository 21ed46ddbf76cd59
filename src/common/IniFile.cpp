#include "common/IniFile.h"

#include "common/AtomicFile.h"
#include "common/FileReasons.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>

#include <cerrno>
#include <sys/stat.h>

namespace {

// The settings files are read often, and may be large: a line is looked at
// in place, without copies.

// Whether the line is a "[section]" header, and its name.
bool isSectionLine(QStringView line, QStringView* name) {
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    if (name)
        *name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

// Splits "key = value" into its parts; false for comments and lines without '='.
bool splitKeyLine(QStringView line, QStringView* key, QStringView* value) {
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = trimmed.left(eq).trimmed();
    QStringView v = trimmed.mid(eq + 1).trimmed();
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) ||
                          (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    *value = v;
    return true;
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What tells one version of a file from another: device, inode, size and the
// times of its last change; empty when the file cannot be looked at.
QByteArray identityOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    const qint64 parts[] = {qint64(info.st_dev),          qint64(info.st_ino),
                            qint64(info.st_size),         qint64(info.st_mtim.tv_sec),
                            qint64(info.st_mtim.tv_nsec), qint64(info.st_ctim.tv_sec),
                            qint64(info.st_ctim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char*>(parts), sizeof(parts));
}

// The lines of a text, whichever of CR LF, LF or CR ends them; a last line
// without its end counts. One pass: replacing the ends first would move the
// rest of a large file once for every few lines.
QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

struct Reading {
    QByteArray identity;
    QStringList lines;
};

// The readings kept while a ReadOnce lives; the start-up's online check reads
// on a thread of its own.
struct Readings {
    QMutex mutex;
    int scopes = 0;
    QHash<QString, Reading> files;
};

Readings& readings() {
    static Readings kept;
    return kept;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniFile::ReadOnce::ReadOnce() {
    const QMutexLocker lock(&readings().mutex);
    ++readings().scopes;
}

IniFile::ReadOnce::~ReadOnce() {
    const QMutexLocker lock(&readings().mutex);
    if (--readings().scopes == 0)
        readings().files.clear();
}

QStringList IniFile::readLines(bool* ok) const {
    if (ok)
        *ok = true;
    QByteArray identity;
    {
        Readings& kept = readings();
        const QMutexLocker lock(&kept.mutex);
        if (kept.scopes > 0) {
            identity = identityOf(m_path);
            const auto found = kept.files.constFind(m_path);
            if (!identity.isEmpty() && found != kept.files.constEnd() &&
                found->identity == identity)
                return found->lines;
        }
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file reads as empty; one that exists but cannot be read
        // must not be rewritten from nothing.
        if (ok)
            *ok = !file.exists();
        return {};
    }
    const QByteArray bytes = file.readAll();
    // Files written by hand may be in the legacy single-byte code page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    const QStringList lines = splitLines(text);
    if (!identity.isEmpty()) {
        Readings& kept = readings();
        const QMutexLocker lock(&kept.mutex);
        // Kept only when the file did not change while it was read.
        if (kept.scopes > 0 && identityOf(m_path) == identity)
            kept.files.insert(m_path, {identity, lines});
    }
    return lines;
}

QString IniFile::value(const QString& section, const QString& key, bool* found) const {
    if (found)
        *found = false;
    bool inSection = false;
    const QStringList lines = readLines();
    for (const QString& line : lines) {
        QStringView name;
        if (isSectionLine(line, &name)) {
            inSection = sameName(name, section);
            continue;
        }
        QStringView k, v;
        if (inSection && splitKeyLine(line, &k, &v) && sameName(k, key)) {
            if (found)
                *found = true;
            return v.toString();
        }
    }
    return {};
}

QStringList IniFile::keys(const QString& section) const {
    QStringList result;
    bool inSection = false;
    const QStringList lines = readLines();
    for (const QString& line : lines) {
        QStringView name;
        if (isSectionLine(line, &name)) {
            inSection = sameName(name, section);
            continue;
        }
        QStringView k, v;
        if (inSection && splitKeyLine(line, &k, &v))
            result << k.toString();
    }
    return result;
}

QStringList IniFile::sections() const {
    QStringList result;
    const QStringList lines = readLines();
    for (const QString& line : lines) {
        QStringView name;
        if (isSectionLine(line, &name))
            result << name.toString();
    }
    return result;
}

namespace {

// Puts one value into the lines of a file: the line of its key changes, or a
// line is added at the end of its section (the first of that name), or the
// section is added with it. False when the key already holds that value.
bool putValue(QStringList& lines, const IniFile::Entry& entry) {
    const QString newLine = entry.key + QLatin1Char('=') + entry.value;
    qsizetype sectionStart = -1; // index of the section header
    qsizetype sectionEnd = -1;   // index after the section's last key line
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView name;
        if (isSectionLine(lines.at(i), &name)) {
            if (inSection)
                break;
            inSection = sameName(name, entry.section);
            if (inSection) {
                sectionStart = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        QStringView k, v;
        if (splitKeyLine(lines.at(i), &k, &v)) {
            sectionEnd = i + 1;
            if (sameName(k, entry.key)) {
                if (v == entry.value)
                    return false;
                lines[i] = newLine;
                return true;
            }
        }
    }
    if (sectionStart < 0)
        lines << QLatin1Char('[') + entry.section + QLatin1Char(']') << newLine;
    else
        lines.insert(sectionEnd, newLine);
    return true;
}

} // namespace

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    return setValues({{section, key, value}});
}

bool IniFile::setValues(const QList<Entry>& entries) {
    m_error.clear();
    m_diskFull = false;
    bool readable = true;
    QStringList lines = readLines(&readable);
    if (!readable) {
        m_error = FileReasons::readMessage(m_path, EACCES);
        return false;
    }
    bool changed = false;
    for (const Entry& entry : entries)
        changed = putValue(lines, entry) || changed;
    // Nothing changes: the file is left as it is, untouched.
    if (!changed)
        return true;
    {
        Readings& kept = readings();
        const QMutexLocker lock(&kept.mutex);
        kept.files.remove(m_path);
    }
    // Settings files hold the online passwords, enciphered but not secret.
    AtomicFile file(m_path);
    file.setOwnerOnly(true);
    const QByteArray bytes = (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
    if (file.open() && file.write(bytes) == bytes.size() && file.commit()) {
        // What was written is what a reading would find: a large file is
        // not read again for the next value.
        Readings& kept = readings();
        const QMutexLocker lock(&kept.mutex);
        const QByteArray identity = identityOf(m_path);
        if (kept.scopes > 0 && !identity.isEmpty())
            kept.files.insert(m_path, {identity, lines});
        return true;
    }
    m_error = file.errorText();
    m_diskFull = file.diskFull();
    return false;
}
