// A child's way through the learning edition in a real window, by the pointer alone, through the
// scenes the game itself registers and against the local game server: the home screen (its terms
// accepted), the Hour of Code button (a guest signed in on the way), the level scene, a mission
// tile and its description, Play, the mission won with its model answer dragged from the palette,
// Next into the following mission, that one won too, and Back to the level scene, which shows both
// missions done and the third one open. A mission played from the learning kit returns to the kit.
// Each screen passed is saved as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "app/GameStartup.h"
#include "app/LaunchOptions.h"
#include "commands/CommandPanelStructure.h"
#include "commands/testing/TestProgram.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/GameSetting.h"
#include "core/startup/StartupServices.h"
#include "core/testing/CoreFixture.h"
#include "core/util/GameUtil.h"
#include "editor/LCActionBlocksAnswer.h"
#include "editor/LCCommandManager.h"
#include "net/WebViewController.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/game/ResultPanel.h"
#include "screens/game/SingleModeGameSceneManager.h"
#include "screens/game/SingleModeGameSceneUIManager.h"
#include "screens/game/testing/PaletteDrag.h"
#include "screens/home/testing/HomeSceneFixture.h"
#include "screens/kit/LKChapterPageManager.h"
#include "screens/level/ChapterPanel.h"
#include "screens/level/ChapterPanelPaging.h"
#include "screens/level/LearningCenterLevelManager.h"
#include "screens/level/LearningCenterLevelScene.h"
#include "screens/level/SelectQuestionPanel.h"
#include "screens/level/StageDescriptionPanel.h"
#include "session/SingleModeCodingGameManager.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/TutorialManager.h"
#include "ui/SoundManager.h"
#include "ui/TextLabel.h"

namespace tw::app {
namespace {

using Actions = commands::CommandDetails::CommandActions;
using engine::GameObject;
using screens::SingleModeGameSceneManager;

class LearningJourneyWindowTest
    : public tw::testing::WindowTestOf<screens::testing::HomeSceneFixture, 1280, 720> {
protected:
    static constexpr int kSettle = 20;  // frames before a screenshot

    void SetUp() override {
        HomeSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        // The game's own services and scenes in place of the home fixture's stand-ins.
        GameStartup::InstallServices(GetEngine(), options);
        GameStartup::RegisterScenes(GetEngine(), options);
        Online();
        // The server's progress names the stages of the catalogue the game ships.
        TestRoute("PUT", "/test/shipped-catalogue", "{}");
        OpenWindow();
    }
    static constexpr double kPatience = 60;          // seconds a step of the journey may take
    static constexpr int kFirstProgramLesson = 289;  // the Hour of Code's first two missions, guided
    static constexpr int kSpeedLesson = 290;

    // The live object of that type whose game object has that name.
    template <class T>
    T* Named(const std::string& name) {
        for (T* found : GetEngine().FindObjectsOfType<T>()) {
            if (found->Owner().Name() == name && found->Owner().ActiveInHierarchy()) return found;
        }
        return nullptr;
    }
    void Press(const std::string& buttonName) {
        engine::Button* button = Named<engine::Button>(buttonName);
        ASSERT_NE(button, nullptr) << buttonName;
        Tap(button->Owner());
    }
    void Tap(const GameObject& object) {
        Finger().Tap(object);
        Frames(2);
    }
    // A button of the result panel's row.
    void PressResultButton(const std::string& name) {
        GameObject* button = Result().panelButtons.Get()->FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->ActiveInHierarchy()) << name;
        Tap(*button);
    }

