// The partner edition in a real window against the local game server, driven by a finger and the
// window's keyboard: the login scene's sign-in, gender and nickname, the level map with its
// fetched planets, the stage map's pages, a locked stage and a mission's description, the game
// scene's load and the way back; the update offer and the connection error; the developer list.
// Each screen is saved as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Math.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "screens/partner/login/LoginScene.h"
#include "screens/partner/login/testing/PartnerServerFixture.h"
#include "screens/partner/maps/LevelMapManager.h"
#include "screens/partner/maps/LevelMapPaging.h"
#include "screens/partner/maps/MapReplies.h"
#include "screens/partner/maps/PartnerMapScenes.h"
#include "screens/partner/maps/StageMapObjects.h"
#include "ui/UiShell.h"

namespace tw::screens {
namespace {

using desktop::PixelImage;

// Page objects are numbered from 1 in their paths while CurrentPage() counts from 0, so Page3 is
// the page shown when CurrentPage() is 2.
constexpr const char* kPageThree = "StageMapCanvas/LevelOneScrollView/LevelOneStageContainer/Page3";

// Each test first prepares the server (accounts, an update offer, a failing call), then loads a
// scene by name and goes on by waiting for what is shown. The waits matter because replies come
// over a real connection, so nothing may be looked up or pressed on the frame after a request.
class PartnerWindowTest : public tw::testing::WindowTestOf<testing::PartnerServerFixture> {
protected:
    void SetUp() override {
        WindowTestOf::SetUp();
        // The scene registrations below need the engine, so they are left out when the base set-up
        // ends without a host.
        if (!host) return;
        // The test bodies load scenes by name, so the names have to be registered before they run.
        LoginScene::Register(GetEngine().Scenes());
        PartnerMapScenes::Register(GetEngine().Scenes());
        RegisterStandIns();
    }

