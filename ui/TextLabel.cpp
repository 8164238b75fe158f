#include "ui/TextLabel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tw::ui {

TextLabel& TextLabel::Add(engine::GameObject& object, int fontSize) {
    if (!object.GetComponent<engine::RectTransform>()) object.AddComponent<engine::RectTransform>();
    if (!object.GetComponent<engine::Text>()) object.AddComponent<engine::Text>("", fontSize);
    return object.AddComponent<TextLabel>();
}

engine::Text& TextLabel::GetText() const {
    // Add() guarantees the Text; it lives as long as the object, as this component does.
    return *Owner().GetComponent<engine::Text>();
}

const std::string& TextLabel::Value() const { return GetText().text; }

void TextLabel::SetText(std::string_view text) { GetText().text = text; }

void TextLabel::SetFontName(std::string_view fontName) { GetText().font = fontName; }

void TextLabel::SetRightToLeft(bool rightToLeft) {
    using engine::TextAnchor;
    engine::Text& text = GetText();
    text.rightToLeft = rightToLeft;
    if (rightToLeft) {
        if (text.alignment == TextAnchor::UpperLeft) text.alignment = TextAnchor::UpperRight;
        if (text.alignment == TextAnchor::MiddleLeft) text.alignment = TextAnchor::MiddleRight;
        if (text.alignment == TextAnchor::LowerLeft) text.alignment = TextAnchor::LowerRight;
    } else {
        if (text.alignment == TextAnchor::UpperRight) text.alignment = TextAnchor::UpperLeft;
        if (text.alignment == TextAnchor::MiddleRight) text.alignment = TextAnchor::MiddleLeft;
        if (text.alignment == TextAnchor::LowerRight) text.alignment = TextAnchor::LowerLeft;
    }
}

void TextLabel::SetColour(const engine::Colour& colour) { GetText().colour = colour; }

}  // namespace tw::ui
