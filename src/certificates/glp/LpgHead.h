#pragma once

#include "certificates/shared/RecordField.h"

#include <QList>

// The head that GLPPropio and GLPDepositos share and write first, in the same
// order: date, company and technician snapshots, holder, representative,
// address, Campo1 (always "") and the location members, 53 columns after the
// key. The holder's customer id came with a later schema step: a Null there
// leaves gIdCliente at its reset value (-1), silently.
QList<RecordField> lpgHead();
