// Date: times as milliseconds since 1970 in UTC.
#include "swf/script/ActionInterpreter.h"
#include "swf/script/Builtins.h"

#include <chrono>
#include <cmath>

namespace swf {

namespace {

double now()
{
    using namespace std::chrono;
    // The system clock's milliseconds since 1970, as a double.
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
double daysFromCivil(double year, double month, double day)
{
    // January and February count as months 13 and 14 of the year before, so a leap day falls at
    // the end of a counted year. For 1970-01-01 this gives year 1969, era 4, yoe 369, doy 306, doe
    // 135080, and 4 × 146097 + 135080 − 719468 = 0.
    year -= month <= 2;
    double era = std::floor(year / 400);
    double yoe = year - era * 400;
    double doy = std::floor((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5) + day - 1;
    double doe = yoe * 365 + std::floor(yoe / 4) - std::floor(yoe / 100) + doy;
    return era * 146097 + doe - 719468;
}

Value construct(ActionInterpreter& vm, const Value&, std::span<const Value> args)
{
    Object* date = vm.heap().make(Object::Kind::Date, vm.builtins().datePrototype);
    double time = now();
    // With one argument it is the time in milliseconds. With two or more they are year, month,
    // day, hours, minutes, seconds and milliseconds. Missing ones default to day 1 and zero
    // otherwise, and any past the seventh are ignored. With no arguments the time is now.
    if (args.size() == 1) {
        time = vm.toNumber(args[0]);
    } else if (args.size() >= 2) {
        double parts[7] = { 0, 0, 1, 0, 0, 0, 0 };
        for (size_t i = 0; i < std::min<size_t>(args.size(), 7); ++i)
            parts[i] = vm.toNumber(args[i]);
        // Years 0 to 99 mean 1900 to 1999.
        double year = parts[0] >= 0 && parts[0] < 100 ? parts[0] + 1900 : parts[0];
        double month = std::floor(parts[1]);
        // Months outside 0–11 carry into the year. Month 13 becomes the next year's month 1. Month
        // −1 gives floor(−1/12) = −1 and fmod = −1, plus 12 = 11, so December of the year before.
        year += std::floor(month / 12);
        month = std::fmod(month, 12);
        if (month < 0)
            month += 12;
        // The day is added as an offset from the 1st, so day 0 is the last day of the month
        // before. All fields are read as UTC.
        double days = daysFromCivil(year, month + 1, 1) + parts[2] - 1;
        time = days * 86400000 + parts[3] * 3600000 + parts[4] * 60000 + parts[5] * 1000 + parts[6];
    }
    date->primitive = time;
    return Value(date);
}

Value call(ActionInterpreter& vm, const Value&, std::span<const Value>)
{
    // Calling Date as a function, not constructing it, gives the current time as text.
    Value date = construct(vm, Value(), {});
    return vm.toString(date);
}

double timeOf(const Value& self)
{
    // NaN for anything but a Date object holding a number, so every getter returns NaN on other
    // values.
    if (self.isObject() && self.asObject()->kind() == Object::Kind::Date && self.asObject()->primitive.isNumber())
        return self.asObject()->primitive.asNumber();
    return std::nan("");
}

Value getTime(ActionInterpreter&, const Value& self, std::span<const Value>)
{
    return timeOf(self);
}

// The UTC fields of a time: year, month (0-11), day, hours, minutes,
// seconds, milliseconds, weekday.
std::array<double, 8> fieldsOf(double time)
{
    // Flooring makes times before 1970 fall on the day before, with a positive time within the
    // day. −1 gives day −1 and 86399999 ms.
    double days = std::floor(time / 86400000);
    double inDay = time - days * 86400000;
    double z = days + 719468;
    double era = std::floor(z / 146097);
    double doe = z - era * 146097;
    double yoe = std::floor((doe - std::floor(doe / 1460) + std::floor(doe / 36524) - std::floor(doe / 146096)) / 365);
    double doy = doe - (365 * yoe + std::floor(yoe / 4) - std::floor(yoe / 100));
    double mp = std::floor((5 * doy + 2) / 153);
    double day = doy - std::floor((153 * mp + 2) / 5) + 1;
    double month = mp < 10 ? mp + 3 : mp - 9;
    double year = yoe + era * 400 + (month <= 2);
    // Day 0 is a Thursday (4). fmod keeps the sign of negative days, hence the correction: day −1
    // gives 3, a Wednesday.
    double weekday = std::fmod(days + 4, 7);
    if (weekday < 0)
        weekday += 7;
    return { year, month - 1, day, std::floor(inDay / 3600000), std::floor(std::fmod(inDay, 3600000) / 60000),
        std::floor(std::fmod(inDay, 60000) / 1000), std::fmod(inDay, 1000), weekday };
}

template<size_t Field>
Value getField(ActionInterpreter&, const Value& self, std::span<const Value>)
{
    double time = timeOf(self);
    return std::isnan(time) ? time : fieldsOf(time)[Field];
}

Value dateToString(ActionInterpreter&, const Value& self, std::span<const Value>)
{
    double time = timeOf(self);
    if (std::isnan(time))
        return "Invalid Date";
    static constexpr const char* days[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    static constexpr const char* months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    auto f = fieldsOf(time);
    char buffer[96];
    // The text always says GMT+0000, since the fields are UTC.
    std::snprintf(buffer, sizeof buffer, "%s %s %d %02d:%02d:%02d GMT+0000 %d", days[static_cast<int>(f[7])],
        months[static_cast<int>(f[1])], static_cast<int>(f[2]), static_cast<int>(f[3]), static_cast<int>(f[4]),
        static_cast<int>(f[5]), static_cast<int>(f[0]));
    return buffer;
}

} // namespace

void installDate(ActionInterpreter& vm, Builtins& builtins, Object* global)
{
    Object* prototype = builtins.datePrototype;
    makeConstructor(vm, global, "Date", call, construct, prototype);
    // Each local getter reads the same field as its UTC twin, so local time is UTC. valueOf is
    // getTime.
    const std::pair<const char*, NativeFunction> methods[] = { { "getTime", getTime }, { "valueOf", getTime },
        { "toString", dateToString }, { "getFullYear", getField<0> }, { "getUTCFullYear", getField<0> },
        { "getMonth", getField<1> }, { "getUTCMonth", getField<1> }, { "getDate", getField<2> },
        { "getUTCDate", getField<2> }, { "getHours", getField<3> }, { "getUTCHours", getField<3> },
        { "getMinutes", getField<4> }, { "getUTCMinutes", getField<4> }, { "getSeconds", getField<5> },
        { "getUTCSeconds", getField<5> }, { "getMilliseconds", getField<6> }, { "getUTCMilliseconds", getField<6> },
        { "getDay", getField<7> }, { "getUTCDay", getField<7> } };
    for (const auto& [name, function] : methods)
        vm.defineMethod(prototype, name, function);
}

} // namespace swf
