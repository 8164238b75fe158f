// The age gate as a player meets it: a keypad of up to two digits, the rule that 13 passes and 12
// does not, the keys that are refused, and closing without a result.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "screens/gates/AgeGateManager.h"
#include "screens/gates/testing/GateFixture.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

// Once the gate is hidden, Find gives null for this path, which is how the tests tell that it has
// closed.
constexpr const char* kBoard = "AgeGateCanvas/AgeGatePanel/Board";

class AgeGateTest : public testing::GateFixture {
protected:
    // The listeners are added before the gate is first shown, so no result or cancellation can be
    // missed. Each test body then starts with an open, empty gate.
    AgeGateTest() : manager(GateScreens::BuildAgeGate()) {
        manager.ageGateFinishedEvent.AddListener([this](bool passed) { results.push_back(passed); });
        manager.ageGateCancelledEvent.AddListener([this] { ++cancelled; });
        Frames(1);
        manager.ShowAgeGate();
        Frames(1);
    }
    // Clicks one key per character, with C for Clear and D for Done: "1C13D" clicks Key1,
    // KeyClear, Key1, Key3 and KeyDone. The outcome of a click is not checked, so a test can also
    // press a disabled key and look at what stayed the same.
    void Press(const std::string& keys) {
        for (char key : keys) {
            const std::string name = key == 'C' ? "Clear" : key == 'D' ? "Done" : std::string(1, key);
            finger.Click(std::string(kBoard) + "/AgeGateBtnContainer/Key" + name);
        }
    }
    // Needs the board to be showing, because the result of Find is used without a null check.
    static bool Enabled(const std::string& key) {
        return Find(std::string(kBoard) + "/AgeGateBtnContainer/Key" + key)
            ->GetComponent<ui::CustomBtnBase>()
            ->GetIsInteractable();
    }
    // The keys enabled, as "digits 0 C D" with "-" for a disabled one.
    static std::string KeyStates() {
        // Key 5 speaks for all nine non-zero digits, since the UI manager switches them as one
        // group.
        return std::string(Enabled("5") ? "digits" : "-") + " " + (Enabled("0") ? "0" : "-") + " " +
               (Enabled("Clear") ? "C" : "-") + " " + (Enabled("Done") ? "D" : "-");
    }
    static std::string Shown() {
        if (Find(std::string(kBoard) + "/AgeDisplay/AgeGateInputtedAgePlaceholder")) return "placeholder";
        return TextAt(std::string(kBoard) + "/AgeDisplay/AgeGateInputtedAgeText");
    }

    AgeGateManager& manager;
    std::vector<bool> results;
    int cancelled = 0;
};

TEST_F(AgeGateTest, ThirteenPassesAndTwelveDoesNot) {
    struct Case {
        const char* keys;
        bool passed;
    };
    // 12 and 13 lie on either side of the limit, 9 is submitted with one digit and 99 is the
    // largest input. In the last case Clear has to empty the input: if the first 1 stayed, the
    // next 1 would make 11, the 3 would be refused and the gate would fail the player.
    const Case cases[] = {{"12D", false}, {"13D", true}, {"9D", false}, {"99D", true}, {"1C13D", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        results.clear();
        manager.ShowAgeGate();
        Press(c.keys);
        // Comparing the whole vector also proves that Done raises the event exactly once.
        EXPECT_EQ(results, std::vector<bool>{c.passed});
        EXPECT_EQ(Find(kBoard), nullptr) << "the gate hides after Done";
    }
    EXPECT_EQ(cancelled, 0);
    // The events add up over the loop, one tap on Done for each of the five cases.
    EXPECT_EQ(std::count(events.begin(), events.end(), "tap_age_gate_done"), 5);
}

TEST_F(AgeGateTest, TheKeysFollowWhatHasBeenTyped) {
    EXPECT_EQ(TextAt(std::string(kBoard) + "/AgeGateQuestionText"), Word("AGE_GATE_QUESTION"));
    EXPECT_EQ(Shown(), "placeholder");
    EXPECT_EQ(KeyStates(), "digits - - -");
    // The 0 key is still disabled here, so this click must leave the input empty.
    Press("0");
    EXPECT_EQ(Shown(), "placeholder") << "an age cannot start with 0";
    Press("1");
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(KeyStates(), "digits 0 C D");
    // Clear and Done get their words when they are enabled, so their labels are read only after a
    // first digit.
    EXPECT_EQ(TextAt(std::string(kBoard) + "/AgeGateBtnContainer/KeyDone"), Word("AGE_GATE_DONE"));
    EXPECT_EQ(TextAt(std::string(kBoard) + "/AgeGateBtnContainer/KeyClear"), Word("AGE_GATE_CLEAR"));
    Press("0");
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(KeyStates(), "- - C D");
    Press("7");
    EXPECT_EQ(Shown(), "10") << "two digits at most";
    Press("C");
    EXPECT_EQ(Shown(), "placeholder");
    EXPECT_EQ(KeyStates(), "digits - - -");
    EXPECT_TRUE(results.empty());
}

TEST_F(AgeGateTest, BadInputIsRefusedWithAWarningAndChangesNothing) {
    // Calls the manager directly, because no key of the pad can deliver -1 or 10. The 4 typed
    // first shows that a refusal keeps the earlier input instead of clearing it.
    manager.AddDigitToCurrentInputtedAge(4);
    for (int bad : {-1, 10}) manager.AddDigitToCurrentInputtedAge(bad);
    EXPECT_EQ(manager.CurrentInputtedAge(), 4);
    EXPECT_TRUE(LoggedWarning("10 is not a digit"));

    // A key whose label is not a number, and a key that knows no manager.
    AgeGateBtn* five = Find(std::string(kBoard) + "/AgeGateBtnContainer/Key5")->GetComponent<AgeGateBtn>();
    // The digit comes from the label, so a word there makes GetDigit return -1, and the age must
    // stay at 4.
    five->btnText->SetText("five");
    Press("5");
    EXPECT_TRUE(LoggedWarning("Cannot get a valid digit."));
    five->ageGateManager = {};
    five->OnBtnClick();
    EXPECT_TRUE(LoggedWarning("has no age gate manager"));
    EXPECT_EQ(manager.CurrentInputtedAge(), 4);

    manager.SetAge(std::nullopt);
    manager.SubmitCurrentInputtedAge();  // Done is disabled here; reached anyway, it does nothing
    EXPECT_TRUE(LoggedWarning("no age has been typed"));
    EXPECT_TRUE(results.empty());
    EXPECT_NE(Find(kBoard), nullptr);
}

TEST_F(AgeGateTest, ClosingGivesNoResultAndTheNextShowingStartsEmpty) {
    // Leaves a digit behind on purpose, so that the empty input at the end proves the next showing
    // resets it.
    Press("2");
    finger.Click(std::string(kBoard) + "/CloseButton");
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Find(kBoard), nullptr);
    EXPECT_TRUE(Tracked("tap_age_gate_close"));
    manager.ShowAgeGate();
    Frames(1);
    EXPECT_EQ(Shown(), "placeholder");
    EXPECT_EQ(manager.CurrentInputtedAge(), std::nullopt);
}

}  // namespace

}  // namespace tw::screens
