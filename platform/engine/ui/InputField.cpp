/*
 * Turns typed text and keys into edits at the end of a string and keeps the label and placeholder
 * in step with it. A click or a selection sets focused, without which OnTextInput and OnKey do
 * nothing. Typed characters pass Accepts one by one; the result then goes through Set, as
 * Backspace and SetText do, which cuts to the limit, stores the text, refreshes the label and
 * raises onValueChanged. Return, Escape and deselection all end editing through
 * DeactivateInputField.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/TextMeasurer.h"

namespace tw::engine {

namespace {

// Splits UTF-8 into code points with their bytes; malformed bytes pass as single characters.
template <class Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    std::size_t at = 0;
    while (at < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        // A sequence cut off by the end of the text counts as one byte, which keeps the reads
        // below in bounds.
        if (at + length > text.size()) length = 1;
        // The mask keeps the payload bits of the lead byte: for two bytes it is 0x1F, so C3 A9
        // becomes (3 << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        visit(code, text.substr(at, length));
        at += length;
    }
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Pops bytes up to and including the first that is not a continuation byte: 61 C3 A9 loses A9 and
// C3 and keeps 61.
void DropLastCodePoint(std::string& text) {
    while (!text.empty()) {
        bool continuation = (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80;
        text.pop_back();
        if (!continuation) break;
    }
}

}  // namespace

// `before` is the text the character would be appended to; it holds a minus sign to the first
// place and a decimal number to one point.
bool InputField::Accepts(char32_t c, const std::string& before) const {
    if (c == '\n' || c == '\r')
        return lineType == LineType::MultiLineNewline && contentType == ContentType::Standard;
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && before.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && before.empty()) ||
                   (c == '.' && before.find('.') == std::string::npos);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            return c != '@' && !IsDigit(c);
        case ContentType::EmailAddress:
            return IsDigit(c) || IsAsciiLetter(c) ||
                   std::u32string_view(U"@.!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
    }
    return true;
}

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

// Accepts is not consulted here, so SetText can put letters into a digits-only field. The
// comparison comes after the cut: a longer value that is cut to the current text raises nothing.
void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0 && ApproximateTextMeasurer::CodePointCount(value) > characterLimit) {
        std::string cut;
        int kept = 0;
        ForEachCodePoint(value, [&](char32_t, std::string_view bytes) {
            if (kept++ < characterLimit) cut += bytes;
        });
        value = std::move(cut);
    }
    if (value == text) return;
    text = std::move(value);
    // Refreshed before the listeners run, so they find the label matching the text.
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        label->richText = false;  // what the player typed is shown as typed
        bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
        // One mask character per code point, not per byte: a two-byte letter shows a single mark.
        label->text =
            masked ? std::string(static_cast<std::size_t>(ApproximateTextMeasurer::CodePointCount(text)),
                                 maskCharacter)
                   : text;
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::Get().SetSelected(&Owner());
    focused = true;
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the event, so a nested call, or a deselection after Return or Escape, returns
    // early and does not raise onEndEdit again.
    focused = false;
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerEventData::Button::Left) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (IsInteractable()) focused = true;
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnTextInput(std::string_view typed) {
    if (!focused || readOnly) return;
    std::string value = text;
    ForEachCodePoint(typed, [&](char32_t code, std::string_view bytes) {
        // Both checks see what this call has already added: 1.2.3 arriving at once in an empty
        // DecimalNumber field gives 1.23, as the second point is dropped.
        bool full = characterLimit > 0 && ApproximateTextMeasurer::CodePointCount(value) >= characterLimit;
        if (!full && Accepts(code, value)) value += bytes;
    });
    SetText(std::move(value));
}

void InputField::OnKey(Key key) {
    if (!focused) return;
    switch (key) {
        case Key::Backspace:
            if (!readOnly && !text.empty()) {
                std::string value = text;
                DropLastCodePoint(value);
                SetText(std::move(value));
            }
            break;
        case Key::Return:
            if (lineType == LineType::MultiLineNewline && contentType == ContentType::Standard) {
                // Takes the typing path so that readOnly and the character limit hold for line
                // breaks too.
                OnTextInput("\n");
                break;
            }
            // Listeners get onSubmit first, while the field is still focused, then onEndEdit.
            onSubmit.Invoke(text);
            DeactivateInputField();
            break;
        case Key::Escape:
            DeactivateInputField();
            break;
        case Key::Delete:
        case Key::Tab:
            break;
    }
}

}  // namespace tw::engine
