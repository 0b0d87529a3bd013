/*
 * Converts primitive values to text, numbers and truth values. The rules change with the movie's
 * SWF version, mostly at 7, which is why every conversion takes the version.
 */
#include "swf/script/Value.h"

#include <cmath>
#include <limits>

namespace swf {

std::string Value::toString(int version) const
{
    switch (type()) {
    case Type::Undefined:
        // Undefined is "undefined" from SWF 7 on and empty text before.
        return version >= 7 ? "undefined" : "";
    case Type::Null:
        return "null";
    case Type::Boolean:
        return std::get<bool>(m_data) ? "true" : "false";
    case Type::Number:
        return formatNumber(std::get<double>(m_data));
    case Type::String:
        return std::get<std::string>(m_data);
    }
    return {};
}

double Value::toNumber(int version) const
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    switch (type()) {
    case Type::Undefined:
    case Type::Null:
        return version >= 7 ? nan : 0;
    case Type::Boolean:
        return std::get<bool>(m_data) ? 1 : 0;
    case Type::Number:
        return std::get<double>(m_data);
    case Type::String: {
        const std::string& text = std::get<std::string>(m_data);
        // A numeric string converts in every version, e.g. " 0x1F " gives 31.
        if (auto number = parseNumber(text))
            return *number;
        // Empty or white-space-only text is NaN from SWF 7 on and 0 before.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
            return version >= 7 ? nan : 0;
        // Other text is 0 in SWF 4 and earlier and NaN after.
        return version <= 4 ? 0 : nan;
    }
    }
    return nan;
}

bool Value::toBoolean(int version) const
{
    switch (type()) {
    case Type::Undefined:
    case Type::Null:
        return false;
    case Type::Boolean:
        return std::get<bool>(m_data);
    case Type::Number: {
        double number = std::get<double>(m_data);
        return number != 0 && !std::isnan(number);
    }
    case Type::String: {
        if (version >= 7)
            return !std::get<std::string>(m_data).empty();
        // Before SWF 7 a string is true only as a nonzero number, so "0" and "abc" are false.
        double number = toNumber(version);
        return number != 0 && !std::isnan(number);
    }
    }
    return false;
}

} // namespace swf
