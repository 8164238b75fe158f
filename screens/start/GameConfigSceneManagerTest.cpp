// The configuration scene: the automatic paths, the command-line set, the chooser with its
// remembered choice, and the scene each edition starts in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/GameConfigSet.h"
#include "core/files/FrameworkConstant.h"
#include "core/startup/StartupServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "screens/start/GameConfigScene.h"
#include "screens/start/GameConfigSceneManager.h"
#include "screens/start/PlaceholderScene.h"

namespace tw::screens {
namespace {

using engine::Dropdown;
using Tamblewood::Core::StartupServices;

// Drives the configuration scene frame by frame and checks what it leaves behind: the values in
// core::GameConfig, the preference store, the log and the active scene. Each test enters through
// Launch or LaunchChooser, and the frame count matters: the first frame builds the scene and the
// next one runs Start, so files and preferences that Start should find are put in place before
// that. The hook installed here records the initialised modes; a test that restarts the engine and
// then reads them must install it again.
class GameConfigSceneManagerTest : public tw::testing::EngineFixture {
protected:
    GameConfigSceneManagerTest() { RecordInitialisedModes(); }

    // The hooks belong to the engine, so a restarted one needs them again.
    void RecordInitialisedModes() {
        // The lambda captures this fixture, so calls land in the running test's own vector.
        // Installing it replaces whatever handler the hook held before.
        StartupServices::Hooks().initAPICallHandler = [this](core::GameConfigEnum::GameMode mode) {
            initialisedModes.push_back(mode);
        };
    }

