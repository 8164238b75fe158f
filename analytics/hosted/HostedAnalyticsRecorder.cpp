/*
 * Turns each analytics request into a JSON object and hands it to Append, which finds the file,
 * rotates it when full and writes one line; ReadRecorded parses that file back. The start-up check
 * runs apart from this: CheckAndFixDependencies throws, stores the callback for ReleaseStartCheck,
 * or reports from the worker thread. Both paths share the single worker, which has to be joined
 * before it is assigned again or destroyed.
 */
#include "analytics/hosted/HostedAnalyticsRecorder.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"

namespace tw::analytics {
namespace {

// The visit keeps the stored type, so an integer 5 is written as 5 and a real 5 as 5.0.
nlohmann::json ValueOf(const IHostedAnalyticsService::Parameter& parameter) {
    return std::visit([](const auto& value) { return nlohmann::json(value); }, parameter.value);
}

struct WriteState {
    bool warned = false;  // a file that cannot be written is said once, not at every event
};

void Append(const nlohmann::json& line) {
    namespace fs = std::filesystem;
    const fs::path file = HostedAnalyticsRecorder::RecordFile();
    // Without an engine or a data folder the record is dropped silently.
    if (file.empty()) return;
    // Invalid UTF-8 is replaced, where the default handler would throw. Line breaks inside strings
    // are escaped, so a record stays on one line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // Bounded like the log file: a full file becomes the previous one and a new one starts.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    // The size query fails when the file does not exist yet, and rotation is then skipped. A line
    // that fills the file to exactly MaxBytes still fits.
    if (!error && size + text.size() > HostedAnalyticsRecorder::MaxBytes) {
        fs::rename(file, fs::path(file).replace_extension(".previous.jsonl"), error);
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << text;
    // Flushing now makes a failed write show in the stream's state before it is tested below.
    out.flush();
    WriteState& state = tw::engine::PerEngine<WriteState>::Get("HostedAnalyticsRecorder");
    if (!out && !state.warned) {
        state.warned = true;
        tw::engine::Console::Warning("HostedAnalyticsRecorder: cannot write " + file.string() +
                                     "; the analytics records of this run are not kept.");
    }
}

}  // namespace

std::string_view IHostedAnalyticsService::DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

// Destroying a thread that is still joinable would end the program. A held check that was never
// released is dropped without a report.
HostedAnalyticsRecorder::~HostedAnalyticsRecorder() { WaitForStartCheck(); }

void HostedAnalyticsRecorder::CheckAndFixDependencies(DependencyCheckDone done) {
    if (!startCheck.throwMessage.empty()) throw std::runtime_error(startCheck.throwMessage);
    // Assigning to a joinable thread also ends the program, so an earlier check is finished first.
    WaitForStartCheck();
    probedFolder = RecordFile().parent_path();
    if (startCheck.held) {
        held = std::move(done);
        return;
    }
    const DependencyStatus status = startCheck.forcedStatus.value_or(DependencyStatus::Available);
    if (startCheck.forcedStatus) {
        Report(std::move(done), status);
        return;
    }
    // The folder is looked at on the worker, as a device's check would look at its services.
    worker = std::thread([done = std::move(done), folder = probedFolder] { done(Probe(folder)); });
}

bool HostedAnalyticsRecorder::ReleaseStartCheck(std::optional<DependencyStatus> status) {
    if (!held) return false;
    DependencyCheckDone done = std::move(*held);
    // Cleared before the report goes out, so a second release returns false and the callback
    // cannot run twice.
    held.reset();
    // The argument wins, then the forced status, then the probe, which here runs on the calling
    // thread.
    Report(std::move(done), status.value_or(startCheck.forcedStatus.value_or(Probe(probedFolder))));
    WaitForStartCheck();
    return true;
}

// Can be called repeatedly, or with no check started. It must not be called from inside the
// callback, where the worker would be joining itself.
void HostedAnalyticsRecorder::WaitForStartCheck() {
    if (worker.joinable()) worker.join();
}

// Callers must make sure no joinable worker is left before calling this.
void HostedAnalyticsRecorder::Report(DependencyCheckDone done, DependencyStatus status) {
    worker = std::thread([done = std::move(done), status] { done(status); });
}

IHostedAnalyticsService::DependencyStatus HostedAnalyticsRecorder::Probe(
    const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload returns false on failure; an exception escaping on the worker would
    // end the program.
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return DependencyStatus::UnavailableMissing;
    return ::access(folder.c_str(), W_OK) == 0 ? DependencyStatus::Available
                                               : DependencyStatus::UnavailablePermission;
}

void HostedAnalyticsRecorder::LogEvent(const std::string& name,
                                       const std::optional<std::vector<Parameter>>& parameters) {
    nlohmann::json line = {{"type", "event"}, {"name", name}};
    if (parameters) {
        // Made an array explicitly, because a default JSON value is null and an empty list would
        // be written that way.
        nlohmann::json list = nlohmann::json::array();
        for (const Parameter& parameter : *parameters) {
            list.push_back({{"name", parameter.name}, {"value", ValueOf(parameter)}});
        }
        line["parameters"] = std::move(list);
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
    // An absent value becomes null, which keeps it distinct from an empty string.
    Append({{"type", "user_property"},
            {"name", propertyName},
            {"value", propertyValue ? nlohmann::json(*propertyValue) : nlohmann::json(nullptr)}});
}

void HostedAnalyticsRecorder::AddCrashLog(const std::string& line) {
    Append({{"type", "crash_log"}, {"line", line}});
}

// Gathers nothing itself: lines given to AddCrashLog are already in the file, and only their
// position before this record ties them to it.
void HostedAnalyticsRecorder::RecordNonFatalException(const std::string& message) {
    Append({{"type", "non_fatal"}, {"message", message}});
}

// An empty result makes Append drop its record and Probe report UnavailableMissing.
std::filesystem::path HostedAnalyticsRecorder::RecordFile() {
    tw::engine::Engine* engine = tw::engine::Engine::TryCurrent();
    if (!engine || engine->GetFolders().persistentData.empty()) return {};
    return engine->GetFolders().persistentData / FileName;
}

// Reads the current file only, so records rotated into the previous one are not returned. A file
// that cannot be opened gives an empty list.
std::vector<nlohmann::json> HostedAnalyticsRecorder::ReadRecorded() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(RecordFile());
    for (std::string text; std::getline(in, text);) {
        // With exceptions turned off, a bad line, such as one cut short, comes back as discarded.
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_discarded()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace tw::analytics
