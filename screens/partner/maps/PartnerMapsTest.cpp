// The partner level map, stage map and developer list against the local game server, pressed by
// a finger where a child would: planets with their fetched pictures, the refusal of picture paths
// outside the images folder, the stage pages' status walk, the description panel handing the
// chosen mission to the game scene, the paging table, the page dots, the clouds, and the
// developer list with its filters and its id rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/files/FrameworkConstant.h"
#include "core/util/RandomSource.h"
#include "net/APICallHandler.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/partner/login/testing/PartnerServerFixture.h"
#include "screens/partner/maps/ChooseLevelManager.h"
#include "screens/partner/maps/LevelDeveloperMode.h"
#include "screens/partner/maps/LevelMapManager.h"
#include "screens/partner/maps/LevelMapPaging.h"
#include "screens/partner/maps/PartnerMapScenes.h"
#include "screens/partner/maps/StageMapClouds.h"
#include "screens/partner/maps/StageMapObjects.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using nlohmann::json;
using Status = LevelStageObject::Status;

// Gives each test a signed-in account with a known name and gender, and both map scenes
// registered. The helpers open a map and wait for its data, read labels by path, reach entries by
// position and make stage lists in the server's form.
class PartnerMapsTest : public testing::PartnerServerFixture {
protected:
    void SetUp() override {
        PartnerServerFixture::SetUp();
        // A fatal failure in the base set-up only leaves that function. Without this check the
        // lines below would go on without a working engine or server.
        if (HasFatalFailure()) return;
        PartnerMapScenes::Register(GetEngine().Scenes());
        RegisterStandIns();
        MakeAccount("pilot", "secret-pw", "female");
        SignIn("pilot", "secret-pw");
        // The stage map reads these two for its header: the name for the label, the gender for the
        // choice of astronaut.
        account::AccountStore::SetDisplayName("Pilot Mia");
        account::AccountStore::SetUserGender(account::AccountStore::Gender::Female);
    }

    // Returns once the planets are visible, that is after the server's list was received and
    // shown. EXPECT is used because ASSERT can't be used in a function that returns a value.
    ChooseLevelManager& OpenLevelMap() {
        GetEngine().Scenes().Load("LevelMap");
        EXPECT_TRUE(WaitFor([&] { return Shown(kLevels); }));
        return *ChooseLevelManager::Instance();
    }
    // Level key and id are set first because the scene's builder reads the key while it runs.
    LevelMapManager& OpenStageMap(int levelKey, int levelId) {
        account::AccountStore::SetChosenLevelKey(levelKey);
        account::AccountStore::SetChosenLevelId(levelId);
        GetEngine().Scenes().Load("StageMap");
        // The condition below also holds while the map hasn't been built yet, since there is no
        // loading image then either. The two frames let the scene come up first, so the wait ends
        // for the right reason.
        Frames(2);
        EXPECT_TRUE(WaitFor([&] { return GetEngine().Find("StageMapCanvas/LoadingImage") == nullptr; }))
            << "the map shows once its stages came";
        return *LevelMapManager::Instance();
    }
    // A missing object is reported with its path and read as an empty text, so the test continues
    // and the comparison fails too instead of crashing.
    std::string Text(const std::string& path) {
        const engine::GameObject* object = GetEngine().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<ui::TextLabel>()->Value() : "";
    }
    // Both positions count from zero while the object names count from one: Entry(1, 0) is
    // "Page2/Entries/Entry1".
    LevelStageObject& Entry(int page, int entry) {
        return *LevelMapManager::Instance()
                    ->Pages()[static_cast<std::size_t>(page)]
                    ->Entries()[static_cast<std::size_t>(entry)];
    }
    // One mission in the form of the stage list. Its name is the last digit of the id, so 113 is
    // mission "3" and its checksum "c113".
    static json Question(int id, bool completed, bool nextActive, int stars = 0) {
        return {
            {"question_id", id},           {"name", std::to_string(id % 10)},
            {"completed", completed},      {"nextActiveLevel", nextActive},
            {"userStarsCollected", stars}, {"checksum", "c" + std::to_string(id)},
            {"showTutorial", false},       {"info", {{"objective", "Go"}, {"imagesAndText", json::array()}}}};
    }
    // A won game of the mission, as the game reports it.
    void Complete(int questionId) {
        // Reports the win straight to the server without playing, and waits for the answer. The
        // result holds one trial with three stars; a refusal is reported with the mission's id.
        const net::testing::Outcome outcome = Run([&](auto ok, auto fail) {
            Tamblewood::Networking::APICallHandler::Instance()->SendResultToServer(
                questionId, "complete",
                R"({"trialsList":[{"answer":[],"starCollected":3,"collectablesCollected":0,"timeSpend":4200,"order":1}]})",
                "", ok, fail);
        });
        ASSERT_TRUE(Reply(outcome).value("success", false)) << questionId;
    }
    static json Stage(int id, bool unlocked, json questions) {
        return {{"stageId", id},
                {"stageName", "Stage " + std::to_string(id)},
                {"learningObjective", "Loops"},
                {"unlocked", unlocked},
                {"stages", std::move(questions)}};
    }
};

