/*
 * Builds small widget trees in code: a rect is created under its parent first, then images,
 * buttons or labels are added to the object that owns it. Widgets placed by size and position end
 * in AnchoredRect, and a label gets its look in LabelOn. Touches are settled here too: labels and
 * picture boxes are taken out of raycasts, so a press lands on the box behind them. The returned
 * references do not own the widgets and must not be used once those are destroyed.
 */
#include "ui/WidgetKit.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"

namespace tw::ui {

using engine::Colour;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vec2;

namespace {

// The smaller ratio wins, so neither side overflows: a 1000 x 500 design on an 800 x 600 screen
// gives min(0.8, 1.2) = 0.8 and takes 800 x 400 of it. Both design sides must be above zero, as
// they divide.
float FitScale(Vec2 designSize) {
    const Vec2 screen = engine::Screen::Get().Size();
    return std::min(screen.x / designSize.x, screen.y / designSize.y);
}

}  // namespace

engine::Canvas& FittedCanvas(const std::string& name, int sortingOrder, Vec2 designSize) {
    engine::Canvas& canvas = engine::Canvas::Create(name, sortingOrder);
    // The scale is worked out here once; a canvas that must follow a resized window also needs
    // FitToScreen on its object.
    canvas.scaleFactor = FitScale(designSize);
    return canvas;
}

void FitToScreen::Fit() {
    // The canvas is looked up on each call, and an owner without one is left alone.
    if (auto* canvas = Owner().GetComponent<engine::Canvas>()) canvas->scaleFactor = FitScale(designSize);
}

RectTransform& AnchoredRect(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 size,
                            Vec2 position) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Place(anchor, pivot, size, position);
    return rect;
}

RectTransform& PlacedRect(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                          Vec2 anchor) {
    return AnchoredRect(name, parent, anchor, kCentre, size, position);
}

TextLabel& LabelOn(RectTransform& rect, int fontSize, Colour ink, engine::TextAnchor alignment) {
    TextLabel& label = TextLabel::Add(rect.Owner(), fontSize);
    engine::Text& text = label.GetText();
    text.alignment = alignment;
    text.colour = ink;
    text.raycastTarget = false;
    return label;
}

TextLabel& Label(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, int fontSize,
                 Colour ink, engine::TextAnchor alignment) {
    return LabelOn(PlacedRect(name, parent, size, position), fontSize, ink, alignment);
}

GameObject& ColourPanel(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                        Colour colour) {
    RectTransform& rect = PlacedRect(name, parent, size, position);
    rect.Owner().AddComponent<Image>("", colour);
    return rect.Owner();
}

Image& PictureBox(const std::string& name, GameObject& parent, const std::string& sprite, Vec2 size,
                  Vec2 position, PictureFit fit) {
    Image& image =
        PlacedRect(name, parent, size, position).Owner().AddComponent<Image>(sprite, theme::Untinted);
    image.raycastTarget = false;
    image.preserveAspect = fit == PictureFit::KeepAspect;
    return image;
}

GameObject& TouchBlocker(const std::string& name, GameObject& parent, Colour colour) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Stretch();
    // The image keeps the raycast setting it was created with, unlike in PictureBox, since this
    // layer has to catch touches.
    rect.Owner().AddComponent<Image>("", colour);
    return rect.Owner();
}

engine::Button& PlainButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                            Colour colour, const std::string& sprite, Vec2 anchor) {
    RectTransform& rect = PlacedRect(name, parent, size, position, anchor);
    rect.Owner().AddComponent<Image>(sprite, colour);
    return rect.Owner().AddComponent<engine::Button>();
}

ButtonParts TintedButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position, Colour colour,
                         std::function<void()> onClick, int fontSize) {
    RectTransform& rect = PlacedRect(name, parent, size, position);
    auto& image = rect.Owner().AddComponent<Image>("", colour);
    auto& button = rect.Owner().AddComponent<ColorTintImageTextBtn>();
    TextLabel& label = Label("Label", rect.Owner(), size, {0, 0}, fontSize);
    // The button reaches its label and face through these two references, so both are set before
    // it is handed out.
    button.btnText = engine::Ref<engine::Text>(&label.GetText());
    button.btnImage = engine::Ref<Image>(&image);
    // An empty function is not registered, because calling an empty std::function throws.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return {rect.Owner(), button, label};
}

