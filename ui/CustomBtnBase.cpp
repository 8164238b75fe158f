#include "ui/CustomBtnBase.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

void CustomBtnBase::Init_Base() {
    if (isInitialized) return;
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

void CustomBtnBase::OnPointerClick(tw::engine::PointerEventData&) {
    if (isInteractable) onClick.Invoke();
}

void CustomBtnBase::OnPointerUp(tw::engine::PointerEventData&) {
    if (!isInteractable) return;
    Display(BtnState::Normal);
    isPressed = false;
}

void CustomBtnBase::OnPointerDown(tw::engine::PointerEventData&) {
    if (!isInteractable) return;
    isPressed = true;
    Display(BtnState::Pressed);
}

void CustomBtnBase::OnPointerEnter(tw::engine::PointerEventData&) {
    if (!isInteractable) return;
    Display(isPressed ? BtnState::Pressed : BtnState::Highlighted);
}

void CustomBtnBase::OnPointerExit(tw::engine::PointerEventData&) {
    if (isInteractable) Display(BtnState::Normal);  // the pressed flag stays for a re-entry
}

void ColorTintImageTextBtn::Init() {
    btnImage = tw::engine::Ref(Owner().GetComponent<tw::engine::Image>());
    imageBaseColor = btnImage ? btnImage.Get()->colour : Colour{1, 1, 1, 1};
    if (tw::engine::Text* text = btnText.Get()) textBaseColor = text->colour;
}

void ColorTintImageTextBtn::SetDisplay(BtnState btnState) {
    const Colour tint = StateColour(btnState);
    if (tw::engine::Image* image = btnImage.Get()) image->colour = Multiply(imageBaseColor, tint);
    if (tw::engine::Text* text = btnText.Get()) text->colour = Multiply(textBaseColor, tint);
}

void UnderlineTextBtn::Init() {
    if (tw::engine::Text* text = btnText.Get()) textBaseColor = text->colour;
    if (tw::engine::Image* underline = underlineImage.Get()) underlineImageBaseColor = underline->colour;
}

void UnderlineTextBtn::SetDisplay(BtnState btnState) {
    const Colour tint = StateColour(btnState);
    if (tw::engine::Text* text = btnText.Get()) text->colour = Multiply(textBaseColor, tint);
    if (tw::engine::Image* underline = underlineImage.Get())
        underline->colour = Multiply(underlineImageBaseColor, tint);
}

void NonInteractableSpriteBtn::Init() {
    btnImage = tw::engine::Ref(Owner().GetComponent<tw::engine::Image>());
    if (tw::engine::Image* image = btnImage.Get()) {
        interactableSprite = image->sprite;
        btnImageBaseColor = image->colour;
    }
}

void NonInteractableSpriteBtn::SetDisplay(BtnState btnState) {
    tw::engine::Image* image = btnImage.Get();
    if (!image) return;
    if (btnState == BtnState::Disabled) {
        image->sprite = nonInteractableSprite;
        image->colour = disabledColor;
        return;
    }
    image->sprite = interactableSprite;
    image->colour = Multiply(btnImageBaseColor, StateColour(btnState));
}
