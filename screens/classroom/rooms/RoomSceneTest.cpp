// The room collaboration scene headless: the scene flow, its view, the room HUD and the e-sports
// report around the real game, stage and editor on the fixed clock; the room's events arrive
// through the room socket service's receive table.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "analytics/usage/testing/UsageLogFixture.h"
#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "classroom/rooms/LCGameSocket.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/socketio/SocketEvent.h"
#include "screens/classroom/rooms/CollaborationESportsResultPanel.h"
#include "screens/classroom/rooms/CollaborationGameSceneManager.h"
#include "screens/classroom/rooms/CollaborationGameSceneScreen.h"
#include "screens/classroom/rooms/CollaborationGameSceneUIManager.h"
#include "screens/classroom/rooms/LCMultiplayerManager.h"
#include "session/LCStageResult.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "world/LCMapDataInfo.h"
#include "world/character/PlayerCtrlBase.h"

namespace tw::screens {
namespace {

using json = nlohmann::json;
using Position = world::Position;
using classroom::UsersInRoomJson;

// Runs the whole room scene without a server: events are handed straight to the room service, and
// frames are stepped by hand until the expected state is reached. A test usually feeds start_game
// first, because the scene reads the saved room details when it opens, and then OpenScene builds
// the scene and gives the game its map. From there the tests act on the game, the HUD, the view or
// the report and compare their state. The two ids below tie the signed-in account to its entry in
// the player lists, which is how the scene tells the own seat from a teammate's.
constexpr int kLocal = 101;
constexpr int kTeammate = 202;

// Seat 0 at (0,0) and seat 1 at (2,0) facing up; their end points straight above.
world::LCMapDataInfo TwoSeatMap() {
    // The players entry is left out here: the first push_back below turns the missing value into
    // an array.
    json map{{"stageMap", json::array()}, {"additonal", json::array()}, {"limitation", json::array()}};
    for (int x = 0; x < 3; ++x)
        map["stageMap"].push_back({{"posX", x}, {"posY", 0}, {"posZ", 0}, {"typeId", 1}});
    // With the row above, the listed cells are (0,0), (1,0), (2,0) and (1,1). The end cells (0,1)
    // and (2,1) appear just in the players' entries.
    map["stageMap"].push_back({{"posX", 1}, {"posY", 1}, {"posZ", 0}, {"typeId", 1}});
    for (int x : {0, 2}) {
        map["players"].push_back({{"startPosX", x},
                                  {"startPosY", 0},
                                  {"startPosZ", 0},
                                  {"startRotation", 1},
                                  {"endPosX", x},
                                  {"endPosY", 1},
                                  {"endPosZ", 0}});
    }
    for (int action : {1, 2, 3, 4}) map["limitation"].push_back({{"typeId", action}, {"limitCount", -1}});
    map["totalNoOfCrystal"] = 0;
    tw::Result<world::LCMapDataInfo> info = world::LCMapDataInfo::FromJson(map);
    EXPECT_TRUE(info.Ok()) << info.Message();
    // The failure is already recorded above; the map built from empty tables merely gives the
    // helper something to return.
    return info.Ok() ? std::move(info.Value()) : world::LCMapDataInfo::FromTables({}).Value();
}

// The arguments form an array with one object, so tests change a field through start[0]. The local
// player is listed first and so takes seat 0. The online flag is the text "true" and not a
// boolean.
json StartGameArgs(const std::string& status, const std::string& gameType = "collaboration") {
    return json::array(
        {{{"roomNum", 3},
          {"teamName", "Comets"},
          {"gameType", gameType},
          {"roomID", "room-52"},
          {"roomInfo", {{"map", "Moon"}, {"level", "Level 1"}}},
          {"roomStatus", status},
          {"questionID", 901},
          {"missionNum", 1},
          {"playerList",
           json::array(
               {{{"zebID", kLocal}, {"name", "Ada"}, {"gender", "F"}, {"online", "true"}, {"role", "player"}},
                {{"zebID", kTeammate},
                 {"name", "Bo"},
                 {"gender", "M"},
                 {"online", "true"},
                 {"role", "player"}}})}}});
}

json BothUp() {
    // One action 1 moves a character one cell up, so the local player goes from (0,0) to (0,1),
    // which is its end point, and the teammate from (2,0) to (2,1). One command each is therefore
    // a win.
    const json up{{"id", 0},    {"order", 1},     {"actionId", 1},
                  {"count", 0}, {"condition", 0}, {"child", json::array()}};
    return {{"playerCommands", json::array({{{"zebID", kLocal}, {"answers", json::array({up})}},
                                            {{"zebID", kTeammate}, {"answers", json::array({up})}}})}};
}

// Tests reach the scene through the accessors below, and the room service through Rooms, which
// exists before any scene does. That is why events can be received before OpenScene.
class RoomSceneTest : public analytics::testing::UsageLogFixture {
protected:
    void SetUp() override {
        SignIn(7, 1, 1, 1);
        UsageLogFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // checked here before the setup goes on.
        if (HasFatalFailure()) return;
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
        // The id must equal the local entry of the player lists; otherwise the scene would find no
        // own seat among them.
        account::AccountStore::SetZebId(kLocal);
        // No room server here: each event the game sends is logged as not sent, by name.
        Rooms().CloseSocket();
    }

