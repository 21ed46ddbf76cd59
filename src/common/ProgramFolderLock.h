#pragma once

#include <QString>

// A lock on the program folder, held while the object lives. A second copy of
// the program started on the same folder finds it taken and says so, instead
// of working on the same database and settings. The system drops the lock
// when the process ends, however it ends, so a killed program leaves nothing
// to clear.
class ProgramFolderLock {
public:
    explicit ProgramFolderLock(const QString& folder);
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    // False when another running program holds the folder. A folder that
    // cannot be locked (a file system without locks) counts as free.
    bool acquired() const { return m_acquired; }
    const QString& folder() const { return m_folder; }

private:
    QString m_folder;
    int m_fd = -1;
    bool m_acquired = false;
};
