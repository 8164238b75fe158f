// Created missions against the local game server: the record's time texts, the mission id and
// link rules, the question cache, the creator panel's name filter, checks and upload, the latest
// list paged to its end (and a tampered link refused), the popular ranks, and the detail panel's
// play from the cache, with the server failing at each step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/GameDataCtx.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "screens/creative/missions/CSMapCreatorInfoInputPanelManager.h"
#include "screens/creative/missions/CSQuestionDetails.h"
#include "screens/creative/missions/CreativeSpaceQuestionDetailPanelManager.h"
#include "screens/creative/missions/MissionLinks.h"
#include "screens/creative/missions/SelectCreativeLevelInfo.h"
#include "screens/creative/missions/SelectCreativeLevelScrollManager.h"
#include "screens/creative/missions/testing/MissionsServerFixture.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"
#include "world/GameMapGeneralInfo.h"
#include "world/LCMapDataInfo.h"

namespace tw::screens {
namespace {

using Panel = CreativeSpaceQuestionDetailPanelManager;
using Tamblewood::Core::DateTime;

constexpr const char* kDetail = "MissionsCanvas/DetailPanel/Board";
constexpr const char* kCreator = "MissionsCanvas/CreatorPanel/Board";
constexpr const char* kPlayBase = "https://play.example/cs";

// Runs the real screen against the fixture's server. A test usually submits missions, opens the
// screen, acts through the components' own handlers, waits with WaitFor until a download or scene
// change is through, and then compares what the objects show and what the server saw.
class MissionsTest : public testing::MissionsServerFixture {
protected:
    void SetUp() override {
        MissionsServerFixture::SetUp();
        // Play links begin with this address, so it must be set before a test builds a link or
        // opens a panel.
        core::GameDataCtx::Current().CreativeSpaceQRCodeBaseURL = kPlayBase;
    }
    static std::vector<std::string> Ids(const SelectCreativeLevelScrollManager& list) {
        std::vector<std::string> ids;
        for (const SelectCreativeLevelInfo* item : list.Items())
            ids.push_back(item->QuestionDetails().uniqueId);
        return ids;
    }
    // Reports the scroll position at the bottom (y = 0) and waits out the page load, if one
    // starts. The assertion leaves only this helper: after a time-out the test is marked failed,
    // but its caller runs on.
    void ScrollToBottom(SelectCreativeLevelScrollManager& list) {
        list.OnQuestionListScrollRectValueChanged({0, 0});
        ASSERT_TRUE(WaitFor([&] { return !list.IsDownloading(); }));
    }
    CSMapCreatorInfoInputPanelUIManager& CreatorView(MissionsScreen& screen) {
        return *screen.creatorPanel.Get()->uiManager.Get();
    }
    // SetText passes through the name filter, which drops a mark at the end, so a bad name has to
    // carry its mark in the middle to stay in the field.
    void Type(MissionsScreen& screen, const std::string& name, const std::string& email) {
        CreatorView(screen).nameInputField.Get()->SetText(name);
        CreatorView(screen).emailInputField.Get()->SetText(email);
    }
    // Compares the text as well, since being shown does not tell which message the general popup
    // holds.
    bool NetworkPopupShown() {
        return Shown("LCGeneralPopupCanvas") &&
               TextOf(
                   "LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/"
                   "ContentText") == Word("SERVER_CONNECTION_FAILED");
    }
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): the mark U+2019 is the
    // bytes E2 80 99 and counts as one.
    static std::size_t CodePoints(const std::string& text) {
        std::size_t count = 0;
        for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
        return count;
    }
    // Only for ids that can name a file; for others the optional is empty and must not be
    // dereferenced.
    static std::string CachePath(const std::string& id) {
        return *Panel::GetCreativeSpaceQuestionJsonPath(id);
    }
};

// Minutes and seconds are cut, not rounded: 83500 ms is 83 whole seconds, 1 minute 23, and 59999
// ms stays at 59 seconds. The last entry is 2^32 + 5000, whose low 32 bits are 5000, so it reads
// as 5 seconds.
TEST_F(MissionsTest, TimeTextsOfTheRecord) {
    const struct {
        std::int64_t milliseconds;
        std::string text;
    } times[] = {{0, "0\u201900\u201D"},
                 {600000, "10\u201900\u201D"},
                 {83500, "1\u201923\u201D"},
                 {59999, "0\u201959\u201D"},
                 {(std::int64_t{1} << 32) + 5000, "0\u201905\u201D"}};  // the low 32 bits count
    for (const auto& time : times) {
        EXPECT_EQ(CSQuestionDetails::GetTimeSpendFormatedString(time.milliseconds), time.text)
            << time.milliseconds;
    }

    const DateTime now{2026, 3, 10, 12, 0, 0, 0, DateTime::Kind::Utc};
    const std::int64_t nowTs = 1773144000;  // 2026-03-10 12:00 UTC
    CSQuestionDetails record("M00001", 0, 1, "Ana", nowTs - 5 * 60);
    const std::string recent = record.GetCreatedTimeFormatedString(now);
    // Takes the last four characters, " ago", off and puts the rest back through CS_TIME_AGO: the
    // text must be that word around its amount. This relies on the English table.
    EXPECT_EQ(recent, Word("CS_TIME_AGO", {recent.substr(0, recent.size() - 4)})) << recent;
    EXPECT_NE(recent.find('5'), std::string::npos) << recent;
    // 400 days is far enough back for the date form; rfind with position 0 matches only at the
    // start, so the check below is a prefix test.
    record.createdAtTS = nowTs - 400LL * 24 * 3600;
    const std::string old = record.GetCreatedTimeFormatedString(now);
    EXPECT_EQ(old.rfind("on ", 0), 0u) << old;
}

TEST_F(MissionsTest, MissionIdsAndLinks) {
    // The NUL case needs the length constructor, or the string would stop at "a". Each of these
    // must fail the rule and also get no cache path.
    for (const std::string& id :
         std::vector<std::string>{"", ".", "..", "a/b", "a\\b", std::string("a\0b", 3)}) {
        EXPECT_FALSE(MissionLinks::IsUsableMissionId(id)) << id;
        EXPECT_FALSE(Panel::GetCreativeSpaceQuestionJsonPath(id));
    }
    EXPECT_TRUE(MissionLinks::IsUsableMissionId("M00001"));
    // Only the exact names "." and ".." are refused, not ids that begin with dots.
    EXPECT_TRUE(MissionLinks::IsUsableMissionId("..x"));
    // The space and the & are encoded, so the whole id stays one query value.
    EXPECT_EQ(MissionLinks::PlayLink("M 1&x"), std::string(kPlayBase) + "?qid=M%201%26x");

    const std::string base = root + "/api/";
    const struct {
        std::string link;
        bool accepted;
    } links[] = {{base + "classroom/creativeSpace/missionList?page=2", true},
                 {"http://evil.example/api/classroom/creativeSpace/missionList?page=2", false},
                 {"https://" + base.substr(7) + "x", false},  // another scheme
                 {root + "/other/list", false},               // outside the API path
                 {base + "../../other", false},
                 {base + "%2e%2e/x", false},
                 {"not a link", false}};
    for (const auto& link : links) {
        EXPECT_EQ(MissionLinks::IsUnderApiBase(link.link, base), link.accepted) << link.link;
    }
    EXPECT_TRUE(MissionLinks::IsEndOfPages(""));
    EXPECT_TRUE(MissionLinks::IsEndOfPages("null"));
}

TEST_F(MissionsTest, TheCacheIsReplacedWholeAndABadFileDoesNotRead) {
    // The two questions differ in both members, so a mixture of them could not equal the second.
    const nlohmann::json first{{"mapSize", 1}, {"suggestedAnswer", AnswerJson(1)}};
    const nlohmann::json second{{"mapSize", 2}, {"suggestedAnswer", AnswerJson(3)}};
    ASSERT_TRUE(Panel::SaveQuestionJsonToCache("M7", first).Ok());
    ASSERT_TRUE(Panel::SaveQuestionJsonToCache("M7", second).Ok());
    ASSERT_TRUE(Panel::ReadCachedQuestion("M7").Ok());
    EXPECT_EQ(Panel::ReadCachedQuestion("M7").Value(), second);
    const std::filesystem::path folder = std::filesystem::path(CachePath("M7")).parent_path();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left";

    // First a file cut off in the middle, which is no JSON, then a valid object that lacks
    // suggestedAnswer; reading must fail for both, and for the id never saved.
    std::ofstream(CachePath("M7"), std::ios::trunc) << R"({"mapSize": 2, "sugg)";
    EXPECT_FALSE(Panel::ReadCachedQuestion("M7").Ok());
    std::ofstream(CachePath("M7"), std::ios::trunc) << R"({"mapSize": 2})";
    EXPECT_FALSE(Panel::ReadCachedQuestion("M7").Ok()) << "a question without its answer is no question";
    EXPECT_FALSE(Panel::ReadCachedQuestion("M8").Ok());
    // The slash makes the id unusable, so the save fails and nothing appears one folder up, where
    // the joined path would have led.
    EXPECT_FALSE(Panel::SaveQuestionJsonToCache("../M7", first).Ok());
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "M7.json"));
}

