/*
 * Types one text at a time into the speech panel and turns the close button into the step from one
 * text to the next. TypeWriter and CloseTutorialPanel meet in isShowAll: the routine clears it at
 * its start and sets it at its end, while a close sets it early to cut the typing short and goes
 * further only when it is already set. A real close hides the overlay unless the lesson keeps it
 * up, stops the typing, empties the labels and then lets RouteClose tell the current scene's
 * tutorial.
 */
#include "tutorial/TutorialManager.h"

#include <cmath>
#include <vector>

#include "account/AccountStore.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/text/Graphemes.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/LearningCenterTutorialManager.h"
#include "tutorial/StageMapTutorial.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::tutorial {

using GameMode = core::GameConfigEnum::GameMode;
using Scene = core::SceneMapping::Scene;

namespace {

constexpr float kShortFrameWidth = 2100;
constexpr float kLongFrameWidth = 2350;
// The introduction keeps the overlay up between its four texts.
constexpr int kLastIntroductionStepKeepingOverlay = 4;
// The partner edition's stage 97 keeps it up between its first three texts.
constexpr int kStage97 = 97;
// Compared with the counter as it stands when the text is closed: at 3 the overlay stays, at 4 it
// goes.
constexpr int kLastStage97StepKeepingOverlay = 3;

}  // namespace

void TutorialManager::Awake() {
    instance.Set(*this);
    // A label handed over by the builder is kept; the path search only fills a gap, and the panel
    // works on if it finds nothing.
    if (ArabtutorialText.Get() == nullptr) {
        if (engine::GameObject* found = Owner().FindChild(kArabLabelPath)) {
            ArabtutorialText = engine::Ref<ui::TextLabel>(found->GetComponent<ui::TextLabel>());
        }
    }
    if (ui::TextLabel* arab = ArabtutorialText.Get()) arab->SetRightToLeft(true);
}

void TutorialManager::OnDestroy() { instance.Clear(*this); }

void TutorialManager::OpenTutorialPanel() {
    if (engine::GameObject* panel = overlay.Get()) panel->SetActive(true);
}

bool TutorialManager::IsOverlayShown() const {
    const engine::GameObject* panel = overlay.Get();
    return panel != nullptr && panel->ActiveInHierarchy();
}

const std::string& TutorialManager::ShownText() const {
    // Static, so that the reference returned for a missing label outlives the call.
    static const std::string kNone;
    const ui::TextLabel* label = tutorialText.Get();
    return label != nullptr ? label->Value() : kNone;
}

// Right-to-left texts are typed into tutorialText as well, so the Arab label is switched off for
// each text.
void TutorialManager::SetTutorialTexts(const std::string& msg) {
    if (ui::TextLabel* label = tutorialText.Get()) label->Owner().SetActive(true);
    if (ui::TextLabel* arab = ArabtutorialText.Get()) arab->Owner().SetActive(false);
    // The old routine has to end before the new one starts, since both would write into the same
    // label and set isShowAll.
    StopRoutine(typing);
    typing = StartRoutine(TypeWriter(msg));
}

void TutorialManager::ShowTutorialText(const std::string& msg) {
    SetTutorialTexts(msg);
    OpenTutorialPanel();
}

// The text is taken by value because the routine is suspended between characters, and a caller's
// string may be gone by then.
engine::Routine TutorialManager::TypeWriter(std::string msg) {
    isShowAll = false;
    const engine::Ref<ui::TextLabel> label = tutorialText;
    if (ui::TextLabel* text = label.Get()) {
        if (ui::LanguageManager* language = ui::LanguageManager::Instance()) {
            text->SetFontName(language->GetFont());
            // The label keeps the text in logical order; drawing puts right-to-left lines in order.
            text->SetRightToLeft(language->IsRTL());
        }
        text->SetText("");
    }
    co_await engine::WaitSeconds{firstTimeShowDelay};
    // Cut only between whole characters, so a Thai or Arabic mark never shows without its letter.
    const std::vector<std::size_t> ends = text::CharacterEnds(msg);
    // Starts at 0 for the empty label, so n characters take n + 1 passes. The end of the last
    // character shown is the length to cut at: with ends {1, 4} the passes show 0, 1 and 4 bytes.
    for (std::size_t shown = 0; shown <= ends.size(); ++shown) {
        // Fetched again after each wait, as the label can be destroyed while the routine is
        // suspended.
        ui::TextLabel* text = label.Get();
        if (isShowAll) {
            if (text != nullptr) text->SetText(msg);
            break;
        }
        if (text != nullptr) text->SetText(std::string_view(msg).substr(0, shown == 0 ? 0 : ends[shown - 1]));
        co_await engine::WaitSeconds{core::GameDataConstant::typeWriterDelay};
    }
    isShowAll = true;
    typing = {};
}

