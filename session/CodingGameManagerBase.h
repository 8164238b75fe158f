// The base of every game scene's game manager: the characters of the current game (spawned from a
// pool made from the scene's character template), the command editors bound to them, the run
// state and its four events, the animation speed, the two-frame stage set-up of the editors,
// loading a question's map from a file or through the question cache and the server, and the
// stopping of the editors at the end of a game. Its neighbours are handed over by the scene's
// builder; it hands the characters it spawns theirs. Other scenes and tests reach the running game
// through Instance(); the editors, the stage and the result bookkeeping hold it (as the stage
// world's and the editor's link interfaces, which this class answers). A scene component; main
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "commands/CommandOperationModel.h"
#include "commands/CommandsAvailable.h"
#include "core/AccountErrorType.h"
#include "editor/CommandEditorGame.h"
#include "platform/base/Result.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneInstance.h"
#include "world/GameMapGeneralInfo.h"
#include "world/GameSessionLinks.h"
#include "world/LCMapDataInfo.h"
#include "world/OrderedTable.h"
#include "world/character/PlayerCtrlEnum.h"
#include "world/stage/TileType.h"

namespace tw::editor {
class CommandManagerBase;
}  // namespace tw::editor
namespace tw::engine {
class GameObject;
}
namespace tw::world {
class GameMapManagerBase;
class PlayerCtrlBase;
}  // namespace tw::world

namespace tw::session {

class LCStageResult;

class CodingGameManagerBase : public editor::CommandEditorGame, public world::ICodingGameManager {
public:
    using PlayerPositionAndDirection = world::GameMapGeneralInfo::PlayerPositionAndDirection;
    using ControlType = world::PlayerCtrlEnum::ControlType;
    using AdditionalConfigArray = world::PlayerCtrlEnum::AdditionalConfigArray;
    using ErrorType = core::AccountErrorType;
    using WholeOperation = commands::CommandOperationModel::WholeOperation;
    using OperationStepDetails = commands::CommandOperationModel::OperationStepDetails;
    using CommandsAvailable = commands::CommandManagerDetails::CommandsAvailable;
    using PlayerCtrlDict = world::OrderedTable<int, engine::Ref<world::PlayerCtrlBase>>;  // spawn order
    using StepsByPlayer = std::map<int, OperationStepDetails>;
    using Operations = std::vector<std::unique_ptr<WholeOperation>>;
    using Action = std::function<void()>;
    using MapCallback = std::function<void(const world::LCMapDataInfo&)>;
    using ErrorCallback = std::function<void(ErrorType)>;

    // One character to spawn.
    struct SpawnPlayerDetails {
        SpawnPlayerDetails(PlayerPositionAndDirection initPos, int playerId, ControlType controlType,
                           bool isPlaySFX)
            : initPos(initPos), playerId(playerId), controlType(controlType), isPlaySFX(isPlaySFX) {}

        PlayerPositionAndDirection initPos;  // start cell and facing
        int playerId = 0;
        ControlType controlType = ControlType::InControl;  // whether a player's program drives it
        bool isPlaySFX = false;
    };

    // Animation speeds by speed level; every wait of a run is divided by the speed.
    static constexpr float kNormalSpeed = 1.5f;
    static constexpr float kFastSpeed = 2.5f;
    static constexpr float kSharedDeviceSpeed = 1.0f;  // the classroom's shared-device game

    // The current scene's game manager, set when it wakes; none once its scene is unloaded.
    static constexpr engine::SceneInstance<CodingGameManagerBase> instance{};
    static CodingGameManagerBase* Instance() { return instance.Get(); }

    // The question cache file of a question: the data folder's "Questions/question_<id>.json".
    static std::string QuestionCacheFilePath(int questionId);

    // --- Events: handlers run in the order added -------------------------------------------------
    engine::Event<> gameReadyEvent;     // map, characters and editors are set up
    engine::Event<> gameFinishedEvent;  // after a won game's finish wait
    engine::Event<> startRunningInControlPlayersCommandsEvent;
    engine::Event<> stopRunningInControlPlayersCommandsEvent;
    void GameReady() { gameReadyEvent.Invoke(); }
    void GameFinished() { gameFinishedEvent.Invoke(); }