TEST_F(MissionsTest, TheNameFieldAndTheChecksBeforeTheUpload) {
    MissionsScreen& screen = OpenScreen();
    CSMapCreatorInfoInputPanelManager& creator = *screen.creatorPanel.Get();
    // The last two numbers are the traps and the crystals, in that order.
    creator.InitAndShow({MapJson(4), AnswerJson(2), 2, 4});
    engine::InputField& name = *CreatorView(screen).nameInputField.Get();
    name.SetText("Ana");
    name.SetText("Ana!");
    EXPECT_EQ(name.GetText(), "Ana") << "a typed mark goes at once";
    name.SetText("A#na");
    EXPECT_EQ(name.GetText(), "A#na") << "a pasted mark in the middle stays";

    // The first case has both fields wrong and expects the name's warning, so the name is checked
    // first. The third name has 13 letters, one over the limit: the 12 letters tried below pass,
    // as do spaces and digits.
    const struct {
        std::string name;
        std::string email;
        const char* warning;  // none when the upload goes
    } cases[] = {{"A#na", "bad", "CS_MAP_CREATOR_WARNING_INVALID_NAME"},
                 {"", "", "CS_MAP_CREATOR_WARNING_INVALID_NAME"},
                 {"Abcdefghijklm", "", "CS_MAP_CREATOR_WARNING_INVALID_NAME"},
                 {"Ana", "not-an-email", "CS_MAP_CREATOR_WARNING_INVALID_EMAIL"},
                 {"Ana", "ana@", "CS_MAP_CREATOR_WARNING_INVALID_EMAIL"}};
    for (const auto& c : cases) {
        Type(screen, c.name, c.email);
        creator.OnCreateBtnClick();
        EXPECT_TRUE(Shown(std::string(kCreator) + "/Warning")) << c.name << " " << c.email;
        EXPECT_EQ(TextOf(std::string(kCreator) + "/Warning"), Word(c.warning)) << c.name << " " << c.email;
    }
    // One count after the loop covers all five cases, since an upload from any of them would show
    // in it.
    EXPECT_EQ(RequestsTo(kSubmitPath), 0) << "nothing is sent";
    for (const std::string valid : {"Abcdefghijkl", "Ab 12 cd", "   "}) {
        Type(screen, valid, "");
        EXPECT_TRUE(creator.CheckIfNameInputValid()) << valid;
    }
}