void TutorialManager::CloseTutorialPanel() {
    // A tap during the first-show delay counts too: the whole text then appears as soon as the
    // delay is over.
    if (!isShowAll) {
        isShowAll = true;  // the typewriter shows the whole text at its next tick
        return;
    }
    const int stageId = account::AccountStore::ChosenStageId();
    const GameMode edition = core::GameConfig::GameMode();
    const Scene scene = Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene();
    // Decided from the counters as they stand before RouteClose, whose next step may move them on.
    bool keepOverlay = false;
    if (edition == GameMode::LearningCenter && scene == Scene::LearningCenterLevel &&
        account::AccountStore::LearningCenterTutorialState() == 0) {
        const LearningCenterTutorialManager* introduction = LearningCenterTutorialManager::Instance();
        keepOverlay = introduction != nullptr &&
                      introduction->GetTutorialState() <= kLastIntroductionStepKeepingOverlay;
    } else if (edition == GameMode::DUNRA && stageId == kStage97) {
        const LCInGameTutorial* game = LCInGameTutorial::Instance();
        keepOverlay = game != nullptr && game->GetLevel1Stage205State() <= kLastStage97StepKeepingOverlay;
    }
    if (!keepOverlay) {
        if (engine::GameObject* panel = overlay.Get()) panel->SetActive(false);
    }
    // Hiding, stopping and clearing all come before RouteClose, because the next step may open the
    // panel with a new text there; done afterwards, they would wipe that text out.
    StopAllRoutines();
    typing = {};
    if (ui::TextLabel* label = tutorialText.Get()) label->SetText("");
    if (ui::TextLabel* arab = ArabtutorialText.Get()) arab->SetText("");
    RouteClose();
}

// In a scene not named here, or with no tutorial present in it, the close simply ends without a
// next step.
void TutorialManager::RouteClose() {
    const Scene scene = Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene();
    if (scene == Scene::LearningCenterLevel) {
        if (LearningCenterTutorialManager* introduction = LearningCenterTutorialManager::Instance())
            introduction->LearningCenterTutorial();
    } else if (scene == Scene::StageMap) {
        if (StageMapTutorial* stageMap = StageMapTutorial::Instance()) stageMap->SetTutorialArrowActive(true);
    } else if (scene == Scene::LevelMap) {
        // Raises 0 to 1, the state StageMapTutorial::StartTutorial waits for. A state of 2 or more
        // stays, so closing a text here doesn't set progress back.
        if (account::AccountStore::TutorialState() <= 1) account::AccountStore::SetTutorialState(1);
    } else if (core::GameManager::CheckIsCurrentSceneGameScene()) {
        if (LCInGameTutorial* game = LCInGameTutorial::Instance()) game->OnTutorialPanelClosed();
    }
}

void TutorialManager::AdjustFrameSize(bool goShorter) {
    if (engine::RectTransform* frame = entireFrame.Get()) {
        frame->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                         goShorter ? kShortFrameWidth : kLongFrameWidth);
    }
}

void TutorialManager::PlaceFrameAtTop(bool atTop) {
    if (engine::RectTransform* frame = entireFrame.Get()) {
        engine::Vec2 position = frame->AnchoredPosition();
        // Taking the absolute value first makes repeated calls harmless: a y of -300 becomes 300
        // at the top, stays 300 on a second call and returns to -300 when moved back.
        position.y = atTop ? std::abs(position.y) : -std::abs(position.y);
        frame->SetAnchoredPosition(position);
    }
}

void TutorialManager::SetDim(bool isDimmed) {
    if (engine::Image* image = overlayImage.Get()) image->colour.a = isDimmed ? kDimAlpha : kNoDimAlpha;
}

}  // namespace tw::tutorial