    static screens::LearningCenterLevelManager* Level() {
        return screens::LearningCenterLevelManager::Find();
    }
    static screens::LKChapterPageManager* KitPage() {
        GameObject* screen = engine::Engine::Current().Find("LearningKitCanvas/Screen");
        return screen ? screen->GetComponent<screens::LKChapterPageManager>() : nullptr;
    }
    static screens::ChapterPanel* FocusedCard() { return Level()->chapterPanelPaging.Get()->FocusedPanel(); }
    static screens::SelectQuestionPanelBase* Tile(int tile) {
        GameObject* object =
            FocusedCard()->Owner().FindChild("MissionMask/MissionParent/MissionTile" + std::to_string(tile));
        return object ? object->GetComponent<screens::SelectQuestionPanelBase>() : nullptr;
    }
    static SingleModeGameSceneManager* Game() {
        return dynamic_cast<SingleModeGameSceneManager*>(session::CodingGameSceneManagerBase::Instance());
    }
    static editor::LCCommandManager* Editor() {
        SingleModeGameSceneManager* game = Game();
        session::SingleModeCodingGameManager* coding = game ? game->codingGameManager.Get() : nullptr;
        return coding ? coding->GetCurrentInUseCommandManager() : nullptr;
    }
    static screens::ResultPanel& Result() { return *Game()->gameResultPanel.Get(); }
    static bool Shown(const engine::Ref<GameObject>& object) {
        return object.Get() != nullptr && object.Get()->ActiveInHierarchy();
    }
    static std::string MissionLabel() { return Game()->uiManager.Get()->missionNumberText.Get()->Value(); }

    // The game scene open on the chosen question, its opening flight over.
    // A question whose tutorial starts at once has no opening flight to wait for, so the editor's
    // two-frame set-up of its palette is waited for too.
    bool GameReady() {
        const bool ready = WaitFor([] { return Editor() != nullptr; }, kPatience) &&
                           WaitFor([] { return !Game()->GetIsOpeningAnimPlaying(); }, kPatience);
        Frames(3);
        return ready;
    }