    classroom::LCGameSocket& Rooms() { return *classroom::LCGameSocket::Instance(); }
    void Receive(std::string_view name, const json& args) {
        // The packet text holds just the event's name; the arguments travel separately in args.
        const std::string packet = json::array({name}).dump();
        Rooms().Receive(socketio::SocketEvent{name, args, packet, std::nullopt});
    }
    // The scene built and started; the room's map handed to the game as the server would.
    void OpenScene() {
        screen = CollaborationGameSceneScreen::Build();
        // One frame lets the built components start before the game is given its map.
        Frames(1);
        std::vector<UsersInRoomJson> players = Rooms().GetUsersInRoomJson();
        // Without a start_game event the room has no saved players, so two are supplied to match
        // the map's two seats. Otherwise the saved list is used, observers included.
        if (players.empty())
            players = {{kLocal, "Ada", "F", "true", "player"}, {kTeammate, "Bo", "M", "true", "player"}};
        Game().SetUpGame(TwoSeatMap(), players);
        Frames(2);
    }
    // These accessors dereference without a check, so they may be used only after the scene is
    // built.
    classroom::CollaborationCodingGameManager& Game() { return *screen.game.game.Get(); }
    LCMultiplayerManager& Hud() { return *screen.hud.Get(); }
    CollaborationGameSceneUIManager& View() { return *screen.view.Get(); }
    double Now() { return GetEngine().GetTime().GameTime(); }
    Position Cell(int playerId) {
        world::PlayerCtrlBase* character = Game().GetPlayerCtrl(playerId);
        // A player without a character gets a cell that is not on the map, so a comparison fails
        // with a readable value instead of crashing.
        return character != nullptr ? character->GetCurrentPos().position : Position{-1, -1, -1};
    }
    // The condition is tested before each frame and once more at the end, so a condition that
    // already holds costs no frame, and one reached on the last frame still counts. The frame
    // limit keeps a game that stands still from hanging the test.
    template <class Condition>
    bool PlayUntil(Condition condition, int frames = 3000) {
        for (int i = 0; i < frames && !condition(); ++i) Frames(1);
        return condition();
    }

