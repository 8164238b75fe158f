/*
 * Builds plain widgets by creating a rect under the parent, placing it, and adding graphics and
 * controls to the object that owns it. Free-standing labels and buttons are placed around the
 * parent's centre, while chooser rows are put together in two steps: a fixed-height line with its
 * label, then a widget over the remaining width. Text made here ignores raycasts, so touches reach
 * the face behind it.
 */
#include "screens/start/StartupWidgets.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using namespace tw::engine;

}  // namespace tw::screens

namespace tw::screens {
namespace {

constexpr float kRowHeight = 30;
constexpr float kLabelWidth = 260;
namespace theme = ui::theme;

// Callers get the component back so they can link it to a control or override the defaults set
// here, as the button does with its alignment.
Text& FillingText(const std::string& name, GameObject& parent, const std::string& text, int fontSize) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Stretch();
    auto& label = rect.Owner().AddComponent<Text>(text, fontSize);
    label.colour = theme::hue::Coal;
    label.alignment = TextAnchor::MiddleLeft;
    label.raycastTarget = false;
    return label;
}

// A row of the chooser: a fixed-height line for the vertical layout, the label on the left.
RectTransform& Row(GameObject& parent) {
    // The label is created before any widget is added, which is what makes it child 0 of the row.
    RectTransform& row = RectTransform::Create("Row", parent);
    auto& size = row.Owner().AddComponent<LayoutElement>();
    size.minHeight = kRowHeight;
    size.preferredHeight = kRowHeight;
    RectTransform& label = RectTransform::Create("Label", row);
    // Anchored to the left edge over the row's full height, so the label's width is fixed and its
    // height delta of 0 follows the row.
    label.SetAnchors({0, 0}, {0, 1});
    label.SetPivot({0, 0.5f});
    label.SetSizeDelta({kLabelWidth, 0});
    label.SetAnchoredPosition({0, 0});
    auto& text = label.Owner().AddComponent<Text>("", 16);
    text.colour = theme::hue::Smoke;
    text.alignment = TextAnchor::MiddleLeft;
    text.raycastTarget = false;
    return row;
}

RectTransform& RowWidget(RectTransform& row, const char* name) {
    RectTransform& widget = RectTransform::Create(name, row);
    widget.SetAnchors({0, 0}, {1, 1});
    widget.SetPivot({0, 0.5f});
    // The anchors span the row, so this delta is added to the row's size: a row 800 wide and 30
    // high gives a widget 540 wide and 26 high. With the pivot on the left edge, the offset below
    // starts it at 260, just where the label ends.
    widget.SetSizeDelta({-kLabelWidth, -4});
    widget.SetAnchoredPosition({kLabelWidth, 0});
    widget.Owner().AddComponent<Image>("", theme::FieldFace);
    return widget;
}

}  // namespace

RectTransform& StartupWidgets::Panel(const std::string& name, GameObject& parent, Colour colour) {
    return *ui::TouchBlocker(name, parent, colour).GetComponent<RectTransform>();
}

Text& StartupWidgets::Label(const std::string& name, GameObject& parent, const std::string& text, Vec2 offset,
                            Vec2 size, int fontSize) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, offset);
    auto& label = rect.Owner().AddComponent<Text>(text, fontSize);
    label.colour = theme::hue::Smoke;
    label.alignment = TextAnchor::MiddleCentre;
    label.raycastTarget = false;
    return label;
}

Button& StartupWidgets::LabelledButton(const std::string& name, GameObject& parent,
                                       const std::string& caption, Vec2 offset, Vec2 size) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, offset);
    rect.Owner().AddComponent<Image>("", theme::hue::Mustard);
    auto& button = rect.Owner().AddComponent<Button>();
    FillingText("Text", rect.Owner(), caption, 20).alignment = TextAnchor::MiddleCentre;
    return button;
}

GameObject& StartupWidgets::DropdownRow(GameObject& parent) {
    RectTransform& row = Row(parent);
    RectTransform& widget = RowWidget(row, "Dropdown");
    auto& dropdown = widget.Owner().AddComponent<Dropdown>();
    Text& caption = FillingText("Label", widget.Owner(), "", 16);
    // The drop-down writes its current choice through this reference, so the caption starts out
    // empty.
    dropdown.captionText = Ref<Text>(&caption);
    return row.Owner();
}

GameObject& StartupWidgets::InputFieldRow(GameObject& parent) {
    RectTransform& row = Row(parent);
    RectTransform& widget = RowWidget(row, "InputField");
    auto& input = widget.Owner().AddComponent<InputField>();
    Text& text = FillingText("Text", widget.Owner(), "", 16);
    input.textComponent = Ref<Text>(&text);
    return row.Owner();
}

}  // namespace tw::screens