    // Pixels of the box that are not the background's colour at its top left corner.
    static int DrawnIn(const PixelImage& image, const Box& box) {
        // The corner pixel stands for the ground, so the box must begin on a free spot. A pixel
        // counts when its three channel differences add up to more than 60: on a ground of 250,
        // 250, 250 the pixel 230, 230, 230 gives exactly 60 and is passed over, while 229, 230,
        // 230 gives 61 and counts. Faint edges and shades therefore don't pass for drawing.
        const Pixel ground = image.At(box.left, box.top);
        return CountIn(image, box, [ground](Pixel p) {
            return std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) > 60;
        });
    }
    // The finger focuses the field; what the child types reaches it as the window's text input.
    void TypeInto(const std::string& path, const std::string& text) {
        // The click has to come first, since typed text goes to the focused field. The comparison
        // below is with the whole content, so a field that already holds something must be emptied
        // with Erase before.
        Click(path);
        TypeText(text);
        EXPECT_EQ(GetEngine().Find(path)->GetComponent<engine::InputField>()->GetText(), text) << path;
    }
    // The finger focuses the field; the child deletes what it holds with Backspace.
    void Erase(const std::string& path) {
        Click(path);
        auto* field = GetEngine().Find(path)->GetComponent<engine::InputField>();
        // An empty field needs no key press. The length must shrink with each press: if Backspace
        // stopped reaching the field, the assertion would end the loop, which would otherwise run
        // forever.
        while (!field->GetText().empty()) {
            const std::size_t before = field->GetText().size();
            PressBackspace();
            ASSERT_LT(field->GetText().size(), before) << path;
        }
    }
    void OpenLoginForm() {
        GetEngine().Scenes().Load("Login");
        ASSERT_TRUE(WaitFor([&] { return Shown(kForm); })) << "the form shows after the token check";
    }
    void WaitForPlanets() {
        // The planet object may not exist yet while the levels are being built, so it is tested
        // before its image; an empty sprite means the picture is still on its way. A failed
        // assertion in a helper like this one leaves the helper, not the test that called it.
        ASSERT_TRUE(WaitFor([&] {
            const engine::GameObject* planet = GetEngine().Find(std::string(kLevels) + "/Level2/Planet");
            return planet && !planet->GetComponent<engine::Image>()->sprite.empty();
        })) << "the planets show once their pictures arrived";
    }
    void WaitForStageMap() {
        // The scene has to be the active one before the loading image is looked for. On the level
        // map the image can't be found either, so the second wait alone would succeed before the
        // stage map had even opened.
        ASSERT_TRUE(WaitForScene("StageMap"));
        ASSERT_TRUE(WaitFor([&] { return GetEngine().Find("StageMapCanvas/LoadingImage") == nullptr; }))
            << "the map shows once its stages came";
    }
};

TEST_F(PartnerWindowTest, ANewPilotSignsInNamesHerselfAndPlaysAMissionFromTheMaps) {
    // No gender is given here, unlike in the other tests, which makes the sign-in stop at the
    // gender panel instead of going straight to the level map.
    MakeAccount("newpilot", "secret-pw");
    OpenLoginForm();
    TypeInto(std::string(kForm) + "/UsernameField", "newpilot");
    TypeInto(std::string(kForm) + "/PasswordField", "secret-pw");
    const PixelImage login = Screenshot("PartnerLogin");
    // The pixel counts are lower bounds that tell something drawn from an empty box: tens for a
    // line of text, hundreds or a thousand and more for pictures.
    EXPECT_GT(DrawnIn(login, BoxOf(std::string(kForm) + "/UsernameField/Text")), 50)
        << "the typed name is drawn";
    EXPECT_GT(DrawnIn(login, BoxOf(std::string(kForm) + "/LoginButton")), 50);
    Click(std::string(kForm) + "/LoginButton");

    ASSERT_TRUE(WaitFor([&] { return Shown(kGender); })) << "the account has no gender yet";
    Click(std::string(kGender) + "/FemaleButton");
    TypeInto(std::string(kGender) + "/NicknameField", "Star Mia");
    const PixelImage gender = Screenshot("PartnerGenderAndNickname");
    EXPECT_GT(DrawnIn(gender, BoxOf(std::string(kGender) + "/FemaleButton")), 500);
    Click(std::string(kGender) + "/ConfirmButton");

    ASSERT_TRUE(WaitForScene("LevelMap"));
    EXPECT_EQ(account::AccountStore::DisplayName(), "Star Mia");
    EXPECT_EQ(account::AccountStore::UserGender(), account::AccountStore::Gender::Female);
    // The scene being active is not enough: its level list shows later, and the planets' pictures
    // later still, so each is waited for in turn before the screenshot.
    ASSERT_TRUE(WaitFor([&] { return Shown(kLevels); }));
    WaitForPlanets();
    const PixelImage levels = Screenshot("PartnerLevelMap");
    for (const char* level : {"Level1", "Level2"}) {
        EXPECT_GT(DrawnIn(levels, BoxOf(std::string(kLevels) + "/" + level + "/Planet")), 1000) << level;
        EXPECT_GT(DrawnIn(levels, BoxOf(std::string(kLevels) + "/" + level + "/LevelName")), 30) << level;
    }
    Click(std::string(kLevels) + "/Level1");

    WaitForStageMap();
    const PixelImage stages = Screenshot("PartnerStageMap");
    EXPECT_GT(DrawnIn(stages, BoxOf(std::string(kPageOne) + "/Entries/Entry1/StageImage")), 1000);
    EXPECT_GT(DrawnIn(stages, BoxOf("StageMapCanvas/UsernameText")), 30) << "the nickname is drawn";

    // A swipe to the left past half a page brings the next stage's page and lights its dot.
    const std::optional<engine::Vec2> view = Finger().ScreenPointOf("StageMapCanvas/LevelOneScrollView");
    // The point is optional and is dereferenced in the drag, so a view that can't be found must
    // end the test here.
    ASSERT_TRUE(view);
    // The finger goes from 300 right of the view's point to 300 left of it, 600 in ten steps.
    Finger().Drag(*view + engine::Vec2{300, 0}, *view - engine::Vec2{300, 0}, 10);
    Frames(60);  // the snapping settles
    EXPECT_EQ(LevelMapManager::Instance()->levelMapPaging.Get()->CurrentPage(), 1);
    // Dots and pages share their index: after the swipe the current page is 1, so dots[1] has full
    // red and dots[0] less. The reference points into the scene's component and must not be used
    // after another scene is loaded.
    const auto& dots = GetEngine().Find("StageMapCanvas/PageDots")->GetComponent<PageDots>()->pageControlObjs;
    ASSERT_EQ(dots.size(), 5u) << "two own and three guided stages";
    EXPECT_EQ(dots[1].Get()->colour.r, 1.0f);
    EXPECT_LT(dots[0].Get()->colour.r, 1.0f);
    // The new account has won nothing yet, so the second stage is still closed and a tap on its
    // mission brings the dialog instead of the description.
    Click(std::string(kPageTwo) + "/Entries/Entry1/StageImage");
    ASSERT_TRUE(Shown("StageMapCanvas/LockedDialog")) << "stage 2 waits for stage 1";
    const PixelImage locked = Screenshot("PartnerLockedDialog");
    EXPECT_GT(DrawnIn(locked, BoxOf("StageMapCanvas/LockedDialog/Board/LockedText")), 50);
    Click("StageMapCanvas/LockedDialog/Board/CloseButton");
    EXPECT_FALSE(Shown("StageMapCanvas/LockedDialog"));
    // The next page is the first of the guided missions, waiting like any stage for the one before.
    Click("StageMapCanvas/PagingRightArrow");
    Frames(30);
    EXPECT_EQ(LevelMapManager::Instance()->levelMapPaging.Get()->CurrentPage(), 2);
    const PixelImage guided = Screenshot("PartnerStageMapGuidedPage");
    for (int entry = 1; entry <= 4; ++entry) {
        EXPECT_GT(DrawnIn(guided, BoxOf(std::string(kPageThree) + "/Entries/Entry" + std::to_string(entry) +
                                        "/StageImage")),
                  1000)
            << entry;
    }
    // Two presses lead from page index 2 back to 0. Each gets its own frames to settle, so that
    // the second starts from a resting page and the mission tapped next is in its place.
    Click("StageMapCanvas/PagingLeftArrow");
    Frames(30);
    Click("StageMapCanvas/PagingLeftArrow");
    Frames(30);

    Click(std::string(kPageOne) + "/Entries/Entry1/StageImage");
    ASSERT_TRUE(Shown("StageMapCanvas/StageDescriptionPanelSmall"));
    const PixelImage description = Screenshot("PartnerStageDescription");
    EXPECT_GT(DrawnIn(description, BoxOf("StageMapCanvas/StageDescriptionPanelSmall/Board/Text")), 50);
    Click("StageMapCanvas/StageDescriptionPanelSmall/Board/PlayButton");
    ASSERT_TRUE(WaitForScene("ARGameMode_Single"));
    EXPECT_EQ(account::AccountStore::ChosenStageId(), 111);
    EXPECT_TRUE(core::GameDataCtx::Current().isSinglePlayer);

    // The game's way back to its menu: the stage map by its scene mapping.
    Tamblewood::Core::GameUtil::Instance()->LoadScene(core::SceneMapping::Scene::StageMap);
    // The stage map is built anew and fetches its stages again, so the whole wait is repeated and
    // the manager is asked for afresh afterwards.
    WaitForStageMap();
    EXPECT_EQ(LevelMapManager::Instance()->levelMapPaging.Get()->CurrentPage(), 0);

    // A second tap on the mission tapped last (its rocket shows) starts it without the panel.
    Click(std::string(kPageOne) + "/Entries/Entry1/StageImage");
    // This mission was also tapped before the game was opened, yet the panel shows again: the last
    // tap is not remembered across the scene load. Closing the panel keeps it, and the next tap
    // starts the game with no press on Play.
    ASSERT_TRUE(Shown("StageMapCanvas/StageDescriptionPanelSmall"));
    Click("StageMapCanvas/StageDescriptionPanelSmall/Board/CloseButton");
    EXPECT_TRUE(Shown(std::string(kPageOne) + "/Entries/Entry1/RocketShip"));
    Click(std::string(kPageOne) + "/Entries/Entry1/StageImage");
    EXPECT_TRUE(WaitForScene("ARGameMode_Single"));
}

TEST_F(PartnerWindowTest, TheUpdateOfferAndTheConnectionErrorAreShownAndLeftByTheirButtons) {
    // The offer must stand before the login scene loads, because the panel comes up ahead of the
    // form. The false makes it an update that may be skipped.
    OfferUpdate(false, "https://store.example/partner");
    GetEngine().Scenes().Load("Login");
    ASSERT_TRUE(WaitFor([&] { return Shown("LoginCanvas/VersionCheckPanel"); }));
    const PixelImage offer = Screenshot("PartnerUpdateOffer");
    EXPECT_GT(DrawnIn(offer, BoxOf("LoginCanvas/VersionCheckPanel/Board/SkipButton")), 50)
        << "an optional update can be skipped";
    Click("LoginCanvas/VersionCheckPanel/Board/SkipButton");
    ASSERT_TRUE(WaitFor([&] { return Shown(kForm); }));

    // The fault is meant for one login call. The retry further down therefore gets through with no
    // further change to the server, and as this account has a gender it ends on the level map.
    FailNext("api/user/login", "envelope", 500);
    MakeAccount("pilot", "secret-pw", "male");
    TypeInto(std::string(kForm) + "/UsernameField", "pilot");
    TypeInto(std::string(kForm) + "/PasswordField", "secret-pw");
    Click(std::string(kForm) + "/LoginButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("LoginCanvas/ErrorMessagePanel"); }))
        << "a server fault is not an incorrect login";
    // Checked after the error panel is up, when the reply has been dealt with; any earlier the
    // message would be missing in either case.
    EXPECT_FALSE(Shown(std::string(kForm) + "/IncorrectLoginMessage"));
    const PixelImage error = Screenshot("PartnerConnectionError");
    EXPECT_GT(DrawnIn(error, BoxOf("LoginCanvas/ErrorMessagePanel/Board/Content")), 50);
    Click("LoginCanvas/ErrorMessagePanel/Board/RetryButton");
    ASSERT_TRUE(WaitForScene("LevelMap")) << "the retry repeats the sign-in";
}

TEST_F(PartnerWindowTest, AWrongPasswordAndAMissingPartnerAccessAreSaidOnTheForm) {
    // The false withholds the partner access. The wrong password is tried first to show that it is
    // reported as such, and that the missing access comes up once the password is right.
    MakeAccount("outsider", "secret-pw", "male", false);
    OpenLoginForm();
    TypeInto(std::string(kForm) + "/UsernameField", "outsider");
    TypeInto(std::string(kForm) + "/PasswordField", "wrong-pw");
    Click(std::string(kForm) + "/LoginButton");
    ASSERT_TRUE(WaitFor([&] { return Shown(std::string(kForm) + "/IncorrectLoginMessage"); }));
    const PixelImage incorrect = Screenshot("PartnerIncorrectLogin");
    EXPECT_GT(DrawnIn(incorrect, BoxOf(std::string(kForm) + "/IncorrectLoginMessage")), 50);

    // Typing adds to what the field holds: without this it would contain "wrong-pwsecret-pw" and
    // the check in TypeInto would fail.
    Erase(std::string(kForm) + "/PasswordField");
    TypeInto(std::string(kForm) + "/PasswordField", "secret-pw");
    Click(std::string(kForm) + "/LoginButton");
    ASSERT_TRUE(WaitFor([&] { return Shown("LoginCanvas/NoDunraAccessPanel"); }));
    EXPECT_FALSE(Shown(std::string(kForm) + "/IncorrectLoginMessage"));
    const PixelImage access = Screenshot("PartnerNoAccess");
    EXPECT_GT(DrawnIn(access, BoxOf("LoginCanvas/NoDunraAccessPanel/Board/Content")), 50);
    Click("LoginCanvas/NoDunraAccessPanel/Board/CloseButton");
    EXPECT_FALSE(Shown("LoginCanvas/NoDunraAccessPanel"));
    EXPECT_TRUE(Shown(kForm));
    EXPECT_EQ(ActiveScene(), "Login");
}

TEST_F(PartnerWindowTest, AFailedStageListOffersItsRetryAboveTheLoadingScreen) {
    MakeAccount("pilot", "secret-pw", "female");
    SignIn("pilot", "secret-pw");
    GetEngine().Scenes().Load("LevelMap");
    ASSERT_TRUE(WaitFor([&] { return Shown(kLevels); }));
    // The application-wide loading screen, kept across scene loads as the game keeps it.
    engine::GameObject* loading =
        Tamblewood::Core::ScreenTemplates::Instantiate(ui::UiShell::LoadingScreenPath);
    ASSERT_NE(loading, nullptr);
    // Without this the loading screen would go away with the level map, and there would be nothing
    // to cover the stage map.
    loading->DontDestroyOnLoad();
    Frames(1);
    // It starts hidden, so finding it shown later proves that opening the stage map brought it up.
    PartnerMaps::HideLoadingScreen();
    // Set once the level map is up and just before the tap, so that the failing call is the one
    // the stage map makes for its stages.
    FailNext("api/question/stage/list", "drop", 0);
    Click(std::string(kLevels) + "/Level2");
    ASSERT_TRUE(WaitForScene("StageMap"));
    ASSERT_TRUE(WaitFor([&] { return Shown("GeneralErrorCanvas/GeneralErrorMessage"); }));
    EXPECT_TRUE(Shown("GeneralLoadingScreen/LoadingCanvas")) << "the map stays covered until its stages came";
    const PixelImage error = Screenshot("PartnerStageMapError");
    EXPECT_GT(DrawnIn(error, BoxOf("GeneralErrorCanvas/GeneralErrorMessage/Board/TryAgainButton")), 50);
    Click("GeneralErrorCanvas/GeneralErrorMessage/Board/TryAgainButton");
    WaitForStageMap();
    EXPECT_FALSE(Shown("GeneralErrorCanvas/GeneralErrorMessage"));
    EXPECT_FALSE(Shown("GeneralLoadingScreen/LoadingCanvas"));
    // The level chosen before the failure has to survive the retry; level 1 would give a chapter
    // of its own, not 21.
    EXPECT_EQ(LevelMapManager::Instance()->Pages()[0]->chapterId, 21) << "level 2's first stage";
}

TEST_F(PartnerWindowTest, TheDeveloperListIsFilteredAndOpensAQuestion) {
    MakeAccount("pilot", "secret-pw", "female");
    SignIn("pilot", "secret-pw");
    GetEngine().Scenes().Load("LevelMap");
    ASSERT_TRUE(WaitFor([&] { return Shown(kLevels); }));
    Click("LevelMapCanvas/DeveloperButton");
    // The parent is looked up on each call, so the count follows the list as it is refilled. The
    // list must have been opened before the first call.
    auto buttons = [&] {
        return GetEngine().Find("LevelMapCanvas/AllLevelsList/Board/ButtonParent")->Children().size();
    };
    ASSERT_TRUE(WaitFor([&] { return buttons() == 12u; }));
    const PixelImage list = Screenshot("PartnerDeveloperList");
    EXPECT_GT(DrawnIn(list, BoxOf("LevelMapCanvas/AllLevelsList/Board/ButtonParent/Question1/Label")), 50);

    Click("LevelMapCanvas/AllLevelsList/Board/LevelDropdown");
    const PixelImage open = Screenshot("PartnerDeveloperListLevelChoice");
    // The opened choices hang under the canvas in "Dropdown List", not under the dropdown that was
    // pressed.
    for (const char* item : {"Item 1: Level 1", "Item 2: Level 2"})
        EXPECT_GT(DrawnIn(open, BoxOf("LevelMapCanvas/Dropdown List/" + std::string(item))), 50) << item;
    Click("Item 2: Level 2");
    Click("LevelMapCanvas/AllLevelsList/Board/StageDropdown");
    // The item number is a place in the list, not the stage: "Item 2: Stage 1" is sent as stageId
    // "1".
    Click("Item 2: Stage 1");
    Click("LevelMapCanvas/AllLevelsList/Board/FilterButton");
    ASSERT_TRUE(WaitFor([&] { return buttons() == 3u; }));
    // The ids go out as strings, and an ordered_json comparison also minds the order of the keys,
    // so levelId has to come before stageId.
    EXPECT_EQ(Seen("api/privateUse/getAllQuestions")->body,
              (nlohmann::ordered_json{{"levelId", "2"}, {"stageId", "1"}}));
    Screenshot("PartnerDeveloperListFiltered");
    // In the filtered list this button opens question 212, and the game scene loads without a
    // description panel in between.
    Click("LevelMapCanvas/AllLevelsList/Board/ButtonParent/Question2");
    ASSERT_TRUE(WaitForScene("ARGameMode_Single"));
    EXPECT_EQ(account::AccountStore::ChosenStageId(), 212);
    EXPECT_TRUE(core::GameDataCtx::Current().isDeveloperMode);
}

}  // namespace
}  // namespace tw::screens
