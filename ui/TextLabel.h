// A text widget as the localization layer sees it: sits beside an engine Text on the same object
// and forwards text, font, reading direction and colour to it. Owned by its game object; main
// thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "ui/LocalizedLabel.h"

namespace tw::engine {
class GameObject;
class Text;
}  // namespace tw::engine

namespace tw::ui {

class TextLabel final : public engine::Component, public LocalizedLabel {
public:
    // Adds a Text (when the object has none) and a TextLabel over it.
    static TextLabel& Add(engine::GameObject& object, int fontSize = 24);

    void SetText(std::string_view text) override;
    void SetFontName(std::string_view fontName) override;
    // A change of direction mirrors the alignment (left <-> right); setting the same direction again
    // leaves it alone, so a label designed right-aligned stays so in its own language.
    void SetRightToLeft(bool rightToLeft) override;
    void SetColour(const engine::Colour& colour) override;

    engine::Text& GetText() const;
    const std::string& Value() const;
};

}  // namespace tw::ui