    // Empty until a test builds the scene, and replaced when a test opens the scene again.
    CollaborationGameSceneScreen screen;
};

TEST_F(RoomSceneTest, TeachersPauseStopsGameTimeUntilItIsLifted) {
    OpenScene();
    bool won = false;
    Game().gameFinishedEvent.AddListener([&] { won = true; });
    // Both programs are winning ones, so only the pause can keep the team from finishing.
    Game().StartCollaborationSimulation(BothUp());
    // A few frames bring the ready-go up but do not finish it, so the pause catches the game
    // before any character moves.
    Frames(5);
    Hud().OpenPauseOverlay(true);
    EXPECT_TRUE(Hud().GetIsPauseOverlayOpen());
    EXPECT_TRUE(Hud().CheckIsBlockedDraging());
    const double paused = Now();
    Frames(600);  // longer than the ready-go and the run together
    // Exact equality is right here: at time scale 0 a frame adds nothing to game time.
    EXPECT_EQ(Now(), paused) << "game time stands still";
    EXPECT_TRUE(View().GetIsReadyGoShown());
    EXPECT_EQ(Cell(kLocal), (Position{0, 0, 0}));
    EXPECT_FALSE(won);

    Hud().OpenPauseOverlay(false);
    EXPECT_FALSE(Hud().CheckIsBlockedDraging());
    // The same run goes on from where it stopped, without being started again, and ends in the
    // win.
    ASSERT_TRUE(PlayUntil([&] { return won; }));
    EXPECT_EQ(Cell(kLocal), (Position{0, 1, 0}));
}

TEST_F(RoomSceneTest, PauseBeforeTheSceneLoadedOpensTheOverlayAtStart) {
    // There is no HUD yet to open an overlay, so the pause is kept by the room service, and the
    // HUD picks it up in its Start.
    Receive("pause_room", json::array());
    OpenScene();
    EXPECT_TRUE(Hud().GetIsPauseOverlayOpen());
    EXPECT_EQ(GetEngine().GetTime().TimeScale(), 0);
    // The scene manager must refuse drags as well, since the open overlay blocks them.
    EXPECT_FALSE(screen.manager.Get()->CheckIsAbleToDragCommands());
    Receive("unpause_room", json::array());  // not a game scene by name: only stored
    // The event above did not reach the HUD, so the overlay is closed by hand, which also lets
    // game time run again.
    Hud().OpenPauseOverlay(false);
    EXPECT_EQ(GetEngine().GetTime().TimeScale(), 1);
}

// A room status and what a rejoining device does with it: play the saved programs again, show the
// result in place of the editor, or report the success to the room. The flags are independent,
// since a result can be shown without a report.
struct RejoinCase {
    const char* status;
    bool replays;
    bool resultShown;
    bool successSent;
};

class RoomRejoinTest : public RoomSceneTest, public ::testing::WithParamInterface<RejoinCase> {};

TEST_P(RoomRejoinTest, RejoinShowsWhatTheRoomsStatusSays) {
    const RejoinCase& c = GetParam();
    Receive("start_game", StartGameArgs(c.status));
    // Both programs are saved before the scene exists. Each case receives them, so the status
    // alone decides whether they are played.
    Receive("simulation_start", json::array({BothUp()}));
    // Warnings logged while the events were received are dropped, so the one looked for below must
    // come from opening the scene.
    console.Clear();
    OpenScene();
    engine::GameObject* canvas = screen.game.canvas.Get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(Game().GetIsRunningInControlPlayersCommands(), c.replays);
    // The result is recognised by the editor's canvas being inactive.
    EXPECT_EQ(!canvas->ActiveSelf(), c.resultShown) << "the editor is hidden for the result";
    // With the socket closed, an attempt to send leaves a warning with the event's name, and that
    // warning stands for the message itself.
    EXPECT_EQ(LoggedWarning("\"mission_complete\" not sent"), c.successSent);
}

// Only the running status replays the programs. Waiting and ready both show the result, but just
// waiting reports the success; plain in_game leaves the editor open. The status in capitals is
// recognised too, so the comparison must not depend on case.
INSTANTIATE_TEST_SUITE_P(Statuses, RoomRejoinTest,
                         ::testing::Values(RejoinCase{"in_game_running", true, false, false},
                                           RejoinCase{"IN_GAME_WAITING", false, true, true},
                                           RejoinCase{"in_game_ready", false, true, false},
                                           RejoinCase{"in_game", false, false, false}));

struct SeatCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    std::vector<int> order;  // ids; 404 watches
    engine::Vec3 point;
};

class RotationPointTest : public RoomSceneTest, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(RotationPointTest, RotationPointFollowsTheSeatAmongPlayers) {
    json list = json::array();
    for (int id : GetParam().order) {
        list.push_back({{"zebID", id},
                        {"name", "p"},
                        {"gender", "M"},
                        {"online", "true"},
                        {"role", id == 404 ? "observer" : "player"}});
    }
    // Only the player list differs from the usual room; the own seat has to be found in it by id.
    json start = StartGameArgs("in_game");
    start[0]["playerList"] = list;
    Receive("start_game", start);
    // The scene is built without OpenScene because the point depends on the saved player list and
    // not on a map, so no game needs to be set up.
    screen = CollaborationGameSceneScreen::Build();
    Frames(1);
    const engine::Vec3 point = screen.manager.Get()->GetMiddlePosition();
    EXPECT_FLOAT_EQ(point.x, GetParam().point.x);
    EXPECT_FLOAT_EQ(point.y, GetParam().point.y);
    EXPECT_FLOAT_EQ(point.z, GetParam().point.z);
}

// The local id's place gives the point: first is (5.5, 0, 8), second is (11.5, 1, 8). With an
// observer listed first, the local id is third in the list but still second among the players, so
// the point stays the same. A third player moves on to z 10.5.
INSTANTIATE_TEST_SUITE_P(
    Rooms, RotationPointTest,
    ::testing::Values(SeatCase{"FirstOfTwo", {kLocal, kTeammate}, {5.5f, 0, 8}},
                      SeatCase{"SecondOfTwo", {kTeammate, kLocal}, {11.5f, 1, 8}},
                      SeatCase{"SecondOfTwoAfterAnObserver", {404, kTeammate, kLocal}, {11.5f, 1, 8}},
                      SeatCase{"ThirdOfThree", {kTeammate, 303, kLocal}, {11.5f, 1, 10.5f}}),
    [](const ::testing::TestParamInfo<SeatCase>& info) { return std::string(info.param.what); });

// Bars take the seat's pictures by place among the players (observers not counted); only a capital
// F draws a girl. Every picture the view names is a shipped file.
TEST_F(RoomSceneTest, BarsShowEachSeatsAvatarAndReadyFrame) {
    // Without the observer the order is Bo, Ada, Cy, which gives the pictures of seats 1, 2 and 3.
    // Bo's gender is the word "female", which is not the capital F, so he gets the boy's picture.
    json start = StartGameArgs("in_game");
    start[0]["playerList"] = json::array(
        {{{"zebID", 404}, {"name", "Mr T"}, {"gender", "M"}, {"online", "true"}, {"role", "observer"}},
         {{"zebID", kTeammate},
          {"name", "Bo"},
          {"gender", "female"},
          {"online", "false"},
          {"role", "player"}},
         {{"zebID", kLocal}, {"name", "Ada"}, {"gender", "F"}, {"online", "true"}, {"role", "player"}},
         {{"zebID", 303}, {"name", "Cy"}, {"gender", "F"}, {"online", "true"}, {"role", "player"}}});
    Receive("start_game", start);
    OpenScene();
    const auto sprite = [](const engine::Ref<engine::Image>& image) {
        // A missing image gives a text that no picture has, so the comparison reports it instead
        // of dereferencing null.
        return image.Get() != nullptr ? image.Get()->sprite : std::string("(none)");
    };
    // The own player has a separate bar, yet keeps the seat number from the full player order: Ada
    // is second and shows Seat2.
    const auto& self = View().selfBar;
    EXPECT_EQ(sprite(self.avatar), "Images/Rooms/Avatar_Seat2_Girl");
    EXPECT_EQ(sprite(self.readyFrame), "Images/Rooms/ReadyFrame_Seat2");
    EXPECT_EQ(self.name.Get()->Value(), "Ada");
    const struct {
        const char* name;
        const char* avatar;
        const char* frame;
        bool offline;
    } rows[] = {{"Bo", "Images/Rooms/Avatar_Seat1_Boy", "Images/Rooms/ReadyFrame_Seat1", true},
                {"Cy", "Images/Rooms/Avatar_Seat3_Girl", "Images/Rooms/ReadyFrame_Seat3", false}};
    // The teammates' bars are filled from the front, skipping the own player: Bo takes bar 0 and
    // Cy bar 1, although Cy sits in seat 3.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& bar = View().teammateBars[i];
        EXPECT_TRUE(bar.row.Get()->ActiveSelf()) << rows[i].name;
        EXPECT_EQ(bar.name.Get()->Value(), rows[i].name);
        EXPECT_EQ(sprite(bar.avatar), rows[i].avatar);
        EXPECT_EQ(sprite(bar.readyFrame), rows[i].frame);
        EXPECT_EQ(bar.disconnectedImage.Get()->ActiveSelf(), rows[i].offline) << rows[i].name;
    }
    EXPECT_FALSE(View().teammateBars[2].row.Get()->ActiveSelf()) << "two teammates, two bars";

