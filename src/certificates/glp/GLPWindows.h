#pragma once

// Adds the data forms of the two LPG certificate types (10 and 11) to the
// window registry.
void registerGLPWindows();