TEST_F(PartnerMapsTest, TheLevelMapListsThePlanetsWithTheirFetchedPicturesAndOpensAStageMap) {
    // A value other than zero, so that the check after opening proves the level map resets it.
    core::GameDataCtx::Current().stagePageScrollValue = 0.5f;
    OpenLevelMap();
    EXPECT_EQ(core::GameDataCtx::Current().stagePageScrollValue, 0)
        << "the next stage map opens at its start";
    EXPECT_EQ(Text(std::string(kLevels) + "/Level1/LevelNumber"), "Level 1");
    EXPECT_EQ(Text(std::string(kLevels) + "/Level2/LevelName"), "Loops and conditions");
    // Sixteen missions at three stars each make the 48.
    EXPECT_EQ(Text(std::string(kLevels) + "/Level1/NumberOfStars"), "0/48")
        << "six own and ten guided missions";
    const std::filesystem::path saved =
        std::filesystem::path(Tamblewood::Core::FrameworkConstant::PersistentDataPath()) /
        "images/level_2.png";
    // The picture arrives after the list, in a request of its own, so its sprite has to be waited
    // for. It then names the saved copy, not the address on the server.
    ASSERT_TRUE(WaitFor([&] {
        const auto* image =
            GetEngine().Find(std::string(kLevels) + "/Level2/Planet")->GetComponent<engine::Image>();
        return image->sprite == "images/level_2.png";
    })) << "the planet shows once its picture arrived";
    EXPECT_TRUE(std::filesystem::exists(saved));

    // The tap has to set key and id before the scene changes, as the stage map is built from them.
    Click(std::string(kLevels) + "/Level2");
    EXPECT_EQ(account::AccountStore::ChosenLevelKey(), 2);
    EXPECT_EQ(account::AccountStore::ChosenLevelId(), 2);
    EXPECT_TRUE(WaitForScene("StageMap"));
}

TEST_F(PartnerMapsTest, AReplyAfterALanguageChangeReTextsThePlanetsShown) {
    ChooseLevelManager& map = OpenLevelMap();
    // Three levels, although two planets are shown: the third proves that a re-text only touches
    // what is there. The entries carry no star counts, so the old ones must survive.
    const json levels = json::array({
        {{"id", 1},
         {"levelName", "Nivel 1"},
         {"levelNickname", "Primeros pasos"},
         {"imagePath", "/images/level_1.png"}},
        {{"id", 2},
         {"levelName", "Nivel 2"},
         {"levelNickname", "Bucles"},
         {"imagePath", "/images/level_2.png"}},
        {{"id", 3},
         {"levelName", "Nivel 3"},
         {"levelNickname", "Extra"},
         {"imagePath", "/images/level_3.png"}},
    });
    map.ShowLevels(levels);
    EXPECT_EQ(map.levelsParent.Get()->Children().size(), 2u) << "no planet is added by a re-text";
    EXPECT_EQ(Text(std::string(kLevels) + "/Level1/LevelNumber"), "Nivel 1");
    EXPECT_EQ(Text(std::string(kLevels) + "/Level2/LevelName"), "Bucles");
    // Level 2 has six own and thirteen guided missions, 19 times three stars.
    EXPECT_EQ(Text(std::string(kLevels) + "/Level2/NumberOfStars"), "0/57") << "the stars stay as they were";
}