    // --- Speed and run state ------------------------------------------------------------------
    // Level 2: 2.5; any other level 1.5, or 1.0 in the classroom edition's shared-device game.
    void SetAnimSpeed(int speedLevel);
    float GetAnimSpeed() const override { return animSpeed; }
    bool GetIsGameFinished() const { return isGameFinished; }
    bool GetIsRunningInControlPlayersCommands() const { return isRunningInControlPlayersCommands; }
    bool IsRunningInControlPlayersCommands() const override { return isRunningInControlPlayersCommands; }
    bool GetIsOnPause() const { return isOnPause; }
    // A bound editor has a block in the middle of a drag: the camera rig must not pan under it.
    bool IsBlockingCameraPan() const override;

    // --- The operations every game manager provides ----------------------------------------------
    // The three values handed to each spawned character's InitAdditionalConfig.
    virtual AdditionalConfigArray GetPlayerAdditionalConfigArray(const SpawnPlayerDetails& details) = 0;
    virtual void ResetCommandManagersToReadyToRunCommands() = 0;
    // Shows each player's current step in that player's editor.
    virtual void RunCommandManagerCommands(const StepsByPlayer& steps) = 0;
    virtual void CommandManagerFinishedRunAllCommands(int playerId) = 0;
    // A new game: not finished, not running. Game managers extend it and load the map.
    virtual void Init();
    // A run starts: the running flag, then the start event.
    virtual void StartRunningCommands(Operations commandInfoArray);
    // A run stops: the flag cleared, then the stop event (the base does not test for a run).
    virtual void StopRunningCommands(bool resetPosition, bool isSaveTrial);
    virtual void Pause() { isOnPause = true; }
    virtual void UnPause() { isOnPause = false; }
    // The player quits an unfinished game; the action (may be empty) runs when that is dealt with.
    virtual void LeaveGameBeforeGameFinished(Action onCodingGameActionDone);
    // Hides the whole pool, then reuses or makes one character per record, in order.
    virtual void SpawnPlayers(const std::vector<SpawnPlayerDetails>& spawnPlayerDetailsList);

    // --- Characters ---------------------------------------------------------------------------
    void StopAllPlayersAction();
    void InitAllPlayersPos();
    // The first character of the current game with that id, or none.
    world::PlayerCtrlBase* GetPlayerCtrl(int playerId) const;
    const PlayerCtrlDict& GetInControlPlayerCtrlDict() const { return inControlPlayerCtrlDict; }
    int GetCurrentInGamePlayerNo() const { return currentInGamePlayerNo; }
    int GetCurrentInControlPlayerNo() const { return currentInControlPlayerNo; }
    // Every character made in this scene so far.
    const std::vector<engine::Ref<world::PlayerCtrlBase>>& GetPlayerCtrlPool() const {
        return playerCtrlPool;
    }

    // --- Editors ------------------------------------------------------------------------------
    // Binds the k-th editor of the scene to the k-th character of the table, in spawn order. Null:
    // an error logged, nothing bound.
    void ResetCommandManagers(const PlayerCtrlDict* playerCtrlDict);
    // The stage set-up of the bound editors: the panels emptied at once, then one frame later the
    // main-panel limit, the palette, the preset blocks and the run button, then onFinished (may be
    // empty). The caller starts the routine on this component.
    engine::Routine ResetCommandManagerAvailableAndPresetCommands(
        int mainPanelCommandLimit, std::vector<CommandsAvailable> availableCommandList,
        world::LCMapDataInfo::JsonNode presetCommandJSONArray, bool isShowMainPanel, Action onFinished,
        bool isControllStartBtn);
    // Every bound editor leaves its running display, saving its attempt when asked.
    void StopAllCommandManagerCommands(bool isSaveTrial);
    // The bound editors in binding order (live ones only).
    std::vector<editor::CommandManagerBase*> GetAllInUseCommandManagers() const;
    editor::CommandManagerBase* GetFirstInUseCommandManager() const;
    // The first editor of the scene (bound or not) whose player id matches, or none.
    editor::CommandManagerBase* GetCommandManager(int playerId) const;
    // A new interpreter over the current program of each bound editor, in order.
    Operations GetWholeOperationListByCommandManagers() const;
    // The end of a won game for the editors: the winning attempt saved in a one-player game (one per
    // editor in the classroom's shared-device game), the running displays ended.
    void CommandManagersGameEnd();

