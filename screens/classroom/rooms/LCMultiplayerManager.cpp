#include "screens/classroom/rooms/LCMultiplayerManager.h"

#include "account/AccountStore.h"
#include "classroom/rooms/LCGameSocket.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace tw::screens {

using engine::Console;
using Scene = core::SceneMapping::Scene;

namespace {

bool IsShown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* live = object.Get();
    return live != nullptr && live->ActiveSelf();
}

void Show(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isShown);
}

}  // namespace

void LCMultiplayerManager::SetGameTimeRunning(bool isRunning) {
    if (engine::Engine* current = engine::Engine::TryCurrent())
        current->GetTime().SetTimeScale(isRunning ? 1 : 0);
}

Scene LCMultiplayerManager::EndGameScene() {
    using Mode = core::GameConfigEnum::GameMode;
    using Program = core::LCEnum::ProgramType;
    switch (core::GameConfig::GameMode()) {
        case Mode::LearningCenter:
            if (account::AccountStore::IsUseIntranetLogin()) return Scene::LearningCenterLevel;
            switch (account::AccountStore::LCSelectedProgramType()) {
                case Program::FullVersion:
                case Program::Explorer:
                case Program::HourOfCode:
                case Program::Tinkerweek:
                case Program::Pebblerun:
                    return Scene::LearningCenterLevel;
                case Program::LearningKit:
                    return Scene::LearningKit;
                default:
                    return Scene::VerifyAppData;
            }
        case Mode::Classroom:
            return Scene::Classroom;
        default:
            return Scene::LevelMap;
    }
}

void LCMultiplayerManager::Start() {
    const classroom::LCGameSocket* rooms = classroom::LCGameSocket::Instance();
    if (rooms == nullptr) return;
    if (core::GameConfig::GameMode() != core::GameConfigEnum::GameMode::Classroom) {
        PlaceStageBase(static_cast<int>(rooms->GetSavedUserJsonList().size()));
        if (rooms->GetIsGamePaused()) OpenPauseOverlay(true);
    }
}

void LCMultiplayerManager::OnDestroy() {
    instance.Clear(*this);
    // Game time is the engine's: a scene left while paused must not leave the next one frozen.
    if (GetIsPauseOverlayOpen()) SetGameTimeRunning(true);
}

void LCMultiplayerManager::PlaceStageBase(int playerCount) {
    if (playerCount == 4) {
        for (const auto* base : {&levelOneBase, &levelTwoBase}) {
            if (engine::GameObject* live = base->Get())
                live->GetTransform().localPosition = fourPlayerbasePosition;
        }
        Show(levelOneCrystal, false);
        Show(levelTwoCrystal, false);
    } else if (playerCount == 2) {
        if (engine::GameObject* all = allBaseObjects.Get()) all->GetTransform().localPosition.z = -1;
        for (const auto* base : {&levelOneBase, &levelTwoBase}) {
            if (engine::GameObject* live = base->Get())
                live->GetTransform().localPosition = twoPlayerbasePosition;
        }
    }
}

void LCMultiplayerManager::OpenPauseOverlay(bool isOpen) {
    SetGameTimeRunning(!isOpen);
    Show(pauseOverlay, isOpen);
}

void LCMultiplayerManager::OpenObserverOverlay(bool isOpen) { Show(observerOverlay, isOpen); }

bool LCMultiplayerManager::GetIsPauseOverlayOpen() const { return IsShown(pauseOverlay); }
bool LCMultiplayerManager::GetIsObserverOpen() const { return IsShown(observerOverlay); }
bool LCMultiplayerManager::GetIsReconnectingShown() const { return IsShown(reconnectingPanel); }

bool LCMultiplayerManager::CheckIsBlockedDraging() const {
    return GetIsReconnectingShown() || GetIsPauseOverlayOpen() || GetIsObserverOpen();
}

void LCMultiplayerManager::SelfDisconnected() {
    if (!GetIsPauseOverlayOpen() && !GetIsObserverOpen()) {
        Show(reconnectingPanel, true);
    } else {
        isOwnStatusOnline = false;
    }
}

void LCMultiplayerManager::SelfReconnected() { Show(reconnectingPanel, false); }

void LCMultiplayerManager::EndGame() {
    if (classroom::LCGameSocket* rooms = classroom::LCGameSocket::Instance()) rooms->ResetSavedGameJson();
    core::GameDataCtx::Current().isSinglePlayer = true;
    SetGameTimeRunning(true);
    const Scene scene = EndGameScene();
    Console::Log("LCMultiplayerManager.EndGame : back to " + core::SceneMapping::GetSceneName(scene));
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->LoadScene(scene);
}

}  // namespace tw::screens
