#pragma once

// Adds the project list's copy lines of the two LPG certificate types (10 and
// 11): their own reset, load and save.
void registerGLPCopies();
