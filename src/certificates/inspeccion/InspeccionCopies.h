#pragma once

// Adds the copy lines of the receiving (8) and common (9) inspections to the
// project list's copies.
void registerInspeccionCopies();
