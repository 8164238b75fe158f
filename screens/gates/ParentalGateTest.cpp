// The parental gate as a grown-up meets it: opened by the game-wide service before a link, a
// question drawn from the game's random source, a wrong pick shown for a second before the next
// question, and one report of the result before the gate goes.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "core/GameManager.h"
#include "core/util/RandomSource.h"
#include "platform/engine/ui/Image.h"
#include "screens/gates/ParentalGateController.h"
#include "screens/gates/ParentalGateModel.h"
#include "screens/gates/ParentalGateView.h"
#include "screens/gates/testing/GateFixture.h"

namespace tw::screens {
namespace {

using engine::Colour;

constexpr const char* kBoard = "ParentalGateCanvas/ParentalGatePanel/Board";
const std::string kButtons = std::string(kBoard) + "/AnsBtnContainer/AnsBtn";
// Turns seconds into numbers of frames for the waits below.
constexpr int kFramesPerSecond = 30;

// Opens the gate through the game-wide service with scripted draws. Each script entry gives the
// range a draw must ask for and the value it gets.
class ParentalGateTest : public testing::GateFixture {
protected:
    // 3 x 4: the wrong answers 7, 81 and 1 (the product and a repeat are drawn and left out), shown
    // as 1, 12, 7, 81.
    void ScriptThreeTimesFour() {
        // The range [1, 82) covers the products 1 x 1 to 9 x 9. Before the shuffle the values
        // stand as 7, 81, 1, 12. The first pick swaps places 1 and 3, giving 7, 12, 1, 81; the
        // second swaps 0 and 2, giving 1, 12, 7, 81; the third swaps place 1 with itself.
        Script({{1, 10, 3},
                {1, 10, 4},  // factors
                {1, 82, 12},
                {1, 82, 7},
                {1, 82, 7},
                {1, 82, 81},
                {1, 82, 1},  // wrong answers
                {0, 4, 1},
                {0, 3, 0},
                {0, 2, 1}});  // shuffle from the end
    }
    void Open(bool isShowDimBackground = true) {
        core::GameManager::GenerateAndShowParentalGate(
            isShowDimBackground, [this](bool isAllowed) { results.push_back(isAllowed); });
        Frames(1);
    }
    // Reads the buttons by name, numbered from 1, which is their order from left to right.
    static std::vector<std::string> ButtonTexts() {
        std::vector<std::string> texts;
        for (int i = 1; i <= 4; ++i) texts.push_back(TextAt(kButtons + std::to_string(i)));
        return texts;
    }
    static Colour ButtonColour(int index) {
        return Find(kButtons + std::to_string(index))->GetComponent<engine::Image>()->colour;
    }
    // Looks for the component rather than a path, so it gives null once the gate is gone.
    static ParentalGateController* Gate() {
        return engine::Engine::Current().FindObjectOfType<ParentalGateController>();
    }

    // Each report is appended, so a second one would show as a longer list.
    std::vector<bool> results;
};

TEST_F(ParentalGateTest, ShowsTheScriptedQuestionWithDistinctShuffledAnswers) {
    ScriptThreeTimesFour();
    Open();
    // Shows that each scripted draw was made, the rejected 12 and the repeated 7 included.
    EXPECT_TRUE(ScriptUsedUp());
    EXPECT_EQ(TextAt(std::string(kBoard) + "/QuestionText"), "3 x 4 = ?");
    EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"1", "12", "7", "81"}));
    EXPECT_EQ(TextAt(std::string(kBoard) + "/AskYourParentsText"), Word("PARENTAL_GATE_ASK_PARENTS"));
    EXPECT_EQ(TextAt(std::string(kBoard) + "/AnswerDetailsText"), Word("PARENTAL_GATE_TAP_ANSWER"));
    EXPECT_NE(Find("ParentalGateCanvas/DimBackground"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"trigger_pg"}));
}

TEST_F(ParentalGateTest, WithoutTheDimmingLayerWhenNotAsked) {
    ScriptThreeTimesFour();
    Open(false);
    // The layer is built in both cases and merely left inactive, so a null here means that it is
    // not shown.
    EXPECT_EQ(Find("ParentalGateCanvas/DimBackground"), nullptr);
    EXPECT_NE(Find(kBoard), nullptr);
}

