/*
 * Pins down the texts and numbers of the tracker vocabulary and the line format of the analytics
 * recorder. The vocabulary tests walk the static tables and spot-check members by value. The
 * recorder test makes one request after another and compares the whole file, read back as JSON,
 * with the expected lines in order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "analytics/hosted/HostedAnalyticsRecorder.h"
#include "analytics/hosted/TrackerHelper.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::analytics {
namespace {

using T = TrackerHelper::Trackers;

TEST(TrackerHelperTest, EventNamesAreTheMemberNamesInDeclarationOrder) {
    const auto& names = TrackerHelper::TrackerNameDict();
    // TrackerCount is a number written by hand beside the list, so adding or removing an event
    // means changing both; this check catches a mismatch.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(TrackerHelper::TrackerCount));
    std::set<std::string> distinct;
    for (int value = 0; value < TrackerHelper::TrackerCount; ++value) {
        // at throws when a value has no entry, so the loop also proves that the values run from 0
        // to 109 without a gap.
        const std::string& name = names.at(static_cast<T>(value));
        // Event names may hold only lower-case letters, digits and underscores; npos means no
        // other character was found.
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos) << name;
        distinct.insert(name);
    }
    // The set drops repeats, so equal sizes mean that no two events share a name.
    EXPECT_EQ(distinct.size(), names.size());
    struct Case {
        T tracker;
        int value;
        const char* name;
    };
    // Samples from the start, middle and end fix the declaration order. An event inserted before
    // tap_login_zeb, for example, would move it from 3 to 4 and fail here.
    for (const Case& c : std::vector<Case>{{T::tap_app_update_force, 0, "tap_app_update_force"},
                                           {T::tap_login_zeb, 3, "tap_login_zeb"},
                                           {T::tap_game_dragged_cmd, 51, "tap_game_dragged_cmd"},
                                           {T::trigger_game_collect_item, 53, "trigger_game_collect_item"},
                                           {T::tap_lk_bind_acc_open, 85, "tap_lk_bind_acc_open"},
                                           {T::dynamic_event_3, 106, "dynamic_event_3"},
                                           {T::tap_settings_close, 109, "tap_settings_close"}}) {
        EXPECT_EQ(static_cast<int>(c.tracker), c.value) << c.name;
        EXPECT_EQ(TrackerHelper::GetTrackerName(c.tracker), c.name);
    }
    // 110 is the first value after the last member, so the fallback to digits applies.
    EXPECT_EQ(TrackerHelper::GetTrackerName(static_cast<T>(110)), "110");
}

TEST(TrackerHelperTest, PanelAndCommandTexts) {
    using Panel = commands::CommandManagerDetails::PanelType;
    using C = commands::CommandDetails::CommandActions;
    const auto& panels = TrackerHelper::PanelTypeNameDict();
    EXPECT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels.at(Panel::FunctionTwo), "function_two");
    const auto& commands = TrackerHelper::CmdTypeNameDict();
    EXPECT_EQ(commands.size(), 14u);
    // TotalCommands is an enum member without a text, so it must not appear as a command.
    EXPECT_EQ(commands.count(C::TotalCommands), 0u);
    EXPECT_EQ(commands.at(C::RotateLeft), "rotate_left");
    EXPECT_EQ(commands.at(C::Stop), "stop");
    EXPECT_EQ(commands.at(C::FunctionOne), "function_one");
}

class HostedAnalyticsRecorderTest : public tw::testing::EngineFixture {
protected:
    HostedAnalyticsRecorder recorder;
};

// The kinds of value must survive the recording: text stays a JSON string, while 4321 and 0.5 stay
// numbers. An event logged with nullopt has no "parameters" key at all, whereas one logged with an
// empty vector has an empty array. A screen change is recorded as a screen_view event with the
// name as its parameter, and a property without a value is recorded as null.
TEST_F(HostedAnalyticsRecorderTest, EveryRequestIsOneLineWithItsValuesByKind) {
    using Parameter = IHostedAnalyticsService::Parameter;
    recorder.LogEvent("tap_settings_open", std::nullopt);
    recorder.LogEvent("tap_settings_music", std::vector<Parameter>{{"on_off", std::string("on")}});
    recorder.LogEvent("tap_full_ver_mission", std::vector<Parameter>{{"qid", int64_t{4321}}});
    recorder.LogEvent("tap_game_dragged_cmd", std::vector<Parameter>{});
    recorder.LogEvent("tap_settings_select_language",
                      std::vector<Parameter>{{"ratio", 0.5}, {"level_id", std::string("3")}});
    recorder.SetCurrentScreen("VerifyAppData");
    recorder.SetUserProperty(std::string(TrackerHelper::LOGIN_TYPE), "zeb");
    recorder.SetUserProperty(std::string(TrackerHelper::USER_LANGUEAGE), std::nullopt);
    recorder.AddCrashLog("LogMessageManager.OnHandleLogCallback");
    recorder.RecordNonFatalException("TW_CUSTOM_EXCEPTION - <boom>");

    using nlohmann::json;
    // In these braces a list of pairs that start with a string becomes a JSON object, and the
    // extra pair around it makes the array of parameters. The empty list is spelled json::array()
    // because bare braces would not give an array.
    const std::vector<json> expected = {
        {{"type", "event"}, {"name", "tap_settings_open"}},
        {{"type", "event"},
         {"name", "tap_settings_music"},
         {"parameters", {{{"name", "on_off"}, {"value", "on"}}}}},
        {{"type", "event"},
         {"name", "tap_full_ver_mission"},
         {"parameters", {{{"name", "qid"}, {"value", 4321}}}}},
        {{"type", "event"}, {"name", "tap_game_dragged_cmd"}, {"parameters", json::array()}},
        {{"type", "event"},
         {"name", "tap_settings_select_language"},
         {"parameters", {{{"name", "ratio"}, {"value", 0.5}}, {{"name", "level_id"}, {"value", "3"}}}}},
        {{"type", "event"},
         {"name", "screen_view"},
         {"parameters", {{{"name", "screen_name"}, {"value", "VerifyAppData"}}}}},
        {{"type", "user_property"}, {"name", "login_type"}, {"value", "zeb"}},
        {{"type", "user_property"}, {"name", "language"}, {"value", nullptr}},
        {{"type", "crash_log"}, {"line", "LogMessageManager.OnHandleLogCallback"}},
        {{"type", "non_fatal"}, {"message", "TW_CUSTOM_EXCEPTION - <boom>"}},
    };
    // Compares complete entries, so an extra key, a missing line or a changed order fails as well
    // as a wrong value.
    EXPECT_EQ(HostedAnalyticsRecorder::ReadRecorded(), expected);
    EXPECT_EQ(HostedAnalyticsRecorder::RecordFile().parent_path(), DataDir() / "data");
}

}  // namespace
}  // namespace tw::analytics
