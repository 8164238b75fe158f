#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/GameSetting.h"
#include "core/GameUtilConversions.h"
#include "core/InAppWebView.h"
#include "core/LocalizedTextSource.h"
#include "core/testing/CoreFixture.h"
#include "core/testing/ParentalGateStandIn.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tw::core {
namespace {

using device::DeviceRecorder;
using engine::GameObject;
using engine::Ref;
using Tamblewood::Core::LocalizedTextSource;
using tw::testing::ParentalGateStandIn;
using Unit = GameManager::DateTimeDisplayUnit;

// Fades and slides are static routines without an owner of their own, so the tests need some
// component to run them on. This one adds no behaviour that could disturb the timing.
struct RoutineHost : engine::Component {};

// Keeps the addresses in the order they were shown instead of rendering a page, so a test can
// check both the latest page and the whole list.
class RecordingWebView : public Tamblewood::Core::InAppWebView {
public:
    void ShowWebViewWithURL(const std::string& url) override { shown.push_back(url); }
    std::vector<std::string> shown;
};

class GameManagerTest : public tw::testing::CoreFixture {
protected:
    GameManagerTest() {
        // With launching off, a test run starts no real browser, while DeviceRecorder still lists
        // the opened addresses for the link tests to read.
        device::DeviceSettings::SetLaunchesBrowser(false);
        // Texts that show which unit and number the service asked for.
        LocalizedTextSource::Install({
            .word = {},
            .langCodeForTNCPP = [](LangType lang, bool) -> std::optional<std::string> {
                // English and Thai get a code and other languages get none. The terms page test
                // relies on these two codes as its file names, en_US.txt and th_TH.txt.
                if (lang == LangType::English) return "en_US";
                if (lang == LangType::Thai) return "th_TH";
                return std::nullopt;
            },
            .localizedDate =
                [](const Tamblewood::Core::DateTime& date) { return "date " + std::to_string(date.day); },
            .dateTimeInUnit =
                [](LocalizedTextSource::Unit unit, int value, bool, std::string_view) {
                    // The unit's numeric value is the index, so minute, hour and day must stay 1,
                    // 2 and 3. GameManager casts its own unit to this enumeration by value, so a
                    // mismatch between the two would show up as a wrong word in the expected
                    // texts.
                    static const char* names[] = {"", "minute", "hour", "day"};
                    return std::to_string(value) + " " + names[static_cast<int>(unit)];
                },
        });
        // The gate is available by default. The test for a missing template has to unregister it
        // again.
        ParentalGateStandIn::RegisterTemplate();
    }

    // Makes a new object on every call, so two routines started through it do not share a host.
    RoutineHost& Host() { return GameObject::Create("Host").AddComponent<RoutineHost>(); }

