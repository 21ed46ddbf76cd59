#include "database/Schema.h"

void ActualizarEsquema() {
}