    std::vector<std::string> pictures;
    // Seats are passed from 0 to 3, while the ranks below go from 1 to 4.
    for (int seat = 0; seat < 4; ++seat) {
        pictures.push_back(CollaborationGameSceneUIManager::AvatarSprite(seat, false));
        pictures.push_back(CollaborationGameSceneUIManager::AvatarSprite(seat, true));
        pictures.push_back(CollaborationGameSceneUIManager::ReadyFrameSprite(seat));
    }
    for (int rank = 1; rank <= 4; ++rank)
        pictures.push_back(CollaborationGameSceneUIManager::RankingSprite(rank));
    const CollaborationESportsResultPanel& report = *screen.report.Get();
    // The report's plates are taken from the built panel, so a sprite name changed there is
    // checked as well.
    pictures.insert(pictures.end(), report.topRankingBGSprites.begin(), report.topRankingBGSprites.end());
    pictures.push_back(report.normalRankingBGSprite);
    for (const std::string& picture : pictures)
        EXPECT_TRUE(std::filesystem::exists(std::string(TW_SHIPPED_DIR) + "/" + picture + ".png")) << picture;
    // Values outside the range give an empty name, so a caller must be ready to draw no picture.
    EXPECT_EQ(CollaborationGameSceneUIManager::AvatarSprite(4, false), "") << "no fifth seat";
    EXPECT_EQ(CollaborationGameSceneUIManager::RankingSprite(0), "");
}