    // Sets the three things a tracked link is built from: an edition that tracks, the base address
    // that the path is appended to, and the stored UUID that ends up as user_id. The base address
    // ends in a slash because "url?" follows it directly.
    static void UseTrackingEdition() {
        GameConfig::SetGameMode(GameConfigEnum::GameMode::LearningCenter);
        GameConfig::SetOrbwickWebBaseURL("https://web.example/");
        engine::Engine::Current().Prefs().SetString("UUID", "u-1");
    }
};

// From 1 to 0 in steps of 0.3 the alpha runs 0.7, 0.4, 0.1, -0.2. The fourth value is the first
// one past the target, so it is shown for one frame and the callback follows on the next.
TEST_F(GameManagerTest, FadeOutStepsEveryActiveGraphicAndFinishesAFrameAfterPassingTheTarget) {
    GameObject& panel = GameObject::Create("Panel");
    auto& image = GameObject::Create("Picture", &panel).AddComponent<engine::Image>();
    auto& label = GameObject::Create("Label", &panel).AddComponent<engine::Text>("Hi");
    GameObject& kept = GameObject::Create("Kept", &panel);
    auto& keptImage = kept.AddComponent<engine::Image>();
    image.colour = {1, 0, 0, 1};
    int finished = 0;

    // The last argument lists objects to leave out. "Kept" is a child of the panel like the
    // others, so without that list its image would fade too.
    Host().StartRoutine(GameManager::FadeInOutCoroutine(1, 0, 0.3f, Ref<GameObject>(&panel),
                                                        [&] { ++finished; }, {Ref<GameObject>(&kept)}));

    // The value is checked before the frame advances, because the first step is already taken
    // inside StartRoutine. After the round for -0.2, the closing Frames(1) is the one that
    // triggers the callback.
    for (float expected : {0.7f, 0.4f, 0.1f, -0.2f}) {
        EXPECT_NEAR(image.colour.a, expected, 1e-5);
        EXPECT_NEAR(label.colour.a, expected, 1e-5);
        EXPECT_EQ(finished, 0);
        Frames(1);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(image.colour.a, -0.2f, 1e-5) << "no clamping, and no step after the target was passed";
    EXPECT_EQ(image.colour.r, 1) << "the colour is kept";
    EXPECT_EQ(keptImage.colour.a, 1) << "an exceptional object is left alone";
}

// Equal alphas leave the routine before any graphic is touched and before the callback. Three
// frames pass to show that the callback is not merely late.
TEST_F(GameManagerTest, FadeBetweenEqualAlphasEndsAtOnceWithoutFinishing) {
    GameObject& panel = GameObject::Create("Panel");
    panel.AddComponent<engine::Image>();
    bool finished = false;
    Host().StartRoutine(
        GameManager::FadeInOutCoroutine(0.5f, 0.5f, 0.1f, Ref<GameObject>(&panel), [&] { finished = true; }));
    Frames(3);
    EXPECT_FALSE(finished);
}

// The path from (0, 0) to (100, 50) is about 111.8034 long, so a step of 27.95085 covers a quarter
// of it per frame. The first position is the start itself, the fifth is the end, and the arrival
// is noticed one frame later.
TEST_F(GameManagerTest, SlideLandsOnTheEndOnTheFrameItArrivesAndFinishesOnTheNext) {
    auto& rect = engine::RectTransform::Create("Banner");
    int finished = 0;
    Host().StartRoutine(
        GameManager::SlideInOutCoroutine({0, 0}, {100, 50}, 27.95085f, Ref(&rect), [&] { ++finished; }));

    // step / distance = 0.25 of the way per frame.
    for (float fraction : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_NEAR(rect.AnchoredPosition().x, 100 * fraction, 1e-3);
        EXPECT_NEAR(rect.AnchoredPosition().y, 50 * fraction, 1e-3);
        EXPECT_EQ(finished, 0);
        Frames(1);
    }
    EXPECT_EQ(finished, 1);
    // Two more frames show that the routine has ended and does not call back again.
    Frames(2);
    EXPECT_EQ(finished, 1);
}

// Collects the counter values in the order they are raised. The counter type is ignored, since
// these tests use a single type.
class CounterTest : public GameManagerTest {
protected:
    CounterTest() {
        // The listener must be in place before a counter starts, because the first value is raised
        // during the start call.
        listener = GameManager::CounterCountdownEvent().AddListener(
            [this](GameManager::CounterType, int value) { heard.push_back(value); });
    }
    // The listener captures this fixture, so it has to leave the event before the fixture's
    // members are gone.
    ~CounterTest() override { GameManager::CounterCountdownEvent().RemoveListener(listener); }

    // Has to match the frame length the fixture simulates. The first countdown test pins it: 29
    // frames are too few for a second and the 30th completes it.
    static constexpr int kFramesPerSecond = 30;
    std::vector<int> heard;
    int listener = 0;
};

// The values 3, 2, 1 and 0 come at seconds 0, 1, 2 and 3, and -1 follows at second 4 as the sign
// that the count is over. The last three seconds show that nothing comes after it.
TEST_F(CounterTest, CountsDownOncePerSecondThenOnePastTheEndAndStops) {
    GameManager::Instance()->StartCounterCoroutine(3, 0, GameManager::CounterType::ResendEmail);
    EXPECT_EQ(heard, std::vector<int>{3});
    Frames(kFramesPerSecond - 1);
    EXPECT_EQ(heard, std::vector<int>{3});
    Frames(1);
    EXPECT_EQ(heard, (std::vector<int>{3, 2}));
    Frames(3 * kFramesPerSecond);
    EXPECT_EQ(heard, (std::vector<int>{3, 2, 1, 0, -1}));
    Frames(3 * kFramesPerSecond);
    EXPECT_EQ(heard.size(), 5u);
}

// With equal ends the direction counts as upward, so the single value is 5 + 1 = 6. It is raised
// at once, without a wait.
TEST_F(CounterTest, EqualStartAndEndRaiseOnlyTheValueAfterTheEnd) {
    GameManager::Instance()->StartCounterCoroutine(5, 5, GameManager::CounterType::ResendEmail);
    Frames(2 * kFramesPerSecond);
    EXPECT_EQ(heard, std::vector<int>{6});
}

// The first counter is replaced half a second in, before its second value is due. If it were still
// running, a 59 would appear among the values of the new one.
TEST_F(CounterTest, RestartingACounterStopsTheRunningOneSoValuesNeverInterleave) {
    GameManager& manager = *GameManager::Instance();
    manager.StartCounterCoroutine(60, 0, GameManager::CounterType::ResendEmail);
    Frames(kFramesPerSecond / 2);
    manager.StartCounterCoroutine(2, 0, GameManager::CounterType::ResendEmail);
    Frames(4 * kFramesPerSecond);
    EXPECT_EQ(heard, (std::vector<int>{60, 2, 1, 0, -1}));

    // Starting raises 10 immediately, so stopping right afterwards can only prevent the later
    // values.
    manager.StartCounterCoroutine(10, 0, GameManager::CounterType::ResendEmail);
    manager.StopCounterCoroutine(GameManager::CounterType::ResendEmail);
    Frames(2 * kFramesPerSecond);
    EXPECT_EQ(heard.back(), 10) << "a stopped counter raises nothing more";
}

// Each row gives the difference in seconds, the smallest unit allowed, the day limit (-1 for the
// default), whether a relative text is expected, and that text. The rows sit on both sides of each
// change of unit: 59 minutes 59 seconds is still "59 minute", while a full hour is "1 hour". A
// limit includes its whole last day, so with a limit of 2, two days and an hour pass and three
// days fall back to the date. The rows at 14 days 23 hours and at 15 days pin the default limit to
// 14.
TEST_F(GameManagerTest, ComparativeTimesPickTheSmallestAllowedUnitOrFallBackToTheDate) {
    constexpr double minute = 60, hour = 3600, day = 86400;
    struct Case {
        double difference;
        Unit minUnit;
        int dayLimit;
        bool relative;
        std::string text;
    };
    const Case cases[] = {
        {30, Unit::Minute, -1, true, "1 minute"},
        {-5 * minute, Unit::Minute, -1, true, "1 minute"},  // a moment on the wrong side
        {59 * minute + 59, Unit::Minute, -1, true, "59 minute"},
        {hour, Unit::Minute, -1, true, "1 hour"},
        {23 * hour + 59 * minute, Unit::Minute, -1, true, "23 hour"},
        {day, Unit::Minute, -1, true, "1 day"},
        {10 * minute, Unit::Hour, -1, true, "1 hour"},
        {3 * hour, Unit::Day, -1, true, "1 day"},
        {14 * day + 23 * hour, Unit::Minute, -1, true, "14 day"},
        {15 * day, Unit::Minute, -1, false, "date 9"},
        {3 * day, Unit::Minute, 2, false, "date 9"},
        {2 * day + hour, Unit::Minute, 2, true, "2 day"},
    };
    // The day number reaches the text only when the date is used, so "date 9" proves the fallback.
    const Tamblewood::Core::DateTime target{.year = 2024, .month = 3, .day = 9};
    for (const Case& c : cases) {
        std::string text;
        const bool relative = GameManager::TryConvertToLocalizedComparativeDateTimeDisplay(
            target, c.difference, c.minUnit, false, "", c.dayLimit, text);
        EXPECT_EQ(relative, c.relative) << c.difference;
        EXPECT_EQ(text, c.text) << c.difference;
    }
}

// The moments lie 7210 seconds apart, which is two full hours with the ten spare seconds rounded
// down. The comparison moment is passed in, so the result does not depend on the clock.
TEST_F(GameManagerTest, ComparativeTimeOfATimestampMeasuresAgainstTheGivenMoment) {
    using Tamblewood::Core::GameUtilConversions;
    const std::int64_t posted = 1'700'000'000;
    const auto twoHoursLater = GameUtilConversions::ConvertTimestampLongToDateTime(posted + 2 * 3600 + 10);
    std::string text;
    EXPECT_TRUE(GameManager::TryConvertToLocalizedComparativeDateTimeDisplay(
        posted, false, twoHoursLater, Unit::Minute, false, "", -1, text));
    EXPECT_EQ(text, "2 hour");
    // Compared forward, the same past moment is a negative difference: one of the smallest unit.
    EXPECT_TRUE(GameManager::TryConvertToLocalizedComparativeDateTimeDisplay(
        posted, true, twoHoursLater, Unit::Minute, false, "", -1, text));
    EXPECT_EQ(text, "1 minute");
}

// The target's own ?, & and = must be escaped, or they would be read as parameters of the tracking
// address. A space becomes + and a dot becomes %2E. An empty action keeps its parameter with no
// value, and in the Classroom edition the address comes back unchanged.
TEST_F(GameManagerTest, TrackingRedirectCarriesTheWholeAddressInsideTheLinkParameter) {
    UseTrackingEdition();
    EXPECT_EQ(GameManager::GetLogAndRedirectExternalURL("https://a.b/c d?x=1&y=2", "about"),
              "https://web.example/url?source=orbwick-app&link=https%3A%2F%2Fa%2Eb%2Fc+d%3Fx%3D1%26y%3D2"
              "&action=about&user_id=u-1");
    EXPECT_EQ(GameManager::GetLogAndRedirectExternalURL("https://a.b/", ""),
              "https://web.example/url?source=orbwick-app&link=https%3A%2F%2Fa%2Eb%2F&action=&user_id=u-1");

    GameConfig::SetGameMode(GameConfigEnum::GameMode::Classroom);
    EXPECT_EQ(GameManager::GetLogAndRedirectExternalURL("https://a.b/?q=1", "about"), "https://a.b/?q=1");
}

// The callback reports the answer to a gate. Where no gate is asked for it stays silent, so
// callers cannot use it to learn that the link was opened.
TEST_F(GameManagerTest, OpenURLWithoutTheGateOpensAtOnceAndNeverReportsAGate) {
    UseTrackingEdition();
    bool reported = false;
    GameManager::OpenURL(
        "https://a.b/", false, false, [&](bool) { reported = true; }, false, "");
    EXPECT_EQ(DeviceRecorder::OpenedUrls(), std::vector<std::string>{"https://a.b/"});
    EXPECT_FALSE(reported);
    EXPECT_EQ(ParentalGateStandIn::Shown(), nullptr);
}

// Covers both answers. A correct one opens the tracked address and reports true; a wrong one opens
// nothing and reports false, so the recorder still holds the single earlier address.
TEST_F(GameManagerTest, OpenURLBehindTheGateOpensTheTrackedAddressOnlyAfterACorrectAnswer) {
    UseTrackingEdition();
    std::vector<bool> reports;
    GameManager::OpenURL(
        "https://a.b/", true, true, [&](bool allowed) { reports.push_back(allowed); }, true, "support");

    ParentalGateStandIn* gate = ParentalGateStandIn::Shown();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->shownWithDim);
    EXPECT_TRUE(DeviceRecorder::OpenedUrls().empty()) << "nothing opens before the answer";
    gate->Answer(true);
    EXPECT_EQ(DeviceRecorder::OpenedUrls(),
              std::vector<std::string>{
                  "https://web.example/"
                  "url?source=orbwick-app&link=https%3A%2F%2Fa%2Eb%2F&action=support&user_id=u-1"});
    EXPECT_EQ(reports, std::vector<bool>{true});

    Frames(1);
    GameManager::OpenURL(
        "https://c.d/", true, false, [&](bool allowed) { reports.push_back(allowed); }, false, "");
    ParentalGateStandIn::Shown()->Answer(false);
    EXPECT_EQ(DeviceRecorder::OpenedUrls().size(), 1u) << "a closed gate opens nothing";
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

// A gate that cannot be shown counts as a refusal: the link stays closed, the callback gets false,
// and an error is logged.
TEST_F(GameManagerTest, WithoutAGateTemplateTheLinkStaysClosed) {
    ParentalGateStandIn::UnregisterTemplate();
    std::vector<bool> reports;
    GameManager::OpenURL(
        "https://a.b/", true, false, [&](bool allowed) { reports.push_back(allowed); }, false, "");
    EXPECT_TRUE(DeviceRecorder::OpenedUrls().empty());
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_TRUE(LoggedError("no parental gate template"));
}

// The returned pointer tells the caller whether a web view is showing the page already. It is null
// when the system browser took over, and also when a gate still has to be answered, even though
// the web view shows the page after a correct answer.
TEST_F(GameManagerTest, InAppWebViewOfTheSceneShowsThePageWithoutAGate) {
    EXPECT_EQ(GameManager::TryOpenURLWithWebView("https://a.b/", false, false, {}, false, ""), nullptr);
    EXPECT_EQ(DeviceRecorder::OpenedUrls().size(), 1u) << "no web view: the system browser";

    auto& view = GameObject::Create("WebView").AddComponent<RecordingWebView>();
    EXPECT_EQ(GameManager::TryOpenURLWithWebViewWithParentalGate("https://c.d/", false, false, {}, false, ""),
              &view);
    EXPECT_EQ(view.shown, std::vector<std::string>{"https://c.d/"});
    EXPECT_EQ(ParentalGateStandIn::Shown(), nullptr);

    EXPECT_EQ(GameManager::TryOpenURLWithWebViewWithParentalGate("https://e.f/", true, true, {}, false, ""),
              nullptr);
    ParentalGateStandIn::Shown()->Answer(true);
    EXPECT_EQ(view.shown.back(), "https://e.f/");
}

// Every mapped scene gets a builder that only records its name, so the test can tell a real load
// from a mere return value. The modes without a scene come first and must leave the starting scene
// active.
TEST_F(GameManagerTest, LoadGameSceneLoadsTheModesSceneAndStaysPutForAModeWithoutOne) {
    std::vector<std::string> built;
    for (const auto& [scene, name] : SceneMapping::SceneNameDict()) {
        GetEngine().Scenes().Register(name,
                                      [&built, name = name](engine::Engine&) { built.push_back(name); });
    }
    // A known scene has to be active before the cases begin. The record is cleared afterwards, so
    // the final count of 2 covers just the two modes that have a scene.
    GetEngine().Scenes().Load("VerifyAppData");
    Frames(1);
    built.clear();
    using Mode = GameDataCtx::InGameGameMode;
    const std::pair<Mode, const char*> cases[] = {
        {Mode::XPL, nullptr},
        {Mode::NotSet, nullptr},
        {Mode::ESportsObserver, nullptr},
        {Mode::Single, "ARGameMode_Single"},
        {Mode::ClassroomMultiplayer, "ARGameMode_ClassroomCollab"},
    };
    for (const auto& [mode, expected] : cases) {
        // Clearing the console makes each mode prove its own warning; one left from an earlier
        // mode would satisfy the check.
        console.Clear();
        const std::string before = GetEngine().Scenes().ActiveScene();
        EXPECT_EQ(GameManager::LoadGameScene(mode), expected != nullptr) << static_cast<int>(mode);
        Frames(1);
        if (expected) {
            EXPECT_EQ(GetEngine().Scenes().ActiveScene(), expected);
            EXPECT_EQ(built.back(), expected);
        } else {
            EXPECT_EQ(GetEngine().Scenes().ActiveScene(), before) << static_cast<int>(mode);
            EXPECT_TRUE(LoggedWarning("In Game Game Mode not yet set game scene name"));
        }
    }
    EXPECT_EQ(built.size(), 2u);
}

// No alert template is registered here, so the call returns null and logs an error that names the
// step that failed.
TEST_F(GameManagerTest, NetworkPopupsNeedTheirTemplate) {
    EXPECT_EQ(GameManager::PopupGeneralNetworkErrorPanel(true, true, {}), nullptr);
    EXPECT_TRUE(LoggedError("CreateAlertPopupInstance"));
}

// Empty text counts as valid, so a caller that requires an address must test for emptiness itself.
// The last part of the domain passes with two letters and fails with one or with 25, and a
// bracketed address needs four numbers.
TEST_F(GameManagerTest, EmailSyntax) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"kid@example.com", true},
        {"First.Last+tag@Sub.Example.ORG", true},
        {"a@b.cc", true},
        {"user@[192.168.0.1]", true},
        {"\"quoted name\"@example.com", true},
        {"two..dots@example.com", false},
        {"dot.@example.com", false},
        {".dot@example.com", false},
        {"kid@example.c", false},
        {"kid@example", false},
        {"kid@-example.com", false},
        {"kid@example.com-", false},
        {"kid@@example.com", false},
        {"no-at-sign", false},
        {"kid@[1.2.3]", false},
        {"kid@example.abcdefghijklmnopqrstuvwxy", false},  // 25 characters
    };
    GameManager& manager = *GameManager::Instance();
    for (const auto& [text, valid] : cases) EXPECT_EQ(manager.CheckIfEmailInputValid(text), valid) << text;
}

