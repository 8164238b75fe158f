/*
 * Forwards a label's text, font, direction and colour to the engine Text on the same object. That
 * Text holds all the state: the label looks it up on each call and keeps no copy. Only a change of
 * direction does more than assign, since it also flips the anchor.
 */
#include "ui/TextLabel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tw::ui {

namespace {

// Swaps left and right and keeps the row. Applied twice it gives the first anchor back, so
// switching to right-to-left and back restores the design; centred anchors pass through unchanged.
engine::TextAnchor MirroredAlignment(engine::TextAnchor alignment) {
    using engine::TextAnchor;
    switch (alignment) {
        case TextAnchor::UpperLeft:
            return TextAnchor::UpperRight;
        case TextAnchor::MiddleLeft:
            return TextAnchor::MiddleRight;
        case TextAnchor::LowerLeft:
            return TextAnchor::LowerRight;
        case TextAnchor::UpperRight:
            return TextAnchor::UpperLeft;
        case TextAnchor::MiddleRight:
            return TextAnchor::MiddleLeft;
        case TextAnchor::LowerRight:
            return TextAnchor::LowerLeft;
        default:
            return alignment;
    }
}

}  // namespace

TextLabel& TextLabel::Add(engine::GameObject& object, int fontSize) {
    if (!object.GetComponent<engine::RectTransform>()) object.AddComponent<engine::RectTransform>();
    // fontSize counts only for a Text created here; one already on the object keeps its own.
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
    engine::Text& text = GetText();
    if (text.rightToLeft == rightToLeft) return;
    text.rightToLeft = rightToLeft;
    text.alignment = MirroredAlignment(text.alignment);
}

void TextLabel::SetColour(const engine::Colour& colour) { GetText().colour = colour; }

}  // namespace tw::ui
