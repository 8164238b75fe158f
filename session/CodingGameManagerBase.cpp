/*
 * Runs the common part of a coding game: the characters on the stage, the editors that program
 * them and the loading of the question's map. SpawnPlayers fills the character dictionaries from a
 * pool, and ResetCommandManagers then pairs the characters of one dictionary with the scene's
 * editors. That pairing makes the in-use list which the preset, stop and collect methods go
 * through, so they do nothing useful before it. Characters and editors are held as references that
 * may have lost their object, and are tested before each use. A map comes from the cache file
 * while its stored checksum equals the chosen one, and otherwise from the server, which also
 * renews the cache.
 */
#include "session/CodingGameManagerBase.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "account/AccountRequests.h"
#include "account/AccountStore.h"
#include "commands/WholeOperation.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/GameUtil.h"
#include "editor/CommandManagerBase.h"
#include "net/APICallHandler.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "session/LCStageResult.h"
#include "ui/GeneralLoadingScreen.h"
#include "world/GameMapManagerBase.h"
#include "world/character/PlayerCtrlBase.h"
#include "world/stage/LCStageMapManager.h"

namespace tw::session {

using engine::Console;
using Tamblewood::Networking::APICallHandler;
using world::PlayerCtrlBase;

namespace {

// Both the edition and the mode of the current game must match; the classroom edition alone is not
// enough. The answer picks the normal speed and decides whether a trial is saved at the game's
// end.
bool IsSharedDeviceClassroomGame() {
    return core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::Classroom &&
           core::GameDataCtx::Current().CurrentInGameGameMode ==
               core::GameDataCtx::InGameGameMode::ClassroomMultiplayer;
}

// The overlay is left out while the general loading screen is up, so the two are not shown on top
// of each other. Without a GameUtil nothing is shown and the request still goes ahead.
void ShowLoadingOverlayUnlessLoadingScreen() {
    const ui::GeneralLoadingScreen* screen = ui::GeneralLoadingScreen::instance();
    if (screen != nullptr && screen->IsShown()) return;
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->ShowLoadingCanvas(nullptr, true);
}

void HideLoadingOverlay() {
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
}

}  // namespace

// There is one file for each question, so id 57 gives "question_57.json" and a newer map
// overwrites the older. The name holds no checksum; only the stagemap row tells which state of the
// map the file has.
std::string CodingGameManagerBase::QuestionCacheFilePath(int questionId) {
    return Tamblewood::Core::FrameworkConstant::QuestionSavedPath() + "/question_" +
           std::to_string(questionId) + ".json";
}

void CodingGameManagerBase::Awake() { instance.Set(*this); }

void CodingGameManagerBase::OnDestroy() { instance.Clear(*this); }

// --- Speed and run state ----------------------------------------------------------------------------

void CodingGameManagerBase::SetAnimSpeed(int speedLevel) {
    // Level 2 is the single fast level and is the same in every mode. Any other value, 0 or 3 as
    // much as 1, falls to the normal speed, for which a shared-device classroom game has its own
    // constant.
    if (speedLevel == 2) {
        animSpeed = kFastSpeed;
    } else {
        animSpeed = IsSharedDeviceClassroomGame() ? kSharedDeviceSpeed : kNormalSpeed;
    }
}

// One drag in any editor in use is enough to block the pan, so that moving a block does not move
// the camera too. With no editor in use the answer is false.
bool CodingGameManagerBase::IsBlockingCameraPan() const {
    for (const auto& editor : currentInUseCommandManagerList) {
        if (const editor::CommandManagerBase* live = editor.Get(); live && live->GetIsAnyCommandDragging()) {
            return true;
        }
    }
    return false;
}

// Clears the running flag without invoking the stop event, so listeners are not told of this
// reset.
void CodingGameManagerBase::Init() {
    isGameFinished = false;
    isRunningInControlPlayersCommands = false;
}

void CodingGameManagerBase::StartRunningCommands(Operations /*commandInfoArray*/) {
    // The flag changes before the event, here and in StopRunningCommands, so a listener that reads
    // it already sees the new state.
    isRunningInControlPlayersCommands = true;
    startRunningInControlPlayersCommandsEvent.Invoke();
}

// The event is invoked even if nothing was running, so listeners must bear a stop without a start.
// Neither argument is used at this level.
void CodingGameManagerBase::StopRunningCommands(bool /*resetPosition*/, bool /*isSaveTrial*/) {
    isRunningInControlPlayersCommands = false;
    stopRunningInControlPlayersCommandsEvent.Invoke();
}

// There is nothing to wait for at this level, so the callback runs before the method returns. An
// empty callback is allowed.
void CodingGameManagerBase::LeaveGameBeforeGameFinished(Action onCodingGameActionDone) {
    if (onCodingGameActionDone) onCodingGameActionDone();
}

// --- Characters ---------------------------------------------------------------------------------------

PlayerCtrlBase* CodingGameManagerBase::MakeCharacterFromTemplate() {
    if (!playerCtrlTemplate) {
        Console::Error("CodingGameManagerBase.SpawnPlayers : the scene set no character template.");
        return nullptr;
    }
    engine::GameObject& made = playerCtrlTemplate();
    auto* character = made.GetComponent<PlayerCtrlBase>();
    if (character == nullptr) {
        Console::Error("CodingGameManagerBase.SpawnPlayers : the character template makes no character.");
        // The template has already put an object in the scene, so it is destroyed here; otherwise
        // each failed attempt would leave a stray one behind.
        made.Destroy();
        return nullptr;
    }
    if (engine::GameObject* container = playerCtrlContainer.Get()) {
        // The local scale is read before the parenting and written back after it, so the character
        // keeps its template's value whatever the move under the container does to it.
        const engine::Vec3 scale = made.GetTransform().LocalScale();
        made.SetParent(container, true);
        made.GetTransform().SetLocalScale(scale);
    }
    return character;
}

// A pool slot belongs to a position in the spawn list, not to a player id. With two pooled
// characters, index 1 reuses the second, or refills that slot if its object is gone, while index 2
// makes a new one and appends it. Appending lands on the right slot only because SpawnPlayers asks
// for the indices from 0 upwards and stops at the first failure.
PlayerCtrlBase* CodingGameManagerBase::TakeCharacterFromPool(std::size_t index) {
    if (index < playerCtrlPool.size()) {
        if (PlayerCtrlBase* pooled = playerCtrlPool[index].Get()) return pooled;
    }
    PlayerCtrlBase* character = MakeCharacterFromTemplate();
    if (character == nullptr) return nullptr;
    const engine::Ref<PlayerCtrlBase> kept(character);
    if (index < playerCtrlPool.size()) {
        playerCtrlPool[index] = kept;  // the pooled one is gone with its object
    } else {
        playerCtrlPool.push_back(kept);
    }
    return character;
}

// Done at every spawn, for pooled characters too, because the map manager or the stage result may
// have been replaced since the character was last used.
void CodingGameManagerBase::LinkCharacter(PlayerCtrlBase& character) {
    character.stage = gameMapManager;
    character.stageResult = world::InterfaceRef<world::IStageResult>(stageResult.Get());
}

void CodingGameManagerBase::SpawnPlayers(const std::vector<SpawnPlayerDetails>& spawnPlayerDetailsList) {
    inControlPlayerCtrlDict.Clear();
    robotPlayerCtrlDict.Clear();
    currentAllPlayerCtrlList.clear();
    currentInGamePlayerNo = 0;
    currentInControlPlayerNo = 0;
    // The whole pool is stopped and hidden first, since the new list may be shorter than the last.
    // With four pooled characters and two entries, all four are hidden and the first two are shown
    // again.
    for (const auto& pooled : playerCtrlPool) {
        if (PlayerCtrlBase* character = pooled.Get()) {
            character->StopPlayerAction();
            character->HidePlayer();
        }
    }
    for (std::size_t i = 0; i < spawnPlayerDetailsList.size(); ++i) {
        const SpawnPlayerDetails& details = spawnPlayerDetailsList[i];
        PlayerCtrlBase* character = TakeCharacterFromPool(i);
        // The characters set up so far stay in play and the counters agree with them: a failure at
        // the second entry leaves one character and a count of 1.
        if (character == nullptr) return;
        SetUpSpawnedCharacter(*character, details, i);
        // Shown only after the set-up, so a reused character does not appear with the position and
        // looks of its last game.
        character->ShowPlayer();
    }
}

void CodingGameManagerBase::SetUpSpawnedCharacter(PlayerCtrlBase& character,
                                                  const SpawnPlayerDetails& details, std::size_t index) {
    // The links come before InitPlayer, so the stage and the stage result are in place when it
    // runs.
    LinkCharacter(character);
    character.InitPlayer(this, details.playerId, details.initPos, details.isPlaySFX, static_cast<int>(index));
    character.InitAdditionalConfig(GetPlayerAdditionalConfigArray(details));
    const engine::Ref<PlayerCtrlBase> kept(&character);
    ++currentInGamePlayerNo;
    // Robots count as in the game but not as in control, and every other control type counts as
    // both. One robot and one other player give currentInGamePlayerNo 2 and
    // currentInControlPlayerNo 1.
    if (details.controlType == ControlType::Robot) {
        robotPlayerCtrlDict.Set(details.playerId, kept);
    } else {
        inControlPlayerCtrlDict.Set(details.playerId, kept);
        ++currentInControlPlayerNo;
    }
    currentAllPlayerCtrlList.push_back(kept);
}

void CodingGameManagerBase::ResetPlayersAndStage() {
    InitAllPlayersPos();
    // Only this kind of map manager has objects and breakable tiles to restore. For another kind,
    // or none at all, the cast gives null and just the characters are put back.
    if (auto* stage = dynamic_cast<world::LCStageMapManager*>(gameMapManager.Get())) {
        stage->CreateObjectsInMap();
        stage->ResetBreakableTile();
    }
}

void CodingGameManagerBase::StopAllPlayersAction() {
    for (const auto& character : currentAllPlayerCtrlList) {
        if (PlayerCtrlBase* live = character.Get()) live->StopPlayerAction();
    }
}

void CodingGameManagerBase::InitAllPlayersPos() {
    for (const auto& character : currentAllPlayerCtrlList) {
        if (PlayerCtrlBase* live = character.Get()) live->SetPlayerToInitPos();
    }
}

// Searches robots and controlled players alike and gives the first live match, or null when there
// is none.
PlayerCtrlBase* CodingGameManagerBase::GetPlayerCtrl(int playerId) const {
    for (const auto& character : currentAllPlayerCtrlList) {
        if (PlayerCtrlBase* live = character.Get(); live && live->GetPlayerId() == playerId) return live;
    }
    return nullptr;
}

// --- Editors ------------------------------------------------------------------------------------------

void CodingGameManagerBase::ResetCommandManagers(const PlayerCtrlDict* playerCtrlDict) {
    // Cleared before the checks, so a call with no dictionary leaves no editor in use rather than
    // those of the previous game.
    currentInUseCommandManagerList.clear();
    if (playerCtrlDict == nullptr) {
        Console::Error("playerCtrlDict == null");
        return;
    }
    std::size_t k = 0;
    for (const auto& [playerId, character] : *playerCtrlDict) {
        // Players and editors are matched by order, the first player of the dictionary with the
        // first editor. With three players and two editors, the first two pairs are made and stay
        // in use, and the third player is reported.
        if (k >= allCommandManagerList.size()) {
            Console::Error("CodingGameManagerBase.ResetCommandManagers : the scene has " +
                           std::to_string(allCommandManagerList.size()) + " editors for " +
                           std::to_string(playerCtrlDict->Size()) + " players.");
            return;
        }
        editor::CommandManagerBase* editor = allCommandManagerList[k++].Get();
        // The slot is already counted, so the player who met a lost editor goes without one and
        // the next player gets the next slot.
        if (editor == nullptr) continue;
        editor->InitCommandManager(playerId, character.Get());
        currentInUseCommandManagerList.emplace_back(editor);
    }
}

// The list and the callback are taken by value because the routine goes on in a later frame, when
// the caller's own may be gone. Clearing is done in the first frame, and limits, palette and
// presets follow in the next.
engine::Routine CodingGameManagerBase::ResetCommandManagerAvailableAndPresetCommands(
    int mainPanelCommandLimit, std::vector<CommandsAvailable> availableCommandList,
    world::LCMapDataInfo::JsonNode presetCommandJSONArray, bool isShowMainPanel, Action onFinished,
    bool isControllStartBtn) {
    for (editor::CommandManagerBase* editor : GetAllInUseCommandManagers()) {
        editor->RemoveAllCommandsFromAllPanel(isControllStartBtn);
        if (isShowMainPanel) editor->ShowMainPanel();
    }
    co_await engine::NextFrame{};
    // The editors are collected anew, since one may have been destroyed or the in-use list changed
    // during the wait.
    for (editor::CommandManagerBase* editor : GetAllInUseCommandManagers()) {
        // A stage starts with only the limits it sets itself.
        editor->ResetCommandLimits();
        editor->SetCommandLimit(commands::CommandManagerDetails::PanelType::MainPanel, mainPanelCommandLimit);
        editor->ShowCommandsForLevel(availableCommandList);
        if (const tw::Status presets = editor->AddPresetCommands(presetCommandJSONArray.get());
            !presets.Ok()) {
            Console::Warning("CodingGameManagerBase : the stage's preset blocks were placed in part. " +
                             presets.Message());
        }
        editor->SetStartButton(false);
    }
    // Runs once after all editors, even if some presets could not be placed or no editor is in
    // use.
    if (onFinished) onFinished();
}

void CodingGameManagerBase::StopAllCommandManagerCommands(bool isSaveTrial) {
    for (editor::CommandManagerBase* editor : GetAllInUseCommandManagers()) {
        editor->StopRunningSimulation(false, isSaveTrial);
    }
}

// Builds a fresh list of the live editors, so a loop over it is not upset if a call on an editor
// changes the in-use list. The pointers are plain ones, so don't keep them across a frame.
std::vector<editor::CommandManagerBase*> CodingGameManagerBase::GetAllInUseCommandManagers() const {
    std::vector<editor::CommandManagerBase*> editors;
    for (const auto& editor : currentInUseCommandManagerList) {
        if (editor::CommandManagerBase* live = editor.Get()) editors.push_back(live);
    }
    return editors;
}

editor::CommandManagerBase* CodingGameManagerBase::GetFirstInUseCommandManager() const {
    const std::vector<editor::CommandManagerBase*> editors = GetAllInUseCommandManagers();
    return editors.empty() ? nullptr : editors.front();
}

// Searches all editors of the scene, not just those in use as the methods above do.
editor::CommandManagerBase* CodingGameManagerBase::GetCommandManager(int playerId) const {
    for (const auto& editor : allCommandManagerList) {
        if (editor::CommandManagerBase* live = editor.Get(); live && live->GetPlayerId() == playerId) {
            return live;
        }
    }
    return nullptr;
}

// The operations follow the order of the in-use list. A lost editor leaves no gap, so a position
// here is not a sure guide to the player.
CodingGameManagerBase::Operations CodingGameManagerBase::GetWholeOperationListByCommandManagers() const {
    Operations operations;
    for (editor::CommandManagerBase* editor : GetAllInUseCommandManagers()) {
        operations.push_back(editor->GetCurrentWholeOperation());
    }
    return operations;
}

void CodingGameManagerBase::CommandManagersGameEnd() {
    // The count includes robots, so one player against one robot gives 2 and takes the branch
    // below. There every editor is stopped without a win, and the trial is saved only in a
    // shared-device classroom game.
    if (currentInGamePlayerNo == 1) {
        if (editor::CommandManagerBase* editor = GetFirstInUseCommandManager())
            editor->WinAndStopSimulation(true);
        return;
    }
    StopAllCommandManagerCommands(IsSharedDeviceClassroomGame());
}

// --- A question's map ---------------------------------------------------------------------------------

tw::Result<world::LCMapDataInfo> CodingGameManagerBase::GetMapDataInfoByCacheFile(
    const std::string& cacheFileFullPath) {
    Console::Log(cacheFileFullPath);
    std::ifstream file(cacheFileFullPath, std::ios::binary);
    if (!file) {
        Console::Error("CodingGameManagerBase.GetMapDataInfoByCacheFile : cannot read " + cacheFileFullPath);
        return tw::Status::Io("cannot read " + cacheFileFullPath);
    }
    std::stringstream text;
    text << file.rdbuf();
    // Text that can't be read as a map comes back as a failed result, as a missing file does, so
    // the caller can treat both as an unusable cache.
    return world::LCMapDataInfo::FromJsonText(text.str());
}

// Writes the file first and the checksum row second. If the writing fails, the row is left alone,
// so it does not come to vouch for a map that was never stored.
tw::Status CodingGameManagerBase::SaveMapToCache(const nlohmann::json& mapNode,
                                                 const std::string& saveFileFullPath,
                                                 bool isChecksumRecordExist) {
    // The error is collected only to keep create_directories from throwing. If the folder is
    // missing, opening the file fails and the check after the close reports it.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(saveFileFullPath).parent_path(), error);
    std::ofstream file(saveFileFullPath, std::ios::binary | std::ios::trunc);
    file << mapNode.dump();
    // Closing flushes what is still buffered, so a full disk may show only now; the stream is
    // therefore tested after it.
    file.close();
    if (!file) return tw::Status::Io("cannot write " + saveFileFullPath);
    APICallHandler* facade = APICallHandler::Instance();
    if (facade == nullptr) return tw::Status::Failure("no request facade for the stagemap row");
    const int questionId = account::AccountStore::ChosenStageId();
    const std::string& checksum = core::GameDataCtx::Current().chosenChecksum;
    // An existing row is updated and a missing one inserted, so the flag must match what the
    // lookup in LoadMapDataInfoThroughQuestionCache found.
    return isChecksumRecordExist ? facade->UpdateChecksumById(questionId, checksum)
                                 : facade->InsertChecksum(questionId, checksum);
}

tw::Result<world::LCMapDataInfo> CodingGameManagerBase::InitMapDataInfo(const nlohmann::json& mapNode,
                                                                        bool saveToFile,
                                                                        const std::string& saveFileFullPath,
                                                                        bool isChecksumRecordExist) {
    Console::Log(mapNode.dump());
    tw::Result<world::LCMapDataInfo> map = world::LCMapDataInfo::FromJson(mapNode);
    // Only a map that reads is cached: a broken reply must not hide a good file behind a new checksum.
    if (saveToFile && map.Ok()) {
        // A failed save is only logged. The map itself was read, so the question can still be
        // played, and the result returned is that of the reading alone.
        if (const tw::Status saved = SaveMapToCache(mapNode, saveFileFullPath, isChecksumRecordExist);
            !saved.Ok()) {
            Console::Error("CodingGameManagerBase.InitMapDataInfo : the map is not cached. " +
                           saved.Message());
        }
    }
    return map;
}

// The answer comes through the callbacks, later than this call, so the path and both callbacks are
// copied into the request's handlers. Once this manager is gone, neither callback is run.
void CodingGameManagerBase::GetMapDataInfoFromServer(bool saveToFile, std::string saveFileFullPath,
                                                     bool isChecksumRecordExist, MapCallback onSuccess,
                                                     ErrorCallback onFailure) {
    ShowLoadingOverlayUnlessLoadingScreen();
    const engine::Ref<CodingGameManagerBase> self(this);
    account::AccountRequests::GetQuestionDetails(
        account::AccountStore::ChosenStageId(),
        [self, saveToFile, saveFileFullPath, isChecksumRecordExist, onSuccess,
         onFailure](const nlohmann::json& body) {
            CodingGameManagerBase* manager = self.Get();
            if (manager == nullptr) return;  // the scene went while the request was out
            HideLoadingOverlay();
            // A body that is no object, or has no "result", becomes a failed map below, so it ends
            // in the same error branch as a result that can't be read.
            const nlohmann::json* result =
                body.is_object() && body.contains("result") ? &body["result"] : nullptr;
            tw::Result<world::LCMapDataInfo> map =
                result != nullptr
                    ? manager->InitMapDataInfo(*result, saveToFile, saveFileFullPath, isChecksumRecordExist)
                    : tw::Result<world::LCMapDataInfo>(tw::Status::Invalid("no \"result\" member"));
            if (!map.Ok()) {
                Console::Error("CodingGameManagerBase.GetMapDataInfoFromServer : the reply holds no map. " +
                               map.Message());
                if (onFailure) onFailure(ErrorType::GeneralError);
                return;
            }
            if (onSuccess) onSuccess(map.Value());
        },
        [self, onFailure](ErrorType error) {
            if (self.Get() != nullptr && onFailure) onFailure(error);
        });
}

// Suppose the chosen checksum is "b2". A row with "b2" leads to the file, a row with "a1" to the
// server and an update of the row, and no row to the server and an insert. Without a facade there
// are no rows, so the server is asked; if there is still none when the map is saved, that is
// logged and the map is delivered all the same.
void CodingGameManagerBase::LoadMapDataInfoThroughQuestionCache(MapCallback onSuccess,
                                                                ErrorCallback onFailure) {
    const int questionId = account::AccountStore::ChosenStageId();
    const std::string cacheFile = QuestionCacheFilePath(questionId);
    APICallHandler* facade = APICallHandler::Instance();
    const std::vector<APICallHandler::StageMapChecksum> rows =
        facade != nullptr ? facade->GetChecksumByQuestionId(questionId)
                          : std::vector<APICallHandler::StageMapChecksum>{};
    const std::string& chosenChecksum = core::GameDataCtx::Current().chosenChecksum;
    Console::Log("stagemap rows : " + std::to_string(rows.size()) + " chosenChecksum : " + chosenChecksum);
    if (rows.empty()) {
        Console::Log("doesnt exist in db");
        GetMapDataInfoFromServer(true, cacheFile, false, std::move(onSuccess), std::move(onFailure));
        return;
    }
    if (rows.front().checksum == chosenChecksum) {
        tw::Result<world::LCMapDataInfo> cached = GetMapDataInfoByCacheFile(cacheFile);
        if (cached.Ok()) {
            // Here the callback runs before this method returns, while a map from the server comes
            // later, so callers must be ready for both.
            if (onSuccess) onSuccess(cached.Value());
            return;
        }
        // A row without a usable file: the server's map replaces both.
        Console::Warning("CodingGameManagerBase : the cached map of question " + std::to_string(questionId) +
                         " is unusable; asking the server again.");
    }
    // Reached with a differing checksum or an unusable file. A row exists in both cases, hence the
    // true, which has it updated rather than inserted a second time.
    GetMapDataInfoFromServer(true, cacheFile, true, std::move(onSuccess), std::move(onFailure));
}

}  // namespace tw::session