// Both menus list every other member (observers too) with an online mark, and the own avatar, name
// and team; the marks follow the online list, and a drop while paused turns only the own mark red.
TEST_F(RoomSceneTest, MenusListTheMembersWithTheirOnlineMarks) {
    json start = StartGameArgs("in_game");
    // The observer joins at the end and offline, so the menus must show one green mark and one
    // that is not.
    start[0]["playerList"].push_back(
        {{"zebID", 404}, {"name", "Mr T"}, {"gender", "M"}, {"online", "false"}, {"role", "observer"}});
    Receive("start_game", start);
    OpenScene();
    const auto online = [](const engine::Ref<engine::Image>& mark) {
        // Green means online; any other colour counts as offline here.
        return mark.Get()->colour == core::GameDataConstant::onlineGreenColor;
    };
    const auto names = [](const LCMultiplayerManager::MemberMenu& menu) {
        std::vector<std::string> list;
        for (const auto& row : menu.rows) list.push_back(row.usernameText.Get()->Value());
        return list;
    };
    // Both menus are filled from the same saved details, so they must agree in rows, marks, own
    // name and team.
    for (const LCMultiplayerManager::MemberMenu* menu : {&Hud().pauseMenu, &Hud().observerMenu}) {
        EXPECT_EQ(names(*menu), (std::vector<std::string>{"Bo", "Mr T"}));
        EXPECT_TRUE(online(menu->rows[0].onlineStatusImage));
        EXPECT_FALSE(online(menu->rows[1].onlineStatusImage));
        EXPECT_EQ(menu->userNameText.Get()->Value(), "Ada");
        EXPECT_EQ(menu->teamNumberText.Get()->Value(), "Comets");
        EXPECT_EQ(menu->userSpacemanImage.Get()->sprite, "Images/Rooms/Avatar_Seat1_Girl");
        EXPECT_TRUE(online(menu->userStatusImage));
    }

    // Bo is not in the list and goes offline, and Mr T comes online. The unknown id 999 matches no
    // row and is passed over.
    Hud().UpdateUsersOnlineStatus({404, 999});
    EXPECT_FALSE(online(Hud().pauseMenu.rows[0].onlineStatusImage));
    EXPECT_TRUE(online(Hud().pauseMenu.rows[1].onlineStatusImage));
    // The overlay has to be open before the connection drops, because that decides between the
    // reconnecting panel and the own mark.
    Hud().OpenPauseOverlay(true);
    Hud().SelfDisconnected();
    EXPECT_FALSE(Hud().GetIsReconnectingShown());
    EXPECT_FALSE(online(Hud().pauseMenu.userStatusImage));
    EXPECT_FALSE(online(Hud().observerMenu.userStatusImage));
    // An online list that holds the own id turns the own mark green again, with no reconnect event
    // needed.
    Hud().UpdateUsersOnlineStatus({kLocal});
    EXPECT_TRUE(online(Hud().pauseMenu.userStatusImage));
    Hud().OpenPauseOverlay(false);
}

