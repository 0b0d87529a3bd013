#pragma once

#include <string>
#include <utility>
#include <variant>

namespace swf {

// An error as a value: parse code returns these instead of throwing, so that
// nothing a file contains can unwind through the event loop.
struct Error {
    std::string message;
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

} // namespace swf

// Early return of the error held by a Result; on success binds the value.
#define SWF_TRY_CONCAT2(a, b) a##b
#define SWF_TRY_CONCAT(a, b) SWF_TRY_CONCAT2(a, b)
#define SWF_TRY_IMPL(tmp, decl, expr)             \
    auto tmp = (expr);                            \
    if (!tmp.ok())                                \
        return ::swf::Error { tmp.error() };      \
    decl = std::move(tmp).value()
#define SWF_TRY(decl, expr) SWF_TRY_IMPL(SWF_TRY_CONCAT(swfTry_, __LINE__), decl, expr)
// Early return for a Status-returning call whose value is not needed.
#define SWF_CHECK(expr)                                          \
    do {                                                         \
        auto swfCheck_ = (expr);                                 \
        if (!swfCheck_.ok())                                     \
            return ::swf::Error { swfCheck_.error() };           \
    } while (0)