TEST_F(ParentalGateTest, AWrongPickStaysASecondThenANewQuestionFollows) {
    ScriptThreeTimesFour();
    Open();
    ASSERT_TRUE(finger.Click(kButtons + "3"));  // 7
    EXPECT_EQ(ButtonColour(3), Colour::FromHex(0xE5533D));
    EXPECT_EQ(TextAt(std::string(kBoard) + "/AnswerDetailsText"), Word("PARENTAL_GATE_TRY_AGAIN"));
    EXPECT_NE(Find(std::string(kBoard) + "/BtnBlocker"), nullptr);
    EXPECT_TRUE(Tracked("tap_pg_ans_wrong"));
    // Were this click let through, it would pick the product and close the gate with true.
    finger.Click(kButtons + "2");  // the blocker takes it: 12 is not picked
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(Tracked("tap_pg_ans_correct"));

    // 24 frames, 0.8 seconds: short of the second that a wrong pick stays.
    Frames(kFramesPerSecond * 8 / 10);
    EXPECT_EQ(TextAt(std::string(kBoard) + "/QuestionText"), "3 x 4 = ?") << "still shown before a second";
    // Set before the wait runs out, because the next question draws in the frame that ends it. The
    // product 81 starts in the last place: swapping 0 with 3, 0 with 2 and 0 with 1 turns 80, 2,
    // 64, 81 into 2, 64, 81, 80.
    Script({{1, 10, 9}, {1, 10, 9}, {1, 82, 80}, {1, 82, 2}, {1, 82, 64}, {0, 4, 0}, {0, 3, 0}, {0, 2, 0}});
    // Nine more frames make 33, or 1.1 seconds, just past the wait.
    Frames(kFramesPerSecond * 3 / 10);
    EXPECT_TRUE(ScriptUsedUp());
    EXPECT_EQ(TextAt(std::string(kBoard) + "/QuestionText"), "9 x 9 = ?");
    // Unshuffled 80, 2, 64, 81; each pick swaps the first with the last unsettled one.
    EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"2", "64", "81", "80"}));
    // The third button was the red one; a new question must give it back its plain look.
    EXPECT_EQ(ButtonColour(3), Colour::FromHex(0xFFFFFF));
    EXPECT_EQ(Find(std::string(kBoard) + "/BtnBlocker"), nullptr);
    EXPECT_EQ(TextAt(std::string(kBoard) + "/AnswerDetailsText"), Word("PARENTAL_GATE_TRY_AGAIN"))
        << "the try-again line stays until the next pick";

    // The second question must be judged by its own product, and the picks must work again after
    // the wait.
    ASSERT_TRUE(finger.Click(kButtons + "3"));  // 81
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(ParentalGateTest, ACorrectPickReportsTrueOnceAndTheGateGoes) {
    ScriptThreeTimesFour();
    Open();
    ASSERT_TRUE(finger.Click(kButtons + "2"));  // 12
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(Tracked("tap_pg_ans_correct"));
    EXPECT_EQ(Find("ParentalGateCanvas"), nullptr);
    // Two more seconds, twice the wrong-pick wait, in which a late second report would show up.
    Frames(kFramesPerSecond * 2);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(ParentalGateTest, ClosingReportsFalseOnceAndTheGateGoes) {
    ScriptThreeTimesFour();
    Open();
    ASSERT_TRUE(finger.Click(std::string(kBoard) + "/CloseButton"));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(Tracked("tap_pg_close"));
    EXPECT_EQ(Gate(), nullptr);
    EXPECT_EQ(Find("ParentalGateCanvas"), nullptr);
}

// The button picked first shows 1, a wrong answer, so the wait is running when the gate closes.
// Closing must stop it and still report false once.
TEST_F(ParentalGateTest, ClosingWhileAWrongPickIsShownEndsTheWait) {
    ScriptThreeTimesFour();
    Open();
    ASSERT_TRUE(finger.Click(kButtons + "1"));
    ASSERT_TRUE(finger.Click(std::string(kBoard) + "/CloseButton"));
    Frames(kFramesPerSecond * 2);  // no further question is drawn: the script would fail the test
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(ParentalGateTest, EveryQuestionOfTheSystemSourceIsSound) {
    // An empty function takes the script away, so the draws below are truly random and the checks
    // hold for any outcome.
    Tamblewood::Core::RandomSource::Inject({});
    std::set<std::pair<int, int>> factors;
    for (int round = 0; round < 300; ++round) {
        std::optional<ParentalGateQAndA> question = ParentalGateQAndA::GenerateQAndA(1, 10);
        ASSERT_TRUE(question);
        ASSERT_GE(question->multiplier, 1);
        ASSERT_LE(question->multiplier, 9);
        ASSERT_GE(question->multiplicand, 1);
        ASSERT_LE(question->multiplicand, 9);
        factors.insert({question->multiplier, question->multiplicand});
        const std::vector<int> wrong = question->GetWrongAnswerList(3);
        const std::set<int> distinct(wrong.begin(), wrong.end());
        // A set drops repeats, so three entries prove that the three answers differ.
        ASSERT_EQ(distinct.size(), 3u);
        for (int value : wrong) {
            ASSERT_NE(value, question->correctAnswer);
            ASSERT_GE(value, 1);
            ASSERT_LE(value, 81);
        }
        // A smaller request must give the first of the stored answers, without new draws.
        EXPECT_EQ(question->GetWrongAnswerList(2), (std::vector<int>{wrong[0], wrong[1]})) << "kept";
    }
    // There are 81 ordered pairs of factors, and 300 even draws would be expected to meet about 79
    // of them. The limit of 40 is far enough below to hold by chance, yet catches a source that
    // repeats itself.
    EXPECT_GT(factors.size(), 40u) << "questions drawn at once differ";
}

// An empty range gives no question at all, while a range of one factor gives a question that has
// no wrong answers.
TEST_F(ParentalGateTest, RangesThatCannotMakeAQuestionAreRefused) {
    EXPECT_FALSE(ParentalGateQAndA::GenerateQAndA(5, 5));
    EXPECT_TRUE(LoggedError("questionRangeTo must be greater than questionRangeFrom. Please check."));

    // 2 x 2 over [2, 3): the range holds 4 alone, so no wrong answer exists.
    Script({{2, 3, 2}, {2, 3, 2}});
    std::optional<ParentalGateQAndA> lone = ParentalGateQAndA::GenerateQAndA(2, 3);
    ASSERT_TRUE(lone);
    EXPECT_TRUE(lone->GetWrongAnswerList(3).empty());
    EXPECT_TRUE(LoggedWarning("3 wrong answers asked, but the range holds only 0"));

    ParentalGateModel model;
    // Zero is the product field's default, so this also shows that an absent question is not taken
    // for one whose product is 0.
    EXPECT_FALSE(model.CheckIsCorrect(0)) << "no question on screen counts as wrong";
}

}  // namespace

}  // namespace tw::screens
