#pragma once

#include "swf/movie/MovieInstance.h"
#include "swf/script/ActionCodes.h"
#include "swf/script/ActionRecord.h"
#include "swf/script/Value.h"
#include "swf/script/Variables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace swf {

// What the actions ask of the world outside the movie. Any of these may be
// left empty.
struct ScriptCallbacks {
    std::function<void(const std::string& line)> trace;
    // GetURL/GetURL2 to "FSCommand:<command>" (any letter case); the target
    // field carries the arguments.
    std::function<void(const std::string& command, const std::string& arguments)> fsCommand;
    // Only http and https addresses meant for a browser window reach this.
    std::function<void(const std::string& url, const std::string& window)> openUrl;
    std::function<void()> toggleQuality;
    std::function<void()> stopSounds;
};

// Runs DoAction blocks on the timelines of one movie. A block ends at its End
// action, at its last byte, at an action this engine does not know, at a
// malformed record, or after maxActionsPerBlock actions (a loop that never
// ends); only that block stops.
class ActionInterpreter {
public:
    static constexpr uint32_t maxActionsPerBlock = 1'000'000;
    static constexpr size_t maxStackDepth = 65536;

    ActionInterpreter(MovieInstance& movie, ScriptCallbacks callbacks);

    void run(SpriteObject& timeline, std::span<const uint8_t> actions);
    // Runs every queued frame action, including those queued meanwhile.
    void runPending();

    // Variables by plain name or path, as GetVariable and SetVariable see
    // them from `scope`; property names reach the timeline's properties.
    Value getVariable(SpriteObject& scope, std::string_view path);
    void setVariable(SpriteObject& scope, std::string_view path, Value value);

    int version() const { return m_movie.version(); }
    NameRule nameRule() const { return m_nameRule; }

private:
    struct Context;

#define SWF_ACTION_HANDLER(name, code) bool do##name(Context& context, const ActionRecord& record);
    SWF_ACTION_CODES(SWF_ACTION_HANDLER)
#undef SWF_ACTION_HANDLER

    bool dispatch(Context& context, const ActionRecord& record);
    bool push(Context& context, Value value);
    Value pop(Context& context);
    SpriteObject* timelineTarget(Context& context);
    void requestUrl(const std::string& url, const std::string& target, bool loadsIntoTimeline);
    bool jumpBy(Context& context, int16_t offset);

    MovieInstance& m_movie;
    ScriptCallbacks m_callbacks;
    NameRule m_nameRule;
    // The four registers outside function bodies.
    std::array<Value, 4> m_registers;
};

} // namespace swf