// Thai is the current language but at first only the English file exists, so the display paths
// fall back to English. Asking about Thai by name does not fall back and reports false. Once the
// Thai file is written, it wins.
TEST_F(GameManagerTest, TermsPageFallsBackToTheRootLanguageWhenTheCurrentOneIsMissing) {
    GameConfig::SetGameMode(GameConfigEnum::GameMode::LearningCenter);
    GameSetting::SetLanguage(LangType::Thai);
    const std::filesystem::path folder = GameDataConstant::LocalTNCPPFolderPath();
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // checks look for it. No .html file is written: the address for display is expected even
    // though only the .txt exists.
    std::ofstream(folder / "en_US.txt") << "terms";

    EXPECT_TRUE(GameManager::CheckIsTNCPPFileExist(LangType::Undefined));
    EXPECT_FALSE(GameManager::CheckIsTNCPPFileExist(LangType::Thai));
    EXPECT_EQ(GameManager::GetTNCPPURLForDisplay(), "file://" + (folder / "en_US.html").string());
    EXPECT_EQ(GameManager::GetTNCPPFilePathForDisplay(), (folder / "en_US.txt").string());

    std::ofstream(folder / "th_TH.txt") << "terms";
    EXPECT_EQ(GameManager::GetTNCPPFilePathForDisplay(), (folder / "th_TH.txt").string());
}

// Google login needs a configured client id and a region that permits it. The id stays set after
// the switch to China, so it is the region alone that turns the logins off.
TEST_F(GameManagerTest, FeatureSwitchesFollowTheRegion) {
    {
        // The inner scope ends before the next variable is set, so the two overrides do not
        // overlap.
        tw::testing::ScopedEnvironment noClient{"TW_GOOGLE_CLIENT_ID", std::nullopt};
        EXPECT_FALSE(GameManager::GetIsSupportGoogleLogin()) << "no client id configured";
    }
    tw::testing::ScopedEnvironment client{"TW_GOOGLE_CLIENT_ID", "desktop-client-7.apps.example"};
    EXPECT_TRUE(GameManager::GetIsSupportGoogleLogin());
    GameConfig::SetRegion(GameConfigEnum::Region::China);
    EXPECT_FALSE(GameManager::GetIsSupportExternalLogin());
    EXPECT_FALSE(GameManager::GetIsSupportGoogleLogin());
    EXPECT_FALSE(GameManager::GetIsSupportEdmodoLogin());
    EXPECT_EQ(GameManager::GetOSAndVersionString(), "Android_" + device::DeviceSettings::VersionName());
}

}  // namespace

}  // namespace tw::core
