// The Rirudadi Zoriva content catalogue and progress store. The catalogue holds every program's
// level-stage file in memory and answers lookups by level, stage and question id; the progress
// half keeps, per program, the status of each stage and question, merges the server's progress,
// applies won questions and mirrors both maps in two preference strings per program. One per
// process, made and kept by the account manager for the life of the process; main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/LCLevelManagerBase.h"
#include "core/LCEnum.h"
#include "learning/LCLevelDetails.h"
#include "learning/LCProgressStatus.h"
#include "world/OrderedTable.h"

namespace tw::learning {

class LCLevelManager : public account::LCLevelManagerBase {
public:
    using ProgramType = core::LCEnum::ProgramType;
    using LevelDetailsList = std::vector<LCLevelDetails>;
    // Records are shared read-only: a reload builds new ones, and those handed out stay valid.
    using LevelDetailsListRef = std::shared_ptr<const LevelDetailsList>;
    using LevelRef = std::shared_ptr<const LCLevelDetails>;
    using StageListRef = std::shared_ptr<const std::vector<LCStageDetails>>;
    using StageRef = std::shared_ptr<const LCStageDetails>;
    using QuestionRef = std::shared_ptr<const QuestionInLCStageDetails>;
    using StageStatusRef = std::shared_ptr<LCStageStatus>;
    using QuestionStatusRef = std::shared_ptr<LCQuestionStatus>;
    using OnLevelDetailsFetched = std::function<void(LevelDetailsListRef)>;
    // Stage and question statuses by id, in the order they were first added.
    using StageStatusDict = world::OrderedTable<int, StageStatusRef>;
    using QuestionStatusDict = world::OrderedTable<int, QuestionStatusRef>;

    static constexpr std::string_view StatusPreferenceDelimiter = "|";
    static constexpr std::string_view StatusPreferenceSubDelimiter = ",";
    static const std::map<ProgramType, std::string_view> LevelDetailsJSONFileNameByProgramTypeDict;

    // Empty progress maps for the six programs, then every installed level-stage file is read.
    LCLevelManager();
    LCLevelManager(const LCLevelManager&) = delete;
    LCLevelManager& operator=(const LCLevelManager&) = delete;

    // Start-up hand-over: the account manager makes its catalogue with this class, and the server
    // layer reads downloaded level-stage files with this subsystem's reader, names each program's
    // file with it and has the account manager's catalogue reread after installing content.
    static void InstallHooks();
    // The account manager's catalogue; none before it has one (or while the application quits).
    static LCLevelManager* OfAccountManager();

    // --- Loading the catalogue -------------------------------------------------------------------
    // Rereads every program's file, FullVersion to Pebblerun (after the shipped files are installed).
    void ReloadAllDetails();
    // Rereads one program's file (after a download replaced it); nothing for Undefined.
    void ReloadDetails(ProgramType programType);
    // Reads the program's file into its entry unless an entry is kept; isForceReload drops it first.
    // The entry is stored also when no list came of it.
    void LoadLevelDetailsList(ProgramType programType, bool isForceReload);
    // The program's file read from the level-details folder. None, quietly, when the file is missing;
    // none with a logged error when it is empty or not a level-stage file.
    static LevelDetailsListRef LoadDetailsByJSONFile(ProgramType programType);
    // The program's file asked of the request facade; the levels (none when no collection came) go
    // to onLevelDetailsFetched. Stores nothing.
    static void LoadDetailsByAPIReturn(ProgramType programType, OnLevelDetailsFetched onLevelDetailsFetched);

    // --- Paths ---------------------------------------------------------------------------------
    // "LevelDetails/<the program's file>"; none, with a warning, for a program without a file.
    static std::optional<std::string> GetLevelDetailsJSONFileName(ProgramType programType);
    static std::string GetJSONBaseFolderName();  // "LevelDetails"
    static std::string GetJSONBaseFolderPath();  // the local JSON folder + "/LevelDetails"

