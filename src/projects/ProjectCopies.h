#pragma once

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
void clear();

// Reads the answer of the count question as a whole number: rounded, halves
// to even; 0 for an empty answer, text that is not a number, or a number
// outside -32768..32767.
int llegirNombreCopies(const QString& answer);

// Progress: (value, maximum); maximum is the count plus one, value 1 after
// the source is loaded and one more after each copy.
using Progress = std::function<void(int value, int maximum)>;

// Makes `count` copies of project `source` of the type: resets the record and
// clears EsNova and EsReceptora5, loads the source once, then saves it under
// each new number (types 1 to 11: highest stored number + 1 onwards, taken
// while the batch holds the write lock), each copy in one transaction. A
// column the load could not read (its box names it) is copied at its reset
// value, the rest as read; a source whose row cannot be read is not copied at
// all. Stops at the first failure, keeping the copies already made (none when
// the disk is full). Returns true when every copy was made; `made` counts them.
bool crearCopias(int tipo, std::int32_t source, int count, const Progress& progress = {},
                 int* made = nullptr);

} // namespace ProjectCopies