// The room result names the team (none for room 0) and its players in their slots, observers left out.
TEST_F(RoomSceneTest, RoomResultNamesTheTeamAndItsPlayers) {
    // The saved team name is "Comets" in both rounds; only the room number changes, so the empty
    // label in the second round comes from room 0 alone.
    for (const auto& [roomNum, team] : {std::pair<int, const char*>{3, "Comets"}, {0, ""}}) {
        json start = StartGameArgs("in_game");
        start[0]["roomNum"] = roomNum;
        // The observer is put first, where counting it would push both names one slot on. It has
        // no gender or online field, so the entry must also be readable without them.
        const json observer = json::object({{"zebID", 404}, {"name", "Mr T"}, {"role", "observer"}});
        start[0]["playerList"].insert(start[0]["playerList"].begin(), observer);
        Receive("start_game", start);
        // Each round builds a new scene, because the result panel takes its names from the details
        // saved at that time.
        OpenScene();
        EXPECT_EQ(Hud().collaborationTeamNumber.Get()->Value(), team) << roomNum;
        std::vector<std::string> shown;
        for (const auto& name : Hud().resultPlayerNames) {
            // A slot is hidden through the name label's parent, so labels of unused slots are left
            // out whatever text they hold.
            if (name.Get()->Owner().Parent()->ActiveSelf()) shown.push_back(name.Get()->Value());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"Ada", "Bo"})) << roomNum;
    }
}

// The profile shows the account's astronaut and the mission; every label follows a language change.
TEST_F(RoomSceneTest, ProfileAndLabelsFollowTheLanguage) {
    // Set before the scene opens, so that the view finds the gender when it chooses the astronaut.
    account::AccountStore::SetUserGender(account::AccountStore::Gender::Female);
    Receive("start_game", StartGameArgs("in_game"));
    OpenScene();
    EXPECT_EQ(View().userGenderImage.Get()->sprite, View().femaleAstronautSprite);
    EXPECT_EQ(View().missionNumberText.Get()->Value(), "Mission 1");
    engine::Animator& topButtons = *View().topButtonsAnimator.Get();
    EXPECT_TRUE(topButtons.IsInState(CollaborationGameSceneUIManager::TopButtonNotShowCompassAnimStateName));
    // The animator switches itself off once its state has played through, which must happen within
    // 60 frames.
    EXPECT_TRUE(PlayUntil([&] { return !topButtons.Enabled(); }, 60)) << "off once played through";

    const auto labelOf = [&](const char* key) -> ui::TextLabel* {
        // Labels are found by their text key and not by what they show, so the lookup works in
        // either language. An unknown key gives null, which is why both keys are asserted before
        // use.
        for (const auto& [label, labelKey] : View().labels) {
            if (labelKey == key) return label.Get();
        }
        return nullptr;
    };
    ASSERT_NE(labelOf("TRY_AGAIN"), nullptr);
    ASSERT_NE(labelOf("WAITING_FOR_TEAMMATES"), nullptr);
    EXPECT_EQ(labelOf("TRY_AGAIN")->Value(), "Try Again");
    // The scene is not rebuilt: the existing labels must take the new text, and the mission label
    // must keep its number inside the translated word.
    ui::LanguageManager::Instance()->SetLang(core::LangType::Spanish);
    EXPECT_EQ(labelOf("TRY_AGAIN")->Value(), "Intentar de nuevo");
    EXPECT_EQ(View().missionNumberText.Get()->Value(), "Misión 1");
    ui::LanguageManager::Instance()->SetLang(core::LangType::English);
    EXPECT_EQ(labelOf("TRY_AGAIN")->Value(), "Try Again");
}

