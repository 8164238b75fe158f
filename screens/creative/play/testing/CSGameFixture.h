// Test support for the created-map play scene against the local game server: a classroom guest
// signed in, a mission uploaded and written to its cache file as the mission list does, the scene
// built and its first game set up, and helpers that put a program into the editor and run it to the
// result panel, and the drag into the main panel for window tests. Header-only; main thread only.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "account/testing/AccountFlowFixture.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/files/FrameworkConstant.h"
#include "editor/LCActionBlocks.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "screens/creative/play/CSCodingGameManager.h"
#include "screens/creative/play/CSGameResult.h"
#include "screens/creative/play/CSGameScene.h"
#include "screens/creative/play/CSResultPanel.h"
#include "ui/TextLabel.h"
#include "world/SolutionSet.h"
#include "world/creative/play/CSGameMapManager.h"
#include "world/creative/play/CSPlayerController.h"
#include "world/testing/TestStage.h"

namespace tw::screens::testing {

// The created-map game's classes keep the session layer's namespace.
using namespace tw::session;

using account::testing::PopupView;
using Actions = commands::CommandDetails::CommandActions;
using Rows = std::vector<std::string>;

// The map with its solver's answer as "suggestedAnswer", as the editor uploads it.
inline nlohmann::json WithSuggestedAnswer(nlohmann::json map) {
    const auto solved =
        world::SolutionSet::FindSuggestedSolnForCreativeSpace(world::LCMapDataInfo::FromJson(map).Value());
    nlohmann::json answer = nlohmann::json::array();
    for (Actions action : solved->GetSolutionCmdList()) {
        answer.push_back({{"actionId", std::to_string(static_cast<int>(action))}});
    }
    map["suggestedAnswer"] = {{"answer", answer}};
    return map;
}

// A shipped created map with its answer.
inline nlohmann::json MissionJson(const std::string& fixture) {
    return WithSuggestedAnswer(nlohmann::json::parse(world::testing::ReadMapFixtureText(fixture)));
}

// Drags the palette block into the main panel's visible area `mainPanelView`, below its blocks,
// coming in from the left.
inline void DragIntoMainPanel(tw::testing::PointerDriver& pointer, const editor::LCCommandManager& editor,
                              const engine::GameObject& mainPanelView, Actions action) {
    editor::LCActionBlocks* block = editor.FindActionBlock(action);
    ASSERT_NE(block, nullptr);
    // The finger holds the block by its middle: it aims at the lower part of the view.
    const engine::Vec2 finger = pointer.PointIn(mainPanelView, {0.45f, 0.8f});
    pointer.PressAt(pointer.PointIn(block->Owner()));
    pointer.MoveTo({finger.x - 200, finger.y}, 4);
    pointer.MoveTo(finger, 4);
    pointer.Release();
}

inline std::string PresetOf(const std::vector<Actions>& program) {
    nlohmann::json presets = nlohmann::json::array();
    for (Actions action : program) presets.push_back({{"type", static_cast<int>(action)}});
    return presets.dump();
}

class CSGameFixture : public account::testing::AccountFlowFixture {
protected:
    void SetUp() override {
        AccountFlowFixture::SetUp();
        if (HasFatalFailure()) return;
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Classroom);
        Queue::Instance()->Init(core::GameConfigEnum::GameMode::Classroom);
        core::GameDataCtx::Current().CurrentInGameGameMode = core::GameDataCtx::InGameGameMode::CreativeSpace;
        LogInAGuest();
        account::AccountStore::SetDisplayName("");
    }

    // The mission shared on the server by a child of that name; its unique id.
    std::string SubmitMission(const nlohmann::json& map, const std::string& name) {
        nlohmann::ordered_json mission{{"traps", "0"},   {"crystals", "0"},
                                       {"content", map}, {"suggestedAnswer", map["suggestedAnswer"]},
                                       {"name", name},   {"email", "ada@example.com"}};
        const nlohmann::ordered_json reply =
            TestRoute("POST", "/api/classroom/creativeSpace/submitGeneratedMission?v=2.3.4", mission.dump());
        EXPECT_TRUE(reply.value("success", false)) << reply.dump();
        return reply.value("success", false) ? reply["result"]["uniqueId"].get<std::string>() : std::string();
    }
    // Uploads the mission to the server, writes its cache file as the mission list does, builds the
    // scene, whose manager starts the game, and waits until the game is set up.
    void Play(const nlohmann::json& map) {
        ASSERT_NO_FATAL_FAILURE(Open(map));
        ASSERT_TRUE(WaitFor([&] { return ready > 0; })) << "the game was not set up";
        Frames(3);  // the editor's set-up
    }
    // The upload, the cache file and the scene, without waiting for the game.
    void Open(const nlohmann::json& map) {
        ASSERT_NO_FATAL_FAILURE(uniqueId = SubmitMission(map, "Ada"));
        core::GameDataCtx::Current().SelectedCreativeSpaceQuestionUniqueId = uniqueId;
        const std::filesystem::path file =
            std::filesystem::path(Tamblewood::Core::FrameworkConstant::PersistentDataPath()) /
            core::GameDataConstant::CacheFolderName / core::GameDataConstant::CreativeSpaceFolderName /
            core::GameDataConstant::CreatedQuestionFolderName / (uniqueId + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << map.dump();
        scene = CSGameScene::Build();
        Game().gameReadyEvent.AddListener([this] { ++ready; });
    }
    void PlayFixture(const std::string& fixture) { Play(MissionJson(fixture)); }

    CSCodingGameManager& Game() { return *scene.game.Get(); }
    CSGameResult& Result() { return *scene.result.Get(); }
    CSResultPanelManager& Panel() { return *scene.resultPanel.Get(); }
    CSResultPanelViewPresenter& View() { return *Panel().viewPresenter.Get(); }
    editor::LCCommandManager& Editor() { return *scene.editor.editor.Get(); }
    world::CSGameMapManager& Stage() { return *scene.stage.stage.Get(); }

    void SetProgram(const std::vector<Actions>& program) {
        Editor().RemoveAllCommandsFromAllPanel(true);
        Frames(1);
        const nlohmann::json presets = nlohmann::json::parse(PresetOf(program));
        ASSERT_TRUE(Editor().AddPresetCommands(&presets).Ok());
        Frames(1);
    }
    // Runs the program in the editor; frames until the panel is open (or a minute of game time).
    bool RunToPanel() {
        Game().OnRunCommandBtnClick();
        return WaitFor([&] { return Panel().Owner().ActiveSelf() || PopupView::IsShown(); });
    }
    std::string Text(const engine::Ref<ui::TextLabel>& label) { return label.Get()->Value(); }
    // The popup of the second look (the quit question, the not-available message), or none.
    static engine::GameObject* QuitPopup() {
        return engine::Engine::Current().Find("LCGeneralPopupCanvas_Type2");
    }
    int MissionAnswers() { return static_cast<int>(Stored()["missionAnswers"].size()); }

    CSGameScene scene;
    std::string uniqueId;
    int ready = 0;
};

}  // namespace tw::screens::testing
