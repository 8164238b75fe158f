/*
 * Switches the editor's panels and fills their texts, holding no editing state beyond two running
 * routines. Each scene reference is checked before use, so an unset or destroyed part is skipped
 * while the rest still updates. Fixed labels are translated together on a language change, whereas
 * the object introduction and the invalid-setup message are composed when their setters are
 * called. The verify button's fade and the intro panel's delayed hide each keep a handle, so a new
 * request replaces the one still running.
 */
#include "screens/creative/editor/CSMapEditingSceneUIManager.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Image.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

void SetLabel(const CSMapEditingSceneUIManager::Label& label, const std::string& text) {
    if (ui::TextLabel* live = label.Get()) live->SetText(text);
}

std::string Word(const std::string& key, const std::vector<std::string>& params = {}) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    // Without a language manager the key itself is shown and the parameters are dropped.
    return language != nullptr ? language->GetWord(key, params) : key;
}

}  // namespace

std::string CSMapEditingSceneUIManager::IntroTitleKey(Type type) {
    switch (type) {
        case Type::StartPoint:
            return "CS_INFO_STARTPOINT_TITLE";
        case Type::EndPoint:
            return "CS_INFO_ENDPOINT_TITLE";
        case Type::Crystal:
            return "CS_INFO_CRYSTAL_TITLE";
        case Type::Obstacle:
            return "CS_INFO_OBSTACLE_TITLE";
        case Type::None:
            break;
    }
    return "";
}

std::string CSMapEditingSceneUIManager::IntroDescKey(Type type) {
    std::string key = IntroTitleKey(type);
    // Swaps the last five characters, so each non-empty title key must end in TITLE:
    // CS_INFO_CRYSTAL_TITLE becomes CS_INFO_CRYSTAL_DESC. The empty key of None is left out
    // because size() - 5 would wrap around and replace would throw.
    if (!key.empty()) key.replace(key.size() - 5, 5, "DESC");
    return key;
}

void CSMapEditingSceneUIManager::OnLangChanged() {
    // Holds pointers to the label members. Labels whose text depends on a kind or on a validation
    // result are not listed, so a language change leaves them until their setter runs again.
    const std::pair<const Label*, const char*> labels[] = {
        {&topTextBoxTitleText, "CS_MAP_EDIT_TOP_TEXT_TITLE"},
        {&topTextBoxDescText, "CS_MAP_EDIT_TOP_TEXT_DESC"},
        {&buildYourMissionTitleText, "CS_BUILD_YOUR_MISSION_TITLE"},
        {&buildYourMissionDescText, "CS_BUILD_YOUR_MISSION_DESC"},
        {&buildYourMissionStartBtnText, "START"},
        {&validatingSetupText, "ZAPWEND_VALIDATING_SETUP"},
        {&invalidSetupTitleText, "CS_INVALID_SETUP_TITLE"},
        {&invalidSetupConfirmBtnText, "CLOSE"},
        {&createSuccessTitleText, "CS_CREATE_SUCCESS_TITLE"},
        {&createSuccessContentText, "CS_CREATE_SUCCESS_CONTENT"},
    };
    ui::LanguageManager::LabelKeyList list;
    for (const auto& [label, key] : labels) {
        if (ui::TextLabel* live = label->Get()) list.emplace_back(live, key);
    }
    if (ui::LanguageManager* language = ui::LanguageManager::Instance()) language->SetWord(list);
}

void CSMapEditingSceneUIManager::SetTopTextBoxObjActive(bool isActive) { SetShown(topTextBoxObj, isActive); }
void CSMapEditingSceneUIManager::SetValidateSetupOverlayActive(bool isActive) {
    SetShown(validatingSetupOverlayObj, isActive);
}
void CSMapEditingSceneUIManager::SetRelocatingModeGridObjActive(bool isActive) {
    SetShown(relocatingModeGridObj, isActive);
}
void CSMapEditingSceneUIManager::SetMissionCreateSuccessOverlayActive(bool isActive) {
    SetShown(missionCreateSuccessOverlayObj, isActive);
}
void CSMapEditingSceneUIManager::SetInvalidSetupOverlayActive(bool isActive) {
    SetShown(invalidSetupOverlayObj, isActive);
}

