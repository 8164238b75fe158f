// The progress half of the catalogue: status maps, the server merge, won questions, the stored
// strings and the unlocking rules.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "account/AccountStore.h"
#include "learning/LCLevelManager.h"
#include "learning/LCProgramDetails.h"
#include "platform/engine/Console.h"
#include "platform/json/JsonRead.h"

namespace tw::learning {

using engine::Console;
using tw::json::ReadBool;
using tw::json::ReadInt;
using ProgramType = core::LCEnum::ProgramType;

namespace {

std::string NameOf(ProgramType programType) { return LCProgramDetails::ProgramTypeName(programType); }

// Calls visit(node, index) for every non-null entry of an array; anything but an array is empty.
template <class Visit>
void ForEachEntry(const nlohmann::json* array, Visit visit) {
    if (array == nullptr || !array->is_array()) return;
    int index = 0;
    for (const nlohmann::json& node : *array) {
        // The index advances past null entries too, so what visit gets is the position in the
        // array: for [a, null, b] it is called with 0 and 2.
        if (!node.is_null()) visit(node, index);
        ++index;
    }
}

// One template serves both maps: the status type is taken from what the stored pointer points to,
// and that type writes its own entry. Entries follow the table's order, with the delimiter put in
// only once there is text before it, so three entries give "a|b|c" and an empty table gives an
// empty string.
template <class Dict>
std::string JoinEntries(const Dict& dict) {
    std::string text;
    for (const auto& [id, status] : dict) {
        if (!text.empty()) text += LCLevelManager::StatusPreferenceDelimiter;
        text += std::decay_t<decltype(*status)>::ToPreferenceString(
            *status, LCLevelManager::StatusPreferenceSubDelimiter);
    }
    return text;
}

// Reads every entry of a stored string into the map; false at the first entry that does not read.
template <class Status, class Dict>
bool ReadEntries(const std::optional<std::string>& stored, Dict& dict) {
    // An absent string counts as a failed read, not as an empty map, so both conversions report
    // false for it.
    if (!stored) return false;
    for (std::string_view entry : SplitPreferenceString(*stored, LCLevelManager::StatusPreferenceDelimiter)) {
        std::optional<Status> status =
            Status::GenerateFromPreferenceString(entry, LCLevelManager::StatusPreferenceSubDelimiter);
        // Entries read before the malformed one are already in the map and stay there. Undoing a
        // half-done read is left to the caller, as ApplyCachedStatus does by clearing both maps.
        if (!status) return false;
        // The two status types name their id field differently, and if constexpr compiles only the
        // branch that fits. The id is copied out in a statement of its own because the next one
        // moves *status away.
        const int id = [&] {
            if constexpr (std::is_same_v<Status, LCStageStatus>)
                return status->stageId;
            else
                return status->questionId;
        }();
        // This stores a newly made object instead of updating the one already held, so a reference
        // handed out before the read does not see the values read here.
        dict.Set(id, std::make_shared<Status>(std::move(*status)));
    }
    return true;
}

}  // namespace

// Uses find and not operator[], which would create an empty map for a program that has none. A
// null result is how the other methods recognise a program without progress, so each caller has to
// test for it.
LCLevelManager::StageStatusDict* LCLevelManager::StageMapOf(ProgramType programType) {
    const auto found = stageStatusDictByProgramType.find(programType);
    return found == stageStatusDictByProgramType.end() ? nullptr : &found->second;
}

LCLevelManager::QuestionStatusDict* LCLevelManager::QuestionMapOf(ProgramType programType) {
    const auto found = questionStatusDictByProgramType.find(programType);
    return found == questionStatusDictByProgramType.end() ? nullptr : &found->second;
}

const LCLevelManager::StageStatusDict& LCLevelManager::GetStageStatusDict(ProgramType programType) const {
    // A static empty table gives the returned reference something lasting to point to. Unlike
    // GetStageStatus, this lookup neither adds an entry nor logs.
    static const StageStatusDict none;
    const auto found = stageStatusDictByProgramType.find(programType);
    return found == stageStatusDictByProgramType.end() ? none : found->second;
}

const LCLevelManager::QuestionStatusDict& LCLevelManager::GetQuestionStatusDict(
    ProgramType programType) const {
    static const QuestionStatusDict none;
    const auto found = questionStatusDictByProgramType.find(programType);
    return found == questionStatusDictByProgramType.end() ? none : found->second;
}

// --- Statuses ----------------------------------------------------------------------------------

LCLevelManager::StageStatusRef LCLevelManager::GetStageStatus(int stageId, ProgramType programType) {
    StageStatusDict* dict = StageMapOf(programType);
    if (dict == nullptr) {
        Console::Warning("GetStageStatus: " + NameOf(programType) +
                         " has no progress; a locked stage is assumed.");
        // This status belongs to no map: the caller can read it like any other, but changes made
        // to it are lost and are not saved.
        return std::make_shared<LCStageStatus>(stageId, false, 0);
    }
    // The caller shares the stored object itself, so an update made through the returned reference
    // changes the program's progress and goes out with the next save.
    if (const StageStatusRef* stored = dict->Find(stageId)) return *stored;
    Console::Log("Stage status with stageId = " + std::to_string(stageId) +
                 " is not yet added to stageStatusDict. Add default StageStatus.");
    auto status = std::make_shared<LCStageStatus>(stageId);
    // Asking for an unknown stage therefore grows the map, and the added default is written out by
    // the next SaveCurrentStatusToPreferences.
    dict->TryAdd(stageId, status);
    return status;
}

LCLevelManager::QuestionStatusRef LCLevelManager::GetQuestionStatus(int questionId, ProgramType programType) {
    QuestionStatusDict* dict = QuestionMapOf(programType);
    if (dict == nullptr) {
        Console::Warning("GetQuestionStatus: " + NameOf(programType) +
                         " has no progress; a locked question is assumed.");
        return std::make_shared<LCQuestionStatus>(questionId, false, false, 0);
    }
    if (const QuestionStatusRef* stored = dict->Find(questionId)) return *stored;
    Console::Log("Question status with questionId = " + std::to_string(questionId) +
                 " is not yet added to questionStatusDict. Add default QuestionStatus.");
    auto status = std::make_shared<LCQuestionStatus>(questionId);
    // The default is stored before it is returned, so a caller may update it straight away.
    // UpdateQuestionStatusAfterCompletedQuestion relies on this when it marks a next question that
    // has no entry yet.
    dict->TryAdd(questionId, status);
    return status;
}

void LCLevelManager::SetStageStatus(int stageId, bool isUnlocked, int collectedStars,
                                    ProgramType programType) {
    StageStatusDict* dict = StageMapOf(programType);
    if (dict == nullptr) {
        Console::Warning("SetStageStatus: " + NameOf(programType) + " has no progress; stage " +
                         std::to_string(stageId) + " not set.");
        return;
    }
    // Updates the held object in place, so references handed out earlier see the new values. The
    // values are taken as given, even when lower than the stored ones; keeping the best result is
    // up to the caller, as in MergeStageNode.
    if (const StageStatusRef* stored = dict->Find(stageId)) {
        (*stored)->UpdateIsUnlocked(isUnlocked);
        (*stored)->UpdateCollectedStars(collectedStars);
        return;
    }
    dict->TryAdd(stageId, std::make_shared<LCStageStatus>(stageId, isUnlocked, collectedStars));
}

LCLevelManager::QuestionStatusRef LCLevelManager::SetQuestionStatus(int questionId, bool isNextActiveLevel,
                                                                    bool isCompleted, int collectedStars,
                                                                    ProgramType programType) {
    QuestionStatusDict* dict = QuestionMapOf(programType);
    if (dict == nullptr) {
        Console::Warning("SetQuestionStatus: " + NameOf(programType) + " has no progress; question " +
                         std::to_string(questionId) + " not set.");
        // Returns a detached status and not null, because MergeQuestionNode uses the result
        // without a check.
        return std::make_shared<LCQuestionStatus>(questionId, isNextActiveLevel, isCompleted, collectedStars);
    }
    if (const QuestionStatusRef* stored = dict->Find(questionId)) {
        (*stored)->UpdateIsNextActiveLevel(isNextActiveLevel);
        (*stored)->UpdateIsCompleted(isCompleted);
        (*stored)->UpdateCollectedStars(collectedStars);
        return *stored;
    }
    auto status =
        std::make_shared<LCQuestionStatus>(questionId, isNextActiveLevel, isCompleted, collectedStars);
    dict->TryAdd(questionId, status);
    return status;
}

// --- The server's progress ---------------------------------------------------------------------

void LCLevelManager::UpdateStatus(const nlohmann::json& levelsNode, ProgramType programType) {
    // Levels are merged one after another into the same two maps. If levelsNode is not an array,
    // nothing is merged, but the save at the end still runs.
    ForEachEntry(&levelsNode, [&](const nlohmann::json& levelNode, int) {
        const nlohmann::json* stages = tw::json::FindMember(levelNode, "stages");
        ForEachEntry(stages,
                     [&](const nlohmann::json& stageNode, int) { MergeStageNode(stageNode, programType); });
        // Each level of the reply overwrites the summary and focus set by the one before, so with
        // two levels only the second one's counts and focus remain.
        if (programType == ProgramType::Pebblerun) {
            SetPBRNDetails(ReadInt(levelNode, "completedQuestions"),
                           ReadInt(levelNode, "notCompletedQuestions"),
                           tw::json::Member(levelNode, "stages"));
        }
    });
    // Saved once after the whole reply, since each save writes both maps out in full.
    SaveCurrentStatusToPreferences(programType);
}

// The server names the progress it knows; a win it has not heard of yet (its record still queued)
// must not be taken back, so stars, unlocks and completions only ever rise in a merge. Which
// question is next is the server's choice for every question it names: it moves on a new day, and
// keeping a local "next" would leave two daily questions open.
void LCLevelManager::MergeStageNode(const nlohmann::json& stageNode, ProgramType programType) {
    const int stageId = ReadInt(stageNode, "id");
    bool isUnlocked = ReadBool(stageNode, "unlocked");
    int stageStars = ReadInt(stageNode, "collectedStars");
    // Looks with Find and not GetStageStatus, which would add and log a default entry for a stage
    // that is about to be set anyway.
    if (const StageStatusDict* stages = StageMapOf(programType); stages != nullptr) {
        if (const StageStatusRef* known = stages->Find(stageId)) {
            // The stored values must be combined in before SetStageStatus, which overwrites. If
            // the server says locked with 1 star and the map holds unlocked with 3, the result is
            // unlocked with 3.
            isUnlocked = isUnlocked || (*known)->isUnlocked;
            stageStars = std::max(stageStars, (*known)->collectedStars);
        }
    }
    SetStageStatus(stageId, isUnlocked, stageStars, programType);
    // Questions go into one map per program, keyed by question id alone and not by stage, so an id
    // that turns up under two stages shares a single entry.
    ForEachEntry(tw::json::FindMember(stageNode, "questions"), [&](const nlohmann::json& questionNode, int) {
        MergeQuestionNode(questionNode, programType);
    });
}

void LCLevelManager::MergeQuestionNode(const nlohmann::json& questionNode, ProgramType programType) {
    const int id = ReadInt(questionNode, "id");
    int stars = ReadInt(questionNode, "userStarsCollected");
    // This check only reports; the number goes into the merge as it came.
    if (stars > 3) {
        Console::Error("userStarsCollected > 3 !! | programtype: " + NameOf(programType) +
                       "| questionNode: ID: " + std::to_string(id) +
                       "| collected stars: " + std::to_string(stars));
    }
    bool isCompleted = ReadBool(questionNode, "completed");
    const bool isNextActive = ReadBool(questionNode, "nextActiveLevel");
    if (const QuestionStatusDict* questions = QuestionMapOf(programType); questions != nullptr) {
        // Only completion and stars are combined with the stored status. With 2 stars and not
        // completed from the server against 3 stars and completed in the map, the question stays
        // completed with 3, while isNextActive passes through as sent.
        if (const QuestionStatusRef* known = questions->Find(id)) {
            isCompleted = isCompleted || (*known)->isCompleted;
            stars = std::max(stars, (*known)->collectedStars);
        }
    }
    const QuestionStatusRef status = SetQuestionStatus(id, isNextActive, isCompleted, stars, programType);
    if (programType == ProgramType::Pebblerun) {
        // SetQuestionStatus leaves the daily fields alone, so they have to be set separately. The
        // status it returned is the stored one, which puts them in the map.
        status->SetPBRNDetails(ReadBool(questionNode, "todayLabel"),
                               tw::json::ReadString(questionNode, "availableAt"));
    }
}

void LCLevelManager::SetPBRNDetails(int completedQuestionsCount, int notCompletedQuestionsCount,
                                    const nlohmann::json& stagesNode) {
    completedQuestionsCount_PBRN = completedQuestionsCount;
    notCompletedQuestionsCount_PBRN = notCompletedQuestionsCount;
    // Both indexes are reset first, so that the early return and a walk without a match leave
    // "none" and not the focus of an earlier reply.
    focusChapterIndex_PBRN = -1;
    focusQuestionIndex_PBRN = -1;
    if (!stagesNode.is_array()) return;
    // The walk uses plain indexes because the focus is a position in the reply. Stages without a
    // questions array are skipped but still counted: if stage 0 has none and the match is the
    // third question of stage 1, the focus is (1, 2).
    for (int i = 0; i < static_cast<int>(stagesNode.size()); ++i) {
        const nlohmann::json* questions = tw::json::FindMember(stagesNode[i], "questions");
        if (questions == nullptr || !questions->is_array()) continue;
        for (int j = 0; j < static_cast<int>(questions->size()); ++j) {
            const nlohmann::json& question = (*questions)[j];
            const bool completed = ReadBool(question, "completed");
            // Today's open question wins over the last chosen one, and ends the walk.
            if (ReadBool(question, "todayLabel") && !completed) {
                focusChapterIndex_PBRN = i;
                focusQuestionIndex_PBRN = j;
                return;
            }
            // A match here does not end the walk, since today's open question may still follow and
            // then replaces this focus.
            if (ReadInt(question, "id") != account::AccountStore::ChosenQuestionId_PBRN()) continue;
            if (completed || ReadBool(question, "nextActiveLevel")) {
                focusChapterIndex_PBRN = i;
                focusQuestionIndex_PBRN = j;
            } else {
                // The chosen question is neither won nor next any more, so the choice is dropped
                // and later replies do not look for it again.
                account::AccountStore::SetChosenQuestionId_PBRN(-1);
            }
        }
    }
}

// --- A won question ----------------------------------------------------------------------------

void LCLevelManager::UpdateQuestionStatusAfterCompletedQuestion(int levelId, int stageId, int questionId,
                                                                int collectedStars, ProgramType programType) {
    // The daily questions' progress is the server's alone; its next reply brings the change.
    if (programType == ProgramType::Pebblerun) return;
    QuestionStatusDict* dict = QuestionMapOf(programType);
    if (dict == nullptr) {
        Console::Warning("UpdateQuestionStatusAfterCompletedQuestion: " + NameOf(programType) +
                         " has no progress; the win of question " + std::to_string(questionId) +
                         " is not kept.");
        return;
    }
    QuestionStatusRef status;
    if (const QuestionStatusRef* stored = dict->Find(questionId)) {
        // Holds its own share of the status and not a pointer into the table, because
        // GetQuestionStatus below may add an entry to that same table.
        status = *stored;
        // A replay cannot lower the result: winning with 1 star after an earlier 3 keeps 3.
        status->UpdateCollectedStars(std::max(status->collectedStars, collectedStars));
        status->UpdateIsCompleted(true);
    } else {
        Console::Log("Question status with questionId = " + std::to_string(questionId) +
                     " is not yet added to questionStatusDict. Add QuestionStatus.");
        // The new entry starts as next-active so that the block below runs for it too and passes
        // the flag on to the following question.
        status = std::make_shared<LCQuestionStatus>(questionId, true, true, collectedStars);
        dict->TryAdd(questionId, status);
    }
    // Only the question that is currently next hands the flag on; replaying an older win leaves it
    // where it is. For questions 10, 11 and 12 with 11 next, winning 11 clears its flag and sets
    // it on 12. After the stage's last question, or when the stage is not in the catalogue, the
    // flag is cleared and no other question receives it.
    if (status->isNextActiveLevel) {
        status->UpdateIsNextActiveLevel(false);
        // Kept in a local because next points to a question of this stage, and the shared
        // reference keeps the stage alive while next is used.
        const StageRef stage = GetStageDetails(levelId, stageId);
        if (const QuestionInLCStageDetails* next =
                stage ? stage->GetNextQuestionByCurrentId(questionId) : nullptr) {
            GetQuestionStatus(next->id, programType)->UpdateIsNextActiveLevel(true);
        }
    }
    SaveCurrentStatusToPreferences(programType);
}

// --- The stored strings ------------------------------------------------------------------------

void LCLevelManager::SaveCurrentStatusToPreferences(ProgramType programType) {
    // Since an empty map is not written, saving right after ClearAllStatus without
    // clearPreferences keeps the old strings, and ApplyCachedStatus can still read them back.
    // Removing them takes ClearCurrentStatusPreferences.
    if (const StageStatusDict* stages = StageMapOf(programType); stages != nullptr && !stages->Empty()) {
        account::AccountStore::SetStagesStatus(programType, JoinEntries(*stages));
    }
    if (const QuestionStatusDict* questions = QuestionMapOf(programType);
        questions != nullptr && !questions->Empty()) {
        account::AccountStore::SetQuestionsStatus(programType, JoinEntries(*questions));
    }
}

bool LCLevelManager::ApplyCachedStatus(ProgramType programType) {
    if (StageMapOf(programType) == nullptr) {
        Console::Warning("ApplyCachedStatus :: " + NameOf(programType) +
                         " invalid. No cached value to apply.");
        return false;
    }
    // Both strings are needed because the two maps are saved independently: a program with stages
    // but no questions so far has only the first. That case is not treated as damage, so nothing
    // is cleared.
    if (!account::AccountStore::StagesStatus(programType) ||
        !account::AccountStore::QuestionsStatus(programType)) {
        Console::Log("Haven't saved status for " + NameOf(programType) + "before. Return false.");
        return false;
    }
    // The conversions write straight into the live maps, and the questions are not read if the
    // stages fail. A failure can thus leave new stages beside old questions, which is why both
    // maps are emptied below.
    if (ConvertPreferencesToStagesStatus(programType) && ConvertPreferencesToQuestionsStatus(programType)) {
        return true;
    }
    Console::Warning("ApplyCachedStatus :: the cached status of " + NameOf(programType) +
                     " is in the wrong format; it is cleared.");
    // Passing true removes the stored strings as well; otherwise the same malformed text would
    // fail again at the next call.
    ClearAllStatus(true, programType);
    return false;
}

// Adds to what the map already holds: it is not emptied first, so entries the string does not name
// remain. After false it may hold part of the string.
bool LCLevelManager::ConvertPreferencesToStagesStatus(ProgramType programType) {
    StageStatusDict* dict = StageMapOf(programType);
    if (dict != nullptr &&
        ReadEntries<LCStageStatus>(account::AccountStore::StagesStatus(programType), *dict))
        return true;
    Console::Warning("ConvertPreferencesToStagesStatus :: reading the stored stages of " +
                     NameOf(programType) + " failed.");
    return false;
}

bool LCLevelManager::ConvertPreferencesToQuestionsStatus(ProgramType programType) {
    QuestionStatusDict* dict = QuestionMapOf(programType);
    if (dict != nullptr &&
        ReadEntries<LCQuestionStatus>(account::AccountStore::QuestionsStatus(programType), *dict)) {
        return true;
    }
    Console::Warning("ConvertPreferencesToQuestionsStatus :: reading the stored questions of " +
                     NameOf(programType) + " failed.");
    return false;
}

void LCLevelManager::ClearAllStatus(bool clearPreferences, ProgramType programType) {
    StageStatusDict* stages = StageMapOf(programType);
    QuestionStatusDict* questions = QuestionMapOf(programType);
    // Both maps must be found before either is emptied, so stages and questions are cleared
    // together or not at all.
    if (stages == nullptr || questions == nullptr) {
        Console::Warning("ClearAllStatus :: " + NameOf(programType) + " invalid. No status to clear.");
        return;
    }
    // Statuses handed out earlier stay alive with their holders but are cut off from the map; a
    // later merge builds new objects that they do not follow.
    stages->Clear();
    questions->Clear();
    if (clearPreferences) ClearCurrentStatusPreferences(programType);
}

void LCLevelManager::ClearCurrentStatusPreferences(ProgramType programType) {
    if (StageMapOf(programType) == nullptr) {
        Console::Warning("ClearCurrentStatusPreferences :: " + NameOf(programType) +
                         " invalid. No preferences to clear.");
        return;
    }
    // Stores no value instead of an empty string, because ApplyCachedStatus takes the absence of a
    // string to mean that nothing was saved.
    account::AccountStore::SetStagesStatus(programType, std::nullopt);
    account::AccountStore::SetQuestionsStatus(programType, std::nullopt);
}

// --- Unlocking rules ---------------------------------------------------------------------------

bool LCLevelManager::GetIsStagePlayable(int stageId, ProgramType programType) {
    // Goes through GetStageStatus, so asking about an unknown stage also adds it to the map.
    return GetStageStatus(stageId, programType)->isUnlocked;
}

bool LCLevelManager::GetIsQuestionPlayable(int stageId, int questionId, ProgramType programType) {
    // The stage is tested first, and for a locked one the question is not looked up, so no default
    // entry is added for it.
    return GetIsStagePlayable(stageId, programType) &&
           GetQuestionStatus(questionId, programType)->GetIsUnlocked();
}

}  // namespace tw::learning
