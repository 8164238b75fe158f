/*
 * Passes what happens in the command editor and the game scene on to the chosen stage's script,
 * and answers permissively itself when there is none. InitTutorial has to run before
 * StartTutorial: it takes the editor whose block count UpdateTutorialState hands to the script,
 * and marks the flow completed for stages that run no steps. The scripts work back through the
 * step counters and the helpers for text, hands, arrow, buttons and tips. The completed flag ties
 * these together: once set, count-driven steps stop and resets are no longer held back.
 */
#include "tutorial/LCInGameTutorial.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include "account/AccountStore.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "editor/CommandManagerBase.h"
#include "editor/LCActionBlocksAnswer.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "session/CodingGameManagerBase.h"
#include "tutorial/StageScript.h"
#include "tutorial/StageScripts.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialTables.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::tutorial {

using engine::GameObject;
using engine::Ref;

namespace {

// The texts that send the child to the Run or Stop button: the panel leaves that button in sight.
constexpr std::string_view kTextsAboutTheRunButton[] = {
    "TUTORIAL_LEVELONE_STAGEONE_TWO", "TUTORIAL_2_01_01_2",  // press Run
    "TUTORIAL_LEVELONE_STAGETWO_TWO", "TUTORIAL_2_01_02_2",  // press Stop
};

bool In(int stageId, std::initializer_list<int> stages) {
    return std::find(stages.begin(), stages.end(), stageId) != stages.end();
}

// The tip of the selected program among the pairs given; 0 for any other program.
int TipOfProgram(std::initializer_list<std::pair<ProgramType, int>> tips) {
    const ProgramType program = account::AccountStore::LCSelectedProgramType();
    for (const auto& [owner, tip] : tips) {
        if (owner == program) return tip;
    }
    // LogTip drops 0, so a program outside the pairs logs nothing.
    return 0;
}

bool IsShowTutorial() { return core::GameDataCtx::Current().isShowTutorial; }
int StageId() { return account::AccountStore::ChosenStageId(); }
GameMode Edition() { return core::GameConfig::GameMode(); }

// Switches off the direct children and leaves the parent's own state alone, so a later step can
// show one child without bringing back its siblings.
void HideChildren(const Ref<GameObject>& parent) {
    if (GameObject* object = parent.Get()) {
        for (GameObject* child : object->Children()) child->SetActive(false);
    }
}

}  // namespace

// The counters in the class start at 1 through their initialisers; the base's state needs this
// call to begin level with them.
LCInGameTutorial::LCInGameTutorial() { SetTutorialState(1); }

void LCInGameTutorial::Awake() { instance.Set(*this); }

void LCInGameTutorial::OnDestroy() { instance.Clear(*this); }

StageScript* LCInGameTutorial::CurrentScript() { return StageScripts::Current(); }

// --- Lifecycle -----------------------------------------------------------------------------------

void LCInGameTutorial::InitTutorial() {
    const session::CodingGameManagerBase* game = gameManager.Get();
    // Without a game the reference stays empty; UpdateTutorialState then does nothing and the
    // palette tips count 0 blocks.
    commandManager =
        Ref<editor::CommandManagerBase>(game != nullptr ? game->GetFirstInUseCommandManager() : nullptr);
    const int stageId = StageId();
    if (Edition() == GameMode::LearningCenter) {
        // ResetTutorialObjects may hide the button again, but it is called below only when the
        // stage runs a tutorial. Learning stage 50 with the tutorial switched off therefore keeps
        // its reset button.
        SetShown(resetButton, true);
    } else if (Edition() == GameMode::DUNRA) {
        const int levelKey = account::AccountStore::ChosenLevelKey();
        if ((levelKey == 1 && In(stageId, {50, 86, 87, 97, 102, 105, 119})) ||
            (levelKey == 2 && In(stageId, {155, 156, 157, 161, 163, 164, 181, 182, 206}))) {
            SetShown(resetButton, false);
        }
    }
    const bool runsTutorial = IsShowTutorial() && stageId != kStageWithoutTutorial;
    if (runsTutorial) ResetTutorialObjects();
    // A stage flagged for a tutorial but without a script has no flow to wait for; left open it
    // would refuse every reset of the game.
    if (!runsTutorial || CurrentScript() == nullptr) isTutorialFlowCompleted = true;
    // Runs for stages without a tutorial too, as the labels are set regardless of the flow.
    OnLangChanged();
}

