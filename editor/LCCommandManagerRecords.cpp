/*
 * Fills the editor's panels from a stage's preset JSON, then reads them back as answers, attempt
 * records and star counts. AddPresetCommands hands the main panel's root to a PresetReader, which
 * recurses from list to item to body and places each block before reading what is inside it. A
 * function call's body goes to that function's own panel instead of under the call. Bad data
 * doesn't stop the reading: problems pile up in the reader and come back as one Status. The answer
 * and count methods keep no results of their own and work from the live panels, together with the
 * block cached for a move.
 */
#include <nlohmann/json.hpp>
#include <optional>

#include "commands/ProgramAnswerWriter.h"
#include "core/GameDataCtx.h"
#include "editor/CommandEditorGame.h"
#include "editor/CommandUIManagerBase.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCCommandManager.h"
#include "editor/LCIfActionBlock.h"
#include "editor/LCLoopActionBlock.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/json/JsonRead.h"

namespace tw::editor {

using engine::Console;
using nlohmann::json;
using Actions = commands::CommandDetails::CommandActions;
using LoopType = commands::CommandDetails::LoopTypeEnum;
using IfType = commands::CommandDetails::IfTypeEnum;

// Reads one stage's preset array into the editor, keeping every item it can and noting, for the
// log and the caller, each one it refused or repaired. Lives for one AddPresetCommands call.
class LCCommandManager::PresetReader {
public:
    explicit PresetReader(LCCommandManager& owner) : editor(owner) {}

    // Appends the array's items to the parent in order. A null array means there is nothing to
    // read and is no problem. Depth is 0 for the outermost list and grows by one with each body.
    void ReadList(commands::CommandStructureBase& parent, const json* array, const std::string& path,
                  int depth);
    Status Outcome() const;

private:
    // Where an item sits in the stage data, "presetCommand[2].commands[0]": spelt out for a message only.
    struct ItemPath {
        // A reference, so an ItemPath must not outlive the string it was made from. ReadList's
        // path argument lasts for the whole loop over the items.
        const std::string& list;
        std::size_t index;
        std::string Text() const { return list + "[" + std::to_string(index) + "]"; }
    };

    void ReadItem(commands::CommandStructureBase& parent, const json& item, const ItemPath& path, int depth);
    void ReadCall(commands::CommandStructureBase& parent, const json& item, Actions action,
                  const ItemPath& path, int depth);
    void ReadBody(commands::CommandStructureBase& parent, const json& item, const ItemPath& path, int depth);
    void Place(LCActionBlocksAnswer& block, commands::CommandStructureBase& parent);
    int ReadLoopCount(const json& item, const ItemPath& path);
    // Lenient members: a missing or null member reads as false, none or no array.
    bool ReadFlag(const json& item, std::string_view key, const ItemPath& path);
    std::optional<int> ReadNumber(const json& item, std::string_view key, const ItemPath& path);
    const json* ReadArray(const json& item, std::string_view key, const ItemPath& path);
    void Refuse(const std::string& message);
    void Repair(const std::string& message);

