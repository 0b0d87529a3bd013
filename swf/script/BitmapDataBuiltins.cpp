// flash.display.BitmapData: as much of it as a drawing's bitmap fill needs,
// a library bitmap found by its linkage name.
#include "swf/format/BitmapDefinition.h"
#include "swf/script/ActionInterpreter.h"
#include "swf/script/Builtins.h"

#include <cmath>

namespace swf {

namespace {

// The bitmap character a BitmapData shows; none for one made by `new`,
// whose pixels this player does not keep.
class BitmapDataHost final : public HostData {
public:
    std::optional<uint16_t> characterId;
    int width = 0, height = 0;
    bool disposed = false;
};

BitmapDataHost* hostOf(const Value& self)
{
    return self.isObject() ? dynamic_cast<BitmapDataHost*>(self.asObject()->host.get()) : nullptr;
}

Value makeBitmapData(ActionInterpreter& vm, std::shared_ptr<BitmapDataHost> host)
{
    Object* object = vm.heap().make(Object::Kind::Plain, prototypeAt(vm, { "flash", "display", "BitmapData" }));
    object->host = std::move(host);
    return Value(object);
}

// new BitmapData(width, height): a size without pixels (1 to 2880 a side,
// as Flash Player 8 allows; anything else gives nothing).
Value construct(ActionInterpreter& vm, const Value&, std::span<const Value> args)
{
    double width = vm.toNumber(argument(args, 0)), height = vm.toNumber(argument(args, 1));
    if (!(width >= 1 && width <= 2880 && height >= 1 && height <= 2880))
        return {};
    auto host = std::make_shared<BitmapDataHost>();
    host->width = static_cast<int>(width);
    host->height = static_cast<int>(height);
    return makeBitmapData(vm, std::move(host));
}

// BitmapData.loadBitmap(linkage): the exported bitmap character, or
// undefined when no bitmap is exported under the name.
Value loadBitmap(ActionInterpreter& vm, const Value&, std::span<const Value> args)
{
    std::string linkage = vm.toString(argument(args, 0));
    const Movie& movie = vm.movie().movie();
    NameRule anyCase { false };
    for (const auto& [exported, id] : movie.exports) {
        if (!anyCase.same(exported, linkage))
            continue;
        auto bitmap = characterOf<BitmapDefinition>(movie, id);
        if (!bitmap)
            break;
        auto host = std::make_shared<BitmapDataHost>();
        host->characterId = id;
        host->width = bitmap->image.width;
        host->height = bitmap->image.height;
        return makeBitmapData(vm, std::move(host));
    }
    vm.warn("BitmapData.loadBitmap: no bitmap exported as '" + linkage + "'");
    return {};
}

// A disposed bitmap answers -1 for its size.
Value width(ActionInterpreter&, const Value& self, std::span<const Value>)
{
    const BitmapDataHost* host = hostOf(self);
    return host ? Value(host->disposed ? -1.0 : double(host->width)) : Value();
}

Value height(ActionInterpreter&, const Value& self, std::span<const Value>)
{
    const BitmapDataHost* host = hostOf(self);
    return host ? Value(host->disposed ? -1.0 : double(host->height)) : Value();
}

Value dispose(ActionInterpreter& vm, const Value& self, std::span<const Value>)
{
    if (BitmapDataHost* host = hostOf(self)) {
        host->disposed = true;
        vm.movie().markChanged();
    }
    return {};
}

Value ignoreWrite(ActionInterpreter&, const Value&, std::span<const Value>)
{
    return {};
}

} // namespace

std::optional<uint16_t> bitmapCharacterOf(const Value& bitmapData)
{
    const BitmapDataHost* host = hostOf(bitmapData);
    if (!host || host->disposed)
        return std::nullopt;
    return host->characterId;
}

void installBitmapData(ActionInterpreter& vm, Builtins& builtins, Object* global)
{
    // BitmapData came with Flash Player 8.
    if (vm.version() < 8)
        return;
    Object* display = packageObject(vm, packageObject(vm, global, "flash"), "display");
    Object* prototype = vm.heap().make(Object::Kind::Plain, builtins.objectPrototype);
    Object* constructor = makeConstructor(vm, display, "BitmapData", construct, construct, prototype);
    vm.defineMethod(constructor, "loadBitmap", loadBitmap);
    vm.defineMethod(prototype, "dispose", dispose);
    NameRule rule = vm.nameRule();
    const std::pair<const char*, NativeFunction> sizes[] = { { "width", width }, { "height", height } };
    for (const auto& [name, getter] : sizes) {
        Property& property = prototype->put(name, Value(), rule, PropertyFlag::DontEnum);
        property.getter = vm.makeFunction(getter);
        property.setter = vm.makeFunction(ignoreWrite);
    }
}

} // namespace swf