// The new left edge is bothEnds minus the old right edge, and the pivot's share of the width is
// then added back. With bothEnds 0, x -200, width 100 and pivot 0, the rect spans -200 to -100 and
// moves to x 100, spanning 100 to 200. With a centred pivot the width terms cancel and x becomes
// bothEnds - x.
void MirrorAcross(RectTransform& rect, float bothEnds) {
    const Vec2 at = rect.AnchoredPosition();
    const float width = rect.SizeDelta().x;
    rect.SetAnchoredPosition({bothEnds - at.x - width + 2 * rect.Pivot().x * width, at.y});
}

// A call adds a new "Icon" child and removes none, so call it once per label.
void ShowPicture(TextLabel& label, const std::string& icon) {
    label.SetText("");
    auto* rect = label.Owner().GetComponent<RectTransform>();
    // A label without a rect counts as 64 x 64. A 100 x 60 label gives an icon of 60 * 0.62 = 37.2
    // units a side.
    const Vec2 size = rect ? rect->SizeDelta() : Vec2{64, 64};
    const float side = std::min(size.x, size.y) * 0.62f;
    PictureBox("Icon", label.Owner(), icon, {side, side}, {0, 0});
}

ButtonParts RoundIconButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                            const std::string& icon, std::function<void()> onClick) {
    constexpr float kIconShare = 0.62f;  // of the button's size its icon takes
    constexpr float kIconLift = 0.03f;   // of its size the icon sits above the centre, off the lip
    ButtonParts parts = TintedButton(name, parent, size, position, theme::Untinted, std::move(onClick));
    // TintedButton has put an image on the button's own object, so the pointer can be
    // dereferenced; the plain face only gets its sprite here.
    Image& face = *parts.object.GetComponent<Image>();
    face.sprite = "Images/InGame/Round_Yellow";
    face.preserveAspect = true;
    // A 100 x 100 button gets a 62 x 62 icon, 3 units above its centre.
    PictureBox("Icon", parts.object, icon, {size.x * kIconShare, size.y * kIconShare},
               {0, size.y * kIconLift});
    return parts;
}

FieldParts FormField(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                     engine::InputField::ContentType type) {
    GameObject& box = ColourPanel(name, parent, size, position, theme::FieldFace);
    // This keeps 20 units free at each side, so a 460 wide box leaves 420. Both labels share that
    // place, so typed text appears where the hint stood.
    const Vec2 inner{size.x - 40, size.y};
    TextLabel& placeholder = Label("Placeholder", box, inner, {0, 0}, theme::font::Hint,
                                   theme::PlaceholderInk, engine::TextAnchor::MiddleLeft);
    TextLabel& text =
        Label("Text", box, inner, {0, 0}, theme::font::Field, theme::Ink, engine::TextAnchor::MiddleLeft);
    auto& field = box.AddComponent<engine::InputField>();
    field.contentType = type;
    field.textComponent = engine::Ref(&text.GetText());
    field.placeholder = engine::Ref<engine::Graphic>(&placeholder.GetText());
    return {field, placeholder, text};
}

FieldParts LineField(const std::string& name, GameObject& parent, Vec2 position,
                     engine::InputField::ContentType type, int characterLimit) {
    GameObject& box = ColourPanel(name, parent, {460, 64}, position, theme::FieldFace);
    auto& field = box.AddComponent<engine::InputField>();
    field.contentType = type;
    field.characterLimit = characterLimit;
    // In the 460 x 64 box these labels leave 15 units at each side and 4 above and below.
    TextLabel& text = Label("Text", box, {430, 56}, {0, 0}, 28);
    TextLabel& placeholder = Label("Placeholder", box, {430, 56}, {0, 0}, 26, theme::PlaceholderInk);
    field.textComponent = engine::Ref<engine::Text>(&text.GetText());
    field.placeholder = engine::Ref<engine::Graphic>(&placeholder.GetText());
    return {field, placeholder, text};
}

}  // namespace tw::ui