    LCCommandManager& editor;  // the caller; outlives the reader
    // Refusals and repairs together, in the order they were met. Empty means success.
    std::vector<std::string> problems;
};

void LCCommandManager::PresetReader::Refuse(const std::string& message) {
    Console::Error("Preset blocks: " + message);
    problems.push_back(message);
}

// Differs from Refuse only in log severity. A repaired item is still placed, but its message also
// turns the outcome into Invalid.
void LCCommandManager::PresetReader::Repair(const std::string& message) {
    Console::Warning("Preset blocks: " + message);
    problems.push_back(message);
}

// Invalid does not mean that nothing was read: blocks already placed stay in the panels. Two
// problems a and b give "Preset blocks: a; b".
Status LCCommandManager::PresetReader::Outcome() const {
    if (problems.empty()) {
        return Status::Success();
    }
    std::string message = "Preset blocks: ";
    for (size_t i = 0; i < problems.size(); ++i) {
        message += (i == 0 ? "" : "; ") + problems[i];
    }
    return Status::Invalid(message);
}

bool LCCommandManager::PresetReader::ReadFlag(const json& item, std::string_view key, const ItemPath& path) {
    const json* member = tw::json::FindMember(item, key);
    if (member == nullptr || member->is_null()) {
        return false;
    }
    if (member->is_boolean()) {
        return member->get<bool>();
    }
    // Stage data may write flags as 0 and 1. Another number, such as 2, falls through to the
    // repair and reads as false.
    if (const std::optional<int> number = tw::json::AsInt(*member);
        number && (*number == 0 || *number == 1)) {
        return *number == 1;
    }
    Repair(path.Text() + "." + std::string(key) + " is not true or false; read as false");
    return false;
}

// An absent number and an unreadable one both return nullopt, but only the unreadable one is
// recorded. A caller that must tell them apart has to look at the member itself.
std::optional<int> LCCommandManager::PresetReader::ReadNumber(const json& item, std::string_view key,
                                                              const ItemPath& path) {
    const json* member = tw::json::FindMember(item, key);
    if (member == nullptr || member->is_null()) {
        return std::nullopt;
    }
    std::optional<int> number = tw::json::AsInt(*member);
    if (!number) {
        Repair(path.Text() + "." + std::string(key) + " is not a whole number");
    }
    return number;
}

// The pointer leads into the item's own JSON, so it is valid only while the stage data lives.
const json* LCCommandManager::PresetReader::ReadArray(const json& item, std::string_view key,
                                                      const ItemPath& path) {
    const json* member = tw::json::FindMember(item, key);
    if (member == nullptr || member->is_null()) {
        return nullptr;
    }
    if (!member->is_array()) {
        Repair(path.Text() + "." + std::string(key) + " is not an array; read as empty");
        return nullptr;
    }
    return member;
}

void LCCommandManager::PresetReader::ReadList(commands::CommandStructureBase& parent, const json* array,
                                              const std::string& path, int depth) {
    if (array == nullptr || array->is_null()) {
        return;
    }
    // ReadBody passes on nothing but arrays, so this refusal concerns the outermost value of the
    // stage data.
    if (!array->is_array()) {
        Refuse(path + " is not an array; no block read from it");
        return;
    }
    // Bounds the recursion. A list exactly at the limit is still read: with a limit of 3, depths 0
    // to 3 pass and 4 is refused. The whole list is dropped with a single message, while its
    // siblings further up go on being read.
    if (depth > maxPresetDepth) {
        Refuse(path + " nests blocks deeper than " + std::to_string(maxPresetDepth) + " levels; skipped");
        return;
    }
    for (size_t i = 0; i < array->size(); ++i) {
        ReadItem(parent, (*array)[i], ItemPath{path, i}, depth);
    }
}

void LCCommandManager::PresetReader::ReadItem(commands::CommandStructureBase& parent, const json& item,
                                              const ItemPath& path, int depth) {
    if (!item.is_object()) {
        Refuse(path.Text() + " is not an object; skipped");
        return;
    }
    const std::optional<int> type = ReadNumber(item, "type", path);
    // Checked as a plain number, before the cast below, so that only values that name a block
    // become an action.
    if (!type || !commands::CommandDetails::IsBlockAction(*type)) {
        // Only the wording of the message depends on this. A type that is present but no whole
        // number leaves two entries, one from ReadNumber and this refusal.
        const std::string given = type                                ? std::to_string(*type)
                                  : tw::json::HasMember(item, "type") ? std::string("unreadable")
                                                                      : std::string("missing");
        Refuse(path.Text() + " names no block (type " + given + "); skipped");
        return;
    }
    const auto action = static_cast<Actions>(*type);
    // Calls branch off before a block is created, because a call item may want no block at all and
    // its commands belong to another panel.
    if (action == Actions::FunctionOne || action == Actions::FunctionTwo) {
        ReadCall(parent, item, action, path, depth);
        return;
    }
    LCActionBlocksAnswer* block =
        editor.CreateCommandActionAnswerBlock(action, ReadFlag(item, "isLocked", path));
    // Without a block there is no parent for the body, so the item's nested commands are skipped
    // along with it.
    if (block == nullptr) {
        Refuse(path.Text() + " has no block template (type " + std::to_string(*type) + "); skipped");
        return;
    }
    // The block must be in the structure before its body is read: a call nested in it is accepted
    // or refused by the panel its parent belongs to.
    Place(*block, parent);
    // The component on the created block decides which settings are read, not the action number. A
    // condition that is missing or not an array reaches InitIf as null.
    if (auto* ifBlock = block->Owner().GetComponent<LCIfActionBlock>()) {
        ifBlock->InitIf(ReadFlag(item, "isConditionLocked", path), ReadArray(item, "condition", path),
                        editor);
    }
    if (auto* loop = block->Owner().GetComponent<LCLoopActionBlock>()) {
        loop->InitLoop(ReadLoopCount(item, path), ReadFlag(item, "isCountLocked", path), editor);
    }
    // Only these two actions hold a body. A "commands" member on another kind of block is ignored
    // without a message.
    if (action == Actions::Loop || action == Actions::If) {
        ReadBody(*block, item, path, depth);
    }
}

// One item can do three things: put a call block in the main panel, set the function's limit and
// fill the function's panel. With inMain false, a count of 4 and two commands, the main panel
// gains nothing, while the function gets a limit of 4 and two blocks.
void LCCommandManager::PresetReader::ReadCall(commands::CommandStructureBase& parent, const json& item,
                                              Actions action, const ItemPath& path, int depth) {
    // The palette offers no calls while a function panel has the focus; stage data may not
    // either, or a function could call itself.
    if (editor.GetPanelTypeOfNode(parent) != PanelType::MainPanel) {
        Refuse(path.Text() + " calls a function from inside a function panel; skipped with its blocks");
        return;
    }
    // Two items that name the same function fill the same panel, the second one's blocks following
    // the first one's.
    const PanelType panel = action == Actions::FunctionOne ? PanelType::FunctionOne : PanelType::FunctionTwo;
    if (ReadFlag(item, "inMain", path)) {
        if (LCActionBlocksAnswer* call =
                editor.CreateCommandActionAnswerBlock(action, ReadFlag(item, "isLocked", path))) {
            Place(*call, parent);
        } else {
            Refuse(path.Text() + " has no block template for its call; its function is still filled");
        }
    }
    // A call without a limit leaves its function unlimited: a limit of 0 would bar every run.
    editor.SetCommandLimit(panel, ReadNumber(item, "count", path).value_or(-1));
    // The body hangs under the function panel's root, which is why a call inside it meets the
    // refusal above. Depth carries on from the call instead of restarting: a call in a list at
    // depth 2 has its function's body read at depth 3.
    if (commands::CommandPanelStructure* root = editor.GetCommandPanelStructureFromPanelType(panel)) {
        ReadBody(*root, item, path, depth);
    }
}

void LCCommandManager::PresetReader::ReadBody(commands::CommandStructureBase& parent, const json& item,
                                              const ItemPath& path, int depth) {
    const json* body = ReadArray(item, "commands", path);
    // An empty body stops here, before the depth check, so a childless loop at the deepest
    // permitted level is not reported.
    if (body != nullptr && !body->empty()) {
        ReadList(parent, body, path.Text() + ".commands", depth + 1);
    }
}

// Links the block into the program's structure first, then sets it into the panel under the same
// parent. The index -1 appends in both calls, which keeps the blocks in the order of the JSON
// array.
void LCCommandManager::PresetReader::Place(LCActionBlocksAnswer& block,
                                           commands::CommandStructureBase& parent) {
    commands::CommandStructureBase::TransferCommandStructure(&block, &parent, -1);
    editor.SetCommandToPanel(block, parent, -1, true);
}

// Whatever the data holds, the result is a count the loop block knows. A count that is present but
// unreadable is recorded twice, by ReadNumber and here.
int LCCommandManager::PresetReader::ReadLoopCount(const json& item, const ItemPath& path) {
    const std::optional<int> count = ReadNumber(item, "count", path);
    if (!count) {
        // A loop that shows 0 never runs its body; the picker's smallest count is 1.
        Repair(path.Text() + " is a loop without a count; it repeats once");
        return 1;
    }
    // A count is valid only if the loop block's own mapping gives it back unchanged: 2 maps to 2
    // and is kept, while a number that comes back different is replaced by 1.
    if (LCLoopActionBlock::GetLoopCountByTypeEnum(*count) != *count) {
        Repair(path.Text() + ".count " + std::to_string(*count) + " is not a loop count; it repeats once");
        return 1;
    }
    return *count;
}

// Leaves the main panel in focus whatever the outcome. Null presets still refresh the panels and
// return success.
Status LCCommandManager::AddPresetCommands(const json* presetCommands) {
    currentFocusPanel = PanelType::MainPanel;
    Status status = Status::Success();
    if (commands::CommandPanelStructure* main = GetCommandPanelStructureFromPanelType(PanelType::MainPanel)) {
        // Missing panels are an error only when there were presets to place. The reader never ran
        // in this case, so the message is logged here.
        status = CreatePresetCommandInsideLoop(*main, presetCommands);
    } else if (presetCommands != nullptr) {
        status =
            Status::Unavailable("Preset blocks: the editor has no panels yet; call InitCommandManager first");
        Console::Error(status.Message());
    }
    // RefreshCommandPanel takes no panel and works on the one in focus, so the focus visits each
    // in turn. All three need it, since call items in the main list can fill the function panels.
    for (PanelType panel : {PanelType::MainPanel, PanelType::FunctionOne, PanelType::FunctionTwo}) {
        currentFocusPanel = panel;
        RefreshCommandPanel();
    }
    // The loop ends with the second function panel in focus.
    currentFocusPanel = PanelType::MainPanel;
    return status;
}

// Each call gets a fresh reader, so problems from an earlier stage do not leak into this status.
// Depth starts at 0 here, however deep the given parent already stands.
Status LCCommandManager::CreatePresetCommandInsideLoop(commands::CommandStructureBase& parent,
                                                       const json* array) {
    PresetReader reader(*this);
    reader.ReadList(parent, array, "presetCommand", 0);
    return reader.Outcome();
}

std::vector<LCCommandManager::AnswerJSON> LCCommandManager::CreateAnswer(
    const commands::CommandStructureBase& parent) const {
    return commands::ProgramAnswerWriter::CreateAnswer(parent, GetPanelStructureDict(),
                                                       GetCachedCommandToMove());
}

CommandManagerBase::EntireAnswerJSON LCCommandManager::GetAnswerJson(PanelType panelType) {
    return commands::ProgramAnswerWriter::GetAnswerJson(panelType, GetPanelStructureDict(),
                                                        GetCachedCommandToMove());
}

std::string LCCommandManager::GetAnswerJSONString(PanelType panelType) {
    return GetAnswerJson(panelType).ToJsonText();
}

// Appends one trial per call, even when the program is the same as in the trial before. Without a
// main panel the trial is still recorded, with an empty answer.
void LCCommandManager::SaveCommandToList() {
    commands::CommandManagerDetails::ResultTrialJSON trial;
    if (const commands::CommandPanelStructure* main =
            GetCommandPanelStructureFromPanelType(PanelType::MainPanel)) {
        trial.answer = CreateAnswer(*main);
    }
    // Numbered from 1 and taken before the push: with two trials stored, this one becomes 3.
    trial.order = static_cast<int>(resultTrials.trialsList.size()) + 1;
    const bool isCreativeSpace = core::GameDataCtx::Current().CurrentInGameGameMode ==
                                 core::GameDataCtx::InGameGameMode::CreativeSpace;
    // The game mode alone picks the source. If the chosen one is absent, the other is not tried
    // and the result fields keep their initial values.
    if (AttemptResultSource* result = isCreativeSpace ? cSGameResult.Get() : stageResult.Get()) {
        trial.starCollected = result->GetResultStarCount();
        trial.collectablesCollected = result->GetCollectedGoodCrystalCount();
        trial.timeSpend = result->GetTimeSpent();
    } else {
        Console::Warning(
            "SaveCommandToList: the scene has no result bookkeeping; the attempt has no stars, "
            "crystals or time.");
    }
    resultTrials.trialsList.push_back(std::move(trial));
}

CommandManagerBase::ResultStarConditionJson LCCommandManager::GetResultStarConditionJson() {
    return StarCountsOfMainPanel();
}

// This getter and the three below each recount the whole main panel and keep one part. A caller
// that needs several parts gets them from a single count through GetResultStarConditionJson.
LCCommandManager::LoopConditionDict LCCommandManager::GetLoopConditionList() const {
    return StarCountsOfMainPanel().loopConditionDict;
}

LCCommandManager::IfConditionDict LCCommandManager::GetIfConditionList() const {
    return StarCountsOfMainPanel().ifConditionDict;
}

int LCCommandManager::GetFunctionOneCount() const { return StarCountsOfMainPanel().functionOneCount; }

int LCCommandManager::GetFunctionTwoCount() const { return StarCountsOfMainPanel().functionTwoCount; }

// The one place where the star counts are made, so the getters above cannot disagree about the
// same program.
CommandManagerBase::ResultStarConditionJson LCCommandManager::StarCountsOfMainPanel() const {
    return ResultStarConditionJson::OfMainPanel(GetCurrentMainPanelCommandCount(),
                                                GetCommandPanelStructureFromPanelType(PanelType::MainPanel),
                                                GetCachedCommandToMove());
}

}  // namespace tw::editor