    // The chosen question's model answer, in block order.
    static std::vector<Actions> ModelAnswer() {
        const auto file = learning::LCLevelManager::OfAccountManager()->GetQuestionMapDataJSONFileName(
            account::AccountStore::ChosenLevelId(), account::AccountStore::ChosenChapterId(),
            account::AccountStore::ChosenStageId());
        EXPECT_TRUE(file.has_value());
        std::ifstream in(std::filesystem::path(TW_SOURCE_DIR) / "data/curriculum/model_answers.json");
        const nlohmann::json answers = nlohmann::json::parse(in, nullptr, false);
        std::vector<Actions> blocks;
        // The answers name the map files from inside the level-details folder.
        const std::string key =
            file ? std::filesystem::path(*file).lexically_relative("LevelDetails").string() : "";
        if (!answers.contains(key)) {
            ADD_FAILURE() << "no model answer for " << file.value_or("?");
            return blocks;
        }
        std::istringstream words(answers[key]["main"].get<std::string>());
        for (std::string word; words >> word;) {
            for (const auto& named : commands::testing::namedActions) {
                if (named.name == word) blocks.push_back(named.action);
            }
        }
        return blocks;
    }
    void DragFromPalette(Actions action) {
        engine::ScrollRect* area = nullptr;
        for (engine::ScrollRect* scroll : GetEngine().FindObjectsOfType<engine::ScrollRect>()) {
            if (scroll->Owner().PathName().ends_with("MainPanelView/Viewport")) area = scroll;
        }
        ASSERT_NE(area, nullptr);
        screens::testing::DragFromPalette(Finger(), *Editor(), area->Owner(), action, kHeight);
    }
    // A guided mission shows its texts in the speech panel over the game: the finger taps its dim,
    // once to see the whole text and once to close it.
    void ReadTheSpeechPanel() {
        for (int taps = 0; taps < 6; ++taps) {
            tutorial::TutorialManager* panel = tutorial::TutorialManager::Instance();
            if (panel == nullptr || !panel->IsOverlayShown()) return;
            Finger().Tap(panel->overlayImage.Get()->Owner());
            Frames(3);
        }
    }
    // The guided first program of the Explorer and Hour of Code programs, as its hints show it:
    // Forward, TurnRight after it, Run, Stop, the TurnRight thrown away, the reset.
    void FollowTheFirstProgramLesson() {
        tutorial::LCInGameTutorial* lesson = tutorial::LCInGameTutorial::Instance();
        ASSERT_NE(lesson, nullptr);
        ReadTheSpeechPanel();
        DragFromPalette(Actions::Forward);
        DragFromPalette(Actions::RotateRight);
        ASSERT_EQ(Editor()->GetCurrentMainPanelCommandCount(), 2);
        ReadTheSpeechPanel();
        Tap(*lesson->runButton.Get());
        ASSERT_EQ(lesson->GetTutorialState(), 6) << "Run";
        ReadTheSpeechPanel();
        Tap(lesson->stopButton.Get()->Owner());
        ASSERT_EQ(lesson->GetTutorialState(), 8) << "Stop";
        ReadTheSpeechPanel();
        const commands::CommandStructureBase* panel = Editor()->GetCommandPanelStructureFromPanelType(
            commands::CommandManagerDetails::PanelType::MainPanel);
        const auto* turn =
            editor::LCActionBlocksAnswer::FromNode(panel->GetCommandStructureChildList().at(1));
        ASSERT_NE(turn, nullptr);
        Finger().Drag(Finger().PointIn(turn->Owner()), {300, 360}, 8);
        Frames(2);
        ASSERT_EQ(Editor()->GetCurrentMainPanelCommandCount(), 1) << "the TurnRight thrown away";
        ReadTheSpeechPanel();
        Tap(*lesson->resetButton.Get());
        ASSERT_TRUE(WaitFor([] { return Editor()->GetCurrentMainPanelCommandCount() == 0; }, kPatience));
        EXPECT_TRUE(lesson->GetIsTutorialFlowCompleted());
    }
    // The guided speed and camera lesson that follows it: three texts, then the speed button.
    void FollowTheSpeedLesson() {
        for (int text = 0; text < 3; ++text) ReadTheSpeechPanel();
        Screenshot("JourneySpeedLesson", kSettle);
        const screens::SingleModeGameSceneUIManager* view = Game()->uiManager.Get();
        Tap(Shown(view->fastForwardButton_x1) ? *view->fastForwardButton_x1.Get()
                                              : *view->fastForwardButton_x2.Get());
        ASSERT_TRUE(tutorial::LCInGameTutorial::Instance()->GetIsTutorialFlowCompleted());
    }
    // The model answer after the blocks the mission places itself, Run, and the result panel's
    // reveal to its end.
    void WinTheMission() {
        if (account::AccountStore::ChosenStageId() == kFirstProgramLesson) FollowTheFirstProgramLesson();
        if (account::AccountStore::ChosenStageId() == kSpeedLesson) FollowTheSpeedLesson();
        if (HasFatalFailure()) return;
        ReadTheSpeechPanel();
        const std::vector<Actions> answer = ModelAnswer();
        ASSERT_FALSE(answer.empty());
        for (size_t i = static_cast<size_t>(Editor()->GetCurrentMainPanelCommandCount()); i < answer.size();
             ++i) {
            DragFromPalette(answer[i]);
        }
        ASSERT_EQ(Editor()->GetCurrentMainPanelCommandCount(), static_cast<int>(answer.size()));
        ReadTheSpeechPanel();  // a guided mission says what the finished program does next
        Press("RunButton_Single");
        ASSERT_TRUE(WaitFor([] { return Shown(Result().resultPanel); }, 60));
        EXPECT_TRUE(WaitFor([] { return Shown(Result().stars[0]) && Shown(Result().pointerLight); }, 60))
            << "a won mission earns stars";
    }

    // The home screen's main panel, its terms accepted where they are asked for.
    void StartAtHome() {
        ASSERT_EQ(StartHome(), Outcome::MainPanel);
        if (!TermsForced()) return;
        const std::string terms = std::string(screens::GateScreens::TNCPanelRootName) + "/TNCPanel/Board";
        ASSERT_TRUE(Finger().Click(terms + "/AcceptToggleBase/AcceptToggle"));
        ASSERT_TRUE(Finger().Click(terms + "/AcceptButton"));
        Frames(5);
        ASSERT_FALSE(TermsForced());
    }

