/*
 * Keeps the level lists of the loaded programs in a dictionary filled from local JSON files, and
 * finds levels, stages and questions in them by id. Construction loads every listed program, and
 * the installed hooks let networking code trigger a reload later. Lookups go from level to stage
 * to question, each building on the one before. The references they return share ownership of the
 * whole collection, so one obtained before a reload stays valid but keeps showing the old content.
 * A program whose file is missing or refused holds a null list, which lookups treat as having no
 * levels.
 */
#include "learning/LCLevelManager.h"

#include <fstream>
#include <sstream>

#include "account/AccountManager.h"
#include "core/GameDataConstant.h"
#include "core/files/FrameworkConstant.h"
#include "learning/LCProgramDetails.h"
#include "net/APICallHandler.h"
#include "net/ContentCatalogueHooks.h"
#include "net/ConverterHooks.h"
#include "platform/engine/Console.h"

namespace tw::learning {

using engine::Console;
using ProgramType = core::LCEnum::ProgramType;

namespace {

// The programs that the constructor and ReloadAllDetails go through. A program added here also
// needs an entry in LevelDetailsJSONFileNameByProgramTypeDict; without one, loading logs a warning
// and its list stays null.
constexpr ProgramType LoadedPrograms[] = {ProgramType::FullVersion, ProgramType::Explorer,
                                          ProgramType::HourOfCode,  ProgramType::LearningKit,
                                          ProgramType::Tinkerweek,  ProgramType::Pebblerun};

// The whole file as text; none when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The result points at the levels member but shares ownership of the collection around it, so the
// vector lives as long as anyone holds the list. The null check comes first because a null
// collection has no member to point at.
LCLevelManager::LevelDetailsListRef LevelsOf(std::shared_ptr<LCLevelDetailsCollection> collection) {
    if (!collection) return nullptr;
    return {collection, &collection->levels};
}

}  // namespace

// Bare file names; GetLevelDetailsJSONFileName puts the folder in front. A program without an
// entry has no level-stage file, and both the local load and the fetch stop early for it.
const std::map<ProgramType, std::string_view> LCLevelManager::LevelDetailsJSONFileNameByProgramTypeDict = {
    {ProgramType::FullVersion, core::GameDataConstant::LevelDetailsJSONFileName_FullVersion},
    {ProgramType::Explorer, core::GameDataConstant::LevelDetailsJSONFileName_Explorer},
    {ProgramType::HourOfCode, core::GameDataConstant::LevelDetailsJSONFileName_HourOfCode},
    {ProgramType::LearningKit, core::GameDataConstant::LevelDetailsJSONFileName_LearningKit},
    {ProgramType::Tinkerweek, core::GameDataConstant::LevelDetailsJSONFileName_Tinkerweek},
    {ProgramType::Pebblerun, core::GameDataConstant::LevelDetailsJSONFileName_Pebblerun},
};

LCLevelManager::LCLevelManager() {
    for (ProgramType programType : LoadedPrograms) {
        // Indexing alone inserts a default entry, so each loaded program has a key in both status
        // dictionaries from the start.
        stageStatusDictByProgramType[programType];
        questionStatusDictByProgramType[programType];
    }
    ReloadAllDetails();
}

// Connects the account and networking code to this class through installed functions. It has to
// run before those layers need a level manager, a level-details reader or a reload.
void LCLevelManager::InstallHooks() {
    account::AccountManager::InstallLevelManagerFactory([] { return std::make_shared<LCLevelManager>(); });
    Tamblewood::Networking::ConverterHooks::InstallLevelDetailsReader(
        &LCLevelDetailsCollection::FromJsonText);
    auto& content = Tamblewood::Networking::ContentCatalogueHooks::Hooks();
    content.getLevelDetailsJSONFileName = &LCLevelManager::GetLevelDetailsJSONFileName;
    // The reload hooks look the catalogue up on every call and hold no pointer to it, so they do
    // nothing while there is none and follow the account manager if it changes.
    content.reloadAllDetails = [] {
        if (LCLevelManager* catalogue = OfAccountManager()) catalogue->ReloadAllDetails();
    };
    content.reloadDetails = [](ProgramType programType) {
        if (LCLevelManager* catalogue = OfAccountManager()) catalogue->ReloadDetails(programType);
    };
}

LCLevelManager* LCLevelManager::OfAccountManager() {
    account::AccountManager* account = account::AccountManager::Instance();
    // The cast gives null when the account manager's level manager is of another type, so callers
    // have one null case to check. The pointer is borrowed, not owned.
    return account ? dynamic_cast<LCLevelManager*>(account->GetLevelManager_LC()) : nullptr;
}

// --- Loading -----------------------------------------------------------------------------------

void LCLevelManager::ReloadAllDetails() {
    for (ProgramType programType : LoadedPrograms) LoadLevelDetailsList(programType, true);
}

void LCLevelManager::ReloadDetails(ProgramType programType) {
    // Undefined has no file, so it returns before the dictionary is touched.
    if (programType == ProgramType::Undefined) return;
    LoadLevelDetailsList(programType, true);
}

void LCLevelManager::LoadLevelDetailsList(ProgramType programType, bool isForceReload) {
    // A forced load drops the old list first, so a file that has since gone missing or become
    // invalid leaves null, not the previous levels. Without force, an existing entry is kept even
    // if it is null, and a failed load is not tried again.
    if (isForceReload) levelDetailsListDict.erase(programType);
    if (levelDetailsListDict.contains(programType)) return;
    levelDetailsListDict[programType] =
        programType == ProgramType::Undefined ? nullptr : LoadDetailsByJSONFile(programType);
}

LCLevelManager::LevelDetailsListRef LCLevelManager::LoadDetailsByJSONFile(ProgramType programType) {
    // There are three ways to end up with null: no file name for the program, a file that cannot
    // be opened, and a file whose text is refused. Only the middle one is silent.
    const std::optional<std::string> fileName = GetLevelDetailsJSONFileName(programType);
    if (!fileName) return nullptr;
    const std::string path = Tamblewood::Core::FrameworkConstant::LocalJSONFileFolderPath() + "/" + *fileName;
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return nullptr;  // not installed yet: the installer reloads once it has been
    tw::Result<std::shared_ptr<LCLevelDetailsCollection>> collection =
        LCLevelDetailsCollection::FromJsonText(*text);
    if (!collection.Ok()) {
        Console::Error("Level-stage file " + path + " refused (" + collection.Message() + "); " +
                       LCProgramDetails::ProgramTypeName(programType) +
                       " has no levels until it is replaced.");
    }
    // The value is moved out only after the error message has been read from the result. A refused
    // file becomes a null collection, which LevelsOf passes on as a null list.
    return LevelsOf(std::move(collection).ValueOr(nullptr));
}

void LCLevelManager::LoadDetailsByAPIReturn(ProgramType programType,
                                            OnLevelDetailsFetched onLevelDetailsFetched) {
    // Returning here, or below when there is no handler, means the callback is never called, so a
    // caller must not depend on hearing back.
    if (!GetLevelDetailsJSONFileName(programType)) return;
    auto* facade = Tamblewood::Networking::APICallHandler::Instance();
    if (facade == nullptr) return;  // quitting: no one is left to hear the answer
    // The fetched list goes only to the callback and is not stored in levelDetailsListDict. The
    // callback is moved into the lambda, which does not capture this object, so the answer can
    // arrive after the manager is gone. A null collection reaches the callback as a null list.
    facade->GetLevelDetailsJSONByProgramType(programType,
                                             [onLevelDetailsFetched = std::move(onLevelDetailsFetched)](
                                                 std::shared_ptr<LCLevelDetailsCollection> collection) {
                                                 if (onLevelDetailsFetched)
                                                     onLevelDetailsFetched(LevelsOf(std::move(collection)));
                                             });
}

// --- Paths -------------------------------------------------------------------------------------

std::optional<std::string> LCLevelManager::GetLevelDetailsJSONFileName(ProgramType programType) {
    const auto found = LevelDetailsJSONFileNameByProgramTypeDict.find(programType);
    if (found == LevelDetailsJSONFileNameByProgramTypeDict.end()) {
        Console::Warning("The JSON file name of ProgramType = " +
                         LCProgramDetails::ProgramTypeName(programType) + " is not yet set. Return null.");
        return std::nullopt;
    }
    // The result is relative to the local JSON folder, in the form folder/file;
    // LoadDetailsByJSONFile adds the local folder in front.
    return GetJSONBaseFolderName() + "/" + std::string(found->second);
}

std::string LCLevelManager::GetJSONBaseFolderName() {
    return std::string(core::GameDataConstant::LevelDetailsJSONFolderName);
}

std::string LCLevelManager::GetJSONBaseFolderPath() {
    return Tamblewood::Core::FrameworkConstant::LocalJSONFileFolderPath() + "/" + GetJSONBaseFolderName();
}

// --- Lookups -----------------------------------------------------------------------------------

LCLevelManager::LevelDetailsListRef LCLevelManager::GetLevelDetailsList(ProgramType programType) const {
    // Null covers both a program that was never loaded and one whose load failed; callers cannot
    // tell them apart here.
    const auto found = levelDetailsListDict.find(programType);
    return found == levelDetailsListDict.end() ? nullptr : found->second;
}

std::pair<ProgramType, LCLevelManager::LevelRef> LCLevelManager::GetProgramTypeLevelDetailsPair(
    int levelId) const {
    // The map is ordered by program type, so the first program holding the id wins.
    for (const auto& [programType, list] : levelDetailsListDict) {
        // A program without a usable file has an entry with a null list, which must not be
        // dereferenced.
        if (!list) continue;
        for (const LCLevelDetails& level : *list) {
            // The level reference shares ownership with the list, and so with the whole
            // collection; the plain address of the level would dangle after a reload.
            if (level.id == levelId) return {programType, LevelRef(list, &level)};
        }
    }
    return {ProgramType::Undefined, nullptr};
}

ProgramType LCLevelManager::GetProgramTypeByLevelId(int levelId) const {
    return GetProgramTypeLevelDetailsPair(levelId).first;
}

LCLevelManager::LevelRef LCLevelManager::GetLevelDetails(int levelId) const {
    return GetProgramTypeLevelDetailsPair(levelId).second;
}

int LCLevelManager::GetLevelOrderById(int levelId) const {
    const LevelRef level = GetLevelDetails(levelId);
    return level ? level->order : -1;
}

// The id is resolved across all programs before the program is compared. If two programs both
// contain level 7, only the one that comes first in the map gets its order; asking for the other
// gives -1.
int LCLevelManager::CheckProgramTypeAndGetLevelOrderById(ProgramType programType, int levelId) const {
    const auto [foundProgram, level] = GetProgramTypeLevelDetailsPair(levelId);
    return level && foundProgram == programType ? level->order : -1;
}

// Unlike the lookups by id, this looks in one program only, because each program numbers its own
// levels. The first level with that order wins, and -1 means the program has no list or no such
// level.
int LCLevelManager::GetLevelIdByOrder(ProgramType programType, int order) const {
    const LevelDetailsListRef list = GetLevelDetailsList(programType);
    if (!list) return -1;
    for (const LCLevelDetails& level : *list) {
        if (level.order == order) return level.id;
    }
    return -1;
}

LCLevelManager::StageListRef LCLevelManager::GetStageDetailsList(int levelId) const {
    const LevelRef level = GetLevelDetails(levelId);
    return level ? StageListRef(level, &level->stages) : nullptr;
}

LCLevelManager::StageRef LCLevelManager::GetStageDetails(int levelId, int stageId) const {
    // The level is held in a local reference while its stage is searched, and the stage reference
    // is then built from it, so ownership passes along without a gap. GetQuestionDetails does the
    // same one step further down.
    const LevelRef level = GetLevelDetails(levelId);
    const LCStageDetails* stage = level ? level->GetStageDetails(stageId) : nullptr;
    return stage ? StageRef(level, stage) : nullptr;
}

LCLevelManager::QuestionRef LCLevelManager::GetQuestionDetails(int levelId, int stageId,
                                                               int questionId) const {
    const StageRef stage = GetStageDetails(levelId, stageId);
    const QuestionInLCStageDetails* question = stage ? stage->GetQuestionById(questionId) : nullptr;
    return question ? QuestionRef(stage, question) : nullptr;
}

std::optional<std::string> LCLevelManager::GetQuestionMapDataJSONFileName(int levelId, int stageId,
                                                                          int questionId) const {
    const QuestionRef question = GetQuestionDetails(levelId, stageId, questionId);
    // An empty name (absent, or refused when read) would name the folder itself.
    if (!question || question->fileName.empty()) return std::nullopt;
    // The question's name is relative to the level-details folder, so "questions/a.json" becomes
    // that folder's name, a slash and "questions/a.json", relative to the local JSON folder like
    // the level-stage file names.
    return GetJSONBaseFolderName() + "/" + question->fileName;
}

}  // namespace tw::learning
