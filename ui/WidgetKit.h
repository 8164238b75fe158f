// The widget kit the screens are built with: canvases fitted to their design size, placed rects,
// labels, colour panels, picture boxes, touch blockers, plain and tinted buttons and text fields,
// in the theme's looks. Used while a screen is built; main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/Colour.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/TextAnchor.h"
#include "ui/Theme.h"

namespace tw::engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
}  // namespace tw::engine
namespace tw::ui {

class ColorTintImageTextBtn;

}  // namespace tw::ui

namespace tw::ui {

class TextLabel;

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// A root overlay canvas scaled once so a design of `designSize` canvas units fits the screen.
engine::Canvas& FittedCanvas(const std::string& name, int sortingOrder, engine::Vec2 designSize);

// Keeps its canvas's design of `designSize` units whole on the screen, refitting every frame as
// the window changes.
class FitToScreen : public engine::Component {
public:
    explicit FitToScreen(engine::Vec2 designSize) : designSize(designSize) {}

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
    engine::Vec2 designSize;
};

// A rect with its pivot `position` away from its anchor on the parent.
engine::RectTransform& AnchoredRect(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                                    engine::Vec2 pivot, engine::Vec2 size, engine::Vec2 position);
// A rect whose centre sits `position` away from its anchor on the parent (the parent's centre
// unless told).
engine::RectTransform& PlacedRect(const std::string& name, engine::GameObject& parent, engine::Vec2 size,
                                  engine::Vec2 position, engine::Vec2 anchor = kCentre);
// A label on a rect already placed, which lets touches through.
TextLabel& LabelOn(engine::RectTransform& rect, int fontSize, engine::Colour ink,
                   engine::TextAnchor alignment);
// A label that lets touches through.
TextLabel& Label(const std::string& name, engine::GameObject& parent, engine::Vec2 size,
                 engine::Vec2 position, int fontSize, engine::Colour ink = theme::Ink,
                 engine::TextAnchor alignment = engine::TextAnchor::MiddleCentre);
// A flat box of one colour.
engine::GameObject& ColourPanel(const std::string& name, engine::GameObject& parent, engine::Vec2 size,
                                engine::Vec2 position, engine::Colour colour);

enum class PictureFit { Stretch, KeepAspect };
// A picture in its rect that lets touches through.
engine::Image& PictureBox(const std::string& name, engine::GameObject& parent, const std::string& sprite,
                          engine::Vec2 size, engine::Vec2 position, PictureFit fit = PictureFit::KeepAspect);
// A layer over the whole parent that catches every touch (and dims when its colour does).
engine::GameObject& TouchBlocker(const std::string& name, engine::GameObject& parent, engine::Colour colour);

// A pressable box of one colour (or a picture tinted by it), with no label and no tint of its own.
engine::Button& PlainButton(const std::string& name, engine::GameObject& parent, engine::Vec2 size,
                            engine::Vec2 position, engine::Colour colour, const std::string& sprite = {},
                            engine::Vec2 anchor = kCentre);

struct ButtonParts {
    engine::GameObject& object;
    ColorTintImageTextBtn& button;
    TextLabel& label;
};
// A button that tints its face and its label child "Label" on press; a click runs `onClick`.
ButtonParts TintedButton(const std::string& name, engine::GameObject& parent, engine::Vec2 size,
                         engine::Vec2 position, engine::Colour colour, std::function<void()> onClick,
                         int fontSize = theme::font::Button);

// The icons drawn by tools/images/make_game_pictures.py and the progress report's arrows, shared by
// every screen's buttons.
namespace icon {
inline constexpr const char* Close = "Images/InGame/Icon_Close";
inline constexpr const char* Down = "Images/InGame/Icon_Down";
inline constexpr const char* Up = "Images/InGame/Icon_Up";
inline constexpr const char* Settings = "Images/InGame/Icon_Settings";
inline constexpr const char* Back = "Images/IAR/Arrow_Left";
inline constexpr const char* Forward = "Images/IAR/Arrow_Right";
}  // namespace icon

// Moves `rect` to its mirror place across a span of its parent whose two ends add up to
// `bothEnds` (left + right, in its parent's units): how a row is laid out for a right-to-left
// language. Mirroring twice across the same span puts it back.
void MirrorAcross(engine::RectTransform& rect, float bothEnds);

// A button's label gives way to a picture: the text is emptied and the picture `icon` stands in
// the label's place, at 62% of its smaller side.
void ShowPicture(TextLabel& label, const std::string& icon);

// A round yellow button of the game's pictures ("Images/InGame/Round_Yellow") showing the icon
// picture `icon` ("Images/InGame/Icon_Close"), with an empty label for a caption.
ButtonParts RoundIconButton(const std::string& name, engine::GameObject& parent, engine::Vec2 size,
                            engine::Vec2 position, const std::string& icon, std::function<void()> onClick);

struct FieldParts {
    engine::InputField& field;
    TextLabel& placeholder;
    TextLabel& text;
};
// A form's white box that takes typed text, with its placeholder and its text as left-aligned
// labels ("Placeholder", "Text").
FieldParts FormField(const std::string& name, engine::GameObject& parent, engine::Vec2 size,
                     engine::Vec2 position, engine::InputField::ContentType type);
// A one-line white field of 460 x 64 units with its text and its grey hint centred ("Text",
// "Placeholder"), taking up to `characterLimit` characters.
FieldParts LineField(const std::string& name, engine::GameObject& parent, engine::Vec2 position,
                     engine::InputField::ContentType type, int characterLimit);

}  // namespace tw::ui
