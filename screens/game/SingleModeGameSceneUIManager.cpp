/*
 * Fills and switches the scene's widgets on request from callers. Texts come from two paths:
 * SetUserProfile writes the name and mission labels when called, while the leave panel's texts are
 * written once at Start and again on each language change. The remaining calls toggle objects or
 * play the top buttons' clip. Each widget reference is resolved at the time of use and skipped
 * when it is empty, so a partly wired scene still works.
 */
#include "screens/game/SingleModeGameSceneUIManager.h"

#include "account/AccountStore.h"
#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Image.h"
#include "screens/game/SceneObjectSwitch.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

namespace {

// The font is set along with the word because another language may need a different one.
void SetWord(const engine::Ref<ui::TextLabel>& label, ui::LanguageManager& language, const char* key) {
    if (ui::TextLabel* text = label.Get()) {
        text->SetFontName(language.GetFont());
        text->SetText(language.GetWord(key));
    }
}

}  // namespace

// The sign is taken off before padding and put back afterwards, so it does not count towards the
// three digits: -7 becomes "-007", and 1234 stays as it is.
std::string SingleModeGameSceneUIManager::MissionLabel(const std::string& missionWord, int questionNumber) {
    std::string digits = std::to_string(questionNumber < 0 ? -questionNumber : questionNumber);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return missionWord + " " + (questionNumber < 0 ? "-" : "") + digits;
}

// The direct call fills the panel at once, without waiting for a first language change.
void SingleModeGameSceneUIManager::Start() {
    langListener.Listen(*this, &SingleModeGameSceneUIManager::OnLangChanged);
    OnLangChanged();
}

void SingleModeGameSceneUIManager::SetUserProfile(const std::string& displayName,
                                                  account::AccountStore::Gender gender, int questionId) {
    if (engine::Image* avatar = userGenderImage.Get()) {
        avatar->sprite =
            gender == account::AccountStore::Gender::Female ? femaleAstronautSprite : maleAstronautSprite;
    }
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    // The player's name is not translated, but it still takes the current language's font.
    for (const auto& label : {usernameText, missionNumberText}) {
        if (ui::TextLabel* text = label.Get(); text && language) text->SetFontName(language->GetFont());
    }
    if (ui::TextLabel* name = usernameText.Get()) name->SetText(displayName);
    if (ui::TextLabel* mission = missionNumberText.Get()) {
        // Without a language manager the key itself serves as the word, so the number still
        // appears.
        mission->SetText(MissionLabel(language ? language->GetWord("MISSION") : "MISSION", questionId));
    }
}

void SingleModeGameSceneUIManager::UpdateAnimSpeedBtn(int speedOfNextBtnClick) {
    SetShown(fastForwardButton_x1, speedOfNextBtnClick == 2);
    SetShown(fastForwardButton_x2, speedOfNextBtnClick != 2);
}

void SingleModeGameSceneUIManager::ShowCompassWithAnim(bool isShowCompass) {
    engine::Animator* animator = topButtonsAnimator.Get();
    auto* util = Tamblewood::Core::GameUtil::Instance();
    // Both are checked before the animator is enabled, since it is the end callback passed to the
    // util that disables it again.
    if (animator == nullptr || util == nullptr) return;
    animator->SetEnabled(true);
    const engine::Ref<engine::Animator> handle(animator);
    // The callback holds a weak handle, so an animator destroyed during the clip is not touched
    // when the clip ends.
    util->StartSingleAnim(
        *animator, isShowCompass ? TopButtonShowCompassAnimStateName : TopButtonNotShowCompassAnimStateName,
        engine::IfAlive(handle, [](engine::Animator& played) { played.SetEnabled(false); }));
}

void SingleModeGameSceneUIManager::SetInGameCanvasActive(bool isActive) { SetShown(inGameCanvas, isActive); }

void SingleModeGameSceneUIManager::SetPausePanelActive(bool isActive) { SetShown(leaveRoomPanel, isActive); }

void SingleModeGameSceneUIManager::OnLangChanged() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (language == nullptr) return;
    SetWord(leaveRoomPanelTitleText, *language, "LEAVE_THE_GAME_SINGLE");
    SetWord(leaveRoomPanelResumeBtnText, *language, "RESUME");
    SetWord(leaveRoomPanelLeaveBtnText, *language, "LEAVE");
}

}  // namespace tw::screens
