#pragma once

// Adds the copy line of every certificate type whose reset, load and save
// routines exist.
void registerProjectCopyRoutines();
