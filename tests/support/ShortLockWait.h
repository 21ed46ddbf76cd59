#pragma once

#include "database/LockWait.h"

#include <chrono>

// The program's wait for a file another program holds, shortened while in
// scope, so that a test of a held file waits briefly.
class ShortLockWait {
public:
    explicit ShortLockWait(std::chrono::milliseconds length) : m_previous(LockWait::length()) {
        LockWait::setLength(length);
    }
    ~ShortLockWait() { LockWait::setLength(m_previous); }
    ShortLockWait(const ShortLockWait&) = delete;
    ShortLockWait& operator=(const ShortLockWait&) = delete;

private:
    std::chrono::milliseconds m_previous;
};
