/*
 * Checks the stored form of stage and question records, the defaults of new ones and the splitter
 * beneath them. The record tests run on the learning fixture, which captures console errors and
 * lets a test select a program; the splitter needs neither and uses a plain test.
 */
#include <gtest/gtest.h>

#include "learning/LCProgressStatus.h"
#include "learning/testing/LearningFixture.h"

namespace tw::learning {
namespace {

using ProgramType = core::LCEnum::ProgramType;

class LCProgressStatusTest : public testing::LearningFixture {};

TEST_F(LCProgressStatusTest, EntriesRoundTrip) {
    const LCStageStatus stage(12, true, 5);
    EXPECT_EQ(LCStageStatus::ToPreferenceString(stage, ","), "12,1,5");
    const auto stageBack = LCStageStatus::GenerateFromPreferenceString("12,1,5", ",");
    ASSERT_TRUE(stageBack);
    EXPECT_EQ(stageBack->stageId, 12);
    EXPECT_TRUE(stageBack->isUnlocked);
    EXPECT_EQ(stageBack->collectedStars, 5);

    // The daily fields are set here to show that they leave the four-field entry unchanged.
    LCQuestionStatus question(101, false, true, 3);
    question.SetPBRNDetails(true, "2024-05-01");  // never part of the stored entry
    EXPECT_EQ(LCQuestionStatus::ToPreferenceString(question, ","), "101,0,1,3");
    const auto questionBack = LCQuestionStatus::GenerateFromPreferenceString("102,1,0,0", ",");
    ASSERT_TRUE(questionBack);
    EXPECT_EQ(questionBack->questionId, 102);
    EXPECT_TRUE(questionBack->isNextActiveLevel);
    EXPECT_FALSE(questionBack->isCompleted);
    EXPECT_EQ(questionBack->collectedStars, 0);
    EXPECT_TRUE(questionBack->GetIsUnlocked());
    EXPECT_FALSE(questionBack->isTodayQuestion);
    // Negative ids, stars above 3 and another delimiter are all written as given; no range is
    // enforced.
    EXPECT_EQ(LCQuestionStatus::ToPreferenceString(LCQuestionStatus(-7, true, false, 12), "#"), "-7#1#0#12");
}

// A flag that is not exactly "1" still gives a record, only a locked one, unlike a bad id or star
// count.
TEST_F(LCProgressStatusTest, OnlyTheFlagTextOneIsTrue) {
    for (const char* flag : {"true", "2", "01", " 1", ""}) {
        const auto stage = LCStageStatus::GenerateFromPreferenceString(std::string("12,") + flag + ",0", ",");
        ASSERT_TRUE(stage) << flag;
        EXPECT_FALSE(stage->isUnlocked) << flag;
    }
    EXPECT_TRUE(LCStageStatus::GenerateFromPreferenceString("12,1,0", ",")->isUnlocked);
}

// Covers wrong field counts, text that is not a number, a leading space, an empty last field and
// an id too large for an int.
TEST_F(LCProgressStatusTest, MalformedEntriesAreRefusedWithAnError) {
    engine::Console::SetEchoToStderr(false);
    for (const char* entry : {"", "12", "12,1", "12,1,5,0", "a,1,5", "12,1,x", "12,1,5.5", " 12,1,5", "12,1,",
                              "99999999999,1,0"}) {
        EXPECT_FALSE(LCStageStatus::GenerateFromPreferenceString(entry, ",")) << entry;
    }
    for (const char* entry : {"101,1,0", "101,1,0,3,4", "101,1,0,", "x,0,0,0", "101,0,0,three"}) {
        EXPECT_FALSE(LCQuestionStatus::GenerateFromPreferenceString(entry, ",")) << entry;
    }
    engine::Console::SetEchoToStderr(true);
    // Ten stage entries and five question entries, with exactly one error each.
    EXPECT_EQ(console.Count(engine::Console::Severity::Error), 15);
    EXPECT_TRUE(LoggedError("Wrong format. Return null."));
}

// Each record is built anew after a selection, because the default is worked out in the
// constructor. Ids 97 and 290 show that the neighbours stay locked during the event.
TEST_F(LCProgressStatusTest, TheEventsOpeningStageAndQuestionAreOpenOnlyWhileTheEventIsSelected) {
    EXPECT_FALSE(LCStageStatus(96).isUnlocked);
    EXPECT_FALSE(LCQuestionStatus(289).isNextActiveLevel);
    SelectProgram(ProgramType::Explorer);
    EXPECT_FALSE(LCStageStatus(96).isUnlocked);
    EXPECT_FALSE(LCQuestionStatus(289).GetIsUnlocked());
    SelectProgram(ProgramType::Tinkerweek);
    EXPECT_TRUE(LCStageStatus(96).isUnlocked);
    EXPECT_TRUE(LCQuestionStatus(289).isNextActiveLevel);
    EXPECT_FALSE(LCStageStatus(97).isUnlocked);
    EXPECT_FALSE(LCQuestionStatus(290).GetIsUnlocked());
}

TEST(SplitPreferenceStringTest, EveryDelimiterSplits) {
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(SplitPreferenceString("", "|"), Pieces{""});
    EXPECT_EQ(SplitPreferenceString("a|b", "|"), (Pieces{"a", "b"}));
    // Adjacent and trailing delimiters give empty pieces, which is why "12,1," counts as three
    // fields and fails on its stars instead.
    EXPECT_EQ(SplitPreferenceString("a||b|", "|"), (Pieces{"a", "", "b", ""}));
}

}  // namespace

}  // namespace tw::learning
