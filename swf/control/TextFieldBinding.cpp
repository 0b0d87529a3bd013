#include "swf/control/TextFieldBinding.h"

#include "swf/movie/EditTextObject.h"

namespace swf {

namespace {

class FieldSync {
public:
    FieldSync(ActionInterpreter& interpreter, int version) : m_interpreter(interpreter), m_version(version) { }

    bool changed = false;

    void visit(SpriteObject& timeline, int nesting)
    {
        if (nesting > MovieInstance::maxNesting)
            return;
        for (auto& [depth, object] : timeline.displayList().objects()) {
            if (object->kind() == DisplayObject::Kind::Sprite)
                visit(static_cast<SpriteObject&>(*object), nesting + 1);
            else if (object->kind() == DisplayObject::Kind::EditText)
                sync(timeline, static_cast<EditTextObject&>(*object));
        }
    }

private:
    void sync(SpriteObject& timeline, EditTextObject& field)
    {
        if (!field.definitionPtr() || field.definition().variableName.empty())
            return;
        const std::string& name = field.definition().variableName;
        Value value = m_interpreter.getVariable(timeline, name);
        if (!field.variableBound) {
            field.variableBound = true;
            if (value.isUndefined()) {
                m_interpreter.setVariable(timeline, name, Value(field.text()));
                return;
            }
        }
        if (value.isUndefined())
            return;
        changed |= field.setText(value.toString(m_version));
    }

    ActionInterpreter& m_interpreter;
    int m_version;
};

} // namespace

bool syncTextFields(MovieInstance& movie, ActionInterpreter& interpreter)
{
    FieldSync sync(interpreter, movie.version());
    sync.visit(movie.root(), 0);
    for (auto& [number, level] : movie.levels())
        sync.visit(*level, 0);
    return sync.changed;
}

} // namespace swf
