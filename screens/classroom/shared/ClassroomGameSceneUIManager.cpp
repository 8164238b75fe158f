/*
 * Shows the classroom game's texts and switches its overlays on and off for the flow manager. The
 * mission number, player count and difficulty name are kept as fields, so SetLabels can rebuild
 * the texts that contain them when the language changes. The count-in hides itself after a delay,
 * and the top buttons' animator is on only while it plays. Empty handles are skipped, so the view
 * also works with part of its widgets wired.
 */
#include "screens/classroom/shared/ClassroomGameSceneUIManager.h"

#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using engine::Ref;

namespace {

// Without a language manager the key itself is returned and the parameters are dropped.
std::string Word(std::string_view key, const std::vector<std::string>& params = {}) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    return language != nullptr ? language->GetWord(key, params) : std::string(key);
}

void Set(const Ref<ui::TextLabel>& label, const std::string& text) {
    if (ui::TextLabel* l = label.Get()) l->SetText(text);
}

void Show(const Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Both parameters are taken by value so that the coroutine keeps its own copies; references to the
// caller's temporaries would be dead by the time the wait ends.
engine::Routine AfterSeconds(double seconds, std::function<void()> then) {
    co_await engine::WaitSeconds(seconds);
    then();
}

}  // namespace

void ClassroomGameSceneUIManager::Start() {
    // Labels are set once by hand, then again by the listener at each language change.
    SetLabels();
    langListener.Listen(*this, &ClassroomGameSceneUIManager::SetLabels);
}

void ClassroomGameSceneUIManager::SetLabels() {
    Set(tryAgainBtnText, Word("TRY_AGAIN"));
    Set(pauseTitleText, Word("PAUSED"));
    Set(resultTitleText, Word("RESULT"));
    Set(missionSuccessText, Word("MISSION_SUCCESS"));
    Set(leaveRoomPanelTitleText, Word("LEAVE_THE_GAME_SINGLE"));
    Set(leaveRoomPanelResumeBtnText, Word("RESUME"));
    Set(leaveRoomPanelLeaveBtnText, Word("LEAVE"));
    Set(playModeDescMissionTitleText, Word("MISSION"));
    Set(playModeDescStartBtnText, Word("START"));
    Set(readyText, Word("READY"));
    Set(missionNumberText, Word("MISSION") + " " + std::to_string(missionNo));
    Set(playModeDescPlayModeTitleText,
        Word("CS_COLLAB_INTRO_PLAYMODE_TITLE", {std::to_string(players), difficultyName}));
}

void ClassroomGameSceneUIManager::SetUserProfile(int number) {
    // Kept as well as shown, because SetLabels builds the text again from this field.
    missionNo = number;
    Set(missionNumberText, Word("MISSION") + " " + std::to_string(missionNo));
}

void ClassroomGameSceneUIManager::SetPlayModeTitle(int playerCount, const std::string& name) {
    // Both values are stored before the text is made, since the text and later language changes
    // read the fields.
    players = playerCount;
    difficultyName = name;
    Set(playModeDescPlayModeTitleText,
        Word("CS_COLLAB_INTRO_PLAYMODE_TITLE", {std::to_string(players), difficultyName}));
}

void ClassroomGameSceneUIManager::ShowReadyGoCanvas(float lastingTime) {
    Show(leaveBtnObj, false);
    Show(readyGoCanvas, true);
    // Each count-in takes the next number and the delayed step acts only if its number is still
    // the latest. If count-in 1 is followed by count-in 2 before it ends, the timer of 1 sees 2
    // and returns, so the canvas stays up for the full time of the second.
    const int token = ++readyGoToken;
    const Ref<ClassroomGameSceneUIManager> self(this);
    StartRoutine(AfterSeconds(lastingTime, [self, token] {
        ClassroomGameSceneUIManager* view = self.Get();
        if (view == nullptr || view->readyGoToken != token) return;  // a newer count-in owns the canvas
        // Undoes the two steps at the top: the leave button is out of reach only while the
        // count-in shows.
        Show(view->readyGoCanvas, false);
        Show(view->leaveBtnObj, true);
    }));
}

void ClassroomGameSceneUIManager::SetTryAgainButtonActive(bool active) { Show(tryAgainButton, active); }
void ClassroomGameSceneUIManager::SetInGameCanvasActive(bool active) { Show(inGameCanvas, active); }
void ClassroomGameSceneUIManager::SetPausePanelActive(bool active) { Show(leaveRoomPanel, active); }

void ClassroomGameSceneUIManager::ShowCompassWithAnim(bool isShowCompass) {
    engine::Animator* animator = topButtonsAnimator.Get();
    auto* util = Tamblewood::Core::GameUtil::Instance();
    if (animator == nullptr || util == nullptr) return;
    // The animator must be on for the state to play, and the callback turns it off at the end so
    // that it stops driving the buttons' alpha. The callback goes through a handle, as the
    // animator may be gone by then.
    animator->SetEnabled(true);
    const Ref<engine::Animator> handle(animator);
    util->StartSingleAnim(
        *animator, isShowCompass ? TopButtonShowCompassAnimStateName : TopButtonNotShowCompassAnimStateName,
        engine::IfAlive(handle, [](engine::Animator& played) { played.SetEnabled(false); }));
}

}  // namespace tw::screens
