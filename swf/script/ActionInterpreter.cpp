#include "swf/script/ActionInterpreter.h"

#include "swf/script/Properties.h"
#include "swf/script/TargetPath.h"

namespace swf {

// The state of one running block.
struct ActionInterpreter::Context {
    SpriteObject& original;
    std::weak_ptr<const void> originalLifetime;
    // The timeline SetTarget chose; null when its path matched nothing.
    SpriteObject* target;
    std::weak_ptr<const void> targetLifetime;
    std::span<const uint8_t> actions;
    size_t next = 0;
    std::vector<Value> stack;
    std::vector<std::string> constants;

    // Variables live on the SetTarget timeline, or on the block's own when
    // SetTarget matched nothing.
    SpriteObject& scope() { return target && !targetLifetime.expired() ? *target : original; }
};

ActionInterpreter::ActionInterpreter(MovieInstance& movie, ScriptCallbacks callbacks)
    : m_movie(movie), m_callbacks(std::move(callbacks)), m_nameRule(NameRule::forVersion(movie.version()))
{
}

void ActionInterpreter::runPending()
{
    while (auto pending = m_movie.takeNextActions())
        run(*pending->target, *pending->actions);
}

void ActionInterpreter::run(SpriteObject& timeline, std::span<const uint8_t> actions)
{
    Context context { timeline, timeline.lifetime(), &timeline, timeline.lifetime(), actions, 0, {}, {} };
    for (uint32_t count = 0; count < maxActionsPerBlock; ++count) {
        // A goto may remove the very timeline these actions belong to; its
        // block ends there.
        if (context.next >= actions.size() || context.originalLifetime.expired())
            return;
        auto record = readActionRecord(actions, context.next);
        if (!record)
            return;
        context.next = record->next;
        if (!dispatch(context, *record))
            return;
    }
}

bool ActionInterpreter::dispatch(Context& context, const ActionRecord& record)
{
    auto code = actionCodeFrom(record.code);
    if (!code)
        return false;
    switch (*code) {
#define SWF_ACTION_DISPATCH(name, value) \
    case ActionCode::name:               \
        return do##name(context, record);
        SWF_ACTION_CODES(SWF_ACTION_DISPATCH)
#undef SWF_ACTION_DISPATCH
    }
    return false;
}

bool ActionInterpreter::push(Context& context, Value value)
{
    if (context.stack.size() >= maxStackDepth)
        return false;
    context.stack.push_back(std::move(value));
    return true;
}

Value ActionInterpreter::pop(Context& context)
{
    if (context.stack.empty())
        return {};
    Value value = std::move(context.stack.back());
    context.stack.pop_back();
    return value;
}

SpriteObject* ActionInterpreter::timelineTarget(Context& context)
{
    if (!context.target || context.targetLifetime.expired())
        return nullptr;
    return context.target;
}

bool ActionInterpreter::jumpBy(Context& context, int16_t offset)
{
    // BranchOffset counts from the action after the branch.
    auto destination = static_cast<int64_t>(context.next) + offset;
    if (destination < 0 || destination > static_cast<int64_t>(context.actions.size()))
        return false;
    context.next = static_cast<size_t>(destination);
    return true;
}

Value ActionInterpreter::getVariable(SpriteObject& scope, std::string_view path)
{
    VariablePath parts = splitVariablePath(path);
    SpriteObject* holder = parts.hasTarget ? resolveTarget(scope, m_movie.root(), parts.target, m_nameRule) : &scope;
    if (!holder)
        return {};
    if (auto property = getProperty(*holder, parts.name))
        return *property;
    const Value* value = variablesOf(*holder).find(parts.name, m_nameRule);
    return value ? *value : Value();
}

void ActionInterpreter::setVariable(SpriteObject& scope, std::string_view path, Value value)
{
    VariablePath parts = splitVariablePath(path);
    SpriteObject* holder = parts.hasTarget ? resolveTarget(scope, m_movie.root(), parts.target, m_nameRule) : &scope;
    if (!holder)
        return;
    if (isPropertyName(parts.name)) {
        if (setProperty(*holder, parts.name, value, version()))
            m_movie.markChanged();
        return;
    }
    variablesOf(*holder).set(parts.name, std::move(value), m_nameRule);
}

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && NameRule { false }.same(text.substr(0, prefix.size()), prefix);
}

} // namespace

