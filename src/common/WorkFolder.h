#pragma once

#include <QString>

// A private folder for the intermediate files of one signing or merging, in
// the system's temporary folder rather than the user's: a killed process
// strands nothing where the user keeps documents, and the next start sweeps
// the folders of processes that no longer run. The folder goes with the
// object.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    // Why the folder could not be made in the system's temporary folder.
    QString motiu() const;
    QString path() const { return m_path; }
    QString file(const QString& name) const;

    // Removes the work folders this user's earlier, no longer running,
    // processes left behind; returns how many went.
    static int sweepStale();

private:
    QString m_path;
    int m_errno = 0;
};