TEST_F(PartnerMapsTest, APicturePathOutsideTheImagesFolderIsNeitherReadNorFetched) {
    ChooseLevelManager& map = OpenLevelMap();
    const std::filesystem::path outside =
        std::filesystem::path(Tamblewood::Core::FrameworkConstant::PersistentDataPath()) / "outside.png";
    // A real picture is put next to the images folder. Without it the planets would stay empty
    // merely because there was nothing to read, and the test would prove nothing.
    std::filesystem::copy_file(std::filesystem::path(TW_SOURCE_DIR) / "data/Images/Server/level_1.png",
                               outside);
    engine::GameObject& parent = *map.levelsParent.Get();
    // The paths leave the folder in different ways: climbing out after the right beginning,
    // absolute, climbing two steps, and relative without the folder's name.
    for (const char* path :
         {"/images/../outside.png", "/etc/passwd", "images/../../outside.png", "../outside.png"}) {
        SCOPED_TRACE(path);
        LevelObject& entry = map.levelEntryTemplate(parent);
        // Id 9 belongs to none of the server's levels and marks these entries for the search at
        // the end.
        entry.SetLevel(9, 9, "9", "Far away", "0/0", path);
        EXPECT_FALSE(entry.IsPictureShown());
        EXPECT_TRUE(LoggedWarning("names a picture outside the images folder"));
    }
    // Gives a read or a fetch that was started by mistake time to arrive before the sprites are
    // checked.
    Frames(60);
    for (engine::GameObject* child : parent.Children()) {
        if (auto* entry = child->GetComponent<LevelObject>(); entry && entry->levelId == 9) {
            EXPECT_EQ(entry->levelImage.Get()->sprite, "");
        }
    }
}

TEST_F(PartnerMapsTest, TheStageMapWalksTheStatusesOfTheServersStages) {
    LevelMapManager& map = OpenStageMap(1, 1);
    EXPECT_EQ(Text("StageMapCanvas/UsernameText"), "Pilot Mia");
    EXPECT_EQ(GetEngine().Find("StageMapCanvas/UserGenderImage")->GetComponent<engine::Image>()->sprite,
              "Images/Partner/Astronaut_Girl");
    // Nothing has been won yet, so only the very first mission is open. The rest of its stage
    // waits for it, and the later stage is locked as a whole.
    EXPECT_EQ(Entry(0, 0).stageStatus, static_cast<int>(Status::Playable));
    EXPECT_EQ(Entry(0, 1).stageStatus, static_cast<int>(Status::NotYetReachable));
    EXPECT_EQ(Entry(0, 2).stageStatus, static_cast<int>(Status::NotYetReachable));
    EXPECT_FALSE(Entry(0, 3).Owner().ActiveSelf()) << "a page shows only the missions the stage has";
    EXPECT_EQ(Entry(1, 0).stageStatus, static_cast<int>(Status::Locked)) << "stage 2 waits for stage 1";
    EXPECT_EQ(map.Pages()[1]->routeProgress.Get()->sprite, "Images/Partner/Route_Locked");
    EXPECT_TRUE(Entry(1, 0).lockImage.Get()->ActiveSelf());
    EXPECT_EQ(core::GameDataCtx::Current().stageIds,
              "111,112,113,121,122,123,50,86,87,88,97,102,105,106,107,119,")
        << "the guided missions follow the level's own stages";
    // One number for each id above, starting again with every stage. The ten guided missions fill
    // stages of four, four and two: 50 is number 1, 88 is number 4, and 97 is 1 again.
    EXPECT_EQ(core::GameDataCtx::Current().stageNums, "1,2,3,1,2,3,1,2,3,4,1,2,3,4,1,2,");
    EXPECT_EQ(map.GetStageNumTexts()[0], "Stage 1");
    EXPECT_EQ(Text("StageMapCanvas/StageNumText"), "Stage 1");
    // The level id goes out as text, not as a number.
    EXPECT_EQ(Seen("api/question/stage/list")->body["levelId"], "1");
}

