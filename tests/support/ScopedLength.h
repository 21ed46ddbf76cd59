#pragma once

#include <chrono>

// A length of time the program keeps as a setting of its own (a getter and
// a setter), set to another while in scope, so that a test does not depend on
// how fast it runs.
template <std::chrono::milliseconds (*Get)(), void (*Set)(std::chrono::milliseconds)>
class ScopedLength {
public:
    explicit ScopedLength(std::chrono::milliseconds length) : m_previous(Get()) { Set(length); }
    ~ScopedLength() { Set(m_previous); }
    ScopedLength(const ScopedLength&) = delete;
    ScopedLength& operator=(const ScopedLength&) = delete;

private:
    std::chrono::milliseconds m_previous;
};
