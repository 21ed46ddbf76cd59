#pragma once

// The review's data form for type 6: frmRevision for a row of variant 1,
// frmRevision2 for any other (TipoRevision, as the list read it).
void registerRevisionWindows();
