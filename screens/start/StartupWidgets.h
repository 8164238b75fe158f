// Small builders for the plain screens of start-up (the configuration chooser, placeholder
// scenes, stand-in panels): a filled panel, a label, a button with a caption, and the chooser's
// label-plus-widget rows. Each creates widgets under `parent` in the current engine and returns
// the new object's rect or component; the scene graph owns them. Main thread only.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/render/Colour.h"

namespace tw::engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace tw::engine

namespace tw::screens {

class StartupWidgets {
public:
    StartupWidgets() = delete;

    // A panel filling `parent`, with a plain colour that catches touches.
    static engine::RectTransform& Panel(const std::string& name, engine::GameObject& parent,
                                        engine::Colour colour);
    // A label of `size` centred `offset` from its parent's centre.
    static engine::Text& Label(const std::string& name, engine::GameObject& parent, const std::string& text,
                               engine::Vec2 offset, engine::Vec2 size, int fontSize = 20);
    // A button with a caption child named "Text".
    static engine::Button& LabelledButton(const std::string& name, engine::GameObject& parent,
                                          const std::string& caption, engine::Vec2 offset, engine::Vec2 size);
    // Chooser rows: child 0 the label, child 1 a drop-down or a one-line text input.
    static engine::GameObject& DropdownRow(engine::GameObject& parent);
    static engine::GameObject& InputFieldRow(engine::GameObject& parent);
};

}  // namespace tw::screens
