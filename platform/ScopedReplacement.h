#pragma once

#include <utility>

namespace platform {

// Puts a replacement into a replaceable service for the life of the object
// and restores what was there before; the seam tests use to watch a service
// that must not act for real.
template <typename T>
class ScopedReplacement {
public:
    ScopedReplacement(T& slot, T replacement) : m_slot(slot), m_previous(std::move(slot))
    {
        m_slot = std::move(replacement);
    }
    ~ScopedReplacement() { m_slot = std::move(m_previous); }
    ScopedReplacement(const ScopedReplacement&) = delete;
    ScopedReplacement& operator=(const ScopedReplacement&) = delete;

private:
    T& m_slot;
    T m_previous;
};

} // namespace platform
