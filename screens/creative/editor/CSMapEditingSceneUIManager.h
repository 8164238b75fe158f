// The created-map editor's view: its labels in the current language, the overlays (introduction,
// validating, invalid set-up, mission created), the verify button with its fade-in, the relocation
// grid, the object intro panel and the invalid-setup message. A component of the editor scene,
// owned by its object; the scene sets the references; main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "world/creative/CSBoardSnapshot.h"

namespace tw::engine {
class Animator;
class GameObject;
class Image;
}  // namespace tw::engine

namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class CSMapEditingSceneUIManager final : public engine::Component {
public:
    using Type = world::CSBoardSnapshot::Type;
    using Label = engine::Ref<ui::TextLabel>;
    static constexpr double ADDITIONAL_OBJ_TYPE_INTRO_PANEL_FADE_OUT_TIME = 0.333;  // seconds

    // The intro texts' keys of a kind; empty for None.
    static std::string IntroTitleKey(Type type);
    static std::string IntroDescKey(Type type);

    void OnLangChanged();
    void SetTopTextBoxObjActive(bool isActive);
    void SetValidateSetupOverlayActive(bool isActive);
    void SetRelocatingModeGridObjActive(bool isActive);
    void SetMissionCreateSuccessOverlayActive(bool isActive);
    void SetInvalidSetupOverlayActive(bool isActive);
    // Hides the button, or shows it and fades it in from transparent (restarted on every show).
    void SetVerifyQuestionBtnObjActive(bool isActive);
    // The picture, title and description of a kind; nothing for None.
    void SetAdditionalObjIntroByType(Type type);
    // Shows the panel; hiding fires its "FadeOut" trigger and hides it a third of a second later.
    void SetAdditionalObjIntroPanelActive(bool isActive);
    // The invalid-setup text naming what cannot be reached, numbered in order.
    void SetInvalidSetupMessageByErrorExistence(bool isAllCrystalReachable, bool isEndPointReachable);

    // Set by the scene.
    engine::Ref<engine::GameObject> topTextBoxObj, verifyQuestionBtnObj, validatingSetupOverlayObj,
        relocatingModeGridObj, missionCreateSuccessOverlayObj, buildYourMissionOverlayObj,
        invalidSetupOverlayObj, additionalObjTypeIntroPanelObj;
    engine::Ref<engine::Animator> additionalObjTypeIntroPanelAnimator;  // none: the panel just hides
    engine::Ref<engine::Image> additionalObjIntroImg;
    std::vector<std::string> ADD_OBJ_TYPE_INTRO_SPRITE_REFERENCE_LIST;  // by kind value - 1
    Label invalidSetupTitleText, invalidSetupDescText, invalidSetupConfirmBtnText, additionalObjTypeTitleText,
        additionalObjTypeDescText, topTextBoxTitleText, topTextBoxDescText, buildYourMissionTitleText,
        buildYourMissionDescText, buildYourMissionStartBtnText, validatingSetupText, createSuccessTitleText,
        createSuccessContentText;
    float UIFadeInStep = 0.1f;  // alpha added a frame by every editor fade-in

private:
    engine::Routine SetAdditionalObjIntroPanelInactiveCoroutine();

    engine::RoutineHandle FadeInCoroutine;
    engine::RoutineHandle introPanelFadeOut;
};

}  // namespace tw::screens