TEST_F(PartnerMapsTest, TheStatusWalkAcrossPagesAndAReTextAfterALanguageChange) {
    LevelMapManager& map = OpenStageMap(1, 1);
    // Each stage covers one case: the first has a won, a next and a waiting mission, the second a
    // next mission inside a locked stage, and the third five missions for a page with four places.
    const json stages = json::array({
        Stage(11, true,
              {Question(111, true, false, 3), Question(112, false, true), Question(113, false, false)}),
        Stage(12, false, json::array({Question(121, false, true)})),
        Stage(13, true,
              {Question(131, true, false), Question(132, true, false), Question(133, true, false),
               Question(134, true, false), Question(135, false, true)}),
    });
    // Marks the coming lists as a re-text. The same stages are then shown twice, because lists
    // that were appended to instead of rebuilt would hold every id twice.
    map.updateStageLanguage = true;
    map.ShowStages(stages);
    map.ShowStages(stages);
    // 135 is left out because its page has no fifth entry, and the stored ids follow what is
    // shown.
    EXPECT_EQ(core::GameDataCtx::Current().stageIds, "111,112,113,121,131,132,133,134,")
        << "one copy, as many as shown";
    // A won mission stays playable, just as the next one is; only the one behind them has to wait.
    const std::pair<int, Status> expected[] = {
        {0, Status::Playable}, {1, Status::Playable}, {2, Status::NotYetReachable}};
    for (const auto& [index, status] : expected)
        EXPECT_EQ(Entry(0, index).stageStatus, static_cast<int>(status));
    // The stage's lock wins over the mission's own flag.
    EXPECT_EQ(Entry(1, 0).stageStatus, static_cast<int>(Status::Locked))
        << "next active, but its stage is locked";
    EXPECT_EQ(Entry(2, 3).stageStatus, static_cast<int>(Status::Playable));
    // ActiveSelf gives a bool, so the sum counts the visible stars.
    int starsShown = 0;
    for (const auto& star : Entry(0, 0).stars) starsShown += star.Get()->ActiveSelf();
    EXPECT_EQ(starsShown, 3);
    // The ends follow the three stages that came, not the six pages that were built: the third
    // page has no way to the right.
    EXPECT_FALSE(map.Pages()[0]->leftArrow.Get()->ActiveSelf());
    EXPECT_FALSE(map.Pages()[2]->RightArrow.Get()->ActiveSelf());
}

