#pragma once

#include "swf/movie/SpriteObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace swf {

class Object;

// Text as values hold it: a prefix of a shared buffer. Appending to text
// that ends where its buffer ends extends the buffer in place, so that
// building a string piece by piece (s += "x") takes linear time; the values
// sharing the buffer still see their own prefix, which never changes.
struct Text {
    std::shared_ptr<std::string> buffer;
    size_t length = 0;

    std::string_view view() const { return std::string_view(*buffer).substr(0, length); }
    friend bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
};

// A reference to a movie clip: the instance while it lives, and its target
// path so that a clip placed again under the same name is found again.
struct ClipRef {
    SpriteObject* sprite = nullptr;
    std::weak_ptr<const void> lifetime;
    std::string path; // slash form, as targetPathOf gives it

    friend bool operator==(const ClipRef& a, const ClipRef& b) { return a.sprite == b.sprite && a.path == b.path; }
};

// A script value as SWF 4 to 8 actions see it. Conversions depend on the
// movie's version where the player's behaviour changed (SWF 7 most of all).
// Objects live on the interpreter's heap; a value only points at them.
class Value {
public:
    enum class Type { Undefined, Null, Boolean, Number, String, Object, MovieClip };

    Value() = default;
    Value(bool value) : m_data(value) { }
    Value(double value) : m_data(value) { }
    Value(int value) : m_data(static_cast<double>(value)) { }
    Value(std::string value) : m_data(makeText(std::move(value))) { }
    Value(std::string_view value) : m_data(makeText(std::string(value))) { }
    Value(const char* value) : m_data(makeText(std::string(value))) { }
    Value(Object* object) : m_data(object) { }
    Value(ClipRef clip) : m_data(ClipHandle { std::make_shared<const ClipRef>(std::move(clip)) }) { }
    static Value null() { return Value(NullTag {}); }

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isNullish() const { return type() <= Type::Null; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isObject() const { return type() == Type::Object; }
    bool isClip() const { return type() == Type::MovieClip; }
    bool isPrimitive() const { return type() <= Type::String; }

    bool asBoolean() const { return std::get<bool>(m_data); }
    double asNumber() const { return std::get<double>(m_data); }
    std::string_view asString() const { return std::get<Text>(m_data).view(); }
    // Text a + b, in place when this text ends its buffer.
    static Value concat(const Value& a, std::string_view b);
    Object* asObject() const { return std::get<Object*>(m_data); }
    const ClipRef& asClip() const { return *std::get<ClipHandle>(m_data).ref; }

    // Undefined is "undefined" from SWF 7 on and empty before. Objects give
    // "[object Object]" and clips their path; the interpreter asks objects
    // for their own text first.
    std::string toString(int version) const;
    // Undefined and null are NaN from SWF 7 on and 0 before; so is the empty
    // string. Text that is not a number is NaN (0 in SWF 4). Objects are NaN.
    double toNumber(int version) const;
    // Strings are true when not empty from SWF 7 on; before, they are true
    // when they convert to a number other than 0 and NaN. Objects and clips
    // are true.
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
    explicit Value(Text text) : m_data(std::move(text)) { }
    static Text makeText(std::string text)
    {
        size_t length = text.size();
        return Text { std::make_shared<std::string>(std::move(text)), length };
    }

    // Clip references are shared: they are copied far more often than made,
    // and values stay small.
    struct ClipHandle {
        std::shared_ptr<const ClipRef> ref;
        friend bool operator==(const ClipHandle& a, const ClipHandle& b) { return *a.ref == *b.ref; }
    };

    std::variant<UndefinedTag, NullTag, bool, double, Text, Object*, ClipHandle> m_data;
};

// Numbers printed as ActionScript prints them: up to 15 significant digits,
// no trailing zeros, exponent form from 1e+15 up and below 1e-5
// ("1", "0.5", "1e+15", "1e-7", "NaN", "-Infinity").
std::string formatNumber(double value);
// In another radix (2 to 36), as Number.toString(radix) writes integers.
std::string formatNumber(double value, int radix);

// The text as a number if it is one (decimal, with optional sign, fraction
// and exponent, or 0x hexadecimal), after leading and trailing white space.
// Empty text is not a number.
std::optional<double> parseNumber(std::string_view text);

// ECMAScript's ToInt32 and ToUint32 of a number.
int32_t toInt32(double number);
uint32_t toUint32(double number);

} // namespace swf
