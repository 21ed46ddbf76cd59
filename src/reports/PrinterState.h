#pragma once

#include <QString>

// The default printer as the print system tells it, asked before a print
// starts: whether it takes jobs, and in its own words why not.
struct PrinterState {
    enum Kind {
        Ready,       // takes jobs and prints them
        Stopped,     // takes jobs and holds them in its paused queue
        Refusing,    // does not take jobs
        Missing,     // there is no default printer, or the one named is not there
        Unreachable, // the print system cannot be asked
    };

    Kind kind = Missing;
    QString name;   // the printer's name; empty when no default printer is set
    QString reason; // what the print system gives as the reason, when it gives one

    bool takesJobs() const { return kind == Ready || kind == Stopped; }
    // Why nothing can be printed on it, said to the user; empty when it
    // takes jobs.
    QString refusal() const;
    // That the documents it took wait in its paused queue; empty unless it
    // is stopped.
    QString heldNote() const;
    // That it did not take the job of `sheet`, for `reason`.
    QString jobRefused(const QString& sheet, const QString& reason) const;

    static PrinterState ready(const QString& name) { return {Ready, name, QString()}; }
};
