// The vocabulary of tracker events sent to the hosted analytics service: the events (whose names
// are the member names themselves), the texts of editor panels and commands, and the parameter
// keys and values. Static; the tables are built once on first use and only read afterwards.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/hosted/TrackerList.h"
#include "commands/CommandDetails.h"
#include "commands/CommandManagerDetails.h"

namespace tw::analytics {

class TrackerHelper {
public:
    // In declaration order; the numeric values are never sent.
    enum class Trackers : int32_t {
#define TW_TRACKER_MEMBER(name) name,
        TW_TRACKERS(TW_TRACKER_MEMBER)
#undef TW_TRACKER_MEMBER
    };
    static constexpr int TrackerCount = 110;

    // Parameter keys.
    static constexpr std::string_view QUESTION_ID = "qid";        // 64-bit question id
    static constexpr std::string_view LEVEL_ID = "level_id";      // the level's order, as text
    static constexpr std::string_view PANEL_TYPE = "panel_type";  // a PanelTypeNameDict text
    static constexpr std::string_view CMD_TYPE = "cmd_type";      // a CmdTypeNameDict text
    static constexpr std::string_view ITEM_TYPE = "item_type";    // GOOD_CRYSTAL or BAD_CRYSTAL
    static constexpr std::string_view ON_OFF = "on_off";          // ON or OFF
    static constexpr std::string_view LANGUAGE = "language";      // a short language code
    static constexpr std::string_view ACCOUNT_TYPE = "acc_type";  // "zeb" or "google"
    static constexpr std::string_view PLAYED_QUESTION_DAILY = "played_question_daily";  // the user id
    static constexpr std::string_view ENROLL_ACC_SUCCESS = "enroll_acc_success";        // the user id
    static constexpr std::string_view GET_CERT_SUCCESS = "get_cert_success";            // the user id
    static constexpr std::string_view LOGIN_TYPE = "login_type";                        // user property name
    static constexpr std::string_view USER_LANGUEAGE = "language";                      // user property name
    static constexpr std::string_view SCAN_TIME = "scan_time";                          // no sender
    // Parameter values.
    static constexpr std::string_view GOOD_CRYSTAL = "good_crystal";
    static constexpr std::string_view BAD_CRYSTAL = "bad_crystal";
    static constexpr std::string_view ON = "on";
    static constexpr std::string_view OFF = "off";

    TrackerHelper() = delete;

    static const std::map<Trackers, std::string>& TrackerNameDict();
    // The event name of the member; the decimal digits of a value that is no member.
    static std::string GetTrackerName(Trackers tracker);
    // The member whose event name is `name`; none for any other text.
    static std::optional<Trackers> FindTracker(std::string_view name);
    // The three panels only.
    static const std::map<commands::CommandManagerDetails::PanelType, std::string>& PanelTypeNameDict();
    // Every block; TotalCommands has no text.
    static const std::map<commands::CommandDetails::CommandActions, std::string>& CmdTypeNameDict();
};

}  // namespace tw::analytics
