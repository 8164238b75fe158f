#include "screens/game/GamePictures.h"

#include <utility>

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/TextLabel.h"

namespace tw::session::GamePictures {

namespace {

constexpr GateWidgets::Colour kWhite = GateWidgets::Colour::FromHex(0xFFFFFF);
constexpr float kCardCorner = 26;    // the card pictures' rounded corners, in picture pixels
constexpr float kIconShare = 0.62f;  // of a round button's size its icon takes
constexpr int kCardFontSize = 34;
constexpr float kIconLift = 0.03f;  // of its size the icon sits above the centre, off the lip

void Slice(engine::Image& image) {
    image.type = engine::Image::Type::Sliced;
    image.border = {kCardCorner, kCardCorner, kCardCorner, kCardCorner};
}

engine::Image& ButtonImage(const ButtonParts& parts, const std::string& picture) {
    engine::Image& image = *parts.object.GetComponent<engine::Image>();
    image.sprite = picture;
    image.colour = kWhite;
    return image;
}

}  // namespace

std::string Picture(const std::string& name) { return "Images/InGame/" + name; }

engine::Image& PictureBox(const std::string& name, GameObject& parent, const std::string& picture, Vec2 size,
                          Vec2 position) {
    GameObject& box = GateWidgets::Widget(name, parent, size, position).Owner();
    auto& image = box.AddComponent<engine::Image>(picture, kWhite);
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

void Round(GameObject& panel) {
    engine::Image& image = *panel.GetComponent<engine::Image>();
    image.sprite = "Images/Home/Panel";
    Slice(image);
}

ButtonParts IconButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                       const std::string& icon, std::function<void()> onClick) {
    ButtonParts parts = GateWidgets::Button(name, parent, size, position, kWhite, std::move(onClick));
    ButtonImage(parts, Picture("Round_Yellow")).preserveAspect = true;
    PictureBox("Icon", parts.object, Picture(icon), {size.x * kIconShare, size.y * kIconShare},
               {0, size.y * kIconLift});
    return parts;
}

ButtonParts CardButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                       const std::string& card, std::function<void()> onClick) {
    ButtonParts parts = GateWidgets::Button(name, parent, size, position, kWhite, std::move(onClick));
    Slice(ButtonImage(parts, Picture(card)));
    parts.label.GetText().fontSize = kCardFontSize;
    return parts;
}

}  // namespace tw::session::GamePictures
