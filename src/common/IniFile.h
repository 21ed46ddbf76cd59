#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A settings file read and written with the semantics of the Windows profile
// service: [sections] and key=value lines, names compared without regard to
// case, values trimmed and stripped of one pair of enclosing quotes, comments
// (";") and unknown lines kept as they are on rewrite. A write changes only the
// line of its key (or appends it), so the rest of the file stays as written.
// A written file is readable by its owner only (settings hold passwords).
class IniFile {
public:
    explicit IniFile(QString path);

    // The value, or std::nullopt-like empty QString with found=false.
    QString value(const QString& section, const QString& key, bool* found = nullptr) const;

    // Writes the value; returns false when the file cannot be written, and
    // the file is then left whole as it was (see lastError()). A value equal
    // to the stored one leaves the file untouched.
    bool setValue(const QString& section, const QString& key, const QString& value);

    // One value of a section.
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    // Writes the values, in order, as setValue() does, in one rewrite of the
    // file: a large file is written once, not once for each value. Values
    // equal to the stored ones leave the file untouched.
    bool setValues(const QList<Entry>& entries);

    // Why the last setValue() failed, naming the file.
    QString lastError() const { return m_error; }
    // True when the last setValue() failed for lack of space.
    bool lastErrorWasDiskFull() const { return m_diskFull; }

    // Names of the keys of one section, in file order.
    QStringList keys(const QString& section) const;

    // Names of the sections, in file order.
    QStringList sections() const;

    // While one lives (the start-up keeps one), a file read again comes from
    // its first reading as long as it is the same file, with the same size and
    // times; a write through this class drops that reading. The start-up
    // reads the same two settings files some forty times.
    class ReadOnce {
    public:
        ReadOnce();
        ~ReadOnce();
        ReadOnce(const ReadOnce&) = delete;
        ReadOnce& operator=(const ReadOnce&) = delete;
    };

private:
    QStringList readLines(bool* ok = nullptr) const;

    QString m_path;
    QString m_error;
    bool m_diskFull = false;
};