void LCInGameTutorial::ResetTutorialObjects() {
    SetTutorialState(1);
    // A new step counter must join this list as well as the class, or a replay would begin in the
    // middle of its steps. The completed flag is not reset here; StartTutorial deals with it.
    for (int* counter :
         {&levelOneStageOneTutorialState, &levelOneStageTwoTutorialState, &levelOneStageThreeTutorialState,
          &levelOneStageThirteenTutorialState, &levelOneStageEighteenTutorialState,
          &levelOneStageTwentyOneTutorialState, &levelOneStageThirtyFiveTutorialState,
          &levelTwoStageNineTutorialState, &levelTwoStageTenTutorialState,
          &levelTwoStageTwentyEightTutorialState, &levelTwoStageFiftyTwoTutorialState,
          &level1Stage205TutorialState, &level2Stage102TutorialState}) {
        *counter = 1;
    }
    AddTutorialBackgroundDim();
    HideChildren(allTutorialParentTransform);
    HideChildren(tutorialAnimationParent);
    HideChildren(tutorialAnimation2Parent);
    SetShown(resetButtonHand, false);
    // Shown first and then hidden for the listed learning stages, so the result does not depend on
    // what was left before: in the learning edition stage 50 ends hidden and stage 87 ends shown.
    SetShown(resetButton, true);
    if (Edition() == GameMode::LearningCenter && In(StageId(), {50, 86, 155, 156, 363, 364})) {
        SetShown(resetButton, false);
    }
}

void LCInGameTutorial::StartTutorial() {
    if (!IsShowTutorial()) return;
    // Placed ahead of the script check, so a listed stage goes back to speed 1 even if it has no
    // script.
    ResetTutorialFastForwardSpeed();
    StageScript* script = CurrentScript();
    // Stage 216 and a stage without a script keep the flow completed that InitTutorial set.
    if (script == nullptr || StageId() == kStageWithoutTutorial) return;
    // A replay can find the flag still set from the finished run, and UpdateTutorialState would
    // then return at once and never advance a step. It is cleared before Start, so that a first
    // step which completes the flow is not overridden.
    if (Edition() == GameMode::LearningCenter) isTutorialFlowCompleted = false;
    script->Start(*this);
}

void LCInGameTutorial::UpdateTutorialState() {
    if (!IsShowTutorial() || isTutorialFlowCompleted) return;
    StageScript* script = CurrentScript();
    const editor::CommandManagerBase* editor = commandManager.Get();
    if (script == nullptr || editor == nullptr) return;
    // The script gets the total number of blocks now in the main panel, not the change. Repeats
    // are not filtered out, so a script must cope with the same count arriving twice in a row.
    script->OnCountChanged(*this, editor->GetCurrentMainPanelCommandCount());
}

// Neither the tutorial switch nor the completed flag is tested here, so a script also hears of a
// panel closed after its last step.
void LCInGameTutorial::OnTutorialPanelClosed() {
    if (StageScript* script = CurrentScript()) script->OnPanelClosed(*this);
}

// Depends on the id alone, not on the tutorial switch or the account's chosen stage: 42 gives
// true, 43 gives false.
bool LCInGameTutorial::GetIsDisableOpeningAnimByTutorial(int stageId) {
    return In(stageId, {42,  50,  86,  87,  97,  98,  102, 105, 107, 119, 155, 156, 157,
                        161, 163, 164, 181, 182, 206, 363, 364, 365, 421, 440, 495, 520});
}

