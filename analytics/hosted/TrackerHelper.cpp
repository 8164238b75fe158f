/*
 * Holds the lookup tables that turn tracker events, editor panels and commands into the texts sent
 * to analytics. Event names come from the same TW_TRACKERS list that declares the enum, and
 * FindTracker searches a reversed copy of that table. The tables are function-local statics, so
 * their first use builds them, even when several threads arrive at once.
 */
#include "analytics/hosted/TrackerHelper.h"

namespace tw::analytics {

const std::map<TrackerHelper::Trackers, std::string>& TrackerHelper::TrackerNameDict() {
    static const std::map<Trackers, std::string> names = {
#define TW_TRACKER_NAME(name) {Trackers::name, #name},
        TW_TRACKERS(TW_TRACKER_NAME)
#undef TW_TRACKER_NAME
    };
    return names;
}

std::string TrackerHelper::GetTrackerName(Trackers tracker) {
    const auto& names = TrackerNameDict();
    auto found = names.find(tracker);
    // A value cast from outside the enum has no entry and yields its digits: 110 gives "110".
    return found == names.end() ? std::to_string(static_cast<int32_t>(tracker)) : found->second;
}

std::optional<TrackerHelper::Trackers> TrackerHelper::FindTracker(std::string_view name) {
    // std::less<> lets find compare a string_view with the stored strings directly, without
    // building a std::string for the search.
    static const std::map<std::string, Trackers, std::less<>> byName = [] {
        std::map<std::string, Trackers, std::less<>> members;
        for (const auto& [tracker, trackerName] : TrackerNameDict()) members.emplace(trackerName, tracker);
        return members;
    }();
    auto found = byName.find(name);
    if (found == byName.end()) return std::nullopt;
    return found->second;
}

const std::map<commands::CommandManagerDetails::PanelType, std::string>& TrackerHelper::PanelTypeNameDict() {
    using Panel = commands::CommandManagerDetails::PanelType;
    // Other panel types have no entry, so look them up with find; at would throw.
    static const std::map<Panel, std::string> names = {{Panel::MainPanel, "main_panel"},
                                                       {Panel::FunctionOne, "function_one"},
                                                       {Panel::FunctionTwo, "function_two"}};
    return names;
}

const std::map<commands::CommandDetails::CommandActions, std::string>& TrackerHelper::CmdTypeNameDict() {
    using C = commands::CommandDetails::CommandActions;
    // The two function texts equal those of the panels, so only the parameter key, cmd_type or
    // panel_type, tells them apart.
    static const std::map<C, std::string> names = {{C::Up, "up"},
                                                   {C::Down, "down"},
                                                   {C::Left, "left"},
                                                   {C::Right, "right"},
                                                   {C::RotateLeft, "rotate_left"},
                                                   {C::RotateRight, "rotate_right"},
                                                   {C::Forward, "forward"},
                                                   {C::Collect, "collect"},
                                                   {C::Jump, "jump"},
                                                   {C::Loop, "loop"},
                                                   {C::If, "if"},
                                                   {C::Stop, "stop"},
                                                   {C::FunctionOne, "function_one"},
                                                   {C::FunctionTwo, "function_two"}};
    return names;
}

}  // namespace tw::analytics
