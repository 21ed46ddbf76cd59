#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

// Copying a stored project N times. Each certificate type adds its line: its
// own reset, load and save routines; the copy itself is written once here.
namespace ProjectCopies {

struct Routines {
    QString name;          // CrearCopias<Type>, the title of its error box
    QString numberedTable; // first table numbered by MAX + 1; empty when the
                           // database gives the key (types 12 to 14)
    QString firstTable;    // the table and key column of the source's row
    QString keyColumn;
    std::function<void()> reset;
    // Load and save return whether they succeeded; they show their own error
    // box when they fail.
    std::function<bool(std::int32_t numProyecto)> load;
    std::function<bool(std::int32_t& numProyecto)> save;
};

void add(int tipo, Routines routines);
bool has(int tipo);
// The types that have a copy line, in type order.
QList<int> types();
void clear();

// Reads the answer of the count question as a whole number: rounded, halves
// to even; 0 for an empty answer, text that is not a number, or a number
// outside -32768..32767.
int llegirNombreCopies(const QString& answer);

// Progress: (value, maximum); maximum is the count plus one, value 1 after
// the source is loaded and one more after each copy.
using Progress = std::function<void(int value, int maximum)>;

// What a copy came to.
enum class Result {
    Copied, // every copy was made
    Failed, // a failure stopped it; its box has said why
    Gone,   // the source is not stored (another program deleted it): nothing
            // was written and nothing said
};

// Makes `count` copies of project `source` of the type. Inside one write
// transaction it first finds the source's main row (the first table's row of
// its number): without it nothing is written, whatever other rows of the
// project are left. It then resets the record and clears EsNova and
// EsReceptora5, loads the source once, and saves it under each new number
// (types 1 to 11: highest stored number + 1 onwards, taken while the batch
// holds the write lock), each copy in one savepoint. A column the load could
// not read (its box names it) is copied at its reset value, the rest as read.
// Stops at the first failure, keeping the copies already made (none when the
// disk is full). `made` counts the copies made.
Result copiarProyecto(int tipo, std::int32_t source, int count, const Progress& progress = {},
                      int* made = nullptr);
// The same; true only when every copy was made.
bool crearCopias(int tipo, std::int32_t source, int count, const Progress& progress = {},
                 int* made = nullptr);

} // namespace ProjectCopies
