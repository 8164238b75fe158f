// The partner edition's result panel in a real window against the local game server: a signed-in
// pilot wins the stage map's first mission, the won result reaches the server through the partner
// converter, and the panel's Restart and Next, pressed by the finger, each update the difficulty
// of the result the server stored before they go on. Each screen is saved as a screenshot in the
// build folder, named after it.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/testing/StorageFixture.h"
#include "editor/LCCommandManager.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "screens/game/ResultPanel.h"
#include "screens/game/SingleModeGameSceneManager.h"
#include "screens/game/SingleModeGameSceneScreen.h"
#include "screens/game/SingleModeGameSceneUIManager.h"
#include "screens/partner/login/testing/PartnerServerFixture.h"
#include "session/SingleModeCodingGameManager.h"

namespace tw::screens {
namespace {

class PartnerResultWindowTest : public tw::testing::WindowTestOf<testing::PartnerServerFixture, 1280, 720> {
protected:
    // The server's first stage: questions 111 to 113, numbered 1 to 3 on the stage map.
    static constexpr int kFirst = 111, kSecond = 112;
    // Real seconds for what takes a few seconds of game time: a window's frames are slow on a
    // loaded machine.
    static constexpr double kPatience = 300;
    // Its path in the blocks of its palette: two ahead to a crystal, right and two ahead, right and
    // one ahead to the other crystal, then left and two ahead to the end point.
    static constexpr const char* kAnswer =
        R"([{"type":7},{"type":7},{"type":8},{"type":6},{"type":7},{"type":7},{"type":6},{"type":7},)"
        R"({"type":8},{"type":5},{"type":7},{"type":7}])";

    void SetUp() override {
        WindowTestOf::SetUp();
        if (!host) return;
        ASSERT_EQ(tw::testing::InitDatabases(GetEngine()), Tamblewood::Database::DBEnum::DBStatus::Ready);
        // The scene as the application builds it, its handles kept for the finger's aim.
        GetEngine().Scenes().Register("ARGameMode_Single", [this](engine::Engine&) {
            screen = std::make_unique<SingleModeGameSceneScreen>(SingleModeGameSceneScreen::Build());
        });
        RegisterStandIns();
        MakeAccount("pilot", "secret-pw", "female");
        SignIn("pilot", "secret-pw");
    }

    // The mission as the stage map opens it: the page's list of missions, the chosen one and its
    // map's checksum.
    void OpenMission(int questionId) {
        core::GameDataCtx& context = core::GameDataCtx::Current();
        context.stageIds = "111,112,113,";
        context.stageNums = "1,2,3,";
        context.isSinglePlayer = true;
        context.chosenChecksum = "checksum-" + std::to_string(questionId);
        account::AccountStore::SetChosenChapterId(11);
        account::AccountStore::SetChosenStageId(questionId);
        account::AccountStore::SetChosenStageNum(questionId - 110);
        GetEngine().Scenes().Load("ARGameMode_Single");
        ASSERT_TRUE(WaitFor([] { return Manager() != nullptr && Game().GetCurrentInUseCommandManager(); },
                            kPatience));
        ASSERT_TRUE(WaitFor([] { return !Manager()->GetIsOpeningAnimPlaying(); }, kPatience));
        Frames(3);  // the editor's two-frame set-up
    }
    // The program on the editor, run by the finger's tap on Run, up to the opened result panel.
    void WinWithTheFinger() {
        editor::LCCommandManager& editor = *Game().GetCurrentInUseCommandManager();
        editor.RemoveAllCommandsFromAllPanel(true);
        Frames(1);
        const nlohmann::json presets = nlohmann::json::parse(kAnswer);
        ASSERT_TRUE(editor.AddPresetCommands(&presets).Ok());
        editor.SetStartButton(false);  // as the stage set-up does after its preset blocks
        Frames(1);
        Screenshot("PartnerGameScene", 1);
        Finger().Tap(screen->game.editor.parts.runButtonSingle.Get()->Owner());
        ASSERT_TRUE(Game().GetIsRunningInControlPlayersCommands()) << "the finger pressed Run";
        ASSERT_TRUE(WaitFor([] { return Game().GetIsGameFinished(); }, kPatience));
        // The highlight keeps its state from the last game; the slider's group shows anew.
        ASSERT_TRUE(WaitFor([] { return Shown(Panel().difficulty); }, kPatience))
            << "the panel's reveal ends";
        Frames(20);
    }
    // The finger moves the difficulty slider to `to` of its length.
    void RateDifficulty(float to) {
        const engine::GameObject& track = Panel().difficultyScrollbar.Get()->Owner();
        Finger().Drag(Finger().PointIn(track, {0.02f, 0.5f}), Finger().PointIn(track, {to, 0.5f}), 6);
    }
    void TapPanelButton(const std::string& name) {
        Finger().Tap(*GetEngine().Find("ResultPanelCanvas/ResultPanel/Board/PanelButtons/" + name));
    }

