#pragma once

#include "ScopedLength.h"

#include "database/SearchColumns.h"

// The searches' pause after a try on the search copies that could not be
// made at once, set while in scope, so that a test says whether a search
// tries again without depending on how fast it runs.
using RetryPause = ScopedLength<&SearchColumns::retryPause, &SearchColumns::setRetryPause>;