TEST_F(MissionsTest, AnUploadSendsItsBodyAndOpensTheDetailPanelAfterTheOverlay) {
    MissionsScreen& screen = OpenScreen();
    CSMapCreatorInfoInputPanelManager& creator = *screen.creatorPanel.Get();
    int overlays = 0;
    // Stands in for the success overlay: counts the call and runs the follow-up at once, which
    // opens the detail panel.
    creator.showMissionCreateSuccessPanel = [&](std::function<void()> after) {
        ++overlays;
        after();
    };
    creator.InitAndShow({MapJson(4), AnswerJson(2), 2, 4});
    Type(screen, "Ana Lee", "");
    creator.OnCreateBtnClick();
    // The form closes and the loading overlay is up before the reply, so both are checked before
    // the wait.
    EXPECT_FALSE(Shown("MissionsCanvas/CreatorPanel"));
    EXPECT_TRUE(LoadingOverlayShown());
    ASSERT_TRUE(WaitFor([&] { return Shown("MissionsCanvas/DetailPanel"); }));
    EXPECT_EQ(overlays, 1);

    const auto seen = Seen(kSubmitPath);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->kind, "json");
    // Vector equality checks the order of the fields as well as their names, so moving one in the
    // upload fails here. The counts travel as text, and an email left blank is still sent, as an
    // empty string.
    EXPECT_EQ(seen->fields,
              (std::vector<std::string>{"traps", "crystals", "content", "suggestedAnswer", "name", "email"}));
    EXPECT_EQ(seen->body["traps"], "2");
    EXPECT_EQ(seen->body["crystals"], "4");
    EXPECT_EQ(seen->body["email"], "");
    EXPECT_EQ(nlohmann::json(seen->body["content"]), MapJson(4));
    EXPECT_EQ(nlohmann::json(seen->body["suggestedAnswer"]), AnswerJson(2));

    const CSQuestionDetails& shown = screen.detailPanel.Get()->ShowingQuestionDetails();
    EXPECT_EQ(shown.createdBy, "Ana Lee");
    EXPECT_EQ(shown.traps, 2);
    EXPECT_FALSE(Shown(std::string(kDetail) + "/StartButton"));
    EXPECT_FALSE(Shown(std::string(kDetail) + "/CloseButton"));
    EXPECT_TRUE(Shown(std::string(kDetail) + "/AfterCreatedButtons/PlayButton"));
    EXPECT_EQ(TextOf(std::string(kDetail) + "/PlayLinkUrl"),
              std::string(kPlayBase) + "?qid=" + shown.uniqueId);
    EXPECT_EQ(TextOf(std::string(kDetail) + "/CrystalCount"), Word("CS_COLLECT_CRYSTAL_PLURAL", {"4"}));
    EXPECT_EQ(TextOf(std::string(kDetail) + "/TrapCount"), Word("CS_AVOID_TRAP_PLURAL", {"2"}));
}

