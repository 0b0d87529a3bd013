#pragma once

#include "swf/format/ButtonDefinition.h"
#include "swf/movie/CharacterObject.h"
#include "swf/movie/DisplayList.h"
#include "swf/movie/ScriptSlot.h"

#include <memory>
#include <optional>

namespace swf {

class SpriteObject;

// The changes of a button's look that sounds can follow (DefineButtonSound
// has one sound for each).
enum class ButtonTransition : uint8_t { IdleToOver, OverToDown, DownToOver, OverToIdle };

// A button on a timeline: it shows the characters of its current state
// (up, over or down) and is hit where its hit-state characters are. Its
// state is moved by MovieInstance::setButtonState as the mouse acts on it.
class ButtonObject final : public CharacterObject<DisplayObject::Kind::Button, ButtonDefinition> {
public:
    explicit ButtonObject(std::shared_ptr<const ButtonDefinition> definition) : CharacterObject(std::move(definition))
    {
    }

    ButtonState state() const { return m_state; }
    // What the current state shows; the hit state is never drawn.
    const DisplayList& displayList() const { return m_shown; }
    DisplayList& displayList() { return m_shown; }
    // The characters of the hit state, for hit testing only.
    const DisplayList& hitArea() const { return m_hitArea; }
    // The timeline the button stands on.
    SpriteObject* parent() const { return m_parent; }

    // Script: `enabled` false makes the button ignore the mouse;
    // `useHandCursor` false keeps the arrow over it.
    bool enabled = true;
    bool useHandCursor = true;
    // Script: `trackAsMenu` set on the instance wins over the definition's.
    std::optional<bool> trackAsMenuOverride;
    bool trackAsMenu() const
    {
        return trackAsMenuOverride.value_or(definitionPtr() && definition().trackAsMenu);
    }

    // Expires when the button is destroyed, so that the mouse's record of
    // the button under it can tell.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

    // What the script layer keeps for this instance (its Button object).
    ScriptSlot* scriptSlot() const { return m_scriptSlot.get(); }
    void setScriptSlot(std::unique_ptr<ScriptSlot> slot) { m_scriptSlot = std::move(slot); }

private:
    friend class MovieInstance;

    ButtonState m_state = ButtonState::Up;
    bool m_built = false;
    DisplayList m_shown;
    DisplayList m_hitArea;
    SpriteObject* m_parent = nullptr;
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
    std::unique_ptr<ScriptSlot> m_scriptSlot;
};

} // namespace swf
