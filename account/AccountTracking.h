// How the account subsystem's screens (the gates, the terms panel, the login panels) reach the
// analytics subsystem: its tracker events, whose names are the events' own ("trigger_pg",
// "tap_tnp_open", ...), and its usage records of the login panel. The analytics side fills the
// hooks at start-up; an unset hook is skipped. Kept by the current engine, so a new engine starts
// with none; main thread only.
#pragma once

#include <functional>
#include <string_view>

namespace tw::account {

struct AccountTracking {
    // The login panel's usage records, each the usage-record front's operation of that name.
    enum class UsageRecord { ClickLogin, ClickLoginGoBtn, ClickLoginCrossBtn, ViewLoginError };

    std::function<void(std::string_view tracker)> logEvent;
    // A tracker event with one parameter ("tap_lk_bind_acc_existing" with "acc_type" = "zeb").
    std::function<void(std::string_view tracker, std::string_view parameter, std::string_view value)>
        logEventWithParameter;
    std::function<void(UsageRecord record)> addUsageRecord;

    static AccountTracking& Hooks();
    // Sends the tracker event when the hook is set.
    static void Track(std::string_view tracker);
    static void Track(std::string_view tracker, std::string_view parameter, std::string_view value);
    // Writes the usage record when the hook is set.
    static void Record(UsageRecord record);
};

}  // namespace tw::account
