// The game scene's pictures (drawn by tools/images/make_game_pictures.py) and the picture widgets
// its screens share: round icon buttons and coloured card buttons. Used while a screen is built;
// main thread only.
#pragma once

#include <functional>
#include <string>

#include "ui/WidgetKit.h"

namespace tw::screens::GamePictures {

using engine::GameObject;
using engine::Vec2;
using ui::ButtonParts;

// The resource name of a game scene picture, as "Images/InGame/Star_Gold".
std::string Picture(const std::string& name);
// Gives a plain panel (as ui::ColourPanel makes) the home screen's rounded card picture, tinted
// in the panel's colour.
void Round(GameObject& panel);
// A round yellow button showing the icon `icon`, with an empty label for a caption.
ButtonParts IconButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                       const std::string& icon, std::function<void()> onClick);
// A rounded button on the card picture `card`, stretched by its corners, with its label in a
// large font.
ButtonParts CardButton(const std::string& name, GameObject& parent, Vec2 size, Vec2 position,
                       const std::string& card, std::function<void()> onClick);

}  // namespace tw::screens::GamePictures
