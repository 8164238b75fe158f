// A palette button of the created-map editor: one per object kind, named "Button_Create<kind>",
// showing how many more of its kind may be placed; a tap places a new object on the first free
// tile in view. A component on the button's object, owned by it; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "world/creative/CSBoardSnapshot.h"

namespace tw::engine {
class Button;
class Image;
class Text;
}  // namespace tw::engine

namespace tw::screens {

class CreativeSpaceMapCreationManager;

class CSAdditionalButton final : public engine::Component {
public:
    using Type = world::CSBoardSnapshot::Type;

    // The count left of the kind, the button interactable while some are left.
    void CheckRemainingCountAndUpdateStatus();
    void UpdateRemainingCountText(int remaining);
    // The button's interactability; its pictures at full alpha when interactable, half otherwise.
    void SetButtonIsInteractable(bool isInteractable);
    // Whether a tap may place another object now (nothing selected, the kind under its limit).
    bool GetIsClickable() const;
    // Hides the button, or shows it fading in.
    void SetBtnActive(bool isActive);
    void SetFadeIn();
    void OnBtnClick();

    // Set by the scene.
    engine::Ref<CreativeSpaceMapCreationManager> mapCreationManager;
    Type buttonType = Type::None;
    engine::Ref<engine::Text> remainingCountText;
    engine::Ref<engine::Button> selfButton;
    engine::Ref<engine::Image> buttonBaseImg, objectTypeImg;

protected:
    void Start() override;

private:
    engine::RoutineHandle FadeInCoroutine;
};

}  // namespace tw::screens