TEST_F(MissionsTest, AFailedUploadShowsTheClosableNetworkPopupAndMakesNoRecord) {
    MissionsScreen& screen = OpenScreen();
    CSMapCreatorInfoInputPanelManager& creator = *screen.creatorPanel.Get();
    creator.InitAndShow({MapJson(1), AnswerJson(1), 0, 1});
    Type(screen, "Ana", "grown.up@example.org");
    FailNext(kSubmitPath, "drop", 0);
    creator.OnCreateBtnClick();
    ASSERT_TRUE(WaitFor([&] { return NetworkPopupShown(); }));
    EXPECT_FALSE(Shown("MissionsCanvas/DetailPanel"));
    EXPECT_FALSE(LoadingOverlayShown());
    EXPECT_TRUE(Stored()["missions"].empty());
    // Verify again reopens the panel with the fields as they were.
    creator.InitAndShow({MapJson(1), AnswerJson(1), 0, 1});
    EXPECT_EQ(CreatorView(screen).nameInputField.Get()->GetText(), "Ana");
}

// The editor's board as its map model: a row of three tiles with a crystal in the middle.
world::LCMapDataInfo EditorMap() {
    using Info = world::GameMapGeneralInfo;
    world::LCMapDataInfo::Tables tables;
    // Tiles at x = 0, 1 and 2; the player starts on the first, facing right, and the crystal lies
    // at x = 1, so goodCrystalCount has to be 1.
    for (int x = 0; x < 3; ++x) tables.tiles.TryAdd({x, 0, 0}, Info::TileTypeV2::Normal);
    tables.players = {{{{0, 0, 0}, Info::Direction::Right}, {3, 0, 0}, 1}};
    tables.collectables.TryAdd({1, 0, 0}, Info::CollectableType::GoodCrystal);
    tables.goodCrystalCount = 1;
    return world::LCMapDataInfo::FromTables(std::move(tables)).Value();
}

