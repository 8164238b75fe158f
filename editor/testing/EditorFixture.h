// Test fixture for the command editor: the usage-record fixture (real databases, analytics on, a
// single-player game) with an EditorTestScene in it, a pointer driver, and helpers that speak
// the editor: set up a stage, describe a panel, take a palette block to a place, drag a placed
// block, read back the usage records in short. Test support only.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "analytics/usage/testing/UsageLogFixture.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "editor/testing/EditorHand.h"
#include "editor/testing/EditorTestScene.h"
#include "platform/engine/testing/PointerDriver.h"
#include "world/testing/TestStage.h"

namespace tw::editor::testing {

// The editor's classes keep the command layer's namespace.
using namespace tw::commands;

class EditorFixture : public analytics::testing::UsageLogFixture {
protected:
    using Actions = CommandDetails::CommandActions;
    using Panel = CommandManagerDetails::PanelType;
    // The editor's outcomes; the usage-log queue's send status is not needed here.
    using Status = tw::Status;

    // With `build` the editor's widgets come from it (EditorTestScene).
    explicit EditorFixture(const EditorTestScene::Build& build = {})
        : scene(MakeScene(build)), pointer(GetEngine()) {
        Editor().InitCommandManager(0, &conditions);
        Frames(1);
    }

    // The single-player edition's, whose panels show their counts.
    static std::unique_ptr<EditorTestScene> MakeScene(const EditorTestScene::Build& build = {}) {
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
        return std::make_unique<EditorTestScene>(build);
    }
    LCCommandManager& Editor() { return scene->Editor(); }
    // Runs frames until `seconds` of game time have gone by.
    void FramesFor(double seconds) {
        const double end = GetEngine().GetTime().GameTime() + seconds - engine::Time::kEpsilon;
        while (GetEngine().GetTime().GameTime() < end) Frames(1);
    }
    CommandPanelStructure& Root(Panel panel) {
        return *Editor().GetCommandPanelStructureFromPanelType(panel);
    }
    // The panel's blocks in the short text form of TestProgram ("Fwd Loop2!{Collect}").
    std::string Describe(Panel panel = Panel::MainPanel) {
        return commands::testing::TestProgram::Describe(Root(panel));
    }

    // What a stage set-up does: the main panel's limit, the palette and the preset blocks.
    tw::Status SetUpStage(const world::LCMapDataInfo& map) {
        tw::Status status = Editor().ApplyStageSetUp(
            {map.GetCommandsSizeLimit(), map.GetCommandsAvailableList(), map.GetPresetCommands()});
        Frames(1);
        return status;
    }
    tw::Status SetUpStage(const std::string& fixture) {
        return SetUpStage(world::testing::LoadMapFixture(fixture));
    }
    // A stage of the given palette, with the presets of `presetJson` (a JSON array text).
    tw::Status SetUpPresets(const std::string& presetJson) {
        Editor().ShowCommandsForLevel(AllBlocksUnlimited());
        const nlohmann::json presets = nlohmann::json::parse(presetJson);
        tw::Status status = Editor().AddPresetCommands(&presets);
        Frames(1);
        return status;
    }
    static std::vector<CommandManagerDetails::CommandsAvailable> AllBlocksUnlimited() {
        std::vector<CommandManagerDetails::CommandsAvailable> palette;
        for (Actions action : CommandMapping::CommandActionListInGameSceneDisplayOrder())
            palette.push_back({action, -1});
        return palette;
    }

    void GlideTo(engine::Vec2 to) { Hand().GlideTo(to); }
    LCActionBlocks& Palette(Actions action) { return Hand().Palette(action); }
    // The n-th placed block of a panel's top level.
    LCActionBlocksAnswer& Placed(Panel panel, size_t index) {
        return *LCActionBlocksAnswer::FromNode(Root(panel).GetCommandStructureChildList().at(index));
    }
    LCActionBlocksAnswer& Placed(size_t index) { return Placed(Panel::MainPanel, index); }

    // The finger's moves (EditorHand).
    EditorHand Hand() { return EditorHand(*scene, pointer); }
    void TakeFromPalette(Actions action, engine::Vec2 to) { Hand().TakeFromPalette(action, to); }
    engine::Vec2 GripOf(const LCActionBlocksAnswer& block) { return Hand().GripOf(block); }
    void DragPlaced(const LCActionBlocksAnswer& block, engine::Vec2 to) { Hand().DragPlaced(block, to); }
    void Tap(const engine::GameObject& object) { Hand().Tap(object); }

    // The usage records queued since the last call, each as "action cmd ... | M=..|F1=..|F2=..":
    // the record's own members in order and the three programs.
    std::vector<std::string> TakeRecords() {
        Manager().FlushPendingLogs();
        std::vector<std::string> records;
        static const std::regex members(
            R"re("timestamp":"[0-9]+", (?:"level_id":"[^"]*", "stage_id":"[^"]*", "question_id":"[^"]*", )?(.*?)(, "current_M":"([^"]*)", "current_F1":"([^"]*)", "current_F2":"([^"]*)")?\}\})re");
        for (const Row& row : Rows()) {
            std::smatch match;
            if (!std::regex_search(row.content, match, members)) {
                records.push_back(row.content);
                continue;
            }
            std::string text =
                std::regex_replace(match[1].str(), std::regex(R"re("([a-z_]+)":"([^"]*)")re"), "$1=$2");
            text = std::regex_replace(text, std::regex(", "), " ");
            if (match[2].matched)
                text += " | M=" + match[3].str() + "|F1=" + match[4].str() + "|F2=" + match[5].str();
            records.push_back(text);
        }
        ClearRows();
        return records;
    }

    commands::testing::ScriptedConditions conditions;
    std::unique_ptr<EditorTestScene> scene;
    tw::testing::PointerDriver pointer;
};

}  // namespace tw::editor::testing
