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

namespace Tamblewood::Core {

class StartupWidgets {
public:
    StartupWidgets() = delete;

    // A panel filling `parent`, with a plain colour that catches touches.
    static tw::engine::RectTransform& Panel(const std::string& name, tw::engine::GameObject& parent,
                                            tw::engine::Colour colour);
    // A label of `size` centred `offset` from its parent's centre.
    static tw::engine::Text& Label(const std::string& name, tw::engine::GameObject& parent,
                                   const std::string& text, tw::engine::Vec2 offset, tw::engine::Vec2 size,
                                   int fontSize = 20);
    // A button with a caption child named "Text".
    static tw::engine::Button& LabelledButton(const std::string& name, tw::engine::GameObject& parent,
                                              const std::string& caption, tw::engine::Vec2 offset,
                                              tw::engine::Vec2 size);
    // Chooser rows: child 0 the label, child 1 a drop-down or a one-line text input.
    static tw::engine::GameObject& DropdownRow(tw::engine::GameObject& parent);
    static tw::engine::GameObject& InputFieldRow(tw::engine::GameObject& parent);
};

}  // namespace Tamblewood::Core
