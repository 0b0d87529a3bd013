#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace platform {

// A failure as a value, numbered in the domain of the routine that returns
// it (a Windows error for the platform calls, zlib's status or the run-time
// error's number for the player's zlib wrappers), with a description that
// says what failed. The programs' routines hand these up instead of throwing,
// so that nothing unwinds through the event loop.
struct Error {
    long number = 0;
    QString description;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) { }
    Result(Error error) : m_state(std::in_place_index<1>, std::move(error)) { }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// For routines that produce nothing but may fail.
struct Ok { };
using Status = Result<Ok>;

} // namespace platform

// Early return of the error held by a Result; on success binds the value.
#define PLATFORM_TRY_CONCAT2(a, b) a##b
#define PLATFORM_TRY_CONCAT(a, b) PLATFORM_TRY_CONCAT2(a, b)
#define PLATFORM_TRY_IMPL(tmp, decl, expr) \
    auto tmp = (expr);                     \
    if (!tmp.ok())                         \
        return tmp.error();                \
    decl = std::move(tmp).value()
#define PLATFORM_TRY(decl, expr) PLATFORM_TRY_IMPL(PLATFORM_TRY_CONCAT(platformTry_, __LINE__), decl, expr)
// Early return for a Status-returning call whose value is not needed.
#define PLATFORM_CHECK(expr)                                    \
    do {                                                        \
        if (auto platformCheck_ = (expr); !platformCheck_.ok()) \
            return platformCheck_.error();                      \
    } while (0)
