#pragma once

// Registers the project list as the ProjectList window of every type it
// serves, and the copy routines of the types whose routines exist.
void registerProjectWindows();