void CSMapEditingSceneUIManager::SetVerifyQuestionBtnObjActive(bool isActive) {
    // Stopped first, or an earlier fade would go on writing alpha alongside the new one, or after
    // the button was hidden.
    StopRoutine(FadeInCoroutine);
    SetShown(verifyQuestionBtnObj, isActive);
    if (!isActive || !verifyQuestionBtnObj) return;
    // At the default step of 0.1 the fade from 0 to 1 takes about ten frames.
    FadeInCoroutine =
        StartRoutine(core::GameManager::FadeInOutCoroutine(0, 1, UIFadeInStep, verifyQuestionBtnObj, {}));
}

void CSMapEditingSceneUIManager::SetAdditionalObjIntroByType(Type type) {
    if (type == Type::None) return;
    // None has returned already, so the kind with value 1 uses entry 0. A kind beyond the end of
    // the list keeps the previous picture but still gets its texts.
    const auto index = static_cast<std::size_t>(type) - 1;
    if (engine::Image* picture = additionalObjIntroImg.Get();
        picture != nullptr && index < ADD_OBJ_TYPE_INTRO_SPRITE_REFERENCE_LIST.size())
        picture->sprite = ADD_OBJ_TYPE_INTRO_SPRITE_REFERENCE_LIST[index];
    SetLabel(additionalObjTypeTitleText, Word(IntroTitleKey(type)));
    SetLabel(additionalObjTypeDescText, Word(IntroDescKey(type)));
}

void CSMapEditingSceneUIManager::SetAdditionalObjIntroPanelActive(bool isActive) {
    // Cancels a hide still waiting from an earlier close; otherwise it would hide a panel that has
    // just been reopened. A second close starts the wait again.
    StopRoutine(introPanelFadeOut);
    if (isActive) {
        SetShown(additionalObjTypeIntroPanelObj, true);
        return;
    }
    if (engine::Animator* animator = additionalObjTypeIntroPanelAnimator.Get())
        animator->SetTrigger("FadeOut");
    introPanelFadeOut = StartRoutine(SetAdditionalObjIntroPanelInactiveCoroutine());
}

engine::Routine CSMapEditingSceneUIManager::SetAdditionalObjIntroPanelInactiveCoroutine() {
    // The panel stays active during the wait so that its fade-out can be seen.
    co_await engine::WaitSeconds(ADDITIONAL_OBJ_TYPE_INTRO_PANEL_FADE_OUT_TIME);
    SetShown(additionalObjTypeIntroPanelObj, false);
}

void CSMapEditingSceneUIManager::SetInvalidSetupMessageByErrorExistence(bool isAllCrystalReachable,
                                                                        bool isEndPointReachable) {
    std::string lines[2];
    // Counts the lines written so far, which gives both the next slot and the next number. With
    // both unreachable, the crystal line is 1 and ends in a semicolon, and the goal line is 2.
    // With only the end point unreachable, the goal line takes slot 0 and number 1.
    int added = 0;
    if (!isAllCrystalReachable)
        lines[added++] = Word("CS_INVALID_SETUP_CRYSTAL", {"1", isEndPointReachable ? "" : ";"});
    if (!isEndPointReachable) {
        lines[added] = Word("CS_INVALID_SETUP_GOAL", {std::to_string(added + 1)});
        ++added;
    }
    // Both slots are passed even when one is unused; an empty string fills its place in the body.
    SetLabel(invalidSetupDescText, Word("CS_INVALID_SETUP_CONTENT_BODY", {lines[0], lines[1]}));
}

}  // namespace tw::screens
