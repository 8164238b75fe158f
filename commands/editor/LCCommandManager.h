// The command editor of one character's program in the single-player, created-map and online
// collaboration games. This part holds the editor's program records: the stage's preset blocks,
// the answer of each panel, one attempt per run and the counts the star conditions test. The
// palette, panel focus, drop targeting, layout and run display are the operations of the base
// that the full editor fills, with the two placement steps declared here. A scene component that
// lives with its game scene; main thread only.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "commands/ResultStarConditionJson.h"
#include "commands/ResultTrialJSON.h"
#include "commands/editor/CommandManagerBase.h"

namespace tw::commands {

class AttemptResultSource;
class CommandUIManagerBase;

class LCCommandManager : public CommandManagerBase {
public:
    using AnswerJSON = CommandManagerDetails::AnswerJSON;
    using LoopConditionDict = ResultStarConditionJson::LoopConditionDict;
    using IfConditionDict = ResultStarConditionJson::IfConditionDict;

    // The view's layers: open pickers, the palette, blocks being created or dragged.
    enum class ContainerType : int32_t { TempLoopIf = 0, ActionBlock = 1, ActionBlockAnswer = 2 };

    // A position count over a panel's blocks: how many were passed and whether the one sought was.
    struct TraverseReturn {
        int count = 0;
        bool isFound = false;
    };

    // Preset items nested deeper than this are refused: no panel lays out or runs such depths.
    static constexpr int maxPresetDepth = 32;

    // The view and the result bookkeeping of the scene (the created-map game's is read in its
    // mode); the scene sets them when it builds the editor.
    void SetUIManager(CommandUIManagerBase* view);
    CommandUIManagerBase* GetUIManager() const;
    void SetResultSources(AttemptResultSource* stageResult, AttemptResultSource* creativeSpaceResult);

    PanelType GetCurrentFocusPanel() const { return currentFocusPanel; }

    // The base part, the attempts emptied, the focus on the main panel, the view scrolled to the
    // top and initialised.
    void InitCommandManager(int playerId, IIfConditionEvaluator* playerCtrl) override;

    // --- Presets ----------------------------------------------------------------------------------
    // Fills the panels from the stage's preset array and lays each panel out; the focus ends on
    // the main panel. The blocks take nothing from the palette and write no usage record.
    Status AddPresetCommands(const nlohmann::json* presetCommands) override;
    // The recursive reader: appends the items of `array` under `parent`. An item that names no
    // block, a call inside a function panel, or a block without a template is skipped with a
    // logged error; a loop without a usable "count" repeats once.
    Status CreatePresetCommandInsideLoop(CommandStructureBase& parent, const nlohmann::json* array);

    // --- Answers ----------------------------------------------------------------------------------
    EntireAnswerJSON GetAnswerJson(PanelType panelType) override;
    std::string GetAnswerJSONString(PanelType panelType) override;
    // The blocks under a panel root or a loop or if as answer records; a block being dragged is
    // left out, every call carries its whole function panel, and `order` restarts in every body.
    std::vector<AnswerJSON> CreateAnswer(const CommandStructureBase& parent) const;

    // --- Attempts ---------------------------------------------------------------------------------
    // Appends one attempt: the main panel's program, its number, and the result bookkeeping's
    // stars, crystals and time.
    void SaveCommandToList();
    const ResultTrialsJSON& GetEntireGameResult() const override { return resultTrials; }
    void ResetResultTrials() { resultTrials.Clear(); }

    // --- Star counts ------------------------------------------------------------------------------
    ResultStarConditionJson GetResultStarConditionJson() override;
    // Loops of each of the six counts and ifs of each of the four conditions in the main panel, at
    // any depth; a call is not followed into its function.
    LoopConditionDict GetLoopConditionList() const;
    IfConditionDict GetIfConditionList() const;
    int GetFunctionOneCount() const;
    int GetFunctionTwoCount() const;

protected:
    void SetCurrentFocusPanel(PanelType panel) { currentFocusPanel = panel; }
    // Shows a block under its tree parent: under the panel's object for a panel root, else in the
    // parent block's body; at `index` among its siblings (-1 last), on the placed-block layer,
    // sized for its level.
    virtual void SetCommandToPanel(LCActionBlocksAnswer& block, CommandStructureBase& parent, int index) = 0;
    // Lays the focus panel out again and counts its blocks.
    virtual void RefreshCommandPanel() = 0;

private:
    class PresetReader;

    // The star counts of the main panel's program, the block being dragged left out.
    ResultStarConditionJson StarCountsOfMainPanel() const;

    ResultTrialsJSON resultTrials;                  // the attempts of the current question
    engine::Ref<CommandUIManagerBase> uiManager;    // the view
    engine::Ref<AttemptResultSource> stageResult;   // result bookkeeping of the scene
    engine::Ref<AttemptResultSource> cSGameResult;  // the created-map game's, read instead in that mode
    PanelType currentFocusPanel = PanelType::MainPanel;
};

}  // namespace tw::commands
