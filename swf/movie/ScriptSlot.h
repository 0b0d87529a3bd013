#pragma once

namespace swf {

// What the script layer keeps per timeline (its variables). The timeline owns
// it so that it lives and dies with the instance, but knows nothing of its
// contents: the script layer derives from this and is its only user.
class ScriptSlot {
public:
    virtual ~ScriptSlot() = default;
};

} // namespace swf