    // The server's results and difficulty updates of this session.
    std::vector<int> ResultIds() {
        std::vector<int> ids;
        const nlohmann::ordered_json stored = Stored();
        for (const auto& result : stored["results"]) ids.push_back(result["resultId"]);
        return ids;
    }
    nlohmann::ordered_json Difficulties() { return Stored()["difficulties"]; }

    static SingleModeGameSceneManager* Manager() {
        return dynamic_cast<SingleModeGameSceneManager*>(session::CodingGameSceneManagerBase::Instance());
    }
    static session::SingleModeCodingGameManager& Game() { return *Manager()->codingGameManager.Get(); }
    static ResultPanel& Panel() { return *Manager()->gameResultPanel.Get(); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object.Get() != nullptr && object.Get()->ActiveInHierarchy();
    }
    using PartnerServerFixture::Shown;

    std::unique_ptr<SingleModeGameSceneScreen> screen;
};

TEST_F(PartnerResultWindowTest, RestartAndNextUpdateTheDifficultyOfTheResultTheServerStored) {
    OpenMission(kFirst);
    WinWithTheFinger();
    // The result goes up as the game ends; a loaded machine may bring the reply after the panel.
    ASSERT_TRUE(WaitFor([this] { return !ResultIds().empty() && account::AccountStore::ResultId() != 0; },
                        kPatience));
    ASSERT_EQ(ResultIds().size(), 1u) << "the won result went to the server at the end of the game";
    EXPECT_EQ(Stored()["results"][0]["body"]["questionId"], std::to_string(kFirst));
    EXPECT_EQ(account::AccountStore::ResultId(), ResultIds()[0]);
    ASSERT_TRUE(Shown(Panel().nextLevelButton)) << "question 112 follows on the stage map";
    RateDifficulty(0.9f);
    EXPECT_EQ(Panel().GetSavedDifficultyValue(), 3);
    Screenshot("PartnerResultPanel", 1);

    TapPanelButton("RestartButton");
    ASSERT_TRUE(WaitFor([this] { return Difficulties().size() == 1; }, kPatience)) << "no popup, no refusal";
    EXPECT_EQ(Difficulties()[0]["resultId"], ResultIds()[0]);
    EXPECT_EQ(Difficulties()[0]["difficulty"], "hard");
    ASSERT_TRUE(WaitFor([] { return !Shown(Panel().resultPanel) && !Game().GetIsGameFinished(); }, kPatience))
        << "the mission starts again";
    EXPECT_EQ(account::AccountStore::ChosenStageId(), kFirst);
    Screenshot("PartnerResultRestarted", 1);

    WinWithTheFinger();
    ASSERT_TRUE(WaitFor(
        [this] {
            const std::vector<int> ids = ResultIds();
            return ids.size() >= 2 && account::AccountStore::ResultId() == ids[1];
        },
        kPatience));
    ASSERT_EQ(ResultIds().size(), 2u);
    RateDifficulty(0.65f);
    EXPECT_EQ(Panel().GetSavedDifficultyValue(), 2);
    TapPanelButton("NextButton");
    ASSERT_TRUE(WaitForScene("StageMap"));
    ASSERT_TRUE(WaitFor([this] { return Difficulties().size() >= 2; }, kPatience));
    ASSERT_EQ(Difficulties().size(), 2u);
    EXPECT_EQ(Difficulties()[1]["resultId"], ResultIds()[1]);
    EXPECT_EQ(Difficulties()[1]["difficulty"], "normal");
    EXPECT_EQ(account::AccountStore::ChosenStageId(), kSecond);
    EXPECT_EQ(account::AccountStore::ChosenStageNum(), 2);
    EXPECT_EQ(account::AccountStore::ResultId(), 0) << "the updated result is done with";
}

}  // namespace
}  // namespace tw::screens
