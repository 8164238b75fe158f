/*
 * Tests how tracker events become service parameters, how event names are looked up, and what
 * TWLogManager sends as the game runs. The first two tests call static functions and need no
 * engine. The others use a fixture that loads empty scenes, calls the facade and compares the
 * recorded requests, including their order. They cover a started service, one whose start is held
 * back, and analytics switched off.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/AccountStore.h"
#include "analytics/hosted/TWLogManager.h"
#include "analytics/hosted/TrackingAnalyticsUtil.h"
#include "analytics/hosted/testing/HostedAnalyticsFixture.h"
#include "ui/LanguageManager.h"

namespace tw::analytics {
namespace {

using T = TrackerHelper::Trackers;
using Parameter = IHostedAnalyticsService::Parameter;
using nlohmann::json;

// A parameter can hold several values, but one is sent: text comes before the integer, and the
// integer before the real number. Here "both" sends "text" and not 7, "number" sends the integer
// and not 2.5, and "empty" disappears from the list.
TEST(TrackingAnalyticsUtilTest, EachParameterSendsItsFirstPresentValueAndOneWithoutAnyIsLeftOut) {
    TrackerParameter none("empty", std::nullopt);
    TrackerParameter textAndNumber("both", "text");
    textAndNumber.longValue = 7;
    // 1 << 40 is 1099511627776, too large for 32 bits, so the comparison fails if the value is
    // narrowed on the way.
    TrackerParameter numberAndReal("number", int64_t{1} << 40);
    numberAndReal.doubleValue = 2.5;
    const TrackerInfo info(T::tap_settings_select_language,
                           {none, textAndNumber, numberAndReal, TrackerParameter("ratio", 0.25)});
    const std::vector<Parameter> expected = {
        {"both", std::string("text")}, {"number", int64_t{1} << 40}, {"ratio", 0.25}};
    EXPECT_EQ(TrackingAnalyticsUtil::ServiceParameters(info), expected);

    // No parameter list and an empty one are different results. An event built from the tracker
    // alone gives nullopt, while an empty vector, or a list whose single parameter has no value,
    // gives an empty list.
    EXPECT_EQ(TrackingAnalyticsUtil::ServiceParameters(TrackerInfo(T::tap_settings_open)), std::nullopt);
    EXPECT_EQ(TrackingAnalyticsUtil::ServiceParameters(
                  TrackerInfo(T::tap_settings_open, std::vector<TrackerParameter>{})),
              std::vector<Parameter>{});
    EXPECT_EQ(TrackingAnalyticsUtil::ServiceParameters(TrackerInfo(T::tap_settings_open, none)),
              std::vector<Parameter>{});
}

TEST(TrackerHelperLookupTest, EventNamesFindTheirMembers) {
    EXPECT_EQ(TrackerHelper::FindTracker("tap_settings_open"), T::tap_settings_open);
    EXPECT_EQ(TrackerHelper::FindTracker("tap_settings_close"), T::tap_settings_close);
    // The lookup is exact and case sensitive, and an empty text matches no event.
    EXPECT_EQ(TrackerHelper::FindTracker("Tap_Settings_Open"), std::nullopt);
    EXPECT_EQ(TrackerHelper::FindTracker(""), std::nullopt);
}

class TWLogManagerTest : public testing::HostedAnalyticsFixture {
protected:
    TWLogManagerTest() {
        // The scenes are registered with empty builders, because only their names matter to the
        // screen views.
        for (const char* scene : {"Home", "InAppReport"})
            GetEngine().Scenes().Register(scene, [](engine::Engine&) {});
    }

    static TWLogManager& Facade() { return *TWLogManager::Instance(); }
    void LoadScene(const char* name) {
        GetEngine().Scenes().Load(name);
        Frames(1);
    }
    // The values the user property took, in order.
    static std::vector<json> PropertyValues(const std::string& name) {
        std::vector<json> values;
        // Returns the values as JSON, so that a property sent without a value would show up as
        // null and not be lost.
        for (const json& line : RecordedOfType("user_property")) {
            if (line["name"] == name) values.push_back(line["value"]);
        }
        return values;
    }
};

TEST_F(TWLogManagerTest, TheFacadeSendsEventsPropertiesAndAScreenViewPerLoadedScene) {
    // Must come before the first Facade() call: Awake reads the login method when the manager is
    // created, and "guest" is expected as the first value.
    account::AccountStore::SetUserLoginMethod(account::AccountStore::LoginMethodType::Guest);
    Facade();  // created in the test's first scene, which gets no screen view
    StartAndWait();
    EXPECT_EQ(PropertyValues("login_type"), std::vector<json>{"guest"});
    EXPECT_EQ(PropertyValues("language"), std::vector<json>{"en"});

    LoadScene("Home");
    LoadScene("InAppReport");
    Facade().LogEvent(T::tap_settings_open);
    Facade().LogEvent(T::tap_settings_music, TrackerParameter(std::string(TrackerHelper::ON_OFF), "off"));
    Facade().LogEvent(T::tap_full_ver_mission,
                      {TrackerParameter(std::string(TrackerHelper::QUESTION_ID), 101)});
    EXPECT_EQ(RecordedEvents(),
              (std::vector<std::string>{"screen_view:Home", "screen_view:InAppReport", "tap_settings_open",
                                        "tap_settings_music", "tap_full_ver_mission"}));
    // Index 3 is tap_settings_music, since the two screen views and tap_settings_open are recorded
    // as events before it.
    EXPECT_EQ(RecordedOfType("event")[3]["parameters"], json({{{"name", "on_off"}, {"value", "off"}}}));

    // Portuguese has no short code: the root language's stands in.
    ui::LanguageManager::Instance()->SetLang(core::LangType::Thai);
    // Thai is set in between so that the fallback shows as a change: the property goes from "en"
    // to "th" and back to "en".
    ui::LanguageManager::Instance()->SetLang(core::LangType::Portuguese);
    Facade().UpdateUserLoginType(account::AccountStore::LoginMethodType::None);
    EXPECT_EQ(PropertyValues("language"), (std::vector<json>{"en", "th", "en"}));
    EXPECT_EQ(PropertyValues("login_type"), (std::vector<json>{"guest", "none"}));
}

TEST_F(TWLogManagerTest, RequestsBeforeTheStartWaitAndKeepTheirParameters) {
    // The held recorder leaves the start check unanswered, so the service cannot finish starting
    // until the test releases it.
    UseRecorder({.held = true});
    Facade().LogEvent(T::tap_full_ver_select_level,
                      TrackerParameter(std::string(TrackerHelper::LEVEL_ID), "2"));
    LoadScene("Home");
    EXPECT_TRUE(RecordedEvents().empty());
    ASSERT_TRUE(recorder->ReleaseStartCheck(DependencyStatus::Available));
    Frames(1);
    // The event was logged before the scene was loaded, and the waiting requests must go out in
    // that same order.
    EXPECT_EQ(RecordedEvents(), (std::vector<std::string>{"tap_full_ver_select_level", "screen_view:Home"}));
    EXPECT_EQ(RecordedOfType("event")[0]["parameters"], json({{{"name", "level_id"}, {"value", "2"}}}));
}

TEST_F(TWLogManagerTest, WithAnalyticsOffNothingIsSentThoughTheServiceRuns) {
    core::GameConfig::SetAnalyticsType(core::GameConfigEnum::AnalyticsType::None);
    Facade();
    EXPECT_EQ(TrackingServices::CurrentStatus(), Status::Initial) << "the facade starts nothing while off";
    // The service is started by the test itself, so an empty record at the end can only come from
    // the facade's own switch test and not from requests still waiting.
    StartAndWait();
    Facade().LogEvent(T::tap_settings_open);
    Facade().UpdateUserLoginType(account::AccountStore::LoginMethodType::ZEB);
    LoadScene("Home");
    ui::LanguageManager::Instance()->SetLang(core::LangType::Korean);
    Frames(2);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(TWLogManagerTest, TheOlderScreensFormsAreAcceptedWithoutEffect) {
    StartAndWait();
    Facade().initWithUserInfo("app", "1.0", "device", "42", 60);
    Facade().LogEvent("tap_play", TWLog::TouchEventType::TouchEventTypeTouchUp, "menu", "play", 1);
    Frames(1);
    // The facade sends its login and language properties on creation, so the record need not be
    // empty; what must not appear is an event from the older calls.
    for (const json& line : Recorded()) EXPECT_EQ(line["type"], "user_property") << line.dump();
}

}  // namespace
}  // namespace tw::analytics