    // --- A question's map ---------------------------------------------------------------------
    // Reads a map file; an unreadable file or text that is no map is refused (and logged).
    static tw::Result<world::LCMapDataInfo> GetMapDataInfoByCacheFile(const std::string& cacheFileFullPath);
    // Asks the server for the chosen question's map (AccountManager::ChosenStageId) under the loading
    // overlay; on success optionally caches it with its checksum row (InitMapDataInfo). Exactly one
    // callback runs; a failure leaves the overlay up.
    void GetMapDataInfoFromServer(bool saveToFile, std::string saveFileFullPath, bool isChecksumRecordExist,
                                  MapCallback onSuccess, ErrorCallback onFailure);
    // With saveToFile: the node written to the file (its folder made) and the question's stagemap
    // row set to GameDataCtx's chosenChecksum (updated or inserted). Then the map built from it.
    tw::Result<world::LCMapDataInfo> InitMapDataInfo(const nlohmann::json& mapNode, bool saveToFile,
                                                     const std::string& saveFileFullPath,
                                                     bool isChecksumRecordExist);
    // The question cache: the cached file when its stagemap row's checksum is the chosen one, else
    // the server's map, which then replaces the file and the row.
    void LoadMapDataInfoThroughQuestionCache(MapCallback onSuccess, ErrorCallback onFailure);

    // --- Scene content, set by the scene before the first game ---------------------------------------
    engine::Ref<world::GameMapManagerBase> gameMapManager;
    world::StageTemplate playerCtrlTemplate;              // makes a new character
    engine::Ref<engine::GameObject> playerCtrlContainer;  // parent of the characters made
    std::vector<engine::Ref<editor::CommandManagerBase>> allCommandManagerList;  // scene order
    engine::Ref<LCStageResult> stageResult;  // the characters report crystals and the end point to it

protected:
    CodingGameManagerBase() = default;

    void Awake() override;
    void OnDestroy() override;
    // Hands a character its neighbours before it is set up for a game: the stage and the result
    // bookkeeping. Game managers with more to hand over extend it.
    virtual void LinkCharacter(world::PlayerCtrlBase& character);
    // A new character from the template, placed in the container; none (logged) without one.
    world::PlayerCtrlBase* MakeCharacterFromTemplate();
    // Links, sets up and configures the character for the record (index: its place in the spawn
    // list) and counts it among this game's characters.
    void SetUpSpawnedCharacter(world::PlayerCtrlBase& character, const SpawnPlayerDetails& details,
                               std::size_t index);
    // Every character back on its start cell, and the stage's objects and broken tiles made again.
    void ResetPlayersAndStage();

    bool isGameFinished = false;                     // the current game has been won
    bool isRunningInControlPlayersCommands = false;  // a program runs
    bool isOnPause = false;
    float animSpeed = 1.0f;
    PlayerCtrlDict inControlPlayerCtrlDict;
    PlayerCtrlDict robotPlayerCtrlDict;
    std::vector<engine::Ref<world::PlayerCtrlBase>> playerCtrlPool;            // reused by later games
    std::vector<engine::Ref<world::PlayerCtrlBase>> currentAllPlayerCtrlList;  // spawn order
    int currentInGamePlayerNo = 0;
    int currentInControlPlayerNo = 0;
    std::vector<engine::Ref<editor::CommandManagerBase>> currentInUseCommandManagerList;

private:
    world::PlayerCtrlBase* TakeCharacterFromPool(std::size_t index);
    tw::Status SaveMapToCache(const nlohmann::json& mapNode, const std::string& saveFileFullPath,
                              bool isChecksumRecordExist);
};

}  // namespace tw::session
