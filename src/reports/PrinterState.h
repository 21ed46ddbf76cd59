#pragma once

#include <QString>

// The default printer as the print system tells it, asked before a print
// starts: whether it takes jobs, and why not. The program says each state in
// its own words; of the print system's own texts only the reason an
// administrator wrote on the printer is shown, as written.
struct PrinterState {
    enum Kind {
        Ready,       // takes jobs and prints them
        Stopped,     // takes jobs and holds them in its paused queue
        Refusing,    // does not take jobs
        Missing,     // there is no default printer, or the one named is not there
        Unreachable, // the print system cannot be asked
    };

    Kind kind = Missing;
    QString name;    // the printer's name; empty when no default printer is set
    QString message; // the reason an administrator wrote on a refusing or paused printer
    QString reason;  // why the print system cannot be asked, in the program's words

    bool takesJobs() const { return kind == Ready || kind == Stopped; }
    // Why nothing can be printed on it, said to the user; empty when it
    // takes jobs.
    QString refusal() const;
    // That the documents it took wait in its paused queue; empty unless it
    // is stopped.
    QString heldNote() const;
    // That it did not take the job of `sheet`, for `reason`.
    QString jobRefused(const QString& sheet, const QString& reason) const;

    // The administrator's `message` as the boxes introduce it; empty for none.
    static QString byThePrinter(const QString& message);

    static PrinterState ready(const QString& name) { return {Ready, name, {}, {}}; }
};