TEST_F(PartnerMapsTest, APlayableMissionHandsItsChoiceToTheGameSceneAndALockedOneSaysWhy) {
    OpenStageMap(1, 1);
    // The second mission is visible but waits for the first. The tap must have no effect at all,
    // not even the locked dialog, which is kept for locked stages.
    Click(std::string(kPageOne) + "/Entries/Entry2/StageImage");
    EXPECT_FALSE(Shown("StageMapCanvas/LockedDialog")) << "a mission not yet reachable takes no tap";
    // Called directly because page two lies outside the view and a finger can't reach it without
    // paging.
    LevelMapManager::Instance()->Pages()[1]->Entries()[0]->SetStageLevel();
    ASSERT_TRUE(Shown("StageMapCanvas/LockedDialog"));
    EXPECT_EQ(Text("StageMapCanvas/LockedDialog/Board/LockedText"),
              ui::LanguageManager::Instance()->GetWord("LOCKED_DIALOG_TEXT"));
    Click("StageMapCanvas/LockedDialog/Board/CloseButton");

    // A starting value that the play button is expected to move on to 2, as checked at the end.
    account::AccountStore::SetTutorialState(1);
    Click(std::string(kPageOne) + "/Entries/Entry1/StageImage");
    ASSERT_TRUE(Shown("StageMapCanvas/StageDescriptionPanelSmall")) << "a caption without a picture";
    EXPECT_EQ(Text("StageMapCanvas/StageDescriptionPanelSmall/Board/Text"),
              "Help the robot reach the flag in mission 1.");
    // The tap on the mission already stores the whole choice; the play button only starts it. The
    // room id is the text "null", not an empty one.
    EXPECT_EQ(account::AccountStore::ChosenChapterId(), 11);
    EXPECT_EQ(account::AccountStore::ChosenStageId(), 111);
    EXPECT_EQ(account::AccountStore::ChosenStageNum(), 1);
    EXPECT_EQ(account::AccountStore::RoomId(), "null");
    EXPECT_EQ(core::GameDataCtx::Current().chosenChecksum, "checksum-111");
    EXPECT_TRUE(core::GameDataCtx::Current().isShowTutorial);
    EXPECT_TRUE(Shown(std::string(kPageOne) + "/Entries/Entry1/RocketShip"));

    // Set as if a question from the developer list had been opened before, to show that playing
    // from the map clears it.
    core::GameDataCtx::Current().isDeveloperMode = true;
    Click("StageMapCanvas/StageDescriptionPanelSmall/Board/PlayButton");
    ASSERT_TRUE(WaitForScene("ARGameMode_Single"));
    EXPECT_EQ(core::GameDataCtx::Current().CurrentInGameGameMode, core::GameDataCtx::InGameGameMode::Single);
    EXPECT_TRUE(core::GameDataCtx::Current().isSinglePlayer);
    EXPECT_FALSE(core::GameDataCtx::Current().isDeveloperMode);
    EXPECT_EQ(account::AccountStore::TutorialState(), 2);
}

// Wins a level's own missions, then goes through the guided ones in order. At each step the map
// must offer the current mission, hold back the one after it, and hand the right choice over when
// tapped.
TEST_F(PartnerMapsTest, EachGuidedMissionIsReachedFromItsLevelsMapOneWinAfterTheOther) {
    struct Level {
        int key;
        const char* pages;
        std::vector<int> own;
        std::vector<int> guided;
    };
    const Level levels[] = {
        {1,
         "StageMapCanvas/LevelOneScrollView/LevelOneStageContainer/Page",
         {111, 112, 113, 121, 122, 123},
         {50, 86, 87, 88, 97, 102, 105, 106, 107, 119}},
        {2,
         "StageMapCanvas/LevelTwoScrollView/LevelTwoStageContainer/Page",
         {211, 212, 213, 221, 222, 223},
         {155, 156, 157, 158, 159, 161, 163, 164, 181, 182, 184, 191, 206}},
    };
    for (const Level& level : levels) {
        // The guided stages come after the level's own, so those must be won before the first
        // guided one opens.
        for (const int id : level.own) Complete(id);
        for (std::size_t i = 0; i < level.guided.size(); ++i) {
            const int id = level.guided[i];
            SCOPED_TRACE(id);
            // The own stages take pages 0 and 1. From there four guided missions share a page:
            // number 5 of level 1, id 102, is on page 3 in slot 1.
            const int page = 2 + static_cast<int>(i) / PartnerMapScenes::EntriesPerPage;
            const int slot = static_cast<int>(i) % PartnerMapScenes::EntriesPerPage;
            // The map is loaded again for each mission because the last win is known to the server
            // only, and the statuses come with a new list.
            LevelMapManager& map = OpenStageMap(level.key, level.key);
            ASSERT_EQ(Entry(page, slot).stageId, id) << "the guided stages follow the level's own";
            EXPECT_EQ(Entry(page, slot).stageStatus, static_cast<int>(Status::Playable));
            // The last mission has no successor to look at. For the others the next one may
            // already be on the following page, as when slot 3 is followed by slot 0.
            if (i + 1 < level.guided.size()) {
                const std::size_t next = i + 1;
                EXPECT_NE(Entry(2 + static_cast<int>(next) / PartnerMapScenes::EntriesPerPage,
                                static_cast<int>(next) % PartnerMapScenes::EntriesPerPage)
                              .stageStatus,
                          static_cast<int>(Status::Playable))
                    << "the next one waits for this win";
            }
            // The page must be in view before the tap, since entries of other pages are masked and
            // lie beside the screen.
            map.levelMapPaging.Get()->JumpToPage(page);
            Click(level.pages + std::to_string(page + 1) + "/Entries/Entry" + std::to_string(slot + 1) +
                  "/StageImage");
            ASSERT_TRUE(Shown("StageMapCanvas/StageDescriptionPanelSmall"));
            EXPECT_EQ(account::AccountStore::ChosenStageId(), id);
            EXPECT_EQ(account::AccountStore::ChosenStageNum(), slot + 1);
            EXPECT_EQ(core::GameDataCtx::Current().chosenChecksum, "guided-" + std::to_string(id));
            EXPECT_TRUE(core::GameDataCtx::Current().isShowTutorial) << "the stage's script runs";
            // Entering the game costs a scene change, so it is done once for each level; the other
            // missions are checked up to the open panel.
            if (i == 0) {
                Click("StageMapCanvas/StageDescriptionPanelSmall/Board/PlayButton");
                ASSERT_TRUE(WaitForScene("ARGameMode_Single"));
                EXPECT_EQ(account::AccountStore::ChosenLevelKey(), level.key);
            }
            // This win is what opens the next mission for the following turn.
            Complete(id);
        }
    }
}