// --- Shared mechanics ----------------------------------------------------------------------------

void LCInGameTutorial::AddTutorialBackgroundDim() {
    if (TutorialManager* panel = tutorialPanel.Get()) panel->SetDim(true);
}

void LCInGameTutorial::RemoveTutorialBackgroundDim() {
    if (TutorialManager* panel = tutorialPanel.Get()) panel->SetDim(false);
}

void LCInGameTutorial::SetTutorialArrowIsActive(bool isActive, int indexOfArrowPos) {
    engine::RectTransform* arrow = singleArrowObject.Get();
    // Stays empty unless the stage has a list and the index falls inside it. With a list of two
    // entries, 0 and 1 give a place, while -1 and 2 fall through to the warning.
    std::optional<ArrowPlace> place;
    if (Edition() == GameMode::DUNRA) {
        const std::vector<ArrowPlace>* places = PartnerArrowPlaces(StageId());
        if (places != nullptr && indexOfArrowPos >= 0 && indexOfArrowPos < static_cast<int>(places->size()))
            place = (*places)[static_cast<std::size_t>(indexOfArrowPos)];
    } else if (const std::vector<engine::Vec2>* positions =
                   ArrowPositions(account::AccountStore::LCSelectedProgramType(), StageId());
               positions != nullptr && indexOfArrowPos >= 0 &&
               indexOfArrowPos < static_cast<int>(positions->size())) {
        // This table holds positions only, so the turn keeps the default that ArrowPlace gives it.
        place = ArrowPlace{(*positions)[static_cast<std::size_t>(indexOfArrowPos)]};
    }
    // A call that means to hide the arrow passes here too: an index without an entry warns and
    // switches the arrow off whatever isActive says.
    if (!place) {
        engine::Console::Warning(kNoArrowWarning);
        if (arrow != nullptr) arrow->Owner().SetActive(false);
        return;
    }
    if (arrow == nullptr) return;
    // Position and turn are set before the object is switched on, so the arrow does not appear at
    // its previous spot. A hiding call with a valid index moves it as well.
    arrow->SetAnchoredPosition(place->position);
    arrow->Owner().GetTransform().SetLocalRotation(engine::Quat::Euler({0, 0, place->turn}));
    arrow->Owner().SetActive(isActive);
}

void LCInGameTutorial::ResetTutorialFastForwardSpeed() {
    const int stageId = StageId();
    // Stage 88 resets in both editions, stage 8 only in the learning edition and stage 158 only in
    // DUNRA.
    const bool resets = (Edition() == GameMode::LearningCenter && In(stageId, {8, 88, 290, 366})) ||
                        (Edition() == GameMode::DUNRA && In(stageId, {88, 158}));
    // The callback is set from outside, and calling an empty std::function throws, hence the test.
    if (resets && changeAnimSpeedLevel) changeAnimSpeedLevel(1);
}

void LCInGameTutorial::OnLangChanged() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (language == nullptr) return;
    ui::LanguageManager::LabelKeyList labels;
    // The table holds the addresses of the references, and each is resolved only in the loop
    // below. Several labels share a key because the artwork repeats a command.
    const std::pair<const Ref<ui::TextLabel>*, const char*> keyed[] = {
        {&tutCmdLabel_North, "NORTH"},         {&tutCmdLabel_South, "SOUTH"},
        {&tutCmdLabel_Forward, "FORWARD"},     {&tutCmdLabel_TurnRight, "TURN_RIGHT"},
        {&tutCmdLabel_TurnLeft, "TURN_LEFT"},  {&tutCmdLabel_TurnRightLock, "TURN_RIGHT"},
        {&tutCmdLabel_Collect, "COLLECT"},     {&tutCmdLabel_Loop, "LOOP"},
        {&tutCmdLabel_LoopToDrag, "LOOP"},     {&tutCmdLabel_TurnRight2, "TURN_RIGHT"},
        {&tutCmdLabel_TurnLeft2, "TURN_LEFT"}, {&tutCmdLabel_Forward2, "FORWARD"},
    };
    // Labels the scene lacks are left out here, so SetWord is handed no null label.
    for (const auto& [label, key] : keyed) {
        if (ui::TextLabel* present = label->Get()) labels.emplace_back(present, key);
    }
    language->SetWord(labels);
    // This label shows a word followed by a number, which a key alone cannot give. It therefore
    // stays out of the list, and its font and reading direction have to be set by hand.
    if (ui::TextLabel* function = tutCmdLabel_Function1.Get()) {
        function->SetFontName(language->GetFont());
        function->SetRightToLeft(language->IsRTL());
        function->SetText(language->GetWord("FUNCTION") + " 1");
    }
}

