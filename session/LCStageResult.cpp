/*
 * Counts play time and crystals in plain members, mirrors them on whatever widgets the scene has,
 * and carries a won game through to its result display. GameEnd stops the timer, lets the editors
 * finish, and takes one of three routes that meet again in StartEndGameAnimation. That method
 * schedules ShowResultPanel with a routine, and BackToMainMenu later picks the scene to load. The
 * scene references are checked before use, so a scene without a given widget or neighbour skips
 * that step.
 */
#include "session/LCStageResult.h"

#include "account/AccountManager.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/startup/ApplicationFocus.h"
#include "core/util/GameUtil.h"
#include "editor/CommandManagerBase.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Image.h"
#include "session/CodingGameManagerBase.h"
#include "session/ResultPanelBase.h"
#include "session/SessionHooks.h"
#include "ui/GeneralLoadingScreen.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "world/LCStarConditionManager.h"
#include "world/stage/LCStageMapManager.h"

namespace tw::session {

using GameMode = core::GameConfigEnum::GameMode;
using InGameMode = core::GameDataCtx::InGameGameMode;
using Scene = core::SceneMapping::Scene;

// Both keys must be present, because the sending code reads the map with at(), which throws on a
// missing key.
LCStageResult::LCStageResult() { sendEntireTrialsStatusDict = {{true, "complete"}, {false, "incomplete"}}; }

// The listener goes through a weak callback, and its id is kept so that OnDestroy can remove it
// again.
void LCStageResult::Awake() {
    instance.Set(*this);
    const engine::Ref<LCStageResult> self(this);
    focusListener = Tamblewood::Core::ApplicationFocus::AddListener(
        engine::WeakCallback(self, &LCStageResult::OnFocusChanged));
}

void LCStageResult::Start() { InitStageResult(); }

void LCStageResult::OnDestroy() {
    Tamblewood::Core::ApplicationFocus::RemoveListener(focusListener);
    instance.Clear(*this);
}

void LCStageResult::Update() {
    // The two flags are separate so that regaining the focus after a win does not start the timer
    // again: GameEnd clears the first, and the focus changes only the second.
    if (continueRunningTime && !isPaused) timeSpent += engine::Engine::Current().GetTime().DeltaTime();
}

// --- A game's result --------------------------------------------------------------------------------

void LCStageResult::InitStageResult() {
    continueRunningTime = true;
    timeSpent = 0;
    totalStars = 0;
    playerReachEndPoint = 0;
    SetEnergyBar(0);
    // The stage's total is kept here and only the collected count returns to 0, so a stage of five
    // crystals reads "0/5".
    SetEnergyBarLabel("0/" + std::to_string(totalStarsInMap));
    if (ResultPanelBase* panel = resultPanel.Get()) {
        ui::LanguageManager* language = ui::LanguageManager::Instance();
        // Without a language manager the key itself is the word, giving for example "MISSION 12"
        // for stage number 12.
        const std::string mission = language != nullptr ? language->GetWord("MISSION") : "MISSION";
        panel->SetAreaValue(mission + " " + std::to_string(account::AccountManager::ChosenStageNum()));
    }
}

int LCStageResult::GetResultStarCount() {
    const CodingGameManagerBase* game = codingGameManager.Get();
    if (game == nullptr || !game->GetIsGameFinished()) return 0;
    editor::CommandManagerBase* editor = game->GetFirstInUseCommandManager();
    const world::LCStarConditionManager* rating = starConditions.Get();
    // The rating needs both the star conditions and the first editor's condition text. If either
    // is absent the error is logged and the result is 0, so the panel can still open.
    if (editor == nullptr || rating == nullptr) {
        engine::Console::Error(
            "LCStageResult.GetResultStarCount : the scene has no bound editor or no star "
            "conditions; no stars.");
        return 0;
    }
    return rating->CheckResultStarCondition(editor->GetResultStarConditionJson(), totalStars);
}

// --- Crystals and the crystal bar ----------------------------------------------------------------------

void LCStageResult::SetEnergyBar(float fill) {
    // The member is written first and the widget second, so GetEnergyBarFill is right even in a
    // scene without a bar. The label and the visibility below work the same way.
    energyBarFill = fill;
    if (engine::Image* bar = energyBar.Get()) bar->fillAmount = fill;
}

void LCStageResult::SetEnergyBarLabel(const std::string& label) {
    energyBarLabel = label;
    if (ui::TextLabel* text = energyBarPercentageText.Get()) text->SetText(label);
}

void LCStageResult::SetEnergyBarShown(bool shown) {
    isEnergyBarShown = shown;
    if (engine::GameObject* base = energyBarBase.Get()) base->SetActive(shown);
}

void LCStageResult::SetTotalNumberOfGoodCrystal(int goodCrystalCount) {
    totalNumberOfGoodCrystal = goodCrystalCount;
    // Adds to the total instead of replacing it, so SetTotalStarsInMap must come first and each
    // batch be reported once. With 3 set there and 2 reported here, the total is 5 and the label
    // "0/5".
    totalStarsInMap += goodCrystalCount;
    if (totalStarsInMap == 0) {
        SetEnergyBarShown(false);
        return;
    }
    SetEnergyBarLabel("0/" + std::to_string(totalStarsInMap));
    SetEnergyBarShown(true);
}

void LCStageResult::AddStarCollect() {
    ++totalStars;
    // Handles of finished fills are dropped first, so the list does not grow with each crystal and
    // StopEnergyFill finds few stale ones.
    std::erase_if(energyFills, [](engine::RoutineHandle fill) {
        return !engine::Engine::Current().Routines().IsRunning(fill);
    });
    energyFills.push_back(StartRoutine(AddEnergyBarValue()));
}

engine::Routine LCStageResult::AddEnergyBarValue() {
    float filling = energyBarFill;
    // A stage without crystals has nothing to fill towards.
    const float target =
        totalStarsInMap > 0 ? static_cast<float>(totalStars) / static_cast<float>(totalStarsInMap) : filling;
    // The test comes before the step, so the bar may end slightly past the target. With 1 of 3
    // crystals the target is about 0.333, and seven steps from empty leave the bar at about 0.35.
    while (filling < target) {
        co_await engine::NextFrame{};
        filling += kEnergyBarStep;
        SetEnergyBar(filling);
    }
    // Built from the counts at the end of the fill, so crystals collected while the bar was moving
    // are included.
    SetEnergyBarLabel(std::to_string(totalStars) + "/" + std::to_string(totalStarsInMap));
}

// Each fill steps its own copy of the filling, so one left running writes over a bar that was
// reset in the meantime.
void LCStageResult::StopEnergyFill() {
    for (engine::RoutineHandle fill : energyFills) StopRoutine(fill);
    energyFills.clear();
}

// For another run of the same question: unlike InitStageResult, it leaves the play time and the
// timer as they are.
void LCStageResult::RestartStarCollect() {
    totalStars = 0;
    playerReachEndPoint = 0;
    SetEnergyBar(0);
    SetEnergyBarLabel("0/" + std::to_string(totalStarsInMap));
}

void LCStageResult::EndPointLeave() {
    // A leave with no arrival counted would give -1; the lower bound holds it at 0.
    playerReachEndPoint = std::max(playerReachEndPoint - 1, 0);
    engine::Console::Log("leave end point::" + std::to_string(playerReachEndPoint));
}

// --- The end of a game ---------------------------------------------------------------------------------

bool LCStageResult::IsSinglePlayerGame() const { return core::GameDataCtx::Current().isSinglePlayer; }

// The action is taken by value so that it lives in the routine's own frame during the wait, after
// the caller's copy is gone.
engine::Routine LCStageResult::RunAfter(double seconds, Action action) {
    co_await engine::WaitSeconds{seconds};
    action();
}

void LCStageResult::GameEnd() {
    continueRunningTime = false;
    if (CodingGameManagerBase* game = codingGameManager.Get()) game->CommandManagersGameEnd();
    const GameMode edition = core::GameConfig::GameMode();
    // A single-player learning game sends nothing from here and goes straight on to the next
    // question's card.
    if (IsSinglePlayerGame() && edition == GameMode::LearningCenter) {
        GetNextStageInfo();
    } else if (IsSinglePlayerGame() && edition != GameMode::Classroom) {
        const engine::Ref<LCStageResult> self(this);
        // The record goes out first, and the end animation starts only when the send reports that
        // it has finished. A session failure ends the flow before that.
        SendEntireTrialsToServer(true, engine::WeakCallback(self, &LCStageResult::GetNextStageInfo));
    } else {
        // Collaboration games and every classroom game come here; nothing is sent first, so a
        // fixed wait stands in for it.
        StartRoutine(RunAfter(kEndAnimationDelay, [this] { StartEndGameAnimation(); }));
    }
}

void LCStageResult::GetNextStageInfo() {
    if (core::GameConfig::GameMode() == GameMode::LearningCenter) {
        // Each lookup may come up empty, as after the last question. The card is then left alone
        // and the end animation still starts.
        const learning::LCLevelManager* catalogue = learning::LCLevelManager::OfAccountManager();
        const learning::LCLevelManager::StageRef stage =
            catalogue != nullptr ? catalogue->GetStageDetails(account::AccountManager::ChosenLevelId(),
                                                              account::AccountManager::ChosenChapterId())
                                 : nullptr;
        const learning::QuestionInLCStageDetails* next =
            stage != nullptr ? stage->GetNextQuestionByCurrentId(account::AccountManager::ChosenStageId())
                             : nullptr;
        if (ResultPanelBase* panel = resultPanel.Get(); panel && next) panel->SetStageMapDetailPanel(*next);
    }
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
    StartEndGameAnimation();
}

void LCStageResult::HideUICanvas() {
    if (engine::GameObject* canvas = UICanvas.Get()) canvas->SetActive(false);
}

void LCStageResult::PlayWinAnimations() {
    if (engine::Animator* camera = perspectiveCameraAnimator.Get()) {
        camera->SetEnabled(true);
        camera->Play("Win_Camera_1");
    }
    // Level key 1 uses the first effect and crystal; every other key uses the second pair.
    const bool isLevelOne = account::AccountManager::ChosenLevelKey() == 1;
    if (engine::Animator* effect =
            (isLevelOne ? winAnimationLevelOneEffect : winAnimationLevelTwoEffect).Get()) {
        effect->Play("ClearPlanet_1");
    }
    if (engine::Animator* crystal = (isLevelOne ? bigCrystalOneAnimator : bigCrystalTwoAnimator).Get()) {
        crystal->Play(isLevelOne ? "BigCrystal_WInGame" : "BigCrystal_WInGame2");
    }
}

void LCStageResult::StartEndGameAnimation() {
    HideUICanvas();
    if (IsSinglePlayerGame()) PlayWinAnimations();
    // The collaboration delay is the starting value. The shared-device game replaces it with 2
    // seconds and a single-player game with 5, to leave room for the win animations.
    double delay = kCollaborationResultDelay;
    if (core::GameDataCtx::Current().CurrentInGameGameMode == InGameMode::ClassroomMultiplayer) {
        const account::AccountManager* account = account::AccountManager::Instance();
        if (const auto& init = SessionHooks::Get().initClassroomCollabResultPanel; init && account) {
            // The panel is prepared now, before ShowResultPanel activates it, and gets the play
            // time in seconds, not the milliseconds of GetTimeSpent.
            init(account->ClassroomCollabChosenPlayMode, account->ClassroomCollabChosenDifficulty,
                 static_cast<float>(timeSpent));
        }
        delay = kSharedDeviceResultDelay;
    } else {
        // The id is compared with the text "null", not with a null pointer; any other id hides the
        // panel's buttons.
        if (account::AccountManager::RoomId() != "null") {
            if (ResultPanelBase* panel = resultPanel.Get()) panel->ShowPanelButtons(false);
        }
        if (IsSinglePlayerGame()) delay = kSinglePlayerResultDelay;
    }
    StartRoutine(RunAfter(delay, [this] { ShowResultPanel(true); }));
}

void LCStageResult::ShowResultPanel(bool isSendSimulationSuccess) {
    if (IsSinglePlayerGame()) {
        // The counts are filled in before the panel opens, so it does not show the values of an
        // earlier game.
        SetSinglePlayerPanel();
        if (ResultPanelBase* panel = resultPanel.Get()) panel->OpenResultPanel();
    } else if (core::GameConfig::GameMode() == GameMode::Classroom) {
        if (engine::GameObject* panel = crCollabResultPanel.Get()) panel->SetActive(true);
    } else {
        if (engine::GameObject* display = resultPanelParent.Get()) display->SetActive(true);
        if (isSendSimulationSuccess) SessionHooks::Call(SessionHooks::Get().completeSimulationSuccess);
    }
}

void LCStageResult::SetSinglePlayerPanel() {
    ResultPanelBase* panel = resultPanel.Get();
    if (panel == nullptr) return;
    const CodingGameManagerBase* game = codingGameManager.Get();
    const editor::CommandManagerBase* editor =
        game != nullptr ? game->GetFirstInUseCommandManager() : nullptr;
    // With no bound editor the panel shows 0 steps.
    const int steps = editor != nullptr ? editor->GetCurrentMainPanelCommandCount() : 0;
    panel->SetCrystalAndStepsCount(std::to_string(totalStars) + "/" + std::to_string(totalStarsInMap),
                                   std::to_string(steps));
    panel->SetStarsCount(GetResultStarCount());
}

void LCStageResult::BackToMainMenu() {
    if (!IsSinglePlayerGame()) {
        if (engine::GameObject* display = resultPanelParent.Get()) display->SetActive(false);
    }
    account::AccountManager::SetDisconnectedStatus(0);
    if (world::LCStageMapManager* stage = stageMapManager.Get()) stage->ActiveBase(false);
    // The loading screen goes up before the room is left and the scene is loaded, covering both.
    if (ui::GeneralLoadingScreen* screen = ui::GeneralLoadingScreen::instance()) screen->ShowLoadingScreen();
    SessionHooks::Call(SessionHooks::Get().resetSavedGameJson);

    core::GameDataCtx& context = core::GameDataCtx::Current();
    // The starting value is the destination of the default branch below; the named editions
    // overwrite it.
    Scene next = Scene::LearningCenterLevel;
    switch (core::GameConfig::GameMode()) {
        case GameMode::DUNRA:
            if (IsSinglePlayerGame()) {
                next = Scene::StageMap;
            } else {
                SessionHooks::Call(SessionHooks::Get().leaveRoom);
                next = Scene::LevelMap;
            }
            break;
        case GameMode::Classroom:
            if (context.CurrentInGameGameMode == InGameMode::CreativeSpace) {
                next = Scene::ClassroomSelectLevel;
            } else if (context.CurrentInGameGameMode == InGameMode::ClassroomQuestion) {
                next = Scene::InteractiveLessons;
            } else {
                // A classroom game without a menu of its own returns to the edition's first scene
                // rather than leaving the loading screen up for good.
                next = core::GameManager::GetFirstScene();
            }
            break;
        default:
            if (context.isOpenQuestionFromLearningKit) {
                // The flag is used up by one return, so a later game not opened from the learning
                // kit goes back to the level scene.
                context.isOpenQuestionFromLearningKit = false;
                next = Scene::LearningKit;
            }
            break;
    }
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->LoadScene(next);
}

}  // namespace tw::session
