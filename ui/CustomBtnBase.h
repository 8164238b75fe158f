// Buttons of the screens' own look: pointer events become four display states (normal,
// highlighted, pressed, disabled) and a click event; each subclass tints a label with its picture
// or underline, or swaps the picture when disabled. Base colours are captured once, before the
// first state is shown. Components of the scene, owned by their objects; main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace tw::engine {
class Image;
class Text;
}  // namespace tw::engine

namespace tw::ui {

class CustomBtnBase : public engine::Component,
                      public engine::PointerClickHandler,
                      public engine::PointerUpHandler,
                      public engine::PointerDownHandler,
                      public engine::PointerEnterHandler,
                      public engine::PointerExitHandler {
public:
    enum class BtnState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
    using Colour = engine::Colour;

    // Runs the subclass's Init once.
    void Init_Base();
    bool GetIsInteractable() const { return isInteractable; }
    // Captures the base colours first when that has not happened, then shows Normal or Disabled.
    void SetIsInteractable(bool interactable);
    BtnState GetDisplayedState() const { return displayedState; }

    // All ignored while not interactable.
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

    engine::Event<> onClick;

    Colour normalColor{1, 1, 1, 1};
    Colour highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Colour pressColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Colour disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};

protected:
    void Start() override { Init_Base(); }
    virtual void Init() = 0;
    virtual void SetDisplay(BtnState btnState) = 0;
    // The tint of a state.
    Colour StateColour(BtnState btnState) const;
    static Colour Multiply(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

private:
    void Display(BtnState btnState);

    bool isPressed = false;
    bool isInteractable = true;
    bool isInitialized = false;
    BtnState displayedState = BtnState::Normal;
};

// Tints the label and the picture on the same object (when there is one) together.
class ColorTintImageTextBtn : public CustomBtnBase {
public:
    engine::Ref<engine::Text> btnText;
    engine::Ref<engine::Image> btnImage;

protected:
    void Init() override;
    void SetDisplay(BtnState btnState) override;

private:
    Colour imageBaseColor;
    Colour textBaseColor;
};

// Tints a label and its underline together.
class UnderlineTextBtn : public CustomBtnBase {
public:
    engine::Ref<engine::Text> btnText;
    engine::Ref<engine::Image> underlineImage;

protected:
    void Init() override;
    void SetDisplay(BtnState btnState) override;

private:
    Colour textBaseColor;
    Colour underlineImageBaseColor;
};

// Shows another picture, in exactly the disabled colour, while not interactable.
class NonInteractableSpriteBtn : public CustomBtnBase {
public:
    NonInteractableSpriteBtn() { disabledColor = {1, 1, 1, 1}; }

    engine::Ref<engine::Image> btnImage;
    std::string interactableSprite;     // the picture the scene gave, captured at Init
    std::string nonInteractableSprite;  // set in the scene

protected:
    void Init() override;
    void SetDisplay(BtnState btnState) override;

private:
    Colour btnImageBaseColor;
};

}  // namespace tw::ui