TEST_F(MissionsTest, AMissionMadeInTheEditorIsListedFirstAndPlaysFromTheCache) {
    // Made first, so it has id M00001 and must end up second, behind the editor's mission.
    Submit("Older", 0, 1);
    MissionsScreen& screen = OpenScreen();
    using Actions = world::LCMapDataInfo::CommandActions;
    const world::LCMapDataInfo map = EditorMap();
    // No traps and one crystal, as on the map. The first Forward reaches x = 1, Collect takes the
    // crystal there, and two more Forwards go on along the row.
    auto mission = CSMapCreatorInfoInputPanelManager::MakeValidatedMission(
        &map, 0, 1, {Actions::Forward, Actions::Collect, Actions::Forward, Actions::Forward});
    ASSERT_TRUE(mission.Ok()) << mission.Message();
    EXPECT_FALSE(CSMapCreatorInfoInputPanelManager::MakeValidatedMission(nullptr, 0, 0, {}).Ok());
    screen.creatorPanel.Get()->InitAndShow(mission.Value());
    Type(screen, "Ana", "");
    screen.creatorPanel.Get()->OnCreateBtnClick();
    ASSERT_TRUE(WaitFor([&] { return Shown("MissionsCanvas/DetailPanel"); }));
    const std::string id = screen.detailPanel.Get()->ShowingQuestionDetails().uniqueId;
    screen.detailPanel.Get()->OnCloseBtnClick();

    SelectCreativeLevelScrollManager& latest = *screen.latestList.Get();
    // The list was loaded before the upload, so it needs a refresh to learn of the new mission.
    latest.RefreshQuestionList();
    ASSERT_TRUE(WaitFor([&] { return !latest.IsDownloading(); }));
    ASSERT_EQ(Ids(latest), (std::vector<std::string>{id, "M00001"})) << "the new mission comes first";
    latest.Items().front()->OnSelectLevelBtnClick();
    screen.detailPanel.Get()->OnPlayBtnClick();
    ASSERT_TRUE(WaitFor([&] { return ActiveScene() == "ARGameMode_CreativeSpace"; }));
    const auto cached = Panel::ReadCachedQuestion(id);
    ASSERT_TRUE(cached.Ok()) << cached.Message();
    // Follows the mission all the way round: built from tables, uploaded, downloaded, cached and
    // parsed again; the four answer steps must survive too.
    const auto played = world::LCMapDataInfo::FromJson(cached.Value());
    ASSERT_TRUE(played.Ok()) << played.Message();
    EXPECT_TRUE(played.Value().CheckPlayable().Ok()) << "the play scene reads the map back whole";
    EXPECT_EQ(cached.Value()["suggestedAnswer"]["answer"].size(), 4u);
}

TEST_F(MissionsTest, TheLatestListPagesToItsNullLinkAndRefusesATamperedOne) {
    // Seven missions with five to a page make two pages, newest first: M00007 to M00003, then
    // M00002 and M00001.
    for (int i = 1; i <= 7; ++i) Submit("Kid" + std::to_string(i), 0, i);
    MissionsScreen& screen = OpenScreen();
    SelectCreativeLevelScrollManager& latest = *screen.latestList.Get();
    EXPECT_EQ(Ids(latest), (std::vector<std::string>{"M00007", "M00006", "M00005", "M00004", "M00003"}));
    EXPECT_EQ(latest.CurrentContent().lastPage, 2);
    const SelectCreativeLevelInfo& newest = *latest.Items().front();
    EXPECT_EQ(TextOf("MissionsCanvas/LatestList/Content/Mission_M00007/UniqueId"), "# M00007");
    EXPECT_EQ(newest.CreateInfos().at(1), "Kid7");

    ScrollToBottom(latest);
    EXPECT_EQ(Ids(latest).size(), 7u);
    EXPECT_EQ(Ids(latest).back(), "M00001");
    EXPECT_EQ(latest.CurrentContent().nextPageUrl, "null");
    // The count is taken before the extra scroll: with "null" as the next link, scrolling again
    // must add no request.
    const int requests = RequestsTo(kListPath);
    ScrollToBottom(latest);
    EXPECT_EQ(RequestsTo(kListPath), requests) << "the null link ends the list";

    // The path looks right but the host differs, so IsUnderApiBase refuses it. The refresh still
    // takes its first page, dropping seven items to five, and the scroll after it sends nothing.
    SetNextPageUrl("http://evil.example/api/classroom/creativeSpace/missionList?page=2");
    latest.RefreshQuestionList();
    ASSERT_TRUE(WaitFor([&] { return !latest.IsDownloading(); }));
    EXPECT_EQ(Ids(latest).size(), 5u) << "a refresh starts again from the first page";
    const int afterRefresh = RequestsTo(kListPath);
    ScrollToBottom(latest);
    EXPECT_EQ(RequestsTo(kListPath), afterRefresh) << "the link outside the API is not requested";
    EXPECT_EQ(Ids(latest).size(), 5u);
}