TEST_F(RoomSceneTest, ESportsPanelShowsTheTeamAndABoundedRank) {
    Receive("start_game", StartGameArgs("in_game", "esports"));
    OpenScene();
    EXPECT_TRUE(View().GetIsESportsPanelShown());
    EXPECT_EQ(View().GetTeamName(), "Comets");
    // The count is the upper bound for ranks: with 4 sprites, rank 4 shows sprite 3, while rank 5
    // is outside and shows none.
    View().rankingSpriteCount = 4;
    // Sprite is rank less one, or -1 when the rank is below 1 or above the count. For rank 5 the
    // image still holds the blue medal, but its object is inactive, so whether a medal is seen
    // depends on the object and not on the picture's name.
    const struct {
        int rank;
        int sprite;
        const char* picture;
    } ranks[] = {{1, 0, "Images/Rooms/Medal_Gold"},
                 {3, 2, "Images/Rooms/Medal_Bronze"},
                 {4, 3, "Images/Rooms/Medal_Blue"},
                 {0, -1, ""},
                 {5, -1, "Images/Rooms/Medal_Blue"}};
    engine::Image& medal = *View().eSportsCurrentRankingImage.Get();
    for (const auto& c : ranks) {
        View().UpdateESportsRanking(c.rank);
        EXPECT_EQ(View().GetShownRankingSprite(), c.sprite) << "rank " << c.rank;
        EXPECT_EQ(medal.Owner().ActiveSelf(), c.sprite >= 0) << "rank " << c.rank;
        EXPECT_EQ(medal.sprite, c.picture) << "rank " << c.rank;
    }
}

TEST_F(RoomSceneTest, ReportListsTheTopTeamsAndTheOwnTeamAndStopsTime) {
    Receive("start_game", StartGameArgs("in_game", "esports"));
    OpenScene();
    CollaborationESportsResultPanel& report = *screen.report.Get();
    // Two rows are fewer than the three teams below, so the own team falls outside the top list
    // and has to appear through its separate row.
    report.topTeamRows = 2;
    // Backgrounds are indexed by rank less one, so this added plate gives rank 4 the index 3.
    report.topRankingBGSprites.push_back("Images/Rooms/RankPlate_Blue");
    classroom::ESportsFullReportJson full;
    // The room number ties a team to this device: room 3 is the own room from start_game. Its rank
    // 0 stands for no rank and must be shown as a dash. The second team has no name, and its rank
    // 4 lies beyond the top colours.
    full.teams = {{{1, "Rockets"}, 1, 3, 65500}, {{2, ""}, 4, 2, 59999}, {{3, "Comets"}, 0, 0, 0}};
    report.Show(full);
    ASSERT_TRUE(report.GetIsShown());
    EXPECT_EQ(GetEngine().GetTime().TimeScale(), 0);
    ASSERT_EQ(report.GetTopTeams().size(), 2U);
    const auto& first = report.GetTopTeams()[0];
    EXPECT_EQ(first.rankingText, "1");
    EXPECT_EQ(first.rankingBackground, 0);
    EXPECT_TRUE(first.isTopRankColour);
    // 65500 ms is 65.5 seconds, which rounds up to 66 and reads 01:06.
    EXPECT_EQ(first.usedTimeText, "01:06");
    const auto& second = report.GetTopTeams()[1];
    EXPECT_EQ(second.rankingBackground, 3) << "the fourth background exists";
    EXPECT_FALSE(second.isTopRankColour) << "only ranks 1 to 3 take the top colours";
    // 59999 ms rounds to 60 seconds, which must carry into the minutes and not read 00:60.
    EXPECT_EQ(second.usedTimeText, "01:00");
    const auto& own = report.GetSelfTeam();
    EXPECT_TRUE(own.isShown) << "the own team has its row though it is not among the top rows";
    EXPECT_EQ(own.rankingText, "-");
    EXPECT_EQ(own.rankingBackground, -1);
    EXPECT_EQ(own.teamText, "Comets");

    // What the rows draw: the plate of the rank and its text colour.
    const auto& rows = report.topTeamRowUIs;
    // The scene's row count and the panel's topTeamRows are separate, so a row past the filled
    // ones has to be switched off.
    ASSERT_EQ(rows.size(), 3U) << "the scene draws three; the panel fills two";
    EXPECT_FALSE(rows[2].baseObject.Get()->ActiveSelf());
    EXPECT_EQ(rows[0].rankingBaseImage.Get()->sprite, "Images/Rooms/RankPlate_Gold");
    EXPECT_EQ(rows[0].rankingText.Get()->GetText().colour, engine::Colour::FromHex(0x8B4029));
    EXPECT_EQ(rows[0].teamText.Get()->Value(), "Rockets");
    EXPECT_EQ(rows[0].usedTimeText.Get()->Value(), "01:06");
    // Plate and text colour have separate limits: rank 4 has a plate of its own but takes the
    // normal text colour.
    EXPECT_EQ(rows[1].rankingBaseImage.Get()->sprite, "Images/Rooms/RankPlate_Blue");
    EXPECT_EQ(rows[1].rankingText.Get()->GetText().colour, report.normalRankingTextColor);
    // Background -1 means that no top plate applies, so the normal plate is drawn.
    EXPECT_EQ(report.selfTeamRowUI.rankingBaseImage.Get()->sprite, report.normalRankingBGSprite);
    EXPECT_EQ(report.selfTeamRowUI.rankingText.Get()->Value(), "-");
    EXPECT_TRUE(report.selfTeamRowUI.baseObject.Get()->ActiveSelf());
}