    // --- Catalogue lookups (by level id they search all programs, FullVersion first) ------------
    LevelDetailsListRef GetLevelDetailsList(ProgramType programType) const;
    // The first level with that id; (Undefined, none) when no program has it.
    std::pair<ProgramType, LevelRef> GetProgramTypeLevelDetailsPair(int levelId) const;
    ProgramType GetProgramTypeByLevelId(int levelId) const;
    LevelRef GetLevelDetails(int levelId) const;
    int GetLevelOrderById(int levelId) const;  // -1 when not found
    // The level's order only when it belongs to programType; -1 otherwise.
    int CheckProgramTypeAndGetLevelOrderById(ProgramType programType, int levelId) const;
    int GetLevelIdByOrder(ProgramType programType, int order) const;  // -1 when not found
    StageListRef GetStageDetailsList(int levelId) const;
    StageRef GetStageDetails(int levelId, int stageId) const;
    QuestionRef GetQuestionDetails(int levelId, int stageId, int questionId) const;
    // "LevelDetails/<the question's map file>"; none when the question is unknown or has no map.
    std::optional<std::string> GetQuestionMapDataJSONFileName(int levelId, int stageId, int questionId) const;

    // --- Progress (programType: the program whose maps are meant, FullVersion to Pebblerun) ------
    // The stored status; an absent one is added with the default (logged).
    StageStatusRef GetStageStatus(int stageId, ProgramType programType);
    QuestionStatusRef GetQuestionStatus(int questionId, ProgramType programType);
    void SetStageStatus(int stageId, bool isUnlocked, int collectedStars, ProgramType programType);
    // Overwrites the three stored fields (the daily-question fields stay) or adds an entry.
    QuestionStatusRef SetQuestionStatus(int questionId, bool isNextActiveLevel, bool isCompleted,
                                        int collectedStars, ProgramType programType);
    // Merges the "levels" array of the server's progress reply, then saves. What it names is taken
    // over (the next question and today's question too) except that stars, unlocks and completions
    // never drop; entries it does not name stay.
    void UpdateStatus(const nlohmann::json& levelsNode, ProgramType programType) override;
    // Applies a won question: best stars kept, completed, next-active passed to the stage's next
    // question; then saves. Never unlocks a stage. The daily-question program changes nothing.
    void UpdateQuestionStatusAfterCompletedQuestion(int levelId, int stageId, int questionId,
                                                    int collectedStars, ProgramType programType);
    // Writes both maps as strings; an empty map leaves its stored string as it is.
    void SaveCurrentStatusToPreferences(ProgramType programType);
    // Reads the stored strings into the maps. False when either is missing (maps unchanged) or
    // when an entry is malformed (then both maps and both keys are cleared).
    bool ApplyCachedStatus(ProgramType programType);
    bool ConvertPreferencesToStagesStatus(ProgramType programType);
    bool ConvertPreferencesToQuestionsStatus(ProgramType programType);
    // Empties the program's maps; with clearPreferences also its two stored strings.
    void ClearAllStatus(bool clearPreferences, ProgramType programType) override;
    void ClearCurrentStatusPreferences(ProgramType programType);
    // The daily-question summary of one reply level: the counts, and the card and tile to focus
    // (today's open question, else the last chosen one while it is still playable).
    void SetPBRNDetails(int completedQuestionsCount, int notCompletedQuestionsCount,
                        const nlohmann::json& stagesNode);

    // --- Unlocking rules -------------------------------------------------------------------------
    // A stage card is playable once its stage is unlocked.
    bool GetIsStagePlayable(int stageId, ProgramType programType);
    // A question tile is playable when its stage is unlocked and the question is won or next.
    bool GetIsQuestionPlayable(int stageId, int questionId, ProgramType programType);

    // The progress maps, for readers that walk them (the menus); empty for Undefined.
    const StageStatusDict& GetStageStatusDict(ProgramType programType) const;
    const QuestionStatusDict& GetQuestionStatusDict(ProgramType programType) const;

    // The daily-question program's summary and focus, from the last merged reply level.
    int completedQuestionsCount_PBRN = 0;
    int notCompletedQuestionsCount_PBRN = 0;
    int focusChapterIndex_PBRN = -1;   // card position in the reply; -1 for none
    int focusQuestionIndex_PBRN = -1;  // tile position within that card; -1 for none

private:
    void MergeStageNode(const nlohmann::json& stageNode, ProgramType programType);
    void MergeQuestionNode(const nlohmann::json& questionNode, ProgramType programType);
    StageStatusDict* StageMapOf(ProgramType programType);
    QuestionStatusDict* QuestionMapOf(ProgramType programType);

    // Present once a program was loaded; a null list means its file was missing or unreadable.
    std::map<ProgramType, LevelDetailsListRef> levelDetailsListDict;
    std::map<ProgramType, StageStatusDict> stageStatusDictByProgramType;        // the six programs
    std::map<ProgramType, QuestionStatusDict> questionStatusDictByProgramType;  // the six programs
};

}  // namespace tw::learning
