/*
 * Checks the text of usage records, and the rules for when they are stored, by calling the manager
 * as the game would and comparing what comes out with literal JSON or with rows of the log table.
 * The tests on the fixture share one signed-in player and two program panels, so the ids and
 * program strings in the expected texts trace back to a single setup. Stored rows are read after a
 * frame or an explicit flush, because a record first waits in memory. The last group calls the
 * static program-text function directly and runs without the fixture.
 */
#include <gtest/gtest.h>

#include "analytics/usage/MicroBehaviourManager.h"
#include "analytics/usage/testing/UsageLogFixture.h"
#include "platform/engine/Preferences.h"

namespace tw::analytics {
namespace {

using commands::CommandDetails;
using Actions = CommandDetails::CommandActions;
using Panel = MicroBehaviourEnum::Panel;
using Reason = MicroBehaviourEnum::RejectedReason;
using Target = MicroBehaviourEnum::SpecialTarget;
using Action = MicroBehaviourEnum::InGameActionType;
using Tip = MicroBehaviourEnum::Tutorial;
using Program = core::LCEnum::ProgramType;
using AnswerJSON = MicroBehaviourManager::AnswerJSON;
using EntireAnswerJSON = MicroBehaviourManager::EntireAnswerJSON;

// A block without a body. The third argument carries the action; the loop count, the condition and
// the body after it stay zero or empty, since a plain command uses none of them.
AnswerJSON Block(Actions action) { return AnswerJSON(0, 0, static_cast<int>(action), 0, 0, {}); }
// The count goes into the fourth argument and is passed through unchecked, so tests can hand over
// values such as 0, 7 or 999 to see how the writer treats them.
AnswerJSON Loop(int count, std::vector<AnswerJSON> body) {
    return AnswerJSON(0, 0, static_cast<int>(Actions::Loop), count, 0, std::move(body));
}
// The condition goes into the fifth argument, one place after the loop count; swapping the two
// would still compile, as both are plain ints.
AnswerJSON If(int condition, std::vector<AnswerJSON> body) {
    return AnswerJSON(0, 0, static_cast<int>(Actions::If), 0, condition, std::move(body));
}

class MicroBehaviourManagerTest : public testing::UsageLogFixture {
protected:
    // User 57, level 2, stage 5, question 3. InGame and Plain repeat these values as literals, so
    // a change here has to be made there as well.
    MicroBehaviourManagerTest() { SignIn(57, 2, 5, 3); }