TEST_F(MissionsTest, ThePopularListRanksByCompletionsWithFirePicturesOnTheFirstThree) {
    // Completions are 2 for M00002, 1 for M00004 and none for the others, which then stand newest
    // first: 5, 3, 1.
    for (int i = 1; i <= 5; ++i) Submit("Kid" + std::to_string(i), 1, 1);
    Complete("M00002", "Bo", 83500);
    Complete("M00002", "Cy", 61000);
    Complete("M00004", "Di", 5000);
    MissionsScreen& screen = OpenScreen();
    SelectCreativeLevelScrollManager& popular = *screen.popularList.Get();
    ASSERT_EQ(Ids(popular), (std::vector<std::string>{"M00002", "M00004", "M00005", "M00003", "M00001"}));
    const std::vector<SelectCreativeLevelInfo*> items = popular.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        SelectCreativeLevelInfoUI& ui = *items[i]->uiManager.Get();
        // Places 1 to 3 get the fire picture by position alone; the third, M00005, has no
        // completions and still has one. From index 3 on the number index + 1 shows instead.
        EXPECT_EQ(ui.fireImg.Get()->Owner().ActiveSelf(), i < 3) << i;
        EXPECT_EQ(ui.orderNumTxt.Get()->Owner().ActiveSelf(), i >= 3) << i;
        if (i >= 3) {
            EXPECT_EQ(ui.orderNumTxt.Get()->GetText().text, std::to_string(i + 1));
        }
        EXPECT_FALSE(ui.gLogoImg.Get()->ActiveSelf());
    }
    auto info = [&](int i) {
        return items[static_cast<std::size_t>(i)]->uiManager.Get()->createInfoTxt.Get()->GetText().text;
    };
    EXPECT_EQ(info(0), Word("CS_POPULAR_CREATE_INFO_PLURAL", {"2", "Kid2"}));
    EXPECT_EQ(info(1), Word("CS_POPULAR_CREATE_INFO_SINGULAR", {"1", "Kid4"}));
    EXPECT_EQ(info(2), Word("CS_NOT_PLAYED_YET"));

    // The best time shows on the detail panel.
    items[0]->OnSelectLevelBtnClick();
    EXPECT_TRUE(Shown(std::string(kDetail) + "/PlayInfo"));
    // Of 83500 and 61000 ms the smaller is the best: 61 seconds, 1 minute 1.
    EXPECT_EQ(TextOf(std::string(kDetail) + "/PlayInfo/CompleteCount"), "2");
    EXPECT_EQ(TextOf(std::string(kDetail) + "/PlayInfo/BestTime"), "1\u201901\u201D");
}

TEST_F(MissionsTest, APopularInfoLineIsCutAtFortyCharacters) {
    // 37 characters, well over what the creator panel takes, so it is submitted directly; with the
    // words around it the line passes 40.
    const std::string longName = "Abcdefghijklmnopqrstuvwxyz Abcdefghij";
    Submit(longName, 0, 1);
    Complete("M00001", "Bo", 1000);
    MissionsScreen& screen = OpenScreen();
    const std::string line =
        screen.popularList.Get()->Items().at(0)->uiManager.Get()->createInfoTxt.Get()->GetText().text;
    const std::string whole = Word("CS_POPULAR_CREATE_INFO_SINGULAR", {"1", longName});
    // Makes sure there is something to cut. The result is 40 characters and three dots, 43 in all;
    // without the dots it must equal the start of the whole line.
    ASSERT_GT(CodePoints(whole), 40u);
    EXPECT_EQ(CodePoints(line), 43u) << line;
    EXPECT_EQ(line.substr(0, line.size() - 3), whole.substr(0, line.size() - 3));
    EXPECT_TRUE(line.ends_with("...")) << line;
}

