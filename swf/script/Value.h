#pragma once

#include "swf/movie/SpriteObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <cstdint>
#include <new>
#include <utility>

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
    enum class Type : uint8_t { Undefined, Null, Boolean, Number, String, Object, MovieClip };

    Value() : m_bits(0) { }
    Value(bool value) : m_type(Type::Boolean), m_bits(0) { m_boolean = value; }
    Value(double value) : m_type(Type::Number), m_number(value) { }
    Value(int value) : m_type(Type::Number), m_number(static_cast<double>(value)) { }
    Value(std::string value) : m_type(Type::String), m_text(makeText(std::move(value))) { }
    Value(std::string_view value) : m_type(Type::String), m_text(makeText(std::string(value))) { }
    Value(const char* value) : m_type(Type::String), m_text(makeText(std::string(value))) { }
    Value(Object* object) : m_type(Type::Object), m_object(object) { }
    Value(ClipRef clip) : m_type(Type::MovieClip), m_clip(std::make_shared<const ClipRef>(std::move(clip))) { }
    static Value null()
    {
        Value value;
        value.m_type = Type::Null;
        return value;
    }

    // Numbers, booleans and objects are copied as they are; only text and
    // clips share what they point at.
    Value(const Value& other) { take(other); }
    Value(Value&& other) noexcept { take(std::move(other)); }
    Value& operator=(const Value& other) { return assign(other); }
    Value& operator=(Value&& other) noexcept { return assign(std::move(other)); }
    ~Value() { release(); }

    Type type() const { return m_type; }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isNullish() const { return type() <= Type::Null; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isObject() const { return type() == Type::Object; }
    bool isClip() const { return type() == Type::MovieClip; }
    bool isPrimitive() const { return type() <= Type::String; }

    // Each of these only for a value of its type.
    bool asBoolean() const { return m_boolean; }
    double asNumber() const { return m_number; }
    std::string_view asString() const { return m_text.view(); }
    // Text a + b, in place when this text ends its buffer.
    static Value concat(const Value& a, std::string_view b);
    Object* asObject() const { return m_object; }
    const ClipRef& asClip() const { return *m_clip; }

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

    friend bool operator==(const Value& a, const Value& b)
    {
        if (a.m_type != b.m_type)
            return false;
        switch (a.m_type) {
        case Type::Undefined:
        case Type::Null:
            return true;
        case Type::Boolean:
            return a.m_boolean == b.m_boolean;
        case Type::Number:
            return a.m_number == b.m_number;
        case Type::String:
            return a.m_text == b.m_text;
        case Type::Object:
            return a.m_object == b.m_object;
        case Type::MovieClip:
            return *a.m_clip == *b.m_clip;
        }
        return false;
    }

private:
    explicit Value(Text text) : m_type(Type::String), m_text(std::move(text)) { }
    static Text makeText(std::string text)
    {
        size_t length = text.size();
        return Text { std::make_shared<std::string>(std::move(text)), length };
    }

    bool isShared() const { return m_type == Type::String || m_type == Type::MovieClip; }
    // Copies or moves what `other` holds into this, which holds nothing.
    template <class Source>
    void take(Source&& other)
    {
        m_type = other.m_type;
        if (m_type == Type::String)
            new (&m_text) Text(std::forward<Source>(other).m_text);
        else if (m_type == Type::MovieClip)
            new (&m_clip) std::shared_ptr<const ClipRef>(std::forward<Source>(other).m_clip);
        else
            m_bits = other.m_bits;
    }
    template <class Source>
    Value& assign(Source&& other)
    {
        if (this == &other)
            return *this;
        if (!isShared() && !other.isShared()) {
            m_type = other.m_type;
            m_bits = other.m_bits;
            return *this;
        }
        // What `other` points at is taken before this lets go of its own,
        // which may be what keeps `other` alive (or hold `other` itself).
        Value taken(std::forward<Source>(other));
        release();
        take(std::move(taken));
        return *this;
    }
    void release()
    {
        if (isShared())
            releaseShared();
        m_type = Type::Undefined;
    }
    void releaseShared();

    Type m_type = Type::Undefined;
    union {
        uint64_t m_bits; // the whole payload of the plain types, for copies
        bool m_boolean;
        double m_number;
        Object* m_object;
        // Text as values hold it.
        Text m_text;
        // Clip references are shared: they are copied far more often than
        // made, and values stay small.
        std::shared_ptr<const ClipRef> m_clip;
    };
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
