// The group of relocation buttons that follows the selected object of the created-map editor:
// rotate left and right (the start point only), confirm and remove. Each button is a 3D part on
// the relocation-button layer whose CSRelocationButton forwards taps here. A component on the
// group's root, owned by it; main thread only.
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace tw::engine {
class GameObject;
}

namespace tw::screens {

class CreativeSpaceMapCreationManager;

class CSRelocationControlButtonManager final : public engine::Component {
public:
    using Callback = std::function<void()>;

    // The rotation buttons show exactly when asked; the four callbacks are replaced.
    void Init(bool isShowRotationBtns, Callback onConfirm, Callback onRemove, Callback onLeftRotate,
              Callback onRightRotate);
    // Rotation buttons hidden, callbacks cleared.
    void Reset();
    // Hides the group, or shows it faded in from transparent (isFadeIn) or fully opaque at once.
    void SetBtnActive(bool isActive, bool isFadeIn);
    void OnLeftRotateBtnClick();
    void OnRightRotateBtnClick();
    void OnConfirmBtnClick();
    void OnRemoveBtnClick();
    float GetAlpha() const { return alpha; }

    // Set by the scene.
    engine::Ref<CreativeSpaceMapCreationManager> mapCreationManager;
    engine::Ref<engine::GameObject> leftRotateBtnObj, rightRotateBtnObj;
    float fadeStep = 0.1f;  // alpha added a frame by the fade-in

protected:
    void Update() override;

private:
    void ApplyAlpha();
    void CloseIntroPanelAndConfirm();

    Callback onLeftRotateBtnClick, onRightRotateBtnClick, onConfirmBtnClick, onRemoveBtnClick;
    float alpha = 1;
    bool isFading = false;
};

// One relocation button: a tap calls its group's handler of the button's kind.
class CSRelocationButton final : public engine::Component, public engine::PointerClickHandler {
public:
    enum class Kind { RotateLeft, RotateRight, Confirm, Remove };

    explicit CSRelocationButton(Kind kind) : kind(kind) {}
    void OnPointerClick(engine::PointerEventData& data) override;

    engine::Ref<CSRelocationControlButtonManager> group;

private:
    Kind kind;
};

}  // namespace tw::screens