// --- What the scripts use ------------------------------------------------------------------------

void LCInGameTutorial::ShowText(std::string_view key) {
    TutorialManager* panel = tutorialPanel.Get();
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (panel == nullptr || language == nullptr) return;
    // Called for every text and not just the listed ones: the false result brings the frame back
    // down after a text about the Run or Stop button. The keys are compared by content, so a key
    // built at run time matches too.
    panel->PlaceFrameAtTop(std::find(std::begin(kTextsAboutTheRunButton), std::end(kTextsAboutTheRunButton),
                                     key) != std::end(kTextsAboutTheRunButton));
    panel->ShowTutorialText(language->GetWord(key));
}

void LCInGameTutorial::LogTip(int tip) {
    // Valid ids run from 1 to TutorialTipCount. Testing before the cast keeps numbers outside that
    // range from becoming a Tutorial value and reaching the records.
    if (tip <= 0 || tip > analytics::MicroBehaviourEnum::TutorialTipCount) return;
    if (auto* records = analytics::MicroBehaviourManager::instance())
        records->AddTutorialLog(static_cast<Tutorial>(tip), true);
}

// An Explorer or Hour of Code player matches neither pair, gets 0 and logs nothing;
// LogTipByExplorerProgram covers those two.
void LCInGameTutorial::LogTipByProgram(int fullVersion, int learningKit) {
    LogTip(TipOfProgram({{ProgramType::FullVersion, fullVersion}, {ProgramType::LearningKit, learningKit}}));
}

void LCInGameTutorial::LogTipByExplorerProgram(int explorer, int hourOfCode) {
    LogTip(TipOfProgram({{ProgramType::Explorer, explorer}, {ProgramType::HourOfCode, hourOfCode}}));
}

void LCInGameTutorial::PlayHand(const Ref<engine::Animator>& hand, std::string_view state) {
    engine::Animator* animator = hand.Get();
    if (animator == nullptr) return;
    // Object and component are both switched on before Play, so the state starts on an animator
    // that is active, even if an earlier step or ResetTutorialObjects had hidden the hand.
    animator->Owner().SetActive(true);
    animator->SetEnabled(true);
    animator->Play(state);
}

void LCInGameTutorial::RunAfterDelay(double seconds, std::function<void(LCInGameTutorial&)> step) {
    StartRoutine(Delayed(seconds, std::move(step)));
}

// The step must be taken by value: a coroutine keeps its by-value parameters in its own frame, so
// the function outlives the caller's during the wait. A reference parameter could dangle after the
// first suspension.
engine::Routine LCInGameTutorial::Delayed(double seconds, std::function<void(LCInGameTutorial&)> step) {
    co_await engine::WaitSeconds{seconds};
    // Nothing is tested again after the wait. The child may have moved on by then, so a step whose
    // hint can be out of date has to check the counters itself.
    step(*this);
}

// A hint object the scene does not have is skipped silently, so callers need no test of their own.
void LCInGameTutorial::SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* present = object.Get()) present->SetActive(shown);
}

void LCInGameTutorial::SetRunButtonEnabled(bool enabled) {
    GameObject* run = runButton.Get();
    // The run button is held as an object, so its Button component is looked up on each call;
    // without one the call has no effect.
    auto* button = run != nullptr ? run->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
    // The editor blocks the button for a step by switching the component off; a step that enables
    // it must switch it back on, or the press is ignored.
    button->SetEnabled(enabled);
    button->SetInteractable(enabled);
}

