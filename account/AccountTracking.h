// How the account subsystem's screens (the gates, the terms panel, the login panels) reach the
// analytics subsystem's tracker events, whose names are the events' own ("trigger_pg",
// "tap_tnp_open", ...). The analytics side fills the hook at start-up; an unset hook is skipped.
// Kept by the current engine, so a new engine starts with none; main thread only.
#pragma once

#include <functional>
#include <string_view>

struct AccountTracking {
    std::function<void(std::string_view tracker)> logEvent;

    static AccountTracking& Hooks();
    // Sends the tracker event when the hook is set.
    static void Track(std::string_view tracker);
};
