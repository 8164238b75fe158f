#include "analytics/hosted/HostedAnalyticsRecorder.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace tw::analytics {
namespace {

// The first present value in the order text, integer, real; none when the parameter has none.
std::optional<nlohmann::json> ValueOf(const TrackerParameter& parameter) {
    if (parameter.stringValue) return nlohmann::json(*parameter.stringValue);
    if (parameter.longValue) return nlohmann::json(*parameter.longValue);
    if (parameter.doubleValue) return nlohmann::json(*parameter.doubleValue);
    return std::nullopt;
}

void Append(const nlohmann::json& line) {
    const std::filesystem::path file = HostedAnalyticsRecorder::RecordFile();
    if (file.empty()) return;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) tw::engine::Console::Warning("HostedAnalyticsRecorder: cannot write " + file.string());
}

}  // namespace

void HostedAnalyticsRecorder::LogEvent(const TrackerInfo& trackerInfo) {
    nlohmann::json line = {{"type", "event"}, {"name", trackerInfo.Name}};
    if (trackerInfo.Parameters) {
        nlohmann::json parameters = nlohmann::json::array();
        for (const TrackerParameter& parameter : *trackerInfo.Parameters) {
            if (std::optional<nlohmann::json> value = ValueOf(parameter)) {
                parameters.push_back({{"name", parameter.name}, {"value", *value}});
            }
        }
        line["parameters"] = std::move(parameters);
    }
    Append(line);
}

void HostedAnalyticsRecorder::SetCurrentScreen(const std::string& screenName) {
    Append({{"type", "event"},
            {"name", ScreenViewEvent},
            {"parameters", {{{"name", ScreenNameParameter}, {"value", screenName}}}}});
}

void HostedAnalyticsRecorder::SetUserProperty(const std::string& propertyName,
                                              const std::optional<std::string>& propertyValue) {
    Append({{"type", "user_property"},
            {"name", propertyName},
            {"value", propertyValue ? nlohmann::json(*propertyValue) : nlohmann::json(nullptr)}});
}

std::filesystem::path HostedAnalyticsRecorder::RecordFile() {
    tw::engine::Engine* engine = tw::engine::Engine::TryCurrent();
    if (!engine || engine->GetFolders().persistentData.empty()) return {};
    return engine->GetFolders().persistentData / FileName;
}

std::vector<nlohmann::json> HostedAnalyticsRecorder::ReadRecorded() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(RecordFile());
    for (std::string text; std::getline(in, text);) {
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_discarded()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace tw::analytics
