#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh temporary program folder for one test: VESK_HOME points at it,
// the seed files and templates of the source tree are copied in, and it is
// removed (with VESK_HOME restored) when the object goes. As at the
// program's start, the certificate types are registered: their report
// windows, the tables that name a customer and the form that waits for the
// technician chooser are known to the floors below them.
class TestProgramFolder {
public:
    explicit TestProgramFolder(bool withProgramFiles = true);
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder&) = delete;
    TestProgramFolder& operator=(const TestProgramFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const;

    // Writes a file under the folder (parents created); returns its path.
    QString write(const QString& relative, const QByteArray& content) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
    bool m_hadHome = false;
};

// Copies a folder tree; false on any failure.
bool copyTree(const QString& from, const QString& to);

// Path of a file in tests/fixtures.
QString fixturePath(const QString& relative);