    // The main panel F,LP_L3,TR,F,LP_end,IF_Cs,C,IF_end,F1, function one J, function two missing.
    const EntireAnswerJSON main{{Block(Actions::Forward),
                                 Loop(3, {Block(Actions::RotateRight), Block(Actions::Forward)}),
                                 If(1, {Block(Actions::Collect)}), Block(Actions::FunctionOne)}};
    // Passed as the second panel, it yields "current_F1":"J". The third panel is given as nullptr
    // in the tests, which yields "current_F2":"".
    const EntireAnswerJSON functionOne{{Block(Actions::Jump)}};
};

// The envelope and the programs of the in-game records, around their own members.
std::string InGame(const std::string& members) {
    // The timestamp is expected as the fixed text T, so comparisons don't depend on the clock. The
    // text before the members ends in a comma, so the members must not be empty: a record without
    // any has to be written out in full, as the test for a switch to no panel does.
    return R"({"userId":"57", "content":{"timestamp":"T", "level_id":"2", "stage_id":"5", "question_id":"3", )" +
           members + R"(}})";
}
std::string WithPrograms(const std::string& members) {
    // The programs follow the record's own members, so this also pins their place at the end of
    // the content. The literals are the written form of the fixture's main and functionOne and
    // must change together with them.
    return InGame(
        members +
        R"(, "current_M":"F,LP_L3,TR,F,LP_end,IF_Cs,C,IF_end,F1", "current_F1":"J", "current_F2":"")");
}
std::string Plain(const std::string& members) {
    // Unlike InGame it puts no level, stage or question into the envelope. Records outside the
    // game that do carry ids name them among their own members, after action_text.
    return R"({"userId":"57", "content":{"timestamp":"T", )" + members + "}}";
}

// Table test: each case runs one call and compares the whole record text, so a changed member
// order, a number written without quotes or an extra member fails it just as a wrong value does.
TEST_F(MicroBehaviourManagerTest, EveryLogTypeWritesItsMembersInOrderAsStrings) {
    MicroBehaviourManager& m = Manager();
    // Short names for the two panels keep the table readable. The calls take pointers, and both
    // panels belong to the fixture, so they outlive every lambda below.
    const EntireAnswerJSON* M = &main;
    const EntireAnswerJSON* F1 = &functionOne;
    struct Case {
        const char* name;
        std::function<void()> action;
        std::string expected;
    };
    // Pairs of cases mark the edges. A level chosen by itself gives Default where a tap gives
    // Click, and LearningKit appears under its full name where FullVersion becomes lc. An empty
    // question name leaves "m" bare in the action text, while question_id still says 3. The same
    // tutorial call adds the ids of the current question when its flag is true and leaves them out
    // when it is false.
    const std::vector<Case> cases = {
        {"ViewSplash", [&] { m.AddViewSplashLog(); },
         Plain(R"("action":"Default", "action_text":"00_splash")")},
        {"ClickLogin", [&] { m.AddClickLoginLog(); },
         Plain(R"("action":"Click", "action_text":"01_login_view")")},
        {"ClickLoginGoBtn", [&] { m.AddClickLoginGoBtnLog(); },
         Plain(R"("action":"Click", "action_text":"01_login_go")")},
        {"ClickLoginCrossBtn", [&] { m.AddClickLoginCrossBtnLog(); },
         Plain(R"("action":"Click", "action_text":"01_login_close")")},
        {"ViewLoginError", [&] { m.AddViewLoginErrorLog(); },
         Plain(R"("action":"Default", "action_text":"01_login_error")")},
        {"ClickPlayWithFriends", [&] { m.AddClickPlayWithFriendsLog(); },
         Plain(R"("action":"Click", "action_text":"02_playground")")},
        {"ClickSetting", [&] { m.AddClickSettingLog(); },
         Plain(R"("action":"Click", "action_text":"02_setting")")},
        {"ClickSettingMusic", [&] { m.AddClickSettingMusicLog(); },
         Plain(R"("action":"Click", "action_text":"02_setting_music")")},
        {"ClickSettingSound", [&] { m.AddClickSettingSoundLog(); },
         Plain(R"("action":"Click", "action_text":"02_setting_sound")")},
        {"ClickSettingLanguage", [&] { m.AddClickSettingLanguageLog(); },
         Plain(R"("action":"Click", "action_text":"02_setting_language")")},
        {"ClickSettingLogout", [&] { m.AddClickSettingLogoutLog(); },
         Plain(R"("action":"Click", "action_text":"02_setting_logout")")},
        {"ClickSettingCrossBtn", [&] { m.AddClickSettingCrossBtnLog(); },
         Plain(R"("action":"Click", "action_text":"02_setting_close")")},
        {"SelectProgramType", [&] { m.AddSelectLCProgramTypeLog(Program::FullVersion); },
         Plain(R"("action":"Click", "action_text":"02_select_mode_lc")")},
        {"ClickLevelList", [&] { m.AddClickLCLevelListLog(Program::Explorer); },
         Plain(R"("action":"Click", "action_text":"02_selectpage_level_lcep")")},
        {"SelectLevel by itself, no short code",
         [&] { m.AddSelectLCLevelLog(false, Program::LearningKit, 4, "4"); },
         Plain(R"("action":"Default", "action_text":"02_level_LearningKit_4", "level_id":"4")")},
        {"SelectLevel by tap", [&] { m.AddSelectLCLevelLog(true, Program::FullVersion, 2, "2"); },
         Plain(R"("action":"Click", "action_text":"02_level_lc_2", "level_id":"2")")},
        {"SelectStage", [&] { m.AddSelectStageLog(true, 2, "2", 5, "5"); },
         Plain(R"("action":"Click", "action_text":"03_l2-c5", "level_id":"2", "stage_id":"5")")},
        {"SelectQuestion", [&] { m.AddSelectQuestionLog(2, "2", 5, "5", 3, "3"); },
         Plain(
             R"("action":"Click", "action_text":"04_l2-c5-m3_play", "level_id":"2", "stage_id":"5", "question_id":"3")")},
        {"SelectQuestion without a name", [&] { m.AddSelectQuestionLog(2, "2", 5, "5", 3, ""); },
         Plain(
             R"("action":"Click", "action_text":"04_l2-c5-m_play", "level_id":"2", "stage_id":"5", "question_id":"3")")},
        {"PlayQuestion", [&] { m.AddPlayQuestionLog(2, "2", 5, "5", 3, "3"); },
         Plain(
             R"("action":"Click", "action_text":"05_l2-c5-m3_join", "level_id":"2", "stage_id":"5", "question_id":"3")")},
        {"CancelSelectQuestion", [&] { m.AddCancelSelectQuestionLog(2, "2", 5, "5", 3, "3"); },
         Plain(
             R"("action":"Click", "action_text":"05_l2-c5-m3_close", "level_id":"2", "stage_id":"5", "question_id":"3")")},
        {"Get from the palette",
         [&] { m.AddDragCommandLog(true, Actions::Forward, Panel::NotInPanel, 0, M, F1, nullptr); },
         WithPrograms(R"("action":"Get", "cmd":"F", "rej":"0", "ac_loc":"N")")},
        {"Get from function one",
         [&] { m.AddDragCommandLog(true, Actions::Loop, Panel::Function1, 2, M, F1, nullptr); },
         WithPrograms(R"("action":"Get", "cmd":"LP", "rej":"0", "ac_loc":"F1", "ac_order":"2")")},
        {"Put into the main panel",
         [&] { m.AddDragCommandLog(false, Actions::Stop, Panel::Main, 4, M, F1, nullptr); },
         WithPrograms(R"("action":"Put", "cmd":"Stop", "rej":"0", "ac_loc":"M", "ac_order":"4")")},
        {"Refused pick-up, used up",
         [&] {
             // Positions 7 and 8 are passed on purpose: with NotInPanel on both sides neither
             // ac_order nor rej_order may appear, so the panel decides whether a position is
             // written, not its value.
             m.AddDragCommandLog(true, Actions::Collect, Reason::UsedUp, Panel::NotInPanel, 7,
                                 Panel::NotInPanel, 8, M, F1, nullptr);
         },
         WithPrograms(R"("action":"Get", "cmd":"C", "rej":"2", "ac_loc":"N", "rej_loc":"N")")},
        {"Refused drop, too deep",
         [&] {
             // Both places lie in a panel here, so all four location members are expected: from
             // main at 1 and refused in function two at 4. Mixing up the two pairs would show in
             // the text.
             m.AddDragCommandLog(false, Actions::If, Reason::TooMuchLayers, Panel::Main, 1, Panel::Function2,
                                 4, M, F1, nullptr);
         },
         WithPrograms(
             R"("action":"Put", "cmd":"IF", "rej":"4", "ac_loc":"M", "ac_order":"1", "rej_loc":"F2", "rej_order":"4")")},
        {"Refused for an unknown reason",
         [&] {
             // The value 9 is cast in to stand for a reason the writer does not know; it has to
             // come out as -1 and still give a complete record. The cmd "N" is the code of Up, not
             // a sign of a missing command.
             m.AddDragCommandLog(false, Actions::Up, static_cast<Reason>(9), Panel::Main, 1, Panel::Main, 2,
                                 M, F1, nullptr);
         },
         WithPrograms(
             R"("action":"Put", "cmd":"N", "rej":"-1", "ac_loc":"M", "ac_order":"1", "rej_loc":"M", "rej_order":"2")")},
        {"Loop list opened",
         [&] { m.AddLoopIfSpecialLog(Target::OpenLoopList, Panel::Main, 3, M, F1, nullptr); },
         WithPrograms(R"("action":"Open", "target":"LPT", "loc":"M", "order":"3")")},
        {"If list opened",
         [&] { m.AddLoopIfSpecialLog(Target::OpenIfList, Panel::Function2, 1, M, F1, nullptr); },
         WithPrograms(R"("action":"Open", "target":"IFC", "loc":"F2", "order":"1")")},
        {"List closed",
         [&] { m.AddLoopIfSpecialLog(Target::UnselectLoopIfList, Panel::Main, 3, M, F1, nullptr); },
         WithPrograms(R"("action":"Select", "target":"N", "loc":"M", "order":"3")")},
        {"Loop count chosen",
         [&] {
             // The overload is picked by the enum type of the first argument. An endless loop is
             // written Linf, the same code that a loop count of 999 gets in the program text.
             m.AddLoopIfSpecialLog(CommandDetails::LoopTypeEnum::LoopCountInfinity, Panel::Function1, 1, M,
                                   F1, nullptr);
         },
         WithPrograms(R"("action":"Select", "target":"Linf", "loc":"F1", "order":"1")")},
        {"Condition chosen",
         [&] {
             // Cc is also what condition 4 gives in the program text, so a chosen condition and
             // the program it ends up in can be matched by their code.
             m.AddLoopIfSpecialLog(CommandDetails::IfTypeEnum::CantGoForward, Panel::Main, 2, M, F1, nullptr);
         },
         WithPrograms(R"("action":"Select", "target":"Cc", "loc":"M", "order":"2")")},
        {"Switch to function two", [&] { m.AddSwitchPanelLog(Panel::Function2); },
         InGame(R"("action":"SwitchF2")")},
        {"Switch back to main", [&] { m.AddSwitchPanelLog(Panel::Main); }, InGame(R"("action":"SwitchM")")},
        {"Reset", [&] { m.AddResetPanelLog(M, F1, nullptr); }, WithPrograms(R"("action":"Reset")")},
        {"Speed button", [&] { m.AddGeneralActionLog(Action::FastForward); }, InGame(R"("action":"Fast")")},
        {"Run", [&] { m.AddGeneralActionLog(Action::Run); }, InGame(R"("action":"Run")")},
        {"Won", [&] { m.AddStartEndGameLog(MicroBehaviourEnum::StartEndStatus::WinGame, M, F1, nullptr); },
         WithPrograms(R"("action":"Win")")},
        {"Result panel", [&] { m.AddViewResultPanelLog(2, "2", 5, "5", 3, "3"); },
         Plain(
             R"("action":"Default", "action_text":"07_l2-c5-m3_result", "level_id":"2", "stage_id":"5", "question_id":"3")")},
        {"Result difficulty", [&] { m.AddClickResultPanelDifficultyLog(2, "2", 5, "5", 3, "3"); },
         Plain(
             R"("action":"Click", "action_text":"07_l2-c5-m3_result_bar", "level_id":"2", "stage_id":"5", "question_id":"3")")},
        {"Result main menu", [&] { m.AddClickResultPanelMainMenuLog(2, "2", 5, "5", 3, "3"); },
         Plain(
             R"("action":"Click", "action_text":"07_l2-c5-m3_result_back", "level_id":"2", "stage_id":"5", "question_id":"3")")},
        {"Result restart", [&] { m.AddClickResultPanelRestartBtnLog(2, "2", 5, "5", 3, "3"); },
         Plain(
             R"("action":"Click", "action_text":"07_l2-c5-m3_result_re", "level_id":"2", "stage_id":"5", "question_id":"3")")},
        {"Result next", [&] { m.AddClickResultPanelNextBtnLog(2, "2", 5, "5", 3, "3"); },
         Plain(
             R"("action":"Click", "action_text":"07_l2-c5-m3_result_next", "level_id":"2", "stage_id":"5", "question_id":"3")")},
        {"Tutorial tip alone", [&] { m.AddTutorialLog(Tip::InGame_HOC0105_Tip1, false); },
         Plain(R"("action":"Click", "action_text":"tuto_hoc_104_tip1")")},
        {"Tutorial tip in game", [&] { m.AddTutorialLog(Tip::InGame_10501_Tip01_C_Throw, true); },
         Plain(
             R"("action":"Click", "action_text":"tuto_10501_tip01_C_throw", "level_id":"2", "stage_id":"5", "question_id":"3")")},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the streamed
    // name tells which one failed. All cases use the same manager, so a record must not carry
    // anything over from the call before it.
    for (const Case& c : cases) EXPECT_EQ(RecordOf(c.action), c.expected) << c.name;
}

TEST_F(MicroBehaviourManagerTest, ARecordIsWrittenAtTheStartOfTheNextFrame) {
    // Rows left from the setup would otherwise be counted among the two expected below.
    ClearRows();
    Manager().AddClickSettingLog();
    Manager().AddClickSettingCrossBtnLog();
    // The calls have put the records into the buffer and no frame has run yet, so the table must
    // still be empty. A write made directly in the call would fail here.
    EXPECT_TRUE(Rows().empty());
    // One frame is enough, because the channel's frame hook flushes the buffer in the engine's
    // Poll phase.
    Frames(1);
    std::vector<Row> rows = Rows();
    // ASSERT stops the test here if the count is wrong; the lines below index the rows.
    ASSERT_EQ(rows.size(), 2u);
    // The closing quote is part of the search text. Without it "02_setting" would also match
    // "02_setting_close", and a swapped order would go unnoticed.
    EXPECT_NE(rows[0].content.find("02_setting\""), std::string::npos);
    EXPECT_NE(rows[1].content.find("02_setting_close"), std::string::npos);
    // Two records are below the minimum batch of ten, so adding them starts no send and they stay
    // marked as waiting.
    EXPECT_EQ(rows[1].status, static_cast<int>(Status::NotYetSent));
}

TEST_F(MicroBehaviourManagerTest, EnvelopeUsesTheAccountStoreDefaultsWhenNobodyIsSignedIn) {
    // The user id is set to 0 rather than deleted, so the record shows "0" as a stored value,
    // whereas the ids below come from defaults.
    PreferenceAccess::SetInt(UsageAccountIds::UserIdKey, 0);
    // Deleting these keys, instead of storing some value, is what makes the reads fall back. The
    // three ids 2, 5 and 3 from the sign-in then become -1, -1 and 1: the question's default
    // differs from the other two.
    for (auto key : {UsageAccountIds::ChosenLevelIdKey, UsageAccountIds::ChosenChapterIdKey,
                     UsageAccountIds::ChosenStageIdKey}) {
        GetEngine().Prefs().DeleteKey(std::string(key));
    }
    EXPECT_EQ(
        RecordOf([] { Manager().AddGeneralActionLog(Action::Stop); }),
        R"({"userId":"0", "content":{"timestamp":"T", "level_id":"-1", "stage_id":"-1", "question_id":"1", "action":"Stop"}})");
}

TEST_F(MicroBehaviourManagerTest, NamesAreEscapedAndStoredUnchanged) {
    // The name holds an apostrophe, two double quotes, a backslash and a line break. JSON escapes
    // the last three kinds once each and leaves the apostrophe as it is; that one matters for the
    // table, where it would end a text literal if it were pasted into the SQL.
    EXPECT_EQ(
        RecordOf([] { Manager().AddSelectLCLevelLog(true, Program::FullVersion, 2, "it's \"2\"\\\n"); }),
        Plain(R"("action":"Click", "action_text":"02_level_lc_it's \"2\"\\\n", "level_id":"2")"));
}

TEST_F(MicroBehaviourManagerTest, SwitchToNoPanelWarnsAndStillQueuesWithoutAction) {
    // The expected text is written out because InGame would leave a comma after question_id when
    // there are no members to follow it. The record is expected with its envelope and without an
    // action.
    EXPECT_EQ(
        RecordOf([] { Manager().AddSwitchPanelLog(Panel::NotInPanel); }),
        R"({"userId":"57", "content":{"timestamp":"T", "level_id":"2", "stage_id":"5", "question_id":"3"}})");
    // The match is on the literal message, so rewording the warning in the manager breaks this
    // test.
    EXPECT_TRUE(LoggedWarning("Should not do to default case. Return."));
}

// Every kind of call once: the in-game kinds first, then the others.
void CallEveryKind(MicroBehaviourManager& m) {
    // The panels are all null in these calls, which is allowed: a missing panel becomes an empty
    // program text. The tests that use this function look at which records arrive, not at their
    // programs.
    m.AddDragCommandLog(true, Actions::Forward, Panel::NotInPanel, 0, nullptr, nullptr, nullptr);
    m.AddDragCommandLog(true, Actions::Forward, Reason::UsedUp, Panel::NotInPanel, 0, Panel::NotInPanel, 0,
                        nullptr, nullptr, nullptr);
    m.AddLoopIfSpecialLog(Target::OpenLoopList, Panel::Main, 1, nullptr, nullptr, nullptr);
    m.AddLoopIfSpecialLog(CommandDetails::LoopTypeEnum::LoopCountTwo, Panel::Main, 1, nullptr, nullptr,
                          nullptr);
    m.AddLoopIfSpecialLog(CommandDetails::IfTypeEnum::CanGoLeft, Panel::Main, 1, nullptr, nullptr, nullptr);
    m.AddSwitchPanelLog(Panel::Function1);
    m.AddResetPanelLog(nullptr, nullptr, nullptr);
    m.AddGeneralActionLog(Action::Pause);
    m.AddStartEndGameLog(MicroBehaviourEnum::StartEndStatus::StartGame, nullptr, nullptr, nullptr);
    m.AddViewResultPanelLog(1, "1", 1, "1", 1, "1");
    m.AddClickResultPanelDifficultyLog(1, "1", 1, "1", 1, "1");
    m.AddClickResultPanelMainMenuLog(1, "1", 1, "1", 1, "1");
    m.AddClickResultPanelRestartBtnLog(1, "1", 1, "1", 1, "1");
    m.AddClickResultPanelNextBtnLog(1, "1", 1, "1", 1, "1");
    // Not in-game: recorded in every mode.
    m.AddTutorialLog(Tip::StartUpTip01, true);
    m.AddSelectQuestionLog(1, "1", 1, "1", 1, "1");
    // The three calls from the tutorial down to here must keep their order, since the test outside
    // single player checks its rows by position. The tutorial's true flag adds the question's ids
    // but does not turn it into a game record.
    m.AddClickSettingLog();
}

TEST_F(MicroBehaviourManagerTest, AnalyticsOffRecordsNothing) {
    core::GameConfig::SetAnalyticsType(core::GameConfigEnum::AnalyticsType::None);
    ClearRows();
    CallEveryKind(Manager());
    // The flush is needed for the test to mean anything: without it the table would be empty even
    // if the records had been accepted, because they would still sit in the buffer.
    Manager().FlushPendingLogs();
    EXPECT_TRUE(Rows().empty());
}

TEST_F(MicroBehaviourManagerTest, WithAnalyticsOffAnInterruptedBatchIsSetBackOnlyWhenTheQueueIsFirstUsed) {
    core::GameConfig::SetAnalyticsType(core::GameConfigEnum::AnalyticsType::None);
    // Three rows are stored and then marked InProgress by a direct update, which gives the table
    // the state of a run that ended while a batch was in flight.
    StoreWaitingRecords(3);
    ASSERT_TRUE(LogDB()
                    .Execute({"UPDATE micro_behaviour SET is_sent_to_server = " +
                                  std::to_string(static_cast<int>(Status::InProgress)) + ";",
                              {}})
                    .Ok());
    // Creates the service. Its Awake asks Recording first and, with analytics off, makes no
    // channel, so the reset in the channel's Start does not run.
    Manager();
    EXPECT_EQ(CountRows(Status::InProgress), 3) << "a wake that records nothing leaves the table alone";
    core::GameConfig::SetAnalyticsType(core::GameConfigEnum::AnalyticsType::HostedTracking);
    // Nothing is buffered, so the flush writes no record. It still has to fetch the channel, which
    // is made and started on this first use, and that start puts the three rows back to
    // NotYetSent.
    Manager().FlushPendingLogs();
    EXPECT_EQ(CountRows(Status::InProgress), 0);
    EXPECT_EQ(CountRows(Status::NotYetSent), 3);
}

TEST_F(MicroBehaviourManagerTest, OutsideSinglePlayerOnlyTheNonGameKindsAreRecorded) {
    // The game kinds check this flag, while analytics stays on, so a missing record here is due to
    // the mode alone.
    core::GameDataCtx::Current().isSinglePlayer = false;
    ClearRows();
    CallEveryKind(Manager());
    Manager().FlushPendingLogs();
    std::vector<Row> rows = Rows();
    // Of the seventeen calls fourteen belong to the game and three do not. The exact count proves
    // that none of the fourteen slipped through; the searches below then identify the three.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].content.find("tuto_00_tip01"), std::string::npos);
    EXPECT_NE(rows[1].content.find("04_l1-c1-m1_play"), std::string::npos);
    EXPECT_NE(rows[2].content.find("02_setting"), std::string::npos);
}

TEST_F(MicroBehaviourManagerTest, InGameListHoldsTheFourteenGameKindsInOrder) {
    const auto& list = MicroBehaviourManager::InGameLogTypeList();
    ASSERT_EQ(list.size(), 14u);
    // The values must be consecutive from 19: index 0 gives 19 and index 13 gives 32. Inserting a
    // log type before or among them shifts the numbers and fails here.
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(static_cast<int>(list[i]), 19 + static_cast<int>(i));
}

// --- Program code strings ---------------------------------------------------------------------

TEST(ProgramCodeStringTest, PanelsAreWrittenAsCodesWithNestedOpenersAndClosers) {
    using Blocks = std::vector<AnswerJSON>;
    struct Case {
        const char* name;
        Blocks blocks;
        std::string expected;
    };
    // Loop counts 1 to 5 give L1 to L5 where used here and 999 gives Linf, while 0 and 7 fall back
    // to L1. Conditions 1 to 4 give Cs, Cl, Cr and Cc, while 0 and 9 fall back to Cl. An empty
    // body still gets its opener and closer, as in "LP_L1,LP_end", so the two stay paired at any
    // depth.
    const std::vector<Case> cases = {
        {"empty panel", {}, ""},
        {"every plain command",
         {Block(Actions::Up), Block(Actions::Down), Block(Actions::Left), Block(Actions::Right),
          Block(Actions::Forward), Block(Actions::RotateLeft), Block(Actions::RotateRight),
          Block(Actions::Collect), Block(Actions::Jump), Block(Actions::FunctionOne),
          Block(Actions::FunctionTwo), Block(Actions::Stop)},
         "N,S,W,E,F,TL,TR,C,J,F1,F2,Stop"},
        {"loop, condition and a call",
         {Block(Actions::Forward), Loop(3, {Block(Actions::RotateRight), Block(Actions::Forward)}),
          If(1, {Block(Actions::Collect)}), Block(Actions::FunctionOne)},
         "F,LP_L3,TR,F,LP_end,IF_Cs,C,IF_end,F1"},
        {"empty loop between jumps",
         {Block(Actions::Jump), Loop(2, {}), Block(Actions::Jump)},
         "J,LP_L2,LP_end,J"},
        {"only an empty loop", {Loop(1, {})}, "LP_L1,LP_end"},
        {"endless loop holding a loop",
         {Loop(999, {Loop(5, {Block(Actions::Forward)})})},
         "LP_Linf,LP_L5,F,LP_end,LP_end"},
        {"counts and conditions out of range",
         {Loop(0, {}), Loop(7, {}), If(0, {}), If(9, {})},
         "LP_L1,LP_end,LP_L1,LP_end,IF_Cl,IF_end,IF_Cl,IF_end"},
        {"every condition",
         {If(1, {}), If(2, {}), If(3, {}), If(4, {Block(Actions::Left)})},
         "IF_Cs,IF_end,IF_Cl,IF_end,IF_Cr,IF_end,IF_Cc,W,IF_end"},
        {"deep nesting",
         {If(2, {Loop(4, {If(3, {Loop(2, {Block(Actions::Jump)}), Block(Actions::FunctionTwo)})}),
                 Block(Actions::Collect)})},
         "IF_Cl,LP_L4,IF_Cr,LP_L2,J,LP_end,F2,IF_end,LP_end,C,IF_end"},
    };
    for (const Case& c : cases) {
        // Passing the address of an EntireAnswerJSON picks the overload for a whole panel, the one
        // that removes the last comma.
        const EntireAnswerJSON panel(c.blocks);
        EXPECT_EQ(MicroBehaviourManager::ConstructCommandListString(&panel), c.expected) << c.name;
    }
}

TEST(ProgramCodeStringTest, MissingPanelAndBlockListsFollowTheirOwnRules) {
    // The cast names the panel overload. A null panel and an empty one read the same in a record:
    // both give an empty text.
    EXPECT_EQ(
        MicroBehaviourManager::ConstructCommandListString(static_cast<const EntireAnswerJSON*>(nullptr)), "");
    // An empty list gives no lone comma, since the comma is added per block and not per list.
    EXPECT_EQ(MicroBehaviourManager::ConstructCommandListString(std::vector<AnswerJSON>{}), "");
    // A block list and a block keep their trailing comma; only the panel text drops it.
    EXPECT_EQ(MicroBehaviourManager::ConstructCommandListString(
                  std::vector<AnswerJSON>{Block(Actions::Jump), Loop(2, {})}),
              "J,LP_L2,LP_end,");
    // TotalCommands has no short code, so its own name is written, followed by the comma that any
    // single block gets.
    EXPECT_EQ(
        MicroBehaviourManager::ConstructCommandListString(Block(AnswerJSON::CommandActions::TotalCommands)),
        "TotalCommands,");
}

}  // namespace
}  // namespace tw::analytics
