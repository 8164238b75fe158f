/*
 * Builds interface objects in code, from bare centred rects up to complete buttons and text
 * fields. Widget places a rect, Label, Panel and Button add components to one, and Field combines
 * a panel with two labels. Apart from the canvas, the builders create their objects under the
 * given parent. They return references into what they made, so a result may be used only while
 * those objects live.
 */
#include "ui/GateWidgets.h"

#include <algorithm>

#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"

namespace GateWidgets {

using tw::engine::RectTransform;

tw::engine::Canvas& FittedCanvas(const std::string& name, int sortingOrder, Vec2 designSize) {
    tw::engine::Canvas& canvas = tw::engine::Canvas::Create(name, sortingOrder);
    const Vec2 screen = tw::engine::Screen::Get().Size();
    // The smaller ratio makes both dimensions fit: a 1280 x 960 design on a 1920 x 1080 screen
    // gives min(1.5, 1.125) = 1.125, which leaves room at the sides. It is computed once, from the
    // screen size at this moment, and neither dimension of the design may be zero.
    canvas.scaleFactor = std::min(screen.x / designSize.x, screen.y / designSize.y);
    return canvas;
}

RectTransform& Widget(const std::string& name, GameObject& parent, Vec2 size, Vec2 position) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    return rect;
}

tw::ui::TextLabel& Label(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                         int fontSize) {
    tw::ui::TextLabel& label = tw::ui::TextLabel::Add(Widget(name, parent, size, position).Owner(), fontSize);
    label.GetText().alignment = tw::engine::TextAnchor::MiddleCentre;
    label.GetText().colour = kInk;
    label.GetText().raycastTarget = false;
    return label;
}

GameObject& Panel(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, Colour colour) {
    RectTransform& rect = Widget(name, parent, size, position);
    rect.Owner().AddComponent<tw::engine::Image>("", colour);
    return rect.Owner();
}

GameObject& Blocker(const std::string& name, GameObject& parent, Colour colour) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Stretch();
    rect.Owner().AddComponent<tw::engine::Image>("", colour);
    return rect.Owner();
}

ButtonParts Button(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, Colour colour,
                   std::function<void()> onClick) {
    RectTransform& rect = Widget(name, parent, size, position);
    auto& image = rect.Owner().AddComponent<tw::engine::Image>("", colour);
    auto& button = rect.Owner().AddComponent<ColorTintImageTextBtn>();
    // The label is as large as the button, which works because Label lets touches through to the
    // picture beneath.
    tw::ui::TextLabel& label = Label("Label", rect.Owner(), size, {0, 0}, 26);
    // Has to be set before the button starts, since its Init captures the label's colour, here
    // kInk, as the base for tinting.
    button.btnText = tw::engine::Ref<tw::engine::Text>(&label.GetText());
    button.btnImage = tw::engine::Ref<tw::engine::Image>(&image);
    // An empty function is not added, because invoking one throws; such a button still shows its
    // states but a click runs nothing.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return {rect.Owner(), button, label};
}

FieldParts Field(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                 tw::engine::InputField::ContentType type) {
    constexpr Colour kFieldColour = Colour::FromHex(0xFFFFFF);
    constexpr Colour kPlaceholderInk = Colour::FromHex(0xA89880);
    GameObject& box = Panel(name, parent, size, position, kFieldColour);
    // The labels are centred in the box and 40 units narrower, which leaves 20 on each side: a box
    // 400 wide gives 360.
    const Vec2 inner{size.x - 40, size.y};
    tw::ui::TextLabel& placeholder = Label("Placeholder", box, inner, {0, 0}, 28);
    placeholder.GetText().colour = kPlaceholderInk;
    tw::ui::TextLabel& text = Label("Text", box, inner, {0, 0}, 30);
    // Label centres its text, so both need switching for typed text to begin where the placeholder
    // did.
    for (tw::ui::TextLabel* label : {&placeholder, &text})
        label->GetText().alignment = tw::engine::TextAnchor::MiddleLeft;
    auto& field = box.AddComponent<tw::engine::InputField>();
    field.contentType = type;
    field.textComponent = tw::engine::Ref(&text.GetText());
    field.placeholder = tw::engine::Ref<tw::engine::Graphic>(&placeholder.GetText());
    return {field, placeholder, text};
}

}  // namespace GateWidgets