void LCInGameTutorial::SetStopButtonEnabled(bool enabled) {
    // Only the interactable flag changes here, unlike for the run button; the component's own
    // enabled state stays as it was.
    if (engine::Button* stop = stopButton.Get()) stop->SetInteractable(enabled);
}

// --- The scene's hooks ---------------------------------------------------------------------------
// The run, stop and speed buttons reach the tutorial whatever the switch; without a tutorial in
// the game their scripts must not show hands or switch buttons off.

void LCInGameTutorial::ActionBeforeRunStopCommand() {
    if (!IsShowTutorial()) return;
    if (StageScript* script = CurrentScript()) script->ActionBeforeRunStopCommand(*this);
}

void LCInGameTutorial::ActionAfterChangeSpeed() {
    if (!IsShowTutorial()) return;
    if (StageScript* script = CurrentScript()) script->ActionAfterChangeSpeed(*this);
}

void LCInGameTutorial::ActionBeforeResetCommand() {
    if (!IsShowTutorial()) return;
    if (StageScript* script = CurrentScript()) script->ActionBeforeResetCommand(*this);
}

bool LCInGameTutorial::CheckCanResetCommand() {
    // A completed flow ends the script's say over resets. Until then the script decides, and
    // without a script the answer is yes.
    if (isTutorialFlowCompleted) return true;
    StageScript* script = CurrentScript();
    return script == nullptr || script->CheckCanResetCommand(*this);
}

bool LCInGameTutorial::IsOverlayShown() const {
    const TutorialManager* panel = tutorialPanel.Get();
    return panel != nullptr && panel->IsOverlayShown();
}

// --- The editor's hooks --------------------------------------------------------------------------

bool LCInGameTutorial::CheckIsBlockedActionBlockDragging(CommandActions action) {
    // The CheckIsBlocked hooks answer true to stop the child, so a stage without a script must
    // give false. Returning true here would leave every block on such a stage impossible to drag.
    StageScript* script = CurrentScript();
    return script != nullptr && script->CheckIsBlockedActionBlockDragging(*this, action);
}

bool LCInGameTutorial::CheckIsBlockedActionBlockAnswerDragging(const editor::LCActionBlocksAnswer& block) {
    StageScript* script = CurrentScript();
    return script != nullptr && script->CheckIsBlockedActionBlockAnswerDragging(*this, block);
}

bool LCInGameTutorial::CheckIsBlockedRunButton() {
    StageScript* script = CurrentScript();
    return script != nullptr && script->CheckIsBlockedRunButton(*this);
}

// The sense turns round from here: true lets the action go on, so a missing script must give true.
// Keep the two kinds of hook apart when adding one.
bool LCInGameTutorial::ActionBeforeActionBlockMovement(CommandActions action) {
    StageScript* script = CurrentScript();
    return script == nullptr || script->ActionBeforeActionBlockMovement(*this, action);
}

bool LCInGameTutorial::ActionBeforeAddToContainer(const editor::LCActionBlocksAnswer& block) {
    StageScript* script = CurrentScript();
    return script == nullptr || script->ActionBeforeAddToContainer(*this, block);
}

bool LCInGameTutorial::ActionBeforeOpenFunctionPanel(PanelType panel) {
    // The neighbouring hooks go on asking the script after the last step; this one stops, so
    // function panels open freely once the flow is completed.
    if (isTutorialFlowCompleted) return true;
    StageScript* script = CurrentScript();
    return script == nullptr || script->ActionBeforeOpenFunctionPanel(*this, panel);
}

bool LCInGameTutorial::ActionBeforeOpenLoopContainer(GameObject& loopBlock) {
    StageScript* script = CurrentScript();
    return script == nullptr || script->ActionBeforeOpenLoopContainer(*this, loopBlock);
}

