#pragma once

// Makes sure `Simultaneidad` holds the program's 32 simultaneity factors: when
// the marker row (2 dwellings, 0.5 and 0.7) is missing, the table is emptied
// and written again, all in one transaction. Nothing is shown.
void CargarTablaSimultaneidad();
