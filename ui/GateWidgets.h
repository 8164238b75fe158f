// The small widget builders the gate screens share: an overlay canvas that fits its design size
// into the screen, placed rects, labels, plain panels and tinted buttons, and a click handler that
// calls a component only while it lives. Used while a screen is built; main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "platform/engine/ui/InputField.h"

namespace tw::engine {
class Canvas;
class RectTransform;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
class ColorTintImageTextBtn;

namespace GateWidgets {

using tw::engine::Colour;
using tw::engine::GameObject;
using tw::engine::Vec2;

constexpr Colour kPanelColour = Colour::FromHex(0xFFF4D6);
constexpr Colour kButtonColour = Colour::FromHex(0xFFC928);
constexpr Colour kInk = Colour::FromHex(0x4A3B2A);
constexpr Colour kDim{0, 0, 0, 0.55f};

// A root overlay canvas scaled so a design of `designSize` canvas units fits the screen.
tw::engine::Canvas& FittedCanvas(const std::string& name, int sortingOrder, Vec2 designSize);
// A rect centred on its parent's centre, offset by `position`.
tw::engine::RectTransform& Widget(const std::string& name, GameObject& parent, Vec2 size, Vec2 position);
// A centred label that lets touches through.
tw::ui::TextLabel& Label(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, int fontSize);
GameObject& Panel(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, Colour colour);
// A layer over the whole parent that catches every touch (and dims when its colour does).
GameObject& Blocker(const std::string& name, GameObject& parent, Colour colour);

struct ButtonParts {
    GameObject& object;
    ColorTintImageTextBtn& button;
    tw::ui::TextLabel& label;
};
// A tinted button with its label child "Label"; a click runs `onClick`.
ButtonParts Button(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, Colour colour,
                   std::function<void()> onClick);

struct FieldParts {
    tw::engine::InputField& field;
    tw::ui::TextLabel& placeholder;
    tw::ui::TextLabel& text;
};
// A white box that takes typed text, with its placeholder and its text as left-aligned labels
// ("Placeholder", "Text").
FieldParts Field(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                 tw::engine::InputField::ContentType type);

// A click handler that calls `handler` on `target` while it lives.
template <class T>
std::function<void()> Call(T& target, void (T::*handler)()) {
    tw::engine::Ref<T> handle(&target);
    return [handle, handler] {
        if (T* live = handle.Get()) (live->*handler)();
    };
}

}  // namespace GateWidgets
