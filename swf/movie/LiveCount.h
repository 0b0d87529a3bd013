#pragma once

#include <cstddef>
#include <memory>

namespace swf {

// One share of a count of live instances: the count grows while the share
// exists (copies included) and shrinks when it goes. A movie uses it to hold
// the number of its display objects within a bound, whatever its sprites
// place inside themselves.
class LiveCount {
public:
    LiveCount() = default;
    explicit LiveCount(std::shared_ptr<size_t> count) : m_count(std::move(count))
    {
        if (m_count)
            ++*m_count;
    }
    LiveCount(const LiveCount& other) : LiveCount(other.m_count) { }
    LiveCount& operator=(const LiveCount& other)
    {
        if (this != &other) {
            release();
            m_count = other.m_count;
            if (m_count)
                ++*m_count;
        }
        return *this;
    }
    ~LiveCount() { release(); }

private:
    void release()
    {
        if (m_count)
            --*m_count;
        m_count.reset();
    }

    std::shared_ptr<size_t> m_count;
};

} // namespace swf