TEST(ConvertTimeStringTest, RoundsToTheNearestSecondHalvesAway) {
    // The cases sit on both sides of the half second: 65499 gives 65 seconds and 65500 gives 66.
    // 3599400 ms rounds down to 3599 seconds, or 59:59. There is no hours part, so 6000 seconds
    // read 100:00 and the minutes grow to three digits.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00"},     {500, "00:01"},     {59999, "01:00"},    {65499, "01:05"},
        {65500, "01:06"}, {3599400, "59:59"}, {6000000, "100:00"},
    };
    for (const auto& [milliseconds, text] : cases) {
        EXPECT_EQ(CollaborationESportsResultPanel::ConvertTimeString(milliseconds), text) << milliseconds;
    }
}

TEST_F(RoomSceneTest, EndGameForgetsTheRoomAndChoosesTheMenuScene) {
    using Mode = core::GameConfigEnum::GameMode;
    using Program = core::LCEnum::ProgramType;
    using Scene = core::SceneMapping::Scene;
    struct Case {
        Mode mode;
        Program program;
        bool intranet;
        Scene scene;
    };
    // In the learning center the program decides: the kit has its own scene unless the intranet
    // sign-in is used, and an undefined program goes to VerifyAppData. The classroom and DUNRA
    // rows show the mode alone leading elsewhere with the same full version.
    const Case cases[] = {
        {Mode::LearningCenter, Program::FullVersion, false, Scene::LearningCenterLevel},
        {Mode::LearningCenter, Program::LearningKit, false, Scene::LearningKit},
        {Mode::LearningCenter, Program::LearningKit, true, Scene::LearningCenterLevel},
        {Mode::LearningCenter, Program::Undefined, false, Scene::VerifyAppData},
        {Mode::Classroom, Program::FullVersion, false, Scene::Classroom},
        {Mode::DUNRA, Program::FullVersion, false, Scene::LevelMap},
    };
    for (const Case& c : cases) {
        core::GameConfig::SetGameMode(c.mode);
        account::AccountStore::SetLCSelectedProgramType(c.program);
        account::AccountStore::SetIsUseIntranetLogin(c.intranet);
        // The choice is a static function of the stored settings, so it can be checked before any
        // scene is built.
        EXPECT_EQ(LCMultiplayerManager::EndGameScene(), c.scene)
            << static_cast<int>(c.mode) << " " << static_cast<int>(c.program) << " " << c.intranet;
    }
    // The loop leaves the mode of its last case set, so the learning center is restored before the
    // scene opens.
    core::GameConfig::SetGameMode(Mode::LearningCenter);
    Receive("start_game", StartGameArgs("in_game"));
    OpenScene();
    // Set to false so that the check below proves EndGame switched it back.
    core::GameDataCtx::Current().isSinglePlayer = false;
    // The open pause holds the time scale at 0; leaving the room must set it to 1 again, or the
    // menu scene would start with game time stopped.
    Hud().OpenPauseOverlay(true);
    Hud().EndGame();
    EXPECT_FALSE(Rooms().GetRoomDetailsJson()) << "menus must not jump back into the game";
    EXPECT_TRUE(core::GameDataCtx::Current().isSinglePlayer);
    EXPECT_EQ(GetEngine().GetTime().TimeScale(), 1);
}

}  // namespace
}  // namespace tw::screens
