/*
 * Turns pointer events into a display state and lets the subclass paint it. State changes go
 * through Display, which records the state and then calls SetDisplay; there the tint from
 * StateColour is multiplied with colours captured in Init, except for the sprite button's disabled
 * picture. Init must run before the first paint, because afterwards the graphics hold tinted
 * values. That is why both Start and SetIsInteractable go through Init_Base.
 */
#include "ui/CustomBtnBase.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace tw::ui {

void CustomBtnBase::Init_Base() {
    if (isInitialized) return;
    // Set before Init runs, so a call to SetIsInteractable from inside Init would not start it
    // again.
    isInitialized = true;
    Init();
}

void CustomBtnBase::SetIsInteractable(bool interactable) {
    Init_Base();
    isInteractable = interactable;
    Display(interactable ? BtnState::Normal : BtnState::Disabled);
}

void CustomBtnBase::Display(BtnState btnState) {
    displayedState = btnState;
    SetDisplay(btnState);
}

CustomBtnBase::Colour CustomBtnBase::StateColour(BtnState btnState) const {
    switch (btnState) {
        case BtnState::Highlighted:
            return highlightedColor;
        case BtnState::Pressed:
            return pressColor;
        case BtnState::Disabled:
            return disabledColor;
        default:
            return normalColor;
    }
}

void CustomBtnBase::OnPointerClick(engine::PointerEventData&) {
    if (isInteractable) onClick.Invoke();
}

void CustomBtnBase::OnPointerUp(engine::PointerEventData&) {
    if (!isInteractable) return;
    // Normal is shown even if the pointer is still over the button; Highlighted returns with the
    // next enter event.
    Display(BtnState::Normal);
    isPressed = false;
}

void CustomBtnBase::OnPointerDown(engine::PointerEventData&) {
    if (!isInteractable) return;
    isPressed = true;
    Display(BtnState::Pressed);
}

void CustomBtnBase::OnPointerEnter(engine::PointerEventData&) {
    if (!isInteractable) return;
    Display(isPressed ? BtnState::Pressed : BtnState::Highlighted);
}

void CustomBtnBase::OnPointerExit(engine::PointerEventData&) {
    if (isInteractable) Display(BtnState::Normal);  // the pressed flag stays for a re-entry
}

void ColorTintImageTextBtn::Init() {
    // Replaces whatever btnImage held, so only a picture on the button's own object is tinted.
    btnImage = engine::Ref(Owner().GetComponent<engine::Image>());
    imageBaseColor = btnImage ? btnImage.Get()->colour : Colour{1, 1, 1, 1};
    if (engine::Text* text = btnText.Get()) textBaseColor = text->colour;
}

void ColorTintImageTextBtn::SetDisplay(BtnState btnState) {
    const Colour tint = StateColour(btnState);
    // Starts from the captured base, not from the present colour, or tints would pile up: a red of
    // 0.8 pressed twice would fall to about 0.49 instead of staying at 0.63.
    if (engine::Image* image = btnImage.Get()) image->colour = Multiply(imageBaseColor, tint);
    if (engine::Text* text = btnText.Get()) text->colour = Multiply(textBaseColor, tint);
}

void UnderlineTextBtn::Init() {
    if (engine::Text* text = btnText.Get()) textBaseColor = text->colour;
    if (engine::Image* underline = underlineImage.Get()) underlineImageBaseColor = underline->colour;
}

void UnderlineTextBtn::SetDisplay(BtnState btnState) {
    const Colour tint = StateColour(btnState);
    if (engine::Text* text = btnText.Get()) text->colour = Multiply(textBaseColor, tint);
    if (engine::Image* underline = underlineImage.Get())
        underline->colour = Multiply(underlineImageBaseColor, tint);
}

void NonInteractableSpriteBtn::Init() {
    btnImage = engine::Ref(Owner().GetComponent<engine::Image>());
    if (engine::Image* image = btnImage.Get()) {
        // Has to be read before the first SetDisplay, since Disabled overwrites the sprite and the
        // other states need this one back.
        interactableSprite = image->sprite;
        btnImageBaseColor = image->colour;
    }
}

void NonInteractableSpriteBtn::SetDisplay(BtnState btnState) {
    engine::Image* image = btnImage.Get();
    if (!image) return;
    if (btnState == BtnState::Disabled) {
        image->sprite = nonInteractableSprite;
        image->colour = disabledColor;
        return;
    }
    image->sprite = interactableSprite;
    image->colour = Multiply(btnImageBaseColor, StateColour(btnState));
}

}  // namespace tw::ui