    LaunchOptions options;
};

// A fresh install under an Arabic locale, by the finger alone: the home screen in Arabic, every
// program button into its scene without an error popup, the settings behind the parental gate
// switched to Spanish with the music off, and both kept by a restart.
TEST_F(LearningJourneyWindowTest, AFreshArabicInstallReachesEveryProgramAndKeepsItsSettings) {
    // The locale goes into the environment while no thread of the window can read it.
    CloseWindow();
    tw::testing::ScopedEnvironment locale("LANG", "ar_SA.UTF-8");
    tw::testing::ScopedEnvironment noOverride("LC_ALL", std::nullopt);
    tw::testing::ScopedEnvironment noMessages("LC_MESSAGES", std::nullopt);
    tw::testing::ScopedEnvironment noList("LANGUAGE", std::nullopt);
    OpenWindow();
    if (!host) return;
    // The server fixture pins English for its other tests; a fresh install has no language stored.
    GetEngine().Prefs().DeleteKey("SETTING_LANG");
    // What the configuration scene does once it has written the learning edition's set.
    Tamblewood::Core::StartupServices::Hooks().settleFirstUseLanguage(
        core::GameConfigEnum::GameMode::LearningCenter);
    // A server that lets the settings offer the external links.
    TestRoute(
        "PUT", "/test/versionreply",
        R"({"configuration":{"learningCentre":{"showInAppReportButton":true,"showExternalLink":true}}})");
    StartAtHome();
    if (HasFatalFailure()) return;
    ASSERT_EQ(ui::LanguageManager::Instance()->Lang(), core::LangType::Arab);
    Screenshot("FirstStartHomeArabic", kSettle);
    const std::string eventCaption = "HomeCanvas/MainPanel/TinkerweekEntry/DescText";
    const auto caption = [this](const std::string& path) {
        engine::GameObject* object = GetEngine().Find(path);
        return object && object->ActiveInHierarchy() ? object->GetComponent<engine::Text>()->text
                                                     : std::string("(hidden)");
    };
    EXPECT_EQ(caption(eventCaption), "Tinkerweek عبر الإنترنت");

    struct Entry {
        const char* button;
        core::SceneMapping::Scene scene;
    };
    for (const Entry& entry : {Entry{"FullVersion", core::SceneMapping::Scene::LearningCenterLevel},
                               Entry{"Explorer", core::SceneMapping::Scene::LearningCenterLevel},
                               Entry{"HourOfCode", core::SceneMapping::Scene::LearningCenterLevel},
                               Entry{"LearningKit", core::SceneMapping::Scene::LearningKit},
                               Entry{"Pebblerun", core::SceneMapping::Scene::LearningCenterLevel}}) {
        SCOPED_TRACE(entry.button);
        ASSERT_TRUE(
            Finger().Click(std::string("HomeCanvas/ProgramPanel/ProgramList/ProgramButton_") + entry.button));
        ASSERT_TRUE(
            WaitFor([&] { return Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene() == entry.scene; },
                    kPatience));
        Frames(60);
        if (entry.scene == core::SceneMapping::Scene::LearningCenterLevel) {
            // The cards and certificates come half a game second after the stages, which a loaded
            // machine may stretch.
            ASSERT_TRUE(WaitFor([] { return Level() && Level()->IsCardBuildingDone(); }, kPatience));
            Frames(10);
        }
        if (entry.scene == core::SceneMapping::Scene::LearningKit) {
            ASSERT_TRUE(WaitFor([] { return KitPage() && KitPage()->IsCardBuildingDone(); }, kPatience));
            Frames(10);
        }
        if (entry.button == std::string("Pebblerun")) {
            // The week's counts come with the server's reply, which a loaded machine may delay.
            ASSERT_TRUE(WaitFor(
                [&] {
                    return GetEngine().Find(
                               "LearningCenterLevelCanvas/Screen/StatusPanel_PBRN/CompletedCount") != nullptr;
                },
                kPatience));
            Frames(10);
        }
        EXPECT_EQ(account::testing::PopupView::Buttons(), std::vector<std::string>{}) << "no error popup";
        const desktop::PixelImage shown =
            Screenshot(std::string("FirstStartProgram_") + entry.button, kSettle);
        const std::string level = "LearningCenterLevelCanvas/Screen/";
        // The card's tiles count from the right: tile 1 right of tile 2 on the same row.
        const auto firstTilesFromTheRight = [&](const std::string& row, const std::string& tile) {
            const Box first = BoxOf(row + "/" + tile + "1"), second = BoxOf(row + "/" + tile + "2");
            EXPECT_GT(first.CentreX(), second.CentreX()) << row;
            EXPECT_NEAR(first.CentreY(), second.CentreY(), 2) << row;
        };
        if (entry.button == std::string("FullVersion"))
            firstTilesFromTheRight(FocusedCard()->Owner().PathName() + "/MissionMask/MissionParent",
                                   "MissionTile");
        if (entry.button == std::string("HourOfCode")) {
            EXPECT_GT(InkIn(shown, BoxOf(level + "HOCCertButton/Padlock")), 150) << "the locked certificate";
        }
        if (entry.button == std::string("LearningKit")) {
            // The shipped kit's six missions stay inside their card.
            const std::string card =
                "LearningKitCanvas/Screen/MissionsItem/ChapterDragArea/ChapterParent/KitCard1";
            const Box board = BoxOf(card);
            GameObject* tiles = GetEngine().Find(card + "/MissionParent");
            ASSERT_NE(tiles, nullptr);
            EXPECT_GE(tiles->Children().size(), 6u);
            firstTilesFromTheRight(card + "/MissionParent", "KitTile");
            const GameObject* missions = GetEngine().Find("LearningKitCanvas/Screen/ChapterItemButton/Label");
            ASSERT_NE(missions, nullptr);
            EXPECT_EQ(missions->GetComponent<engine::Text>()->text, "المهام");
            for (GameObject* tile : tiles->Children()) {
                const Box box = BoxOf(tile->PathName());
                EXPECT_GE(box.left, board.left) << tile->Name();
                EXPECT_LE(box.right, board.right) << tile->Name();
            }
        }
        if (entry.button == std::string("Pebblerun")) {
            for (const char* count : {"NotCompletedCount", "CompletedCount"}) {
                EXPECT_GT(CountIn(shown, BoxOf(level + "StatusPanel_PBRN/" + count),
                                  [](Pixel p) { return p.r > 200 && p.g > 160 && p.b < 100; }),
                          20)
                    << count;
            }
            // Read from the right: the first word, its count, the second word, its count.
            int before = kWidth;
            for (const char* part :
                 {"NotCompletedTitle", "NotCompletedCount", "CompletedTitle", "CompletedCount"}) {
                const int middle = BoxOf(level + "StatusPanel_PBRN/" + part).CentreX();
                EXPECT_LT(middle, before) << part;
                before = middle;
            }
        }
        ASSERT_EQ(StartHome(), Outcome::MainPanel);
    }

    // The settings, behind the parental gate: its product picked.
    const std::string settings = "LCSettingsPanelCanvas/LCSettingsPanel";
    ASSERT_TRUE(Finger().Click(settings + "/SettingsButton"));
    Frames(3);
    const std::string gate = "ParentalGateCanvas/ParentalGatePanel/Board";
    Screenshot("FirstStartParentalGate", kSettle);
    const std::string question = GetEngine().Find(gate + "/QuestionText")->GetComponent<engine::Text>()->text;
    std::vector<int> factors;
    for (std::size_t i = 0; i < question.size(); ++i) {
        if (question[i] >= '1' && question[i] <= '9') factors.push_back(question[i] - '0');
    }
    ASSERT_EQ(factors.size(), 2u) << question;
    const std::string product = std::to_string(factors[0] * factors[1]);
    bool picked = false;
    for (int i = 1; i <= 4 && !picked; ++i) {
        const std::string answer = gate + "/AnsBtnContainer/AnsBtn" + std::to_string(i);
        engine::GameObject* label = GetEngine().Find(answer + "/AnswerText");
        if (label && label->GetComponent<engine::Text>()->text == product) picked = Finger().Click(answer);
    }
    ASSERT_TRUE(picked) << "the product is on a button";
    Frames(3);
    const std::string page = settings + "/SettingsBasePanel/SettingsMainPanel";
    ASSERT_TRUE(GetEngine().Find(page) && GetEngine().Find(page)->ActiveInHierarchy())
        << "the gate lets the grown-up in";
    Screenshot("FirstStartSettings", kSettle);
    EXPECT_EQ(caption(page + "/LanguageButton/Label"), "العربية") << "the button names the language in use";
    // What a picture shows, by the sprite of the object at `path`.
    const auto sprite = [this](const std::string& path) {
        engine::GameObject* object = GetEngine().Find(path);
        return object && object->ActiveInHierarchy() ? object->GetComponent<engine::Image>()->sprite
                                                     : std::string("(hidden)");
    };
    ASSERT_TRUE(Finger().Click(page + "/LanguageButton"));
    Frames(2);
    Screenshot("FirstStartSettingsLanguages", kSettle);
    EXPECT_EQ(sprite(settings + "/SettingsBasePanel/SettingsLanguagePanel/Lang_Arab/Indicator"),
              "Images/InGame/Icon_Tick")
        << "the language in use is ticked";
    EXPECT_EQ(sprite(settings + "/SettingsBasePanel/SettingsLanguagePanel/Lang_Spanish/Indicator"),
              "(hidden)");
    ASSERT_TRUE(Finger().Click(settings + "/SettingsBasePanel/SettingsLanguagePanel/Lang_Spanish"));
    Frames(2);
    ASSERT_TRUE(GetEngine().Find(page)->ActiveInHierarchy()) << "a language picked, the main page is back";
    EXPECT_EQ(caption(page + "/LanguageButton/Label"), "Español");
    // The switch is a picture that slides in place: the finger that switched the music off finds
    // the switch back on under it, and a third tap leaves it off.
    EXPECT_EQ(sprite(page + "/BGMOnButton"), "Images/InGame/Switch_On");
    const auto placeOf = [this](const std::string& path) {
        engine::GameObject* object = GetEngine().Find(path);  // a shown one
        return object ? object->GetComponent<engine::RectTransform>()->AnchoredPosition()
                      : engine::Vec2{-1e6f, 0};
    };
    const engine::Vec2 switchPlace = placeOf(page + "/BGMOnButton");
    for (const char* face : {"/BGMOnButton", "/BGMOffButton", "/BGMOnButton"}) {
        ASSERT_TRUE(Finger().Click(page + face)) << face;
        Frames(2);
    }
    EXPECT_EQ(sprite(page + "/BGMOffButton"), "Images/InGame/Switch_Off");
    EXPECT_EQ(placeOf(page + "/BGMOffButton"), switchPlace);
    Screenshot("FirstStartSettingsSpanish", kSettle);
    EXPECT_EQ(ui::LanguageManager::Instance()->Lang(), core::LangType::Spanish);

    // About us opens in the game's web panel over the settings (the page itself in the system
    // browser, which is not started here); the panel's close button brings the settings back.
    device::DeviceSettings::SetLaunchesBrowser(false);
    core::GameConfig::SetOrbwickWebBaseURL(server);  // the edition's web site, here the local server
    const std::string web =
        std::string(Tamblewood::Networking::WebViewController::CanvasName) + "/WebViewController";
    auto* webPanel = GetEngine().Find(web)->GetComponent<Tamblewood::Networking::WebViewController>();
    ASSERT_NE(webPanel, nullptr);
    const std::size_t opened = device::DeviceRecorder::OpenedUrls().size();
    ASSERT_TRUE(Finger().Click(page + "/AboutUsParent/AboutUsButton"));
    ASSERT_TRUE(WaitFor([&] { return device::DeviceRecorder::OpenedUrls().size() > opened; }, kPatience))
        << "the page is shown after the panel's raise";
    EXPECT_EQ(device::DeviceRecorder::OpenedUrls().back(),
              core::GameManager::GetLogAndRedirectExternalURL(core::GameDataConstant::AboutUsUrl(), ""));
    ASSERT_TRUE(Shown(webPanel->wholePanel));
    GameObject* note = GetEngine().Find(web + "/WholePanel/WebViewPanel/BrowserNote");
    ASSERT_NE(note, nullptr) << "the panel says where the page went";
    EXPECT_EQ(note->GetComponent<ui::TextLabel>()->Value(),
              "La página está abierta en tu navegador. Pulsa el botón de cerrar para volver al juego.");
    Screenshot("FirstStartSettingsAboutUsPage", kSettle);
    ASSERT_TRUE(Finger().Click(web + "/WholePanel/TopBar/CloseBtn"));
    Frames(2);
    EXPECT_FALSE(Shown(webPanel->wholePanel));
    EXPECT_EQ(webPanel->GetWebView(), nullptr) << "the view ends with the panel";
    ASSERT_TRUE(GetEngine().Find(page) && GetEngine().Find(page)->ActiveInHierarchy())
        << "the settings are there again";
    ASSERT_TRUE(Finger().Click(page + "/CloseButton"));
    Frames(2);
    EXPECT_EQ(caption(eventCaption), "Tinkerweek en línea") << "the home screen behind is relabelled";

    // A new start of the game on the same data folder reads both back. (The server fixture's own
    // start-up would pin English again, so the new engine is asked before it.)
    CloseWindow();
    RestartEngine();
    EXPECT_EQ(core::GameSetting::Language(), core::LangType::Spanish);
    EXPECT_EQ(GetEngine().Prefs().GetInt(ui::SoundManager::UseMusicKey, 1), 0) << "the music stays off";
}

TEST_F(LearningJourneyWindowTest, AChildPlaysFromTheHomeScreenThroughTwoMissionsAndBack) {
    StartAtHome();
    if (HasFatalFailure()) return;
    Screenshot("JourneyHome", kSettle);

    ASSERT_TRUE(Finger().Click("HomeCanvas/ProgramPanel/ProgramList/ProgramButton_HourOfCode"));
    ASSERT_TRUE(WaitFor([] { return Level() != nullptr && Level()->IsCardBuildingDone(); }, kPatience));
    EXPECT_EQ(Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene(),
              core::SceneMapping::Scene::LearningCenterLevel);
    ASSERT_NE(Tile(1), nullptr);
    EXPECT_TRUE(Tile(1)->isUnlocked);
    EXPECT_FALSE(Tile(2)->isUnlocked) << "a fresh guest has only the first mission open";
    Screenshot("JourneyLevel", kSettle);

    const int stage = FocusedCard()->GetStageDetails().id;
    const auto& questions = FocusedCard()->GetStageDetails().questions;
    ASSERT_GE(questions.size(), 3u);
    const int first = questions[0].id, second = questions[1].id;
    ASSERT_TRUE(Finger().Click(Tile(1)->Owner().PathName() + "/SelectButton"));
    screens::StageDescriptionPanel* description = Level()->stageDescriptionPanel.Get();
    if (!description->Owner().ActiveInHierarchy()) description = Level()->stageDescriptionPanelSmall.Get();
    ASSERT_TRUE(description->Owner().ActiveInHierarchy()) << "a tile opens its description";
    Frames(150);  // the objective typed out
    Screenshot("JourneyDescription", kSettle);

    ASSERT_TRUE(Finger().Click(description->Owner().PathName() + "/Board/Row/Goals/PlayButton"));
    ASSERT_TRUE(GameReady()) << "Play opens the game scene";
    EXPECT_EQ(account::AccountStore::ChosenChapterId(), stage);
    EXPECT_EQ(account::AccountStore::ChosenStageId(), first) << "on the mission of the tile";
    EXPECT_EQ(MissionLabel(), ui::LanguageManager::Instance()->GetWord("MISSION") + " 001");
    Screenshot("JourneyGame", kSettle);

    WinTheMission();
    if (HasFatalFailure()) return;
    Screenshot("JourneyResult", kSettle);

    ASSERT_TRUE(Shown(Result().nextLevelButton));
    PressResultButton("NextButton");
    ASSERT_TRUE(WaitFor([&] { return account::AccountStore::ChosenStageId() == second; }, kPatience));
    ASSERT_TRUE(WaitFor([] { return !Shown(Result().resultPanel) && Editor() != nullptr; }, kPatience));
    Frames(3);
    EXPECT_EQ(MissionLabel(), ui::LanguageManager::Instance()->GetWord("MISSION") + " 002");
    Screenshot("JourneyNextMission", kSettle);

    WinTheMission();
    if (HasFatalFailure()) return;
    PressResultButton("MainMenuButton");
    ASSERT_TRUE(WaitFor(
        [] {
            return Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene() ==
                       core::SceneMapping::Scene::LearningCenterLevel &&
                   Level() != nullptr && Level()->IsCardBuildingDone();
        },
        kPatience))
        << "Back returns to the level scene";
    Frames(3);
    ASSERT_EQ(FocusedCard()->GetStageDetails().id, stage) << "on the card of the missions played";
    EXPECT_GT(Tile(1)->noOfStarsCollected, 0);
    EXPECT_GT(Tile(2)->noOfStarsCollected, 0);
    EXPECT_TRUE(Tile(3)->isUnlocked) << "the mission after the two won is open";
    EXPECT_TRUE(
        FocusedCard()->Owner().FindChild("MissionMask/MissionParent/MissionTile1/Star1")->ActiveSelf());
    Screenshot("JourneyLevelAfter", kSettle);
}

TEST_F(LearningJourneyWindowTest, AMissionPlayedFromTheLearningKitReturnsToTheKit) {
    StartAtHome();
    if (HasFatalFailure()) return;
    // A guest's session comes with the Hour of Code; the level scene's back button leads home.
    ASSERT_TRUE(Finger().Click("HomeCanvas/ProgramPanel/ProgramList/ProgramButton_HourOfCode"));
    ASSERT_TRUE(WaitFor([] { return Level() != nullptr && Level()->IsCardBuildingDone(); }, kPatience));
    ASSERT_TRUE(
        Finger().Click(std::string(screens::LearningCenterLevelScene::CanvasName) + "/Screen/BackButton"));
    ASSERT_EQ(AwaitRest(Outcome::MainPanel), Outcome::MainPanel);
    ASSERT_TRUE(Finger().Click("HomeCanvas/ProgramPanel/ProgramList/ProgramButton_LearningKit"));
    ASSERT_TRUE(WaitFor([] { return KitPage() != nullptr && KitPage()->IsCardBuildingDone(); }, kPatience));
    screens::ChapterPanel* card = KitPage()->chapterPanelPaging.Get()->FocusedPanel();
    ASSERT_NE(card, nullptr);
    GameObject* tile = card->Owner().FindChild("MissionParent/KitTile1");
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->GetComponent<screens::SelectQuestionPanelBase>()->isUnlocked);
    ASSERT_TRUE(Finger().Click(tile->PathName() + "/SelectButton"));
    Frames(2);
    Screenshot("JourneyLearningKitDescription", kSettle);
    ASSERT_TRUE(Finger().Click("LearningKitCanvas/Screen/StageDescriptionPanel/Board/PlayButton"));
    ASSERT_TRUE(GameReady()) << "Play opens the game scene";
    EXPECT_TRUE(core::GameDataCtx::Current().isOpenQuestionFromLearningKit);

    WinTheMission();
    if (HasFatalFailure()) return;
    PressResultButton("MainMenuButton");
    EXPECT_TRUE(WaitFor(
        [&] {
            return Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene() ==
                       core::SceneMapping::Scene::LearningKit &&
                   KitPage() != nullptr && KitPage()->IsCardBuildingDone();
        },
        kPatience))
        << "Back returns to the kit";
    EXPECT_FALSE(core::GameDataCtx::Current().isOpenQuestionFromLearningKit) << "once";
    Screenshot("JourneyLearningKitAfter", kSettle);
}

}  // namespace
}  // namespace tw::app
