#pragma once

#include "database/SearchColumns.h"

#include <chrono>

// The searches' pause after a try on the search copies that could not be
// made at once, set while in scope, so that a test says whether a search
// tries again without depending on how fast it runs.
class RetryPause {
public:
    explicit RetryPause(std::chrono::milliseconds length)
        : m_previous(SearchColumns::retryPause()) {
        SearchColumns::setRetryPause(length);
    }
    ~RetryPause() { SearchColumns::setRetryPause(m_previous); }
    RetryPause(const RetryPause&) = delete;
    RetryPause& operator=(const RetryPause&) = delete;

private:
    std::chrono::milliseconds m_previous;
};