TEST_F(MissionsTest, PlayCachesTheQuestionAndOpensThePlayScene) {
    const std::string id = Submit("Ana", 0, 1)["uniqueId"];
    MissionsScreen& screen = OpenScreen();
    SelectCreativeLevelInfo& item = *screen.latestList.Get()->Items().at(0);
    item.OnSelectLevelBtnClick();
    ASSERT_TRUE(Shown("MissionsCanvas/DetailPanel"));
    EXPECT_EQ(TextOf(std::string(kDetail) + "/UniqueId"), Word("CS_MISSION_ID", {id}));
    EXPECT_EQ(TextOf(std::string(kDetail) + "/CrystalCount"), Word("CS_COLLECT_CRYSTAL_SINGULAR", {"1"}));
    EXPECT_EQ(TextOf(std::string(kDetail) + "/TrapCount"), Word("CS_NO_TRAP"));
    EXPECT_TRUE(Shown(std::string(kDetail) + "/NotPlayInfo"));
    EXPECT_FALSE(Shown(std::string(kDetail) + "/PlayInfo"));
    EXPECT_TRUE(Shown(std::string(kDetail) + "/StartButton"));
    EXPECT_FALSE(Shown(std::string(kDetail) + "/AfterCreatedButtons"));

    // A stale copy from an earlier run is replaced by the fresh download.
    std::filesystem::create_directories(std::filesystem::path(CachePath(id)).parent_path());
    // Unreadable on purpose: if play took the cached copy instead of downloading, the reads below
    // would fail.
    std::ofstream(CachePath(id)) << "{stale";
    screen.detailPanel.Get()->OnPlayBtnClick();
    EXPECT_TRUE(Shown(std::string(kDetail) + "/LoadingScreen"));
    ASSERT_TRUE(WaitFor([&] { return ActiveScene() == "ARGameMode_CreativeSpace"; }));
    ASSERT_TRUE(Panel::ReadCachedQuestion(id).Ok());
    const nlohmann::json cached = Panel::ReadCachedQuestion(id).Value();
    EXPECT_EQ(cached["crystalCount"], 1) << "the map's own members, as the play scene reads them";
    EXPECT_EQ(cached["suggestedAnswer"], AnswerJson(2));
    EXPECT_EQ(core::GameDataCtx::Current().SelectedCreativeSpaceQuestionUniqueId, id);
    EXPECT_EQ(core::GameDataCtx::Current().CurrentInGameGameMode,
              core::GameDataCtx::InGameGameMode::CreativeSpace);
}

TEST_F(MissionsTest, ALanguageChangeRelabelsTheListsAndBothPanels) {
    Submit("Ana", 0, 1);
    MissionsScreen& screen = OpenScreen();
    // Both panels are opened before the change, so that live labels are tested and not ones filled
    // on the next opening.
    screen.latestList.Get()->Items().at(0)->OnSelectLevelBtnClick();
    screen.creatorPanel.Get()->InitAndShow({MapJson(1), AnswerJson(1), 0, 1});
    ui::LanguageManager::Instance()->SetLang(core::LangType::Spanish);
    // Without this guard, a missing Spanish table could leave the words in English and the
    // comparisons below would still agree.
    ASSERT_NE(Word("CS_NO_TRAP"), "No traps") << "the Spanish table is read";
    const std::string item = "MissionsCanvas/LatestList/Content/Mission_M00001";
    EXPECT_EQ(TextOf(item + "/PlayButton/Label"), Word("PLAY"));
    // The line holds a time and a name, so only the first four bytes of its word, filled with
    // empty parameters, are compared.
    EXPECT_EQ(TextOf(item + "/CreateInfo").rfind(Word("CS_LATEST_CREATE_INFO", {"", ""}).substr(0, 4), 0), 0u)
        << TextOf(item + "/CreateInfo");
    EXPECT_EQ(TextOf(std::string(kDetail) + "/TrapCount"), Word("CS_NO_TRAP"));
    EXPECT_EQ(TextOf(std::string(kDetail) + "/StartButton/Label"), Word("START"));
    EXPECT_EQ(TextOf(std::string(kCreator) + "/NearlyDone"), Word("CS_MAP_CREATOR_NEARLY_DONE"));
}