void ActionInterpreter::requestUrl(const std::string& url, const std::string& target, bool loadsIntoTimeline)
{
    constexpr std::string_view fsCommandScheme = "fscommand:";
    if (startsWithIgnoringCase(url, fsCommandScheme)) {
        if (m_callbacks.fsCommand)
            m_callbacks.fsCommand(url.substr(fsCommandScheme.size()), target);
        return;
    }
    // Loading movies or variables into levels and sprites is not supported;
    // only addresses for a browser window leave the movie.
    if (loadsIntoTimeline || startsWithIgnoringCase(target, "_level"))
        return;
    if ((startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://")) && m_callbacks.openUrl)
        m_callbacks.openUrl(url, target);
}

// Timeline control (SWF 3). Without a valid SetTarget timeline they do nothing.

bool ActionInterpreter::doEnd(Context&, const ActionRecord&)
{
    return false;
}

bool ActionInterpreter::doNextFrame(Context& context, const ActionRecord&)
{
    if (SpriteObject* target = timelineTarget(context))
        m_movie.nextFrame(*target);
    return true;
}

bool ActionInterpreter::doPreviousFrame(Context& context, const ActionRecord&)
{
    if (SpriteObject* target = timelineTarget(context))
        m_movie.previousFrame(*target);
    return true;
}

bool ActionInterpreter::doPlay(Context& context, const ActionRecord&)
{
    if (SpriteObject* target = timelineTarget(context))
        m_movie.play(*target);
    return true;
}

bool ActionInterpreter::doStop(Context& context, const ActionRecord&)
{
    if (SpriteObject* target = timelineTarget(context))
        m_movie.stop(*target);
    return true;
}

bool ActionInterpreter::doToggleQuality(Context&, const ActionRecord&)
{
    if (m_callbacks.toggleQuality)
        m_callbacks.toggleQuality();
    return true;
}

bool ActionInterpreter::doStopSounds(Context&, const ActionRecord&)
{
    if (m_callbacks.stopSounds)
        m_callbacks.stopSounds();
    return true;
}

bool ActionInterpreter::doGotoFrame(Context& context, const ActionRecord& record)
{
    PayloadReader payload(record.payload);
    auto frame = payload.u16();
    if (!frame)
        return false;
    if (SpriteObject* target = timelineTarget(context))
        m_movie.gotoFrame(*target, *frame);
    return true;
}

bool ActionInterpreter::doGoToLabel(Context& context, const ActionRecord& record)
{
    PayloadReader payload(record.payload);
    auto label = payload.string();
    if (!label)
        return false;
    if (SpriteObject* target = timelineTarget(context))
        m_movie.gotoLabel(*target, *label);
    return true;
}

bool ActionInterpreter::doGetURL(Context&, const ActionRecord& record)
{
    PayloadReader payload(record.payload);
    auto url = payload.string();
    if (!url)
        return false;
    auto target = payload.string();
    if (!target)
        return false;
    requestUrl(*url, *target, false);
    return true;
}

bool ActionInterpreter::doWaitForFrame(Context& context, const ActionRecord& record)
{
    PayloadReader payload(record.payload);
    auto frame = payload.u16();
    if (!frame)
        return false;
    auto skipCount = payload.u8();
    if (!skipCount)
        return false;
    // Every frame there is has loaded once the file is read; a frame past
    // the end never will, and then SkipCount actions are skipped.
    SpriteObject* target = timelineTarget(context);
    if (!target || *frame < target->frameCount())
        return true;
    for (uint8_t i = 0; i < *skipCount; ++i) {
        auto skipped = readActionRecord(context.actions, context.next);
        if (!skipped)
            return false;
        context.next = skipped->next;
    }
    return true;
}

bool ActionInterpreter::doSetTarget(Context& context, const ActionRecord& record)
{
    PayloadReader payload(record.payload);
    auto path = payload.string();
    if (!path)
        return false;
    // Paths start from the block's own timeline; an empty one returns to it.
    SpriteObject* target = path->empty() ? &context.original
                                         : resolveTarget(context.original, m_movie.root(), *path, m_nameRule);
    context.target = target;
    context.targetLifetime = target ? target->lifetime() : std::weak_ptr<const void>();
    return true;
}

// Stack actions (SWF 4 and ConstantPool of SWF 5).

bool ActionInterpreter::doPush(Context& context, const ActionRecord& record)
{
    PayloadReader payload(record.payload);
    while (!payload.atEnd()) {
        auto type = payload.u8();
        if (!type)
            return false;
        Value value;
        switch (*type) {
        case 0: {
            auto text = payload.string();
            if (!text)
                return false;
            value = std::move(*text);
            break;
        }
        case 1: {
            auto number = payload.f32();
            if (!number)
                return false;
            value = static_cast<double>(*number);
            break;
        }
        case 2:
            value = Value::null();
            break;
        case 3:
            break;
        case 4: {
            auto index = payload.u8();
            if (!index)
                return false;
            if (*index < m_registers.size())
                value = m_registers[*index];
            break;
        }
        case 5: {
            auto flag = payload.u8();
            if (!flag)
                return false;
            value = *flag != 0;
            break;
        }
        case 6: {
            auto number = payload.swappedDouble();
            if (!number)
                return false;
            value = *number;
            break;
        }
        case 7: {
            auto number = payload.u32();
            if (!number)
                return false;
            value = static_cast<double>(static_cast<int32_t>(*number));
            break;
        }
        case 8: {
            auto index = payload.u8();
            if (!index)
                return false;
            if (*index < context.constants.size())
                value = context.constants[*index];
            break;
        }
        case 9: {
            auto index = payload.u16();
            if (!index)
                return false;
            if (*index < context.constants.size())
                value = context.constants[*index];
            break;
        }
        default:
            return false;
        }
        if (!push(context, std::move(value)))
            return false;
    }
    return true;
}

bool ActionInterpreter::doPop(Context& context, const ActionRecord&)
{
    pop(context);
    return true;
}

bool ActionInterpreter::doGetVariable(Context& context, const ActionRecord&)
{
    std::string name = pop(context).toString(version());
    return push(context, getVariable(context.scope(), name));
}

bool ActionInterpreter::doSetVariable(Context& context, const ActionRecord&)
{
    Value value = pop(context);
    std::string name = pop(context).toString(version());
    setVariable(context.scope(), name, std::move(value));
    return true;
}

bool ActionInterpreter::doTrace(Context& context, const ActionRecord&)
{
    std::string line = pop(context).toString(version());
    if (m_callbacks.trace)
        m_callbacks.trace(line);
    return true;
}

bool ActionInterpreter::doGetURL2(Context& context, const ActionRecord& record)
{
    PayloadReader payload(record.payload);
    auto flags = payload.u8();
    if (!flags)
        return false;
    // As movies store the flag byte: LoadVariablesFlag 0x80, LoadTargetFlag
    // 0x40, SendVarsMethod in the low two bits.
    bool loadVariables = (*flags & 0x80) != 0;
    bool loadTarget = (*flags & 0x40) != 0;
    std::string target = pop(context).toString(version());
    std::string url = pop(context).toString(version());
    requestUrl(url, target, loadTarget || loadVariables);
    return true;
}

bool ActionInterpreter::doJump(Context& context, const ActionRecord& record)
{
    PayloadReader payload(record.payload);
    auto offset = payload.i16();
    return offset && jumpBy(context, *offset);
}

bool ActionInterpreter::doIf(Context& context, const ActionRecord& record)
{
    PayloadReader payload(record.payload);
    auto offset = payload.i16();
    if (!offset)
        return false;
    if (!pop(context).toBoolean(version()))
        return true;
    return jumpBy(context, *offset);
}

bool ActionInterpreter::doConstantPool(Context& context, const ActionRecord& record)
{
    PayloadReader payload(record.payload);
    auto count = payload.u16();
    if (!count)
        return false;
    // Each constant takes at least its terminator, so the payload bounds
    // what a count may ask for.
    if (*count > record.payload.size())
        return false;
    std::vector<std::string> constants;
    constants.reserve(*count);
    for (uint16_t i = 0; i < *count; ++i) {
        auto text = payload.string();
        if (!text)
            return false;
        constants.push_back(std::move(*text));
    }
    context.constants = std::move(constants);
    return true;
}

} // namespace swf
