// A one-line (or multi-line) text input: a click focuses it (selects it for the keyboard), typed
// text is filtered by the content type and the character limit, the text label shows the text
// (masked for passwords and PINs) and the placeholder shows while it is empty. Ends editing on
// Return (single line), Escape or losing the selection. Owned by its game object; main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace tw::engine {

class InputField final : public Selectable, public PointerClickHandler, public KeyboardHandler {
public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineNewline };

    const std::string& GetText() const { return text; }
    // Replaces the text as given (cut to the character limit), raising onValueChanged on a change.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view typed) override;
    void OnKey(Key key) override;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;  // code points; 0 is no limit
    bool readOnly = false;
    char maskCharacter = '*';
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;  // Return on a single-line field

protected:
    void Start() override { UpdateLabel(); }

private:
    bool Accepts(char32_t character, const std::string& before) const;
    void Set(std::string value, bool notify);
    void UpdateLabel();

    std::string text;
    bool focused = false;
};

}  // namespace tw::engine