TEST_F(PartnerMapsTest, TheNextButtonOfAGameReopensTheMapOnTheNextMissionsPage) {
    // The state a finished game leaves for the map: the request to go on, and the mission to go on
    // to. 121 is the first of the second stage.
    core::GameDataCtx::Current().showNextLevelPopUp = true;
    account::AccountStore::SetChosenStageId(121);
    LevelMapManager& map = OpenStageMap(1, 1);
    // The request is used up by this opening, so the map would open normally the next time.
    EXPECT_FALSE(core::GameDataCtx::Current().showNextLevelPopUp);
    // Pages count from zero, so 1 is the second stage's page.
    EXPECT_EQ(map.levelMapPaging.Get()->CurrentPage(), 1);
    EXPECT_TRUE(Shown("StageMapCanvas/LockedDialog")) << "the next mission is in a locked stage";
}

TEST_F(PartnerMapsTest, PagesFollowTheScrollPositionByTheLevelsTable) {
    struct Case {
        int levelKey;
        float position;
        int page;
    };
    // Pairs on both sides of a boundary: on level 1, 0.084 still belongs to page 0 and 0.085
    // already to page 1. Level 2 has one page more and so its own, narrower steps. PageAt is
    // static and needs no open map.
    const Case cases[] = {{1, 0.0f, 0}, {1, 0.084f, 0}, {1, 0.085f, 1}, {1, 0.84f, 4}, {1, 0.85f, 5},
                          {1, 1.0f, 5}, {2, 0.074f, 0}, {2, 0.075f, 1}, {2, 0.88f, 5}, {2, 0.89f, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelMapPaging::PageAt(c.levelKey, c.position), c.page) << c.position;

    LevelMapManager& map = OpenStageMap(1, 1);
    LevelMapPaging& paging = *map.levelMapPaging.Get();
    // The last of level 1's six pages: the right arrow goes, the left one stays and leads to page
    // 4.
    paging.JumpToPage(5);
    EXPECT_FALSE(paging.rightArrow.Get()->ActiveSelf());
    EXPECT_TRUE(paging.leftArrow.Get()->ActiveSelf());
    Click("StageMapCanvas/PagingLeftArrow");
    EXPECT_EQ(paging.CurrentPage(), 4);
    paging.JumpToPage(1);
    EXPECT_EQ(Text("StageMapCanvas/StageNumText"), "Stage 2");
    map.SaveScrollValue();
    // The saved position must lead back to the same page when the map is opened again; about 0.21
    // is past the 0.085 at which page 1 begins.
    EXPECT_NEAR(core::GameDataCtx::Current().stagePageScrollValue, 0.21f, 0.01f);
}

TEST_F(PartnerMapsTest, PageDotsLightTheCurrentPageOnly) {
    engine::GameObject& holder = engine::GameObject::Create("Dots");
    // The container is all the dots need, so the test makes a bare one and opens no map.
    engine::RectTransform::Create("Container", holder);
    auto& dots = holder.AddComponent<PageDots>();
    dots.pagePanelContainer = engine::Ref(GetEngine().Find("Dots/Container"));
    dots.init(3);
    // Page 1 lights the middle dot. 3 is one past the end and -1 lies before the start; neither
    // matches a dot, so all three stay dim.
    for (const int page : {1, 3, -1}) {
        dots.setCurrentPage(page);
        for (int i = 0; i < 3; ++i) {
            const engine::Colour colour = dots.pageControlObjs[static_cast<std::size_t>(i)].Get()->colour;
            EXPECT_EQ(colour.r, i == page ? 1.0f : 0.7f) << "page " << page << " dot " << i;
        }
    }
}

TEST_F(PartnerMapsTest, CloudsComeEveryTenSecondsInTurnsAndGoPastTheirEnd) {
    // The random source now gives the lower bound each time, which fixes the cloud's speed and the
    // other drawn values.
    Tamblewood::Core::RandomSource::Inject([](int from, int) { return from; });
    OpenStageMap(1, 1);
    auto clouds = [&](const char* band) {
        return GetEngine().Find(std::string("StageMapCanvas/") + band)->Children().size();
    };
    // Counted over both bands, since the first cloud may come in either.
    EXPECT_EQ(clouds("TopClouds1") + clouds("BottomClouds1"), 1u);
    // Long enough for the second cloud but not for a third. One cloud in each band then shows that
    // the bands take turns.
    Frames(301);
    ASSERT_EQ(clouds("TopClouds1"), 1u);
    EXPECT_EQ(clouds("BottomClouds1"), 1u);
    engine::GameObject* first = GetEngine().Find("StageMapCanvas/TopClouds1")->Children().front();
    // The handle turns null when the object is destroyed; the plain pointer would be left dangling
    // and could not be compared.
    const engine::Ref<engine::GameObject> firstCloud(first);
    auto* cloud = first->GetComponent<StageMapClouds>();
    EXPECT_EQ(cloud->speed, 1.0f);
    EXPECT_EQ(cloud->endPoint, StageMapClouds::DefaultEndPoint);
    // Moves the end to the middle of the band, so the cloud gets past it within the frames below.
    cloud->endPoint = 0;
    Frames(1200);
    EXPECT_EQ(firstCloud.Get(), nullptr) << "the first cloud went once past its end";
}

TEST_F(PartnerMapsTest, TheDeveloperListFiltersByLevelAndStageAndOpensAQuestion) {
    OpenLevelMap();
    Click("LevelMapCanvas/DeveloperButton");
    auto buttons = [&] {
        return GetEngine().Find("LevelMapCanvas/AllLevelsList/Board/ButtonParent")->Children().size();
    };
    ASSERT_TRUE(WaitFor([&] { return buttons() == 12u; }));
    auto seen = Seen("api/privateUse/getAllQuestions");
    EXPECT_TRUE(seen->hasAuthorization);
    // The first opening asks for everything: "every level" and "every stage" are sent as empty
    // texts, not left out.
    EXPECT_EQ(seen->body, (nlohmann::ordered_json{{"levelId", ""}, {"stageId", ""}}));

    LevelDeveloperMode& list = *GetEngine().Find("LevelMapCanvas")->GetComponent<LevelDeveloperMode>();
    // Index 2 means something different in each list: "Level 2" in the first and "Stage 1" in the
    // second, which starts at stage 0. The request below shows both.
    list.levelDropdown.Get()->SetValue(2);
    list.stageDropdown.Get()->SetValue(2);
    Click("LevelMapCanvas/AllLevelsList/Board/FilterButton");
    // Twelve buttons were there before, so a list that only added to them would have fifteen.
    ASSERT_TRUE(WaitFor([&] { return buttons() == 3u; })) << "the buttons are replaced, not added";
    EXPECT_EQ(Seen("api/privateUse/getAllQuestions")->body,
              (nlohmann::ordered_json{{"levelId", "2"}, {"stageId", "1"}}));
    EXPECT_EQ(Text("LevelMapCanvas/AllLevelsList/Board/ButtonParent/Question1/Label"), "question_211.json");

    // The second button of the filtered list holds 212. The number in the object's name is its
    // place, not the question's id.
    Click("LevelMapCanvas/AllLevelsList/Board/ButtonParent/Question2");
    ASSERT_TRUE(WaitForScene("ARGameMode_Single"));
    EXPECT_EQ(account::AccountStore::ChosenStageId(), 212);
    EXPECT_EQ(account::AccountStore::ChosenStageNum(), 0);
    EXPECT_TRUE(core::GameDataCtx::Current().isDeveloperMode);
    EXPECT_FALSE(core::GameDataCtx::Current().isSinglePlayer) << "212 is above 150";

    // The two ids next to the boundary: 150 still starts a single-player game, 151 doesn't. The
    // buttons stand alone without a list, since the rule depends on the id only.
    for (const int id : {150, 151}) {
        auto& button =
            engine::GameObject::Create("Question" + std::to_string(id)).AddComponent<LevelDeveloperButton>();
        button.SetButtonData(id, "question " + std::to_string(id));
        button.GoToGame();
        EXPECT_EQ(core::GameDataCtx::Current().isSinglePlayer, id <= 150) << id;
        EXPECT_EQ(account::AccountStore::ChosenStageId(), id);
    }
}

TEST_F(PartnerMapsTest, TheDeveloperListIsOfferedInTheDevelopmentSetsOnly) {
    // Has to come before the map is opened, because the builder reads the environment once.
    core::GameConfig::SetEnvironment(core::GameConfigEnum::Environment::Prod);
    OpenLevelMap();
    EXPECT_EQ(GetEngine().Find("LevelMapCanvas/DeveloperButton"), nullptr);
}

TEST_F(PartnerMapsTest, AFailedListShowsTheTryAgainMessageAndAnExpiredTokenThePopup) {
    // Only the next request is dropped, so the retry reaches the server and brings the planets.
    FailNext("api/question/level/list", "drop", 0);
    // Loaded directly, as OpenLevelMap would wait for planets that can't come yet.
    GetEngine().Scenes().Load("LevelMap");
    ASSERT_TRUE(WaitFor([&] { return Shown("GeneralErrorCanvas/GeneralErrorMessage"); }));
    Click("GeneralErrorCanvas/GeneralErrorMessage/Board/TryAgainButton");
    ASSERT_TRUE(WaitFor([&] { return Shown(kLevels); }));

    // Two failures in a row: the first stage request gets the prepared error, which says nothing
    // about the token and leads to the retry message. The second reaches the server itself, which
    // doesn't know the token, and that answer brings the account popup.
    account::AccountStore::SetToken("expired");
    FailNext("api/question/stage/list", "envelope", 500);
    account::AccountStore::SetChosenLevelKey(2);
    account::AccountStore::SetChosenLevelId(2);
    GetEngine().Scenes().Load("StageMap");
    ASSERT_TRUE(WaitFor([&] { return Shown("GeneralErrorCanvas/GeneralErrorMessage"); }))
        << "a refusal that does not name the token offers a retry";
    Click("GeneralErrorCanvas/GeneralErrorMessage/Board/TryAgainButton");
    ASSERT_TRUE(WaitFor([&] { return GetEngine().Find("LCGeneralPopupCanvas") != nullptr; }))
        << "the unknown token: the account layer's popup";
}

}  // namespace
}  // namespace tw::screens