    // Registers every scene and loads the configuration scene with these settings.
    GameConfigSceneManager& Launch(GameConfigScene::Settings settings) {
        // The configuration scene is registered before the placeholders, which fill in only the
        // names still without a scene. Load needs its name registered first.
        GameConfigScene::Register(engine->Scenes(), std::move(settings));
        PlaceholderScene::RegisterMissing(engine->Scenes());
        engine->Scenes().Load("GameConfig");
        Frames(1);  // the configuration scene is built at the end of this frame
        // The manager dies with the configuration scene, so the returned reference is good only
        // until a start or a confirm loads the next scene. Tests that go on to another scene read
        // global state afterwards instead.
        auto* manager = engine->FindObjectOfType<GameConfigSceneManager>();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    GameConfigSceneManager& LaunchChooser() {
        // A development build is what makes Start show the chooser instead of entering a set by
        // itself, so the scene stays put and the returned manager remains usable.
        GameConfigSceneManager& manager = Launch({.isDebugBuild = true});
        Frames(1);  // Start builds the rows
        return manager;
    }
    const std::string& ActiveScene() const { return engine->Scenes().ActiveScene(); }
    std::string Remembered() const {
        return engine->Prefs().GetString(GameConfigSceneManager::LastTimeConfigKey, "");
    }
    // Gives the text of the selected option, which lets tests check enum rows by meaning instead
    // of by index. The dropdown must have options and a value within them.
    static std::string Caption(const Dropdown& dropdown) { return dropdown.Options()[dropdown.Value()].text; }
    // The built-in sets, as the scene builds them (the scene's own copy goes with the scene).
    static core::GameConfigSet Set(int number) {
        // Numbers count from 1, as on the command line, while the list counts from 0: Set(3) reads
        // index 2. Returning by value matters, because the temporary manager that owns the list is
        // gone when the function returns.
        return core::GameConfigSetManager().GetAllConfigSets()[number - 1];
    }

    // Modes in the order the hook received them. Comparing the whole vector with a one-element
    // vector also proves that initialisation ran exactly once.
    std::vector<core::GameConfigEnum::GameMode> initialisedModes;
};

TEST_F(GameConfigSceneManagerTest, ReleaseStartWritesTheProductionSetAndLoadsVerifyAppDataInTheSameFrame) {
    Launch({});
    // This single frame covers Start, the writing of the set, the permission gate and the scene
    // load. A step that put the load off to a later frame would fail the ActiveScene check below.
    Frames(1);

    const core::GameConfigSet production = Set(3);
    EXPECT_EQ(production.gameConfigSetName, "Rirudadi Zoriva Production");
    EXPECT_EQ(core::GameConfig::BaseURL(), production.baseURL);
    EXPECT_EQ(core::GameConfig::GameMode(), core::GameConfigEnum::GameMode::LearningCenter);
    EXPECT_EQ(core::GameConfig::Environment(), core::GameConfigEnum::Environment::Prod);
    EXPECT_EQ(core::GameConfig::SocketTransportType(), core::GameConfigEnum::SocketTransportType::WebSocket);
    EXPECT_EQ(initialisedModes, std::vector{core::GameConfigEnum::GameMode::LearningCenter});
    EXPECT_EQ(ActiveScene(), "VerifyAppData");
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "isUseProductionConfig :: True"));
    // An automatic start must not store a choice, or a later chooser would open on values nobody
    // picked.
    EXPECT_FALSE(engine->Prefs().HasKey(GameConfigSceneManager::LastTimeConfigKey));
}

TEST_F(GameConfigSceneManagerTest, StartClearsTheStagingFolderOfAStoppedRun) {
    const std::filesystem::path leftover =
        std::filesystem::path(Tamblewood::Core::FrameworkConstant::LocalStagingFolderPath()) /
        ".unzip-Ab12Cd";
    // The leftover has to exist before the frame that runs Start, since the clean-up happens
    // there.
    std::filesystem::create_directories(leftover);
    Launch({});
    Frames(1);  // Start
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST_F(GameConfigSceneManagerTest, ReleaseStartWithoutAnyPermissionServiceStillStartsButSaysSo) {
    Launch({});
    Frames(1);
    EXPECT_TRUE(LoggedWarning("has no permission service"));
    EXPECT_EQ(ActiveScene(), "VerifyAppData");
}

TEST_F(GameConfigSceneManagerTest, AutomaticStagingStartWritesTheStagingSet) {
    Launch({.isAutoToStg = true});
    Frames(1);
    EXPECT_EQ(core::GameConfig::BaseURL(), Set(2).baseURL);
    EXPECT_EQ(core::GameConfig::Environment(), core::GameConfigEnum::Environment::Staging);
    EXPECT_EQ(ActiveScene(), "VerifyAppData");
}

// One edition to launch: the set number counted from 1, the mode that set must write, and the
// scene that mode must open.
struct EditionCase {
    int configSet;
    core::GameConfigEnum::GameMode mode;
    const char* firstScene;
};

TEST_F(GameConfigSceneManagerTest, EachEditionStartsInItsFirstScene) {
    for (EditionCase edition :
         {EditionCase{4, core::GameConfigEnum::GameMode::DUNRA, "Login"},
          EditionCase{9, core::GameConfigEnum::GameMode::Classroom, "Classroom"},
          EditionCase{10, core::GameConfigEnum::GameMode::LearningCenter, "VerifyAppData"},
          EditionCase{12, core::GameConfigEnum::GameMode::Classroom, "Classroom"}}) {
        SCOPED_TRACE(edition.configSet);
        // Each case needs a fresh engine because the previous one has already left the
        // configuration scene. The fixture itself outlives the restart, so the recorded modes are
        // emptied by hand.
        RestartEngine();
        RecordInitialisedModes();
        initialisedModes.clear();
        Launch({.configSet = edition.configSet});
        Frames(1);
        EXPECT_EQ(core::GameConfig::GameMode(), edition.mode);
        EXPECT_EQ(core::GameConfig::BaseURL(), Set(edition.configSet).baseURL);
        EXPECT_EQ(initialisedModes, std::vector{edition.mode});
        EXPECT_EQ(ActiveScene(), edition.firstScene);
        auto* placeholder = engine->FindObjectOfType<PlaceholderScene>();
        ASSERT_NE(placeholder, nullptr);
        // The label is compared as well as the active scene's name, which shows that the scene's
        // objects were really built.
        EXPECT_EQ(engine->Find("PlaceholderCanvas/SceneName")->GetComponent<engine::Text>()->text,
                  edition.firstScene);
    }
}

TEST_F(GameConfigSceneManagerTest, ACommandLineSetThatDoesNotExistOpensTheChooserWithAnError) {
    // 14 is the first number past the 13 built-in sets, so this pins the upper bound of the check.
    GameConfigSceneManager& manager = Launch({.configSet = 14});
    Frames(2);
    EXPECT_TRUE(LoggedError("--config-set 14 names no configuration set; give 1 to 13"));
    EXPECT_EQ(ActiveScene(), "GameConfig");
    EXPECT_FALSE(manager.AllDropdowns().empty());
    // The fallback must not have initialised anything yet, because the mode is still open until
    // the user confirms.
    EXPECT_TRUE(initialisedModes.empty());
}

TEST_F(GameConfigSceneManagerTest, ChooserListsEveryFieldByKindWithTheBuildInformation) {
    GameConfigSceneManager& manager = LaunchChooser();
    std::vector<std::string> rows;
    // The dropdown is a child of its row, and the row object carries the field's name, hence the
    // step up to the parent.
    for (Dropdown* dropdown : manager.AllDropdowns()) rows.push_back(dropdown->Owner().Parent()->Name());
    // This order is also the layout of the remembered choice, which stores indexes by position.
    // Adding or moving a field shifts the positions of those after it, and the strings in the
    // tests below must follow.
    EXPECT_EQ(rows, (std::vector<std::string>{"gameConfigSetName", "orbwickWebBaseURL", "socketURL",
                                              "quillspaceURL", "overrideBundleId", "baseURL", "twLogURL",
                                              "gameMode", "socketTransportType", "region", "environment",
                                              "analyticsType", "androidAppPlatform", "isUseAssetBundle"}));
    EXPECT_TRUE(manager.AllInputFields().empty());  // the built-in record has no free-text field
    EXPECT_EQ(manager.FindDropdown("gameConfigSetName")
                  ->Owner()
                  .Parent()
                  ->FindChild("Label")
                  ->GetComponent<engine::Text>()
                  ->text,
              "GameConfigSetName");

    Dropdown& baseURL = *manager.FindDropdown("baseURL");
    // One option per built-in set, so option index 8 belongs to set 9. The set's name is put in
    // front of the value to tell the options apart.
    ASSERT_EQ(baseURL.Options().size(), 13u);
    EXPECT_EQ(baseURL.Options()[8].text, "(Classroom DEV) " + manager.AllConfigSets()[8].baseURL);
    std::vector<std::string> modes;
    for (const auto& option : manager.FindDropdown("gameMode")->Options()) modes.push_back(option.text);
    EXPECT_EQ(modes, (std::vector<std::string>{"Brisklark", "DUNRA", "LearningCenter", "KVQ", "Classroom"}));
    EXPECT_EQ(manager.FindDropdown("isUseAssetBundle")->Options()[0].text, "true");

    EXPECT_EQ(engine->Find("GameConfigCanvas/ChooserPanel/TWFrameworkVersionText")
                  ->GetComponent<engine::Text>()
                  ->text,
              "TW Framework Version : 0.1.0_NotComplete!");
    EXPECT_EQ(engine->Find("GameConfigCanvas/ChooserPanel/ScreenResolutionText")
                  ->GetComponent<engine::Text>()
                  ->text,
              "Resolution : 1280 x 720");
    EXPECT_EQ(engine->Find("PermissionCheckOverlay"), nullptr);  // hidden while choosing
    EXPECT_EQ(ActiveScene(), "GameConfig");
}

TEST_F(GameConfigSceneManagerTest, ChoosingASetNameShowsThatSetInEveryRow) {
    GameConfigSceneManager& manager = LaunchChooser();
    EXPECT_EQ(Caption(*manager.FindDropdown("gameMode")), "LearningCenter");  // set 1 shown first

    // Index 10 is set 11. The other rows follow at once, with no frame in between, so the change
    // handler runs inside SetValue.
    manager.FindDropdown("gameConfigSetName")->SetValue(10);  // "Classroom Staging"

    for (const char* row :
         {"orbwickWebBaseURL", "socketURL", "quillspaceURL", "overrideBundleId", "baseURL", "twLogURL"}) {
        EXPECT_EQ(manager.FindDropdown(row)->Value(), 10) << row;
    }
    // Rows with a fixed list of options are not indexed by set, so they are checked by caption.
    EXPECT_EQ(Caption(*manager.FindDropdown("gameMode")), "Classroom");
    EXPECT_EQ(Caption(*manager.FindDropdown("socketTransportType")), "None");
    EXPECT_EQ(Caption(*manager.FindDropdown("environment")), "Staging");
    EXPECT_EQ(Caption(*manager.FindDropdown("isUseAssetBundle")), "false");
}

TEST_F(GameConfigSceneManagerTest, ConfirmingWritesTheMixedChoiceRemembersItAndEntersItsEdition) {
    GameConfigSceneManager& manager = LaunchChooser();
    // The set name goes first because choosing one rewrites the other rows and would undo the two
    // single changes below.
    manager.FindDropdown("gameConfigSetName")->SetValue(0);
    manager.FindDropdown("baseURL")->SetValue(8);   // the Classroom development API server
    manager.FindDropdown("gameMode")->SetValue(4);  // Classroom

    tw::testing::PointerDriver finger(*engine);
    ASSERT_TRUE(finger.Click("ConfirmButton"));
    Frames(1);

    EXPECT_EQ(core::GameConfig::BaseURL(), Set(9).baseURL);
    EXPECT_EQ(core::GameConfig::SocketURL(), Set(1).socketURL);
    EXPECT_EQ(core::GameConfig::GameMode(), core::GameConfigEnum::GameMode::Classroom);
    EXPECT_EQ(initialisedModes, std::vector{core::GameConfigEnum::GameMode::Classroom});
    // Positions count from 0 in row order: position 5 is baseURL with 8, position 7 is gameMode
    // with 4, and the rest are set 1's own values, such as 1 for "false" in the last row.
    EXPECT_EQ(Remembered(), "0|0|0|0|0|8|0|4|1|0|0|1|0|1");
    EXPECT_EQ(ActiveScene(), "Classroom");
}

TEST_F(GameConfigSceneManagerTest, TheRememberedChoiceComesBackAfterARestart) {
    GameConfigSceneManager& first = LaunchChooser();
    first.FindDropdown("gameConfigSetName")->SetValue(3);  // the partner edition's development set
    first.FindDropdown("twLogURL")->SetValue(11);
    first.OnConfirmButtonClick();
    Frames(1);
    // Read before the restart so that the final check can show a full round trip: restoring and
    // confirming again writes the identical string.
    const std::string saved = Remembered();
    EXPECT_EQ(ActiveScene(), "Login");

    RestartEngine();
    GameConfigSceneManager& again = LaunchChooser();
    EXPECT_EQ(again.FindDropdown("gameConfigSetName")->Value(), 3);
    EXPECT_EQ(again.FindDropdown("baseURL")->Value(), 3);
    EXPECT_EQ(again.FindDropdown("twLogURL")->Value(), 11);
    EXPECT_EQ(Caption(*again.FindDropdown("gameMode")), "DUNRA");
    again.OnConfirmButtonClick();
    EXPECT_EQ(Remembered(), saved);
}

TEST_F(GameConfigSceneManagerTest, ARememberedSetNameSelectsItsSetBeforeTheOtherIndexesApply) {
    // Position 0 picks set 3 (index 2), and position 5 then moves baseURL to 5. Applied the other
    // way round, the set would pull baseURL back to 2. The fifteenth part has no row and does not
    // spoil the choice.
    engine->Prefs().SetString(GameConfigSceneManager::LastTimeConfigKey, "2|2|2|2|2|5|2|2|2|0|2|1|0|1|extra");
    GameConfigSceneManager& manager = LaunchChooser();
    EXPECT_EQ(manager.FindDropdown("gameConfigSetName")->Value(), 2);
    EXPECT_EQ(manager.FindDropdown("socketURL")->Value(), 2);
    EXPECT_EQ(manager.FindDropdown("baseURL")->Value(), 5);
    EXPECT_EQ(Caption(*manager.FindDropdown("environment")), "Prod");
}

TEST_F(GameConfigSceneManagerTest, AnUnusableRememberedChoiceFallsBackToTheFirstSet) {
    // In turn: no number, too few parts, an index past the options, a negative index, a space
    // before a digit, and empty parts. Most use 4 elsewhere, so a choice applied halfway would
    // show up as a row that is not at 0.
    for (const char* corrupt : {"abc|1|1|1|1|1|1|1|1|1|1|1|1|1", "4|4|4", "4|4|4|4|4|4|4|4|4|4|4|4|4|99",
                                "4|4|4|4|4|4|4|4|4|4|4|4|4|-1", "4|4| 4|4|4|4|4|4|4|4|4|4|4|4", "|"}) {
        SCOPED_TRACE(corrupt);
        RestartEngine();
        engine->Prefs().SetString(GameConfigSceneManager::LastTimeConfigKey, corrupt);
        GameConfigSceneManager& manager = LaunchChooser();
        for (Dropdown* dropdown : manager.AllDropdowns()) {
            // Rows with 13 options hold one per set, so index 0 there means the first set. The
            // other rows have their own order, and two of them are checked by caption below.
            if (dropdown == manager.FindDropdown("gameConfigSetName") || dropdown->Options().size() == 13) {
                EXPECT_EQ(dropdown->Value(), 0) << dropdown->Owner().Parent()->Name();
            }
        }
        EXPECT_EQ(Caption(*manager.FindDropdown("gameMode")), "LearningCenter");
        EXPECT_EQ(Caption(*manager.FindDropdown("environment")), "Dev");
    }
}

TEST_F(GameConfigSceneManagerTest, ClearingPreferencesDeletesEveryKeyWithAWarning) {
    engine->Prefs().SetString(GameConfigSceneManager::LastTimeConfigKey, "1|1");
    // A key unrelated to the chooser, which shows that the button empties the whole store and not
    // just the remembered choice.
    engine->Prefs().SetInt("useSound", 0);
    LaunchChooser();
    tw::testing::PointerDriver finger(*engine);
    ASSERT_TRUE(finger.Click("ClearPreferencesButton"));
    EXPECT_FALSE(engine->Prefs().HasKey("useSound"));
    EXPECT_FALSE(engine->Prefs().HasKey(GameConfigSceneManager::LastTimeConfigKey));
    EXPECT_TRUE(LoggedWarning("Every preference was cleared."));
    EXPECT_EQ(ActiveScene(), "GameConfig");
}

}  // namespace

}  // namespace tw::screens
