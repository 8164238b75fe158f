/*
 * Exercises stage and question progress, kept per program in memory and in two stored strings, one
 * for stages and one for questions. Progress enters through direct setters, a restore from the
 * strings, a merged server reply or a won question; the tests then compare the in-memory status
 * with the strings. A merge and a win save by themselves, while direct setters need an explicit
 * save. Where the two sides of a merge disagree, unlocks, completion and stars keep the better
 * value, but the next-active flag follows the server.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/AccountStore.h"
#include "learning/LCLevelManager.h"
#include "learning/testing/LearningFixture.h"

namespace tw::learning {
namespace {

using ProgramType = core::LCEnum::ProgramType;
using nlohmann::json;

constexpr ProgramType FV = ProgramType::FullVersion;

class LCLevelManagerProgressTest : public testing::LearningFixture {
protected:
    LCLevelManagerProgressTest() {
        testing::InstallFixtureLevelDetails();
        manager.ReloadAllDetails();  // the manager was made before the files were there
    }

    // A "levels" array of the progress reply with one level holding the given stages.
    static json Levels(json stages) { return json::array({json{{"stages", std::move(stages)}}}); }
    // With the default empty question list a stage can be merged alone, which leaves question
    // statuses already in memory as they are.
    static json Stage(int id, bool unlocked, int stars, json questions = json::array()) {
        return {{"id", id},
                {"unlocked", unlocked},
                {"collectedStars", stars},
                {"questions", std::move(questions)}};
    }
    // Carries no daily fields; the Pebblerun tests add todayLabel and availableAt to the returned
    // object themselves.
    static json Question(int id, bool next, bool completed, int stars) {
        return {
            {"id", id}, {"nextActiveLevel", next}, {"completed", completed}, {"userStarsCollected", stars}};
    }
    static std::string Questions(ProgramType program) {
        return account::AccountStore::QuestionsStatus(program).value_or("<none>");
    }
    static std::string Stages(ProgramType program) {
        return account::AccountStore::StagesStatus(program).value_or("<none>");
    }

    LCLevelManager manager;
};

// Saves with one manager and restores with another, so the restored values can come only from the
// stored strings.
TEST_F(LCLevelManagerProgressTest, ProgressStringsRoundTripThroughARestart) {
    manager.SetStageStatus(12, true, 5, FV);
    manager.SetStageStatus(13, false, 0, FV);
    manager.SetQuestionStatus(101, false, true, 3, FV);
    manager.SetQuestionStatus(102, true, false, 0, FV);
    manager.SaveCurrentStatusToPreferences(FV);
    // A stage record is id, unlocked, stars; flags become 1 or 0 and records are joined by a bar
    // in the order they were first set. Stage 12, unlocked with 5 stars, gives 12,1,5.
    EXPECT_EQ(Stages(FV), "12,1,5|13,0,0");
    // A question record has four fields: id, next active, completed, stars.
    EXPECT_EQ(Questions(FV), "101,0,1,3|102,1,0,0");

    RestartEngine();
    LCLevelManager restarted;
    restarted.SetStageStatus(77, true, 1, FV);  // in memory before the restore: kept
    ASSERT_TRUE(restarted.ApplyCachedStatus(FV));
    // Stage 77 from memory plus 12 and 13 from the string: a restore adds to the map and does not
    // replace it.
    EXPECT_EQ(restarted.GetStageStatusDict(FV).Size(), 3u);
    EXPECT_TRUE(restarted.GetStageStatus(12, FV)->isUnlocked);
    EXPECT_EQ(restarted.GetStageStatus(12, FV)->collectedStars, 5);
    EXPECT_TRUE(restarted.GetQuestionStatus(101, FV)->isCompleted);
    EXPECT_TRUE(restarted.GetQuestionStatus(102, FV)->isNextActiveLevel);
    restarted.SaveCurrentStatusToPreferences(FV);
    // Restored stages line up behind the one already in memory, so the next save writes 77 first
    // and the string now holds all three.
    EXPECT_EQ(Stages(FV), "77,1,1|12,1,5|13,0,0");
    EXPECT_EQ(Questions(FV), "101,0,1,3|102,1,0,0");
}

// A restore is all or nothing: one unreadable string costs the program both its strings and both
// its in-memory maps.
TEST_F(LCLevelManagerProgressTest, AMalformedStoredStringClearsTheWholeCache) {
    // Explorer gets a readable cache up front, so the end of the test can show that clearing
    // FullVersion stays within FullVersion.
    account::AccountStore::SetStagesStatus(ProgramType::Explorer, "31,1,2");
    account::AccountStore::SetQuestionsStatus(ProgramType::Explorer, "301,0,1,2|302,1,0,0");
    // The first string has three fields where four are needed, the second ends in a separator and
    // the third doubles one, which leaves an empty record.
    for (const char* questions : {"101,1,0", "101,0,1,3|", "101,0,1,3||102,1,0,0", ""}) {
        SCOPED_TRACE(questions);
        // Puts a question in memory on each pass; without it the empty map checked below would not
        // show that the failed restore clears memory too.
        manager.SetQuestionStatus(5, true, false, 0, FV);
        account::AccountStore::SetStagesStatus(FV, "12,1,5");
        account::AccountStore::SetQuestionsStatus(FV, std::string(questions));
        // Errors are expected here, so they are kept off stderr for this one call; the console
        // still records them for the checks after the loop.
        engine::Console::SetEchoToStderr(false);
        EXPECT_FALSE(manager.ApplyCachedStatus(FV));
        engine::Console::SetEchoToStderr(true);
        EXPECT_TRUE(manager.GetStageStatusDict(FV).Empty());
        EXPECT_TRUE(manager.GetQuestionStatusDict(FV).Empty());
        // The stages string was well formed, yet it goes as well, so stages and questions cannot
        // drift apart.
        EXPECT_FALSE(account::AccountStore::StagesStatus(FV));
        EXPECT_FALSE(account::AccountStore::QuestionsStatus(FV));
    }
    // Checked once after the loop, so these lines do not tell which of the passes logged the
    // messages.
    EXPECT_TRUE(LoggedError("Wrong format. Return null."));
    EXPECT_TRUE(LoggedWarning("reading the stored questions of FullVersion failed"));
    EXPECT_TRUE(LoggedWarning("the cached status of FullVersion is in the wrong format; it is cleared"));

    // The reverse case: the questions are readable and the stages are not. The second record, x,
    // has one field where three are needed.
    account::AccountStore::SetStagesStatus(FV, "12,true,5|x");
    account::AccountStore::SetQuestionsStatus(FV, "101,0,1,3");
    engine::Console::SetEchoToStderr(false);
    EXPECT_FALSE(manager.ApplyCachedStatus(FV));
    engine::Console::SetEchoToStderr(true);
    EXPECT_TRUE(LoggedWarning("reading the stored stages of FullVersion failed"));
    EXPECT_TRUE(manager.GetStageStatusDict(FV).Empty());

    // Another program's cache is not touched and still restores.
    ASSERT_TRUE(manager.ApplyCachedStatus(ProgramType::Explorer));
    // Both halves of Explorer's cache are needed for this answer: 31,1,2 unlocks the stage and
    // 302,1,0,0 makes the question next active.
    EXPECT_TRUE(manager.GetIsQuestionPlayable(31, 302, ProgramType::Explorer));
}

// A missing key counts as never saved, not as damaged: the restore returns false but clears
// nothing, unlike the malformed case.
TEST_F(LCLevelManagerProgressTest, RestoringWithOneKeyMissingChangesNothing) {
    manager.SetStageStatus(12, true, 2, FV);
    // Only the stages key is written; the questions key stays absent, and that alone stops the
    // restore.
    account::AccountStore::SetStagesStatus(FV, "13,1,0");
    EXPECT_FALSE(manager.ApplyCachedStatus(FV));
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info,
                                 "Haven't saved status for FullVersionbefore. Return false."));
    // Still only stage 12 from memory. Stage 13 is not taken over, although its string could be
    // read.
    EXPECT_EQ(manager.GetStageStatusDict(FV).Size(), 1u);
    EXPECT_EQ(Stages(FV), "13,1,0");

    // Undefined has no progress of its own. Restoring or clearing it ends in a warning, and the
    // count of 1 below shows that FullVersion is not hit instead.
    EXPECT_FALSE(manager.ApplyCachedStatus(ProgramType::Undefined));
    EXPECT_TRUE(LoggedWarning("ApplyCachedStatus :: Undefined invalid. No cached value to apply."));
    manager.ClearAllStatus(true, ProgramType::Undefined);
    EXPECT_TRUE(LoggedWarning("ClearAllStatus :: Undefined invalid."));
    EXPECT_EQ(manager.GetStageStatusDict(FV).Size(), 1u);
}

// The flag of ClearAllStatus decides how far clearing goes: false empties the maps only, true
// removes the stored strings too.
TEST_F(LCLevelManagerProgressTest, ClearingEmptiesOneProgramAndItsKeys) {
    manager.SetStageStatus(12, true, 2, FV);
    manager.SetStageStatus(31, true, 2, ProgramType::Explorer);
    manager.SaveCurrentStatusToPreferences(FV);
    manager.SaveCurrentStatusToPreferences(ProgramType::Explorer);
    // After this the string still holds 12,1,2, so a later restore could bring the progress back.
    manager.ClearAllStatus(false, FV);
    EXPECT_TRUE(manager.GetStageStatusDict(FV).Empty());
    EXPECT_EQ(Stages(FV), "12,1,2");
    manager.SaveCurrentStatusToPreferences(FV);  // empty maps leave the strings alone
    EXPECT_EQ(Stages(FV), "12,1,2");
    // The maps are already empty here; the keys are removed all the same.
    manager.ClearAllStatus(true, FV);
    EXPECT_EQ(Stages(FV), "<none>");
    EXPECT_EQ(Stages(ProgramType::Explorer), "31,1,2");
    EXPECT_EQ(manager.GetStageStatusDict(ProgramType::Explorer).Size(), 1u);
}

// Sets local progress ahead of the server's, merges twice and checks field by field which side
// wins.
TEST_F(LCLevelManagerProgressTest, AServerMergeKeepsWhatItDoesNotNameAndNeverLowersProgress) {
    // Stage 13 is missing from the reply and must survive. It is set before 12 to show that the
    // saved order is the order of insertion, not of ids.
    manager.SetStageStatus(13, true, 4, FV);
    manager.SetStageStatus(12, true, 6, FV);
    manager.SetQuestionStatus(101, false, true, 3, FV);  // won here; the server has not heard yet
    manager.SetQuestionStatus(102, true, false, 0, FV);
    // Stage 12 comes in locked with 2 stars against a local unlocked with 6, and question 101 open
    // with 1 star against a local win with 3. The higher values stay: 6 stars and unlocked, 3
    // stars and completed.
    manager.UpdateStatus(
        Levels(json::array({Stage(12, false, 2,
                                  json::array({Question(101, true, false, 1), Question(102, false, false, 0),
                                               Question(103, false, false, 0)})),
                            Stage(21, true, 1)})),
        FV);

    const auto stage12 = manager.GetStageStatus(12, FV);
    EXPECT_TRUE(stage12->isUnlocked);
    EXPECT_EQ(stage12->collectedStars, 6);
    const auto won = manager.GetQuestionStatus(101, FV);
    EXPECT_TRUE(won->isCompleted);
    EXPECT_EQ(won->collectedStars, 3);
    // Which question is next is the server's word, even against a local one.
    EXPECT_TRUE(won->isNextActiveLevel);
    // Question 102 was next active locally, but the server says no and it is not completed either,
    // so nothing keeps it unlocked.
    EXPECT_FALSE(manager.GetQuestionStatus(102, FV)->GetIsUnlocked());
    EXPECT_FALSE(manager.GetQuestionStatus(103, FV)->GetIsUnlocked());
    EXPECT_TRUE(manager.GetStageStatus(21, FV)->isUnlocked);
    // No save is called in this test; the merge writes both strings itself. Stage 21, new to the
    // map, goes to the end.
    EXPECT_EQ(Stages(FV), "13,1,4|12,1,6|21,1,1");
    EXPECT_EQ(Questions(FV), "101,1,1,3|102,0,0,0|103,0,0,0");

    // The server moving the next question on is taken over once the question is completed.
    manager.UpdateStatus(
        Levels(json::array({Stage(
            12, true, 7, json::array({Question(102, false, true, 2), Question(103, true, false, 0)}))})),
        FV);
    // Question 101 is not named in the second reply and keeps its next-active flag, so 101 and 103
    // both carry it. A merge does not clear the flag on questions it does not name.
    EXPECT_EQ(Questions(FV), "101,1,1,3|102,0,1,2|103,1,0,0");
    EXPECT_EQ(manager.GetStageStatus(12, FV)->collectedStars, 7);
}

// One odd entry in a reply must not cost the rest: nulls and a stages value that is no array are
// passed over.
TEST_F(LCLevelManagerProgressTest, AServerMergeReadsLenientlyAndSkipsNulls) {
    // Numbers sent as strings are read, so "12" becomes 12 and "4" becomes 4. The word "yes" does
    // not count as true, and absent fields fall back to false or 0.
    const json levels = json::parse(R"([null, {"stages": [null,
        {"id": "12", "unlocked": "yes", "collectedStars": "4", "questions": [null,
          {"id": 101, "completed": true, "userStarsCollected": 5},
          {"id": "102", "nextActiveLevel": true}]}]},
        {"stages": "none"}])");
    engine::Console::SetEchoToStderr(false);
    manager.UpdateStatus(levels, FV);
    engine::Console::SetEchoToStderr(true);
    // More than 3 stars is logged as an error but does not stop the merge; the value 5 is kept as
    // sent, as the string below shows.
    EXPECT_TRUE(LoggedError(
        "userStarsCollected > 3 !! | programtype: FullVersion| questionNode: ID: 101| collected stars: 5"));
    EXPECT_EQ(Stages(FV), "12,0,4");
    EXPECT_EQ(Questions(FV), "101,0,1,5|102,1,0,0");

    manager.UpdateStatus(json::array(), ProgramType::Explorer);  // nothing to merge: maps saved as they are
    // With empty maps the save writes nothing, so the key stays absent. Once stage 31 is in
    // memory, the same empty reply does write it.
    EXPECT_EQ(Stages(ProgramType::Explorer), "<none>");
    manager.SetStageStatus(31, true, 0, ProgramType::Explorer);
    manager.UpdateStatus(json::array(), ProgramType::Explorer);
    EXPECT_EQ(Stages(ProgramType::Explorer), "31,1,0");
}

// A win completes the question, takes its next-active flag away and gives the flag to the question
// that follows in the catalogue's stage.
TEST_F(LCLevelManagerProgressTest, AWinPassesNextActiveToTheStagesNextQuestion) {
    manager.SetStageStatus(12, true, 0, FV);
    manager.SetQuestionStatus(101, false, true, 2, FV);
    manager.SetQuestionStatus(102, true, false, 0, FV);
    // Asking about 103 also adds a default, closed status for it, so the win below changes an
    // entry that is already there.
    EXPECT_FALSE(manager.GetIsQuestionPlayable(12, 103, FV));

    manager.UpdateQuestionStatusAfterCompletedQuestion(1, 12, 102, 2, FV);
    EXPECT_TRUE(manager.GetQuestionStatus(102, FV)->isCompleted);
    EXPECT_FALSE(manager.GetQuestionStatus(102, FV)->isNextActiveLevel);
    EXPECT_TRUE(manager.GetQuestionStatus(103, FV)->isNextActiveLevel);
    EXPECT_TRUE(manager.GetIsQuestionPlayable(12, 103, FV));
    EXPECT_EQ(Questions(FV), "101,0,1,2|102,0,1,2|103,1,0,0");

    // No question follows 103 within stage 12, so its flag is dropped and handed to nobody.
    manager.UpdateQuestionStatusAfterCompletedQuestion(1, 12, 103, 3, FV);  // the stage's last question
    EXPECT_EQ(Questions(FV), "101,0,1,2|102,0,1,2|103,0,1,3");
    // A won stage never opens the next stage; only the server does.
    EXPECT_FALSE(manager.GetIsStagePlayable(13, FV));
    // Question 104 is the first of stage 13, and that stage is still locked, so winning all of
    // stage 12 does not reach it.
    EXPECT_FALSE(manager.GetIsQuestionPlayable(13, 104, FV));

    manager.UpdateQuestionStatusAfterCompletedQuestion(1, 12, 101, 1, FV);  // again, with fewer stars
    // The stars of a question are its best result: the replay brings 1, the stored 2 stays.
    EXPECT_EQ(manager.GetQuestionStatus(101, FV)->collectedStars, 2);
}

// A win needs no earlier status for the question, nor for its stage; missing entries are created
// on the way.
TEST_F(LCLevelManagerProgressTest, WinningAQuestionWithoutStatusCompletesItAndOpensTheNext) {
    manager.UpdateQuestionStatusAfterCompletedQuestion(1, 13, 104, 1, FV);
    EXPECT_TRUE(console.Contains(
        engine::Console::Severity::Info,
        "Question status with questionId = 104 is not yet added to questionStatusDict. Add QuestionStatus."));
    // 104 is completed with 1 star, and 105, the next question of stage 13, is added as next
    // active.
    EXPECT_EQ(Questions(FV), "104,0,1,1|105,1,0,0");

    // A question of a stage the catalogue does not know keeps next-active for no one.
    manager.UpdateQuestionStatusAfterCompletedQuestion(1, 999, 7, 3, FV);
    // The win is recorded even though no follower can be looked up: completed is set and next
    // active is off.
    EXPECT_FALSE(manager.GetQuestionStatus(7, FV)->isNextActiveLevel);
    EXPECT_TRUE(manager.GetQuestionStatus(7, FV)->isCompleted);
}

// Being next active is not enough for a question; its stage has to be unlocked as well.
TEST_F(LCLevelManagerProgressTest, ATileIsPlayableOnlyInAnUnlockedStage) {
    // This query is not a pure read: it puts a locked default for stage 12 into the map.
    EXPECT_FALSE(manager.GetIsStagePlayable(12, FV));
    EXPECT_TRUE(console.Contains(
        engine::Console::Severity::Info,
        "Stage status with stageId = 12 is not yet added to stageStatusDict. Add default StageStatus."));
    manager.SetQuestionStatus(101, true, false, 0, FV);
    EXPECT_FALSE(manager.GetIsQuestionPlayable(12, 101, FV));
    // The reply opens the stage and names no questions, so 101 keeps the next-active flag set
    // above and becomes playable.
    manager.UpdateStatus(Levels(json::array({Stage(12, true, 0)})), FV);
    EXPECT_TRUE(manager.GetIsQuestionPlayable(12, 101, FV));
    EXPECT_FALSE(manager.GetIsQuestionPlayable(12, 102, FV));
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info,
                                 "Question status with questionId = 102 is not yet added to "
                                 "questionStatusDict. Add default QuestionStatus."));
}

// Tinkerweek needs no server reply to start: defaults created for its first stage and first
// question are open, others are closed.
TEST_F(LCLevelManagerProgressTest, TheEventOpensItsFirstStageAndQuestionByDefault) {
    constexpr ProgramType TW = ProgramType::Tinkerweek;
    SelectProgram(TW);
    // Neither stage 96 nor question 289 has a status yet; the answer comes from the defaults made
    // on demand.
    EXPECT_TRUE(manager.GetIsQuestionPlayable(96, 289, TW));
    EXPECT_FALSE(manager.GetIsQuestionPlayable(96, 290, TW));
    manager.UpdateQuestionStatusAfterCompletedQuestion(9, 96, 289, 3, TW);
    EXPECT_TRUE(manager.GetIsQuestionPlayable(96, 290, TW));
    EXPECT_FALSE(manager.GetIsStagePlayable(97, TW));
    SelectProgram(FV);
    // The same ids asked for under FullVersion get closed defaults, so the open start belongs to
    // the event alone.
    EXPECT_FALSE(manager.GetIsStagePlayable(96, FV));
    EXPECT_FALSE(manager.GetQuestionStatus(289, FV)->GetIsUnlocked());
}

// For Pebblerun a locally reported win changes nothing; completion arrives with the next merge.
TEST_F(LCLevelManagerProgressTest, DailyQuestionsChangeOnlyThroughTheServer) {
    constexpr ProgramType PB = ProgramType::Pebblerun;
    manager.SetQuestionStatus(1101, true, false, 0, PB);
    manager.UpdateQuestionStatusAfterCompletedQuestion(11, 111, 1101, 3, PB);
    EXPECT_FALSE(manager.GetQuestionStatus(1101, PB)->isCompleted);
    // Nothing was saved: the win is ignored for this program, and SetQuestionStatus above wrote to
    // memory only.
    EXPECT_EQ(Questions(PB), "<none>");

    json today = Question(1102, true, false, 0);
    today["todayLabel"] = true;
    today["availableAt"] = "2024-05-02";
    manager.UpdateStatus(
        Levels(json::array({Stage(111, true, 0, json::array({Question(1101, false, true, 2), today}))})), PB);
    const auto status = manager.GetQuestionStatus(1102, PB);
    EXPECT_TRUE(status->isTodayQuestion);
    EXPECT_EQ(status->availableAtDateString, "2024-05-02");
    // The today flag and the date are not part of the four stored fields, so the string alone
    // cannot bring them back.
    EXPECT_EQ(Questions(PB), "1101,0,1,2|1102,1,0,0");
}

// Today's flag and next active may go from true to false in a merge, unlike completion, which is
// kept.
TEST_F(LCLevelManagerProgressTest, ADayChangeLeavesOnlyTheNewDailyQuestionPlayable) {
    constexpr ProgramType PB = ProgramType::Pebblerun;
    auto daily = [](int id, bool next, bool today) {
        json question = Question(id, next, false, 0);
        question["todayLabel"] = today;
        return question;
    };
    manager.UpdateStatus(
        Levels(json::array(
            {Stage(111, true, 0, json::array({daily(1101, true, true), daily(1102, false, false)}))})),
        PB);
    ASSERT_TRUE(manager.GetIsQuestionPlayable(111, 1101, PB));

    // The next day: yesterday's question was missed and the server moved on.
    manager.UpdateStatus(
        Levels(json::array(
            {Stage(111, true, 0, json::array({daily(1101, false, false), daily(1102, true, true)}))})),
        PB);
    EXPECT_FALSE(manager.GetIsQuestionPlayable(111, 1101, PB));
    EXPECT_FALSE(manager.GetQuestionStatus(1101, PB)->isTodayQuestion);
    EXPECT_TRUE(manager.GetIsQuestionPlayable(111, 1102, PB));
    EXPECT_TRUE(manager.GetQuestionStatus(1102, PB)->isTodayQuestion);
    // 1101 ends with next active and completed both 0, which is what closes it; stage 111 itself
    // stays unlocked.
    EXPECT_EQ(Questions(PB), "1101,0,0,0|1102,1,0,0");
}

// The merge picks the question to focus on: today's if it is open, otherwise the last chosen one
// if still playable, otherwise none.
TEST_F(LCLevelManagerProgressTest, TheDailyFocusPrefersTodaysOpenQuestionOverTheLastChosenOne) {
    constexpr ProgramType PB = ProgramType::Pebblerun;
    auto daily = [](int id, bool next, bool completed, bool today) {
        json question = Question(id, next, completed, completed ? 3 : 0);
        question["todayLabel"] = today;
        return question;
    };
    // The second count is sent as a string on purpose; the checks expect it to be read as the
    // number 4.
    auto level = [](int completedCount, json stages) {
        return json{{"completedQuestions", completedCount},
                    {"notCompletedQuestions", "4"},
                    {"stages", std::move(stages)}};
    };
    // The expected indices count from zero, first the stage within the level, then the question
    // within that stage. Question 1104 is the second of the second stage, hence 1, 1. In the later
    // cases today's 1101 is completed, so 1103 is tried: playable gives 1, 0, closed gives -1, -1
    // and resets the stored choice to -1.
    const struct {
        const char* name;
        int chosen;
        json stages;
        int chapter, question, chosenAfter;
    } cases[] = {
        {"today's open question", 1101,
         json::array(
             {Stage(111, true, 0, json::array({daily(1101, false, true, false)})),
              Stage(112, true, 0,
                    json::array({daily(1103, false, false, false), daily(1104, true, false, true)}))}),
         1, 1, 1101},
        {"the last chosen, still playable", 1103,
         json::array({Stage(111, true, 0, json::array({daily(1101, false, true, true)})),
                      Stage(112, true, 0, json::array({daily(1103, true, false, false)}))}),
         1, 0, 1103},
        {"neither", 1103,
         json::array({Stage(111, true, 0, json::array({daily(1101, false, true, true)})),
                      Stage(112, true, 0, json::array({daily(1103, false, false, false)}))}),
         -1, -1, -1},
    };
    // The cases share one manager, so statuses merged by an earlier case are still in memory for
    // the next; their order is part of the test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        account::AccountStore::SetChosenQuestionId_PBRN(c.chosen);
        manager.UpdateStatus(json::array({level(1, c.stages)}), PB);
        EXPECT_EQ(manager.focusChapterIndex_PBRN, c.chapter);
        EXPECT_EQ(manager.focusQuestionIndex_PBRN, c.question);
        EXPECT_EQ(account::AccountStore::ChosenQuestionId_PBRN(), c.chosenAfter);
        EXPECT_EQ(manager.completedQuestionsCount_PBRN, 1);
        EXPECT_EQ(manager.notCompletedQuestionsCount_PBRN, 4);
    }

    // Several levels: the last one's counts and focus stay.
    account::AccountStore::SetChosenQuestionId_PBRN(-1);
    // The first level alone would give a count of 2 and focus 1, 1. The second has no stages, so
    // its 5 replaces the count and the focus falls back to -1.
    manager.UpdateStatus(json::array({level(2, cases[0].stages), level(5, json::array())}), PB);
    EXPECT_EQ(manager.completedQuestionsCount_PBRN, 5);
    EXPECT_EQ(manager.focusChapterIndex_PBRN, -1);
    EXPECT_EQ(manager.focusQuestionIndex_PBRN, -1);
}

}  // namespace

}  // namespace tw::learning