TEST_F(MissionsTest, AMissionWithoutAnAnswerIsNotAvailableAndNothingIsCached) {
    // The last argument, 0, submits the mission without an answer.
    const std::string id = Submit("Ana", 0, 1, 0)["uniqueId"];
    MissionsScreen& screen = OpenScreen();
    screen.latestList.Get()->Items().at(0)->OnSelectLevelBtnClick();
    screen.detailPanel.Get()->OnPlayBtnClick();
    ASSERT_TRUE(WaitFor([&] { return Shown(kPopup2); }));
    EXPECT_EQ(TextOf(std::string(kPopup2) + "/PanelBase/LCGeneralPanel/TitleText"),
              Word("CS_QUESTION_NOT_AVAILABLE"));
    // The question is refused before it is saved, and the panel returns to a state where START can
    // be pressed again; an empty scene name means no scene was opened.
    EXPECT_FALSE(std::filesystem::exists(CachePath(id)));
    EXPECT_FALSE(Shown(std::string(kDetail) + "/LoadingScreen"));
    EXPECT_TRUE(screen.detailPanel.Get()->uiManager.Get()->startBtn.Get()->GetIsInteractable());
    EXPECT_EQ(ActiveScene(), "");
}

TEST_F(MissionsTest, TheServerDownShowsAPopupTheChildCanCloseOrRetry) {
    Submit("Ana", 0, 1);
    // Two requests fail: the load that Build starts and the refresh further down. TRY_AGAIN sends
    // the third, which gets through.
    FailNext(kListPath, "drop", 0, 2);
    MissionsScreen& screen = MissionsScreen::Build();
    SelectCreativeLevelScrollManager& latest = *screen.latestList.Get();
    const std::string buttons =
        "LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ButtonsContainer";
    ASSERT_TRUE(WaitFor([&] { return NetworkPopupShown(); }));
    EXPECT_TRUE(latest.Items().empty());
    // Presses go through the pointer, so a popup button that is covered or has no callback would
    // fail here.
    tw::testing::PointerDriver pointer(GetEngine());
    ASSERT_TRUE(pointer.Click(buttons + "/GeneralYellowButton_CLOSE")) << "offline is no dead end";
    ASSERT_TRUE(WaitFor([&] { return !Shown("LCGeneralPopupCanvas"); }));
    EXPECT_FALSE(latest.IsDownloading());

    latest.RefreshQuestionList();  // the pull past the top, failing again
    ASSERT_TRUE(WaitFor([&] { return NetworkPopupShown(); }));
    ASSERT_TRUE(pointer.Click(buttons + "/GeneralYellowButton_TRY_AGAIN"));
    ASSERT_TRUE(WaitFor([&] { return latest.Items().size() == 1; }));
    EXPECT_FALSE(Shown("LCGeneralPopupCanvas"));

    // The detail download failing: the closable popup, and the panel still usable.
    latest.Items().at(0)->OnSelectLevelBtnClick();
    // One failure is enough: this popup offers CLOSE alone, and the panel stays open for another
    // press of START.
    FailNext(kDetailPath, "drop", 0);
    screen.detailPanel.Get()->OnPlayBtnClick();
    ASSERT_TRUE(WaitFor([&] { return NetworkPopupShown(); }));
    EXPECT_TRUE(Shown(buttons + "/GeneralYellowButton_CLOSE"));
    EXPECT_FALSE(Shown(buttons + "/GeneralYellowButton_TRY_AGAIN"));
    EXPECT_TRUE(Shown("MissionsCanvas/DetailPanel"));
    EXPECT_FALSE(Shown(std::string(kDetail) + "/LoadingScreen"));
    EXPECT_EQ(ActiveScene(), "");
}

}  // namespace
}  // namespace tw::screens
