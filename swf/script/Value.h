#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace swf {

// A script value as SWF 4 to 8 actions see it. Conversions depend on the
// movie's version where the player's behaviour changed (SWF 7 most of all).
class Value {
public:
    enum class Type { Undefined, Null, Boolean, Number, String };

    Value() = default;
    Value(bool value) : m_data(value) { }
    Value(double value) : m_data(value) { }
    Value(int value) : m_data(static_cast<double>(value)) { }
    Value(std::string value) : m_data(std::move(value)) { }
    Value(const char* value) : m_data(std::string(value)) { }
    static Value null() { return Value(NullTag {}); }

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isUndefined() const { return type() == Type::Undefined; }

    // Undefined is "undefined" from SWF 7 on and empty before.
    std::string toString(int version) const;
    // Undefined and null are NaN from SWF 7 on and 0 before; so is the empty
    // string. Text that is not a number is NaN (0 in SWF 4).
    double toNumber(int version) const;
    // Strings are true when not empty from SWF 7 on; before, they are true
    // when they convert to a number other than 0 and NaN.
    bool toBoolean(int version) const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    struct UndefinedTag {
        friend bool operator==(UndefinedTag, UndefinedTag) { return true; }
    };
    struct NullTag {
        friend bool operator==(NullTag, NullTag) { return true; }
    };
    explicit Value(NullTag tag) : m_data(tag) { }

    std::variant<UndefinedTag, NullTag, bool, double, std::string> m_data;
};

// Numbers printed as ActionScript prints them: up to 15 significant digits,
// no trailing zeros, exponent form from 1e+21 up and below 1e-6
// ("1", "0.5", "1e+21", "1e-7", "NaN", "-Infinity").
std::string formatNumber(double value);

// The text as a number if it is one (decimal, with optional sign, fraction
// and exponent, or 0x hexadecimal), after leading and trailing white space.
// Empty text is not a number.
std::optional<double> parseNumber(std::string_view text);

} // namespace swf