bool LCInGameTutorial::CheckCanCloseLoopContainer() {
    StageScript* script = CurrentScript();
    return script == nullptr || script->CheckCanCloseLoopContainer(*this);
}

bool LCInGameTutorial::ActionBeforeSetLoopCount(int count) {
    StageScript* script = CurrentScript();
    return script == nullptr || script->ActionBeforeSetLoopCount(*this, count);
}

bool LCInGameTutorial::ActionBeforeOpenIfContainer() {
    if (StageScript* script = CurrentScript()) script->ActionBeforeOpenIfContainer(*this);
    return true;  // the if list always opens; the script only moves on
}

// This hook and the void ones after it only inform the script, which can move its steps on but has
// no answer with which to hold the editor back.
void LCInGameTutorial::ActionBeforeReleaseActionBlock(GameObject& newBlock) {
    if (StageScript* script = CurrentScript()) script->ActionBeforeReleaseActionBlock(*this, newBlock);
}

void LCInGameTutorial::ActionAfterStickToContainer(GameObject& droppedBlock) {
    if (StageScript* script = CurrentScript()) script->ActionAfterStickToContainer(*this, droppedBlock);
}

void LCInGameTutorial::ActionAfterRemoveFromContainer(const editor::LCActionBlocksAnswer& block,
                                                      bool isDragFromPanel) {
    if (StageScript* script = CurrentScript())
        script->ActionAfterRemoveFromContainer(*this, block, isDragFromPanel);
}

void LCInGameTutorial::ActionBeforeShowMainPanel() {
    if (StageScript* script = CurrentScript()) script->ActionBeforeShowMainPanel(*this);
}

void LCInGameTutorial::ActionBeforeCloseNonMainPanel(PanelType panel) {
    if (StageScript* script = CurrentScript()) script->ActionBeforeCloseNonMainPanel(*this, panel);
}

void LCInGameTutorial::CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(CommandActions action) {
    if (StageScript* script = CurrentScript())
        script->CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(*this, action);
}

void LCInGameTutorial::Tut_1_05_01() {
    if (StageScript* script = CurrentScript()) script->Tut_1_05_01(*this);
}

LCInGameTutorial::Tutorial LCInGameTutorial::GetCurrentActionBlockMicroBehaviourTutorialFlag(
    CommandActions action) {
    const editor::CommandManagerBase* editor = commandManager.Get();
    // The values are filled in by position, so their order must follow the members of TipCounters.
    // The three stage counters are all plain ints: swapping two would still compile and pick the
    // wrong tip. They are copied now, so the tip belongs to the step reached at the moment of the
    // call.
    const TipCounters counters{GetTutorialState(), levelOneStageOneTutorialState,
                               levelOneStageTwoTutorialState, levelOneStageThreeTutorialState,
                               editor != nullptr ? editor->GetCurrentMainPanelCommandCount() : 0};
    return static_cast<Tutorial>(PaletteBlockTip(Edition(), account::AccountStore::LCSelectedProgramType(),
                                                 StageId(), action, counters));
}

LCInGameTutorial::Tutorial LCInGameTutorial::GetActionBlockAnswerMicroBehaviourTutorialFlag(
    const editor::LCActionBlocksAnswer& block) {
    // Tips for blocks already placed exist only in the learning edition, whereas palette tips are
    // looked up for every edition.
    if (Edition() != GameMode::LearningCenter) return Tutorial::None;
    // The block count is passed as 0 here, so a placed block's tip cannot depend on how many
    // blocks the panel holds.
    const TipCounters counters{GetTutorialState(), levelOneStageOneTutorialState,
                               levelOneStageTwoTutorialState, levelOneStageThreeTutorialState, 0};
    return static_cast<Tutorial>(PlacedBlockTip(Edition(), account::AccountStore::LCSelectedProgramType(),
                                                StageId(), block.GetCommandAction(), counters));
}

}  // namespace tw::tutorial
