/*
 * Writes console messages to a file from the moment Open succeeds until the LogFile is destroyed.
 * Open makes the folder, moves the former file aside, opens a new one and only then registers a
 * listener, which passes each message to Sink::Write. The listener and the LogFile share the sink,
 * so it lives as long as either holds it, and its lock guards the stream, the byte count and the
 * full flag.
 */
#include "app/LogFile.h"

#include <chrono>
#include <ctime>
#include <string>

namespace tw::app {
namespace {

const char* SeverityName(engine::Console::Severity severity) {
    switch (severity) {
        case engine::Console::Severity::Info:
            return "info";
        case engine::Console::Severity::Warning:
            return "warning";
        case engine::Console::Severity::Error:
            return "error";
    }
    return "info";
}

// "2024-05-01 09:30:12.345", local time.
std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same instant as the seconds, so both parts agree; the padding below turns 7
    // into "007".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    char withMillis[40];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03d", text, static_cast<int>(millis));
    return withMillis;
}

}  // namespace

LogFile::~LogFile() {
    // The id stays negative until Open has registered a listener, so an unopened or failed log has
    // nothing to remove.
    if (listenerId >= 0) engine::Console::RemoveListener(listenerId);
}

Result<std::filesystem::path> LogFile::Open(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return Result<fs::path>::Failure(
            "cannot make the log folder '" + folder.string() + "': " + error.message(), Status::Code::Io);
    }
    const fs::path path = folder / "game.log";
    if (fs::exists(path, error)) fs::rename(path, folder / "game.previous.log", error);
    // Kept local until the file is open: a failure returns with the members unchanged and no
    // listener registered.
    auto opened = std::make_shared<Sink>();
    opened->out.open(path, std::ios::out | std::ios::trunc);
    if (!opened->out)
        return Result<fs::path>::Failure("cannot write '" + path.string() + "'", Status::Code::Io);
    sink = opened;
    listenerId =
        engine::Console::AddListener([opened](engine::Console::Severity severity, std::string_view message) {
            opened->Write(severity, message);
        });
    return Result<fs::path>::Success(path);
}

void LogFile::Sink::Write(engine::Console::Severity severity, std::string_view message) {
    std::lock_guard<std::mutex> guard(lock);
    if (full || !out) return;
    std::string line = Now() + " [" + SeverityName(severity) + "] " + std::string(message) + "\n";
    // Checked before writing, so no message is cut in two. The closing line is not counted and may
    // take the file slightly past MaxBytes.
    if (written + line.size() > MaxBytes) {
        out << "The log is full; later messages are not written.\n";
        full = true;
    } else {
        out << line;
        written += line.size();
    }
    out.flush();  // a crash right after keeps the line
}

}  // namespace tw::app
