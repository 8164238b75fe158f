// The gates in a real window, driven by a finger: the parental gate with a wrong pick, the age
// gate's keypad, and the terms panel forced, accepted and without its file. Each screen is saved
// as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "account/AccountStore.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/util/RandomSource.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "screens/gates/AgeGateManager.h"
#include "screens/gates/GateScreens.h"
#include "screens/gates/TNCPanelManager.h"
#include "ui/UiShell.h"

namespace tw::screens {
namespace {

using desktop::PixelImage;
using engine::Colour;

// The paths follow the object names and nesting the screens are built with; renaming or moving a
// board breaks the lookups here.
constexpr const char* kGate = "ParentalGateCanvas/ParentalGatePanel/Board";
constexpr const char* kAge = "AgeGateCanvas/AgeGatePanel/Board";
constexpr const char* kTerms = "TNCPanelCanvas/TNCPanel/Board";

class GatesWindowTest : public tw::testing::WindowFixture {
protected:
    void SetUp() override {
        OpenOnShippedFolder(TW_SHIPPED_DIR);  // string tables and fonts
        if (!host) return;
        ui::UiShell::Install();
        GateScreens::Install();
    }

    static std::string Path(const char* board, const std::string& rest) {
        return std::string(board) + "/" + rest;
    }
    // Replaces any English terms already there. The stream is a temporary, closed at the end of
    // the statement, so the text is on disk before a panel is built to read it.
    static void InstallTerms(const std::string& text) {
        const std::filesystem::path folder = core::GameDataConstant::LocalTNCPPFolderPath();
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "en_US.txt") << text;
    }
};

// The wrong answers are drawn as 40, 24, 54 and the product 42 is appended, so an unchanged order
// puts 40 on the first button and 42 on the fourth. The pick of 40 must turn red while its
// neighbour stays white.
TEST_F(GatesWindowTest, TheParentalGateShowsAWrongPickInRedThenLetsTheGrownUpThrough) {
    // 6 x 7 with the wrong answers 40, 24 and 54, shown unshuffled.
    int draws[] = {6, 7, 40, 24, 54, 0, 0, 0};
    // Counts the draws used. One question takes all eight: two factors, three wrong answers and
    // three shuffle picks.
    int next = 0;
    Tamblewood::Core::RandomSource::Inject([&](int from, int to) {
        const int value = next < 8 ? draws[next++] : from;
        // The shuffle asks for [0, 4), [0, 3) and [0, 2); a 0 becomes 3, 2 and 1, so each place is
        // swapped with itself.
        return value == 0 ? to - 1 : value;  // a shuffle pick of the last place keeps the order
    });
    std::vector<bool> results;
    core::GameManager::GenerateAndShowParentalGate(true,
                                                   [&](bool isAllowed) { results.push_back(isAllowed); });
    PixelImage gate = Screenshot("ParentalGate", 1);
    // The ink limits are low bounds: they ask that text is drawn in the box, not how it looks.
    EXPECT_GT(InkIn(gate, BoxOf(Path(kGate, "QuestionText"))), 200);
    EXPECT_GT(InkIn(gate, BoxOf(Path(kGate, "AskYourParentsText"))), 100);

    Click(Path(kGate, "AnsBtnContainer/AnsBtn1"));  // 40
    PixelImage wrong = Screenshot("ParentalGateWrongPick", 1);
    Box picked = BoxOf(Path(kGate, "AnsBtnContainer/AnsBtn1"));
    // Sampled near the corner, to read the button's fill rather than its digits.
    ExpectColour(wrong.At(picked.left + 4, picked.top + 4), Colour::FromHex(0xE5533D));
    Box other = BoxOf(Path(kGate, "AnsBtnContainer/AnsBtn2"));
    ExpectColour(wrong.At(other.left + 4, other.top + 4), Colour::FromHex(0xFFFFFF));

    // Rewound before the wait ends, because the next question draws then. Past the eighth entry
    // each draw would give the lower bound: 1 x 1, with every wrong answer drawn as 1, the product
    // itself, and the search for wrong answers would not end.
    next = 0;
    Frames(40);  // past the second the wrong pick stays; the same question comes again
    Click(Path(kGate, "AnsBtnContainer/AnsBtn4"));  // 42
    // The listener runs inside the click's handler, so the result is there at once; the root is
    // looked up a frame later.
    EXPECT_EQ(results, std::vector<bool>{true});
    Frames(1);
    EXPECT_EQ(GetEngine().Find("ParentalGateCanvas"), nullptr);
}

TEST_F(GatesWindowTest, TheAgeGateTakesTwoDigitsOnItsKeypad) {
    AgeGateManager& gate = GateScreens::BuildAgeGate();
    std::vector<bool> results;
    gate.ageGateFinishedEvent.AddListener([&](bool passed) { results.push_back(passed); });
    Frames(1);
    gate.ShowAgeGate();
    // Keys 1 and 3 make the age 13, which is expected to pass once Done is pressed.
    Click(Path(kAge, "AgeGateBtnContainer/Key1"));
    Click(Path(kAge, "AgeGateBtnContainer/Key3"));
    PixelImage keypad = Screenshot("AgeGate", 1);
    EXPECT_GT(InkIn(keypad, BoxOf(Path(kAge, "AgeDisplay/AgeGateInputtedAgeText"))), 100);
    EXPECT_GT(InkIn(keypad, BoxOf(Path(kAge, "AgeGateBtnContainer/KeyDone"))), 50);
    Click(Path(kAge, "AgeGateBtnContainer/KeyDone"));
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(GatesWindowTest, TheForcedTermsPanelIsReadTickedAndAccepted) {
    std::string terms;
    // Forty lines give the web view plenty to draw, hence the higher ink limit on it below.
    for (int i = 1; i <= 40; ++i)
        terms += "Rule " + std::to_string(i) + ": play fair and be kind to each other.\n";
    InstallTerms(terms);
    // The version on offer; accepting must record this same value as the one the user accepted.
    account::AccountStore::SetCachedTNCPPVersion("v7");
    TNCPanelManager& panel = GateScreens::BuildTNCPanel();
    Frames(1);
    panel.Show(true);
    Frames(2);
    // The box is ticked before the accept button is pressed.
    Click(Path(kTerms, "AcceptToggleBase/AcceptToggle"));
    PixelImage shown = Screenshot("TNCPanel", 1);
    EXPECT_GT(InkIn(shown, BoxOf(Path(kTerms, "WebView"))), 1000);
    EXPECT_GT(InkIn(shown, BoxOf(Path(kTerms, "TitleText"))), 100);
    Click(Path(kTerms, "AcceptButton"));
    EXPECT_EQ(account::AccountStore::UserAcceptedTNCPPVersion(), "v7");
    EXPECT_EQ(GetEngine().Find(kTerms), nullptr);
}

// Installs no terms, so the forced panel has nothing to load. It must show the failure text, log
// the error and still close through its leave button, without any acceptance.
TEST_F(GatesWindowTest, WithoutItsFileTheTermsPanelSaysSoAndLetsTheChildLeave) {
    TNCPanelManager& panel = GateScreens::BuildTNCPanel();
    Frames(1);
    panel.Show(true);
    Frames(2);
    PixelImage failed = Screenshot("TNCPanelLoadFailed", 1);
    EXPECT_GT(InkIn(failed, BoxOf(Path(kTerms, "WebView/TNCLoadFailed/LoadFailedText"))), 200);
    EXPECT_TRUE(LoggedError("no terms file at"));
    Click(Path(kTerms, "WebView/TNCLoadFailed/LeaveButton"));
    EXPECT_EQ(GetEngine().Find(kTerms), nullptr);
}

}  // namespace

}  // namespace tw::screens
