// Test support for the classroom's shared-device game played headless: an engine fixture
// underneath (by default the usage-record fixture: real databases, a signed-in child) with the
// game's objects built for two or four players (ClassroomGameScene) in the Classroom edition,
// maps drawn as rows of text with a start and an end per player, and helpers that join the
// players, put programs into their editors, press Ready and run frames until the game reaches a
// state. Header-only so the benchmark can use it; main thread only, inside one engine.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "analytics/usage/testing/UsageLogFixture.h"
#include "classroom/game/ClassroomCodingGameManager.h"
#include "classroom/game/ClassroomGameScene.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "editor/ClassroomCommandManager.h"
#include "editor/ClassroomCommandUIManager.h"
#include "editor/LCActionBlocks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"
#include "session/LCStageResult.h"
#include "session/testing/DrawnMap.h"
#include "world/LCMapDataInfo.h"
#include "world/character/CRCollabPlayerController.h"

namespace tw::classroom::testing {

template <class Base>
class ClassroomGameFixtureOf : public Base {
protected:
    using Editor = editor::ClassroomCommandManager;
    using Report = ClassroomCodingGameManager::TurnReport;

    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Classroom);
        core::GameDataCtx::Current().CurrentInGameGameMode =
            core::GameDataCtx::InGameGameMode::ClassroomMultiplayer;
    }

    // The game's objects for `players` editors.
    void BuildScene(int players) {
        scene = ClassroomGameScene::Build(players);
        Game().SetAnimSpeed(1);
        Game().turnEvent.AddListener([this](const Report& report) { turns.push_back(report); });
        Game().gameFinishedEvent.AddListener([this] { ++wins; });
        this->Frames(1);
    }

    ClassroomCodingGameManager& Game() { return *scene.game.Get(); }
    session::LCStageResult& Result() { return *scene.result.Get(); }
    Editor& EditorOf(int player) { return *scene.panels[static_cast<std::size_t>(player)].editor.Get(); }
    editor::ClassroomCommandUIManager& ViewOf(int player) {
        return *scene.panels[static_cast<std::size_t>(player)].view.Get();
    }
    int Players() const { return static_cast<int>(scene.panels.size()); }

    // n lanes of one tile side by side, each from its player's start to its player's end point.
    static std::vector<std::string> Lanes(int players) {
        std::vector<std::string> rows(3);
        for (int i = 0; i < players; ++i) {
            const std::string gap = i == 0 ? "" : " ";
            rows[0] += gap + std::string(1, static_cast<char>('A' + i));
            rows[1] += gap + ".";
            rows[2] += gap + std::string(1, static_cast<char>('1' + i));
        }
        return rows;
    }
    // A map drawn as rows of text (session::testing::DrawMap: '1' to '4' the players' starts, 'A' to
    // 'D' their end points); fails the test when it does not read.
    static world::LCMapDataInfo DrawMap(const std::vector<std::string>& rows) {
        tw::Result<world::LCMapDataInfo> info = session::testing::DrawMap(rows);
        EXPECT_TRUE(info.Ok()) << info.Message();
        return info.Ok() ? std::move(info.Value()) : world::LCMapDataInfo::FromTables({}).Value();
    }

    // Sets the game up on the map and waits out the editors' two-frame set-up.
    void StartGame(const world::LCMapDataInfo& map) {
        Game().InitWithMap(map);
        this->Frames(2);
    }
    // Every in-use player joins; runs until the count-in has opened the panels for planning.
    void JoinAll() {
        const int players = Game().GetCurrentInGamePlayerNo();
        for (int i = 0; i < players; ++i) EditorOf(i).JoinClassroomCollaborationGame();
        ASSERT_TRUE(PlayUntil([&] { return IsPlanning(players); })) << "the panels should open for planning";
    }
    // Joined, and the stand-by picture gone: the count-in has opened the panel.
    bool IsPlanning(int players) {
        for (int i = 0; i < players; ++i) {
            if (!EditorOf(i).GetIsClassroomModeJoined() || IsShown(ViewOf(i).GetClassroomParts().standByObj))
                return false;
        }
        return true;
    }
    // The program of a player's main panel (and function panels) in the stage's preset form.
    void SetProgram(int player, const std::string& presetJson) {
        Editor& editor = EditorOf(player);
        editor.RemoveAllCommandsFromAllPanel(true);
        this->Frames(1);
        const nlohmann::json presets = nlohmann::json::parse(presetJson);
        ASSERT_TRUE(editor.AddPresetCommands(&presets).Ok());
        editor.SetStartButton(false);
        this->Frames(1);
    }
    // One block from the player's palette into the player's main panel by the finger: it comes in
    // from the palette's side and is released low in the panel's area, below a short program, as a
    // child appending a block would.
    void DragIntoMainPanel(int player, commands::CommandDetails::CommandActions action) {
        editor::LCActionBlocks* block = EditorOf(player).FindActionBlock(action);
        ASSERT_NE(block, nullptr);
        const engine::GameObject& area = ViewOf(player)
                                             .GetParts()
                                             .panels.at(commands::CommandManagerDetails::PanelType::MainPanel)
                                             .scrollRect.Get()
                                             ->Owner();
        tw::testing::PointerDriver& finger = this->Finger();
        const engine::Vec2 strip = finger.PointIn(area, {0.5f, 0.9f});
        finger.PressAt(finger.PointIn(block->Owner()));
        finger.MoveTo({strip.x - 60, strip.y}, 4);
        finger.MoveTo(strip, 4);
        finger.Release();
        this->Frames(2);
    }
    void ReadyAll() {
        for (int i = 0; i < Game().GetCurrentInGamePlayerNo(); ++i)
            EditorOf(i).OnClassroomModeReadyBtnClick();
    }
    // Runs until the run has ended: won, or the try-again button up.
    bool PlayOut(double seconds = 120) {
        return PlayUntil([&] { return Game().GetIsGameFinished() || Game().GetIsTryAgainShowing(); },
                         seconds);
    }
    template <class Condition>
    bool PlayUntil(Condition condition, double seconds = 60) {
        const double end = Now() + seconds;
        while (!condition()) {
            if (Now() >= end) return false;
            this->Frames(1);
        }
        return true;
    }
    double Now() { return this->GetEngine().GetTime().GameTime(); }
    int Attempts(int player) {
        return static_cast<int>(EditorOf(player).GetEntireGameResult().trialsList.size());
    }
    world::CRCollabPlayerController& Character(int player) { return *Game().GetClassroomCharacter(player); }
    template <class T>
    static bool IsShown(const engine::Ref<T>& object) {
        const T* live = object.Get();
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return live != nullptr && live->ActiveInHierarchy();
        } else {
            return live != nullptr && live->Owner().ActiveInHierarchy();
        }
    }

    ClassroomGameScene scene;
    std::vector<Report> turns;
    int wins = 0;
};

class ClassroomGameFixture : public ClassroomGameFixtureOf<analytics::testing::UsageLogFixture> {
protected:
    void SetUp() override {
        SignIn(7, 1, 1, 1);
        ClassroomGameFixtureOf::SetUp();
    }
};

}  // namespace tw::classroom::testing
