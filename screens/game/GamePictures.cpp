/*
 * Dresses panels and buttons built by the widget kit in picture sprites. Panels and cards share
 * one slicing step, while icon buttons go straight to the kit with their resource name already
 * resolved.
 */
#include "screens/game/GamePictures.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/TextLabel.h"

namespace tw::session::GamePictures {

namespace {

constexpr int kCardFontSize = 34;

// The border is the same theme corner on all four sides, so stretching the picture to another size
// keeps its corners in shape.
void Slice(engine::Image& image) {
    image.type = engine::Image::Type::Sliced;
    image.border = {ui::theme::corner::Card, ui::theme::corner::Card, ui::theme::corner::Card,
                    ui::theme::corner::Card};
}

// The button's object must already carry an Image. The colour goes back to untinted so that the
// picture shows in its own colours.
engine::Image& ButtonImage(const ButtonParts& parts, const std::string& picture) {
    engine::Image& image = *parts.object.GetComponent<engine::Image>();
    image.sprite = picture;
    image.colour = ui::theme::Untinted;
    return image;
}

}  // namespace

std::string Picture(const std::string& name) { return "Images/InGame/" + name; }

void Round(GameObject& panel) {
    engine::Image& image = *panel.GetComponent<engine::Image>();
    image.sprite = "Images/Home/Panel";
    Slice(image);
}

ButtonParts IconButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                       const std::string& icon, std::function<void()> onClick) {
    return ui::RoundIconButton(name, parent, size, position, Picture(icon), std::move(onClick));
}

ButtonParts CardButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                       const std::string& card, std::function<void()> onClick) {
    ButtonParts parts =
        ui::TintedButton(name, parent, size, position, ui::theme::Untinted, std::move(onClick));
    // The sprite is set first, then sliced, on the same Image.
    Slice(ButtonImage(parts, Picture(card)));
    parts.label.GetText().fontSize = kCardFontSize;
    return parts;
}

}  // namespace tw::session::GamePictures
