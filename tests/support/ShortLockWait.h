#pragma once

#include "ScopedLength.h"

#include "database/LockWait.h"

// The program's wait for a file another program holds, shortened while in
// scope, so that a test of a held file waits briefly.
using ShortLockWait = ScopedLength<&LockWait::length, &LockWait::setLength>;
