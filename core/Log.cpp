/*
 * Collects log messages in a bounded queue held per engine, or passes them to the console when
 * that mode is on. The Record overloads stamp a message with time and frame and end in Store,
 * which folds a repeat into the newest entry. Reading takes two steps: FilterLogs copies the
 * matching entries into a separate result list, newest first, and GetRange then cuts pages from
 * that list. A page therefore reflects the last FilterLogs call, not the queue as it is now.
 */
#include "core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"

namespace Tamblewood::VextelLog {
namespace {

std::string Lower(std::string_view text) {
    std::string lowered(text);
    // The cast to unsigned char is required, because tolower is undefined for negative char values
    // such as the bytes of non-ASCII UTF-8 text.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

LogMessage Stamped(Log::Category category, Log::Level level, std::string_view message,
                   std::string_view stack) {
    // Without a current engine, the message is stamped with time 0 and frame 0.
    float time = 0;
    int frame = 0;
    if (tw::engine::Engine* engine = tw::engine::Engine::TryCurrent()) {
        time = static_cast<float>(engine->GetTime().UnscaledTime());
        frame = static_cast<int>(engine->GetTime().FrameCount());
    }
    return LogMessage(time, frame, category, level, message, stack);
}

}  // namespace

Log& Log::Instance() { return tw::engine::PerEngine<Log>::Get("Log"); }

void Log::Record(Category category, Level level, std::string_view message, std::source_location where) {
    // The source location stands in for a stack, as "function (file:line)". Store compares it, so
    // equal texts logged from two different lines stay separate entries.
    std::string stack = std::string(where.function_name()) + " (" + where.file_name() + ":" +
                        std::to_string(where.line()) + ")";
    Record(Stamped(category, level, message, stack));
}

void Log::Record(Category category, Level level, std::string_view message, std::string_view stack) {
    Record(Stamped(category, level, message, stack));
}

void Log::Record(LogMessage logMessage) { Instance().Store(std::move(logMessage)); }

void Log::Store(LogMessage logMessage) {
    // In console mode only the text is passed on and nothing is queued, so FilterLogs will not
    // find these messages.
    if (useConsole) {
        tw::engine::Console::Log(logMessage.message);
        return;
    }
    if (!messages.empty()) {
        LogMessage& newest = messages.back();
        // Only the newest entry is compared, and time and frame are left out, so a merged entry
        // keeps the stamp of its first occurrence. The sequence A, A, B, A ends as three entries.
        if (newest.category == logMessage.category && newest.level == logMessage.level &&
            newest.message == logMessage.message && newest.stack == logMessage.stack) {
            ++newest.occurances;
            Tell();
            return;
        }
    }
    messages.push_back(std::move(logMessage));
    // One message is added per call, so dropping one from the front is enough to hold the limit:
    // with a limit of 100, the 101st pushes out the oldest.
    if (static_cast<int>(messages.size()) > messageQueueSize) {
        messages.pop_front();
        Tell();
    }
}

void Log::Tell() const {
    if (action) action();
}

void Log::SetListener(Listener listener) { Instance().action = std::move(listener); }

void Log::Watch(std::string_view nvpKey, std::optional<std::string_view> nvpValue) {
    // Keys are upper-cased, so "fps" and "FPS" share one entry and the later value wins. A null
    // value is stored as "<null>" to differ from an empty text.
    Instance().watches[Upper(nvpKey)] = nvpValue ? std::string(*nvpValue) : std::string("<null>");
}

int Log::FilterLogs(int categories, Level level, std::optional<std::string_view> keyword, int lockedAt) {
    // Both sides are lowered for a case-insensitive search. A missing keyword becomes an empty
    // needle, which is found in every message.
    const std::string needle = Lower(keyword.value_or(""));
    std::size_t count = messages.size();
    // A positive lockedAt limits the scan to that many entries from the oldest end, so with 60
    // queued and a lock at 50 the newest 10 are ignored. Zero or less means no limit.
    if (lockedAt > 0) count = std::min(count, static_cast<std::size_t>(lockedAt));
    current.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const LogMessage& entry = messages[i];
        // The categories argument is a bit mask, and an entry passes when it shares at least one
        // bit with it.
        if ((static_cast<int>(entry.category) & categories) == 0) continue;
        // Level is a minimum, so this relies on the enumerators' integer values rising with
        // importance.
        if (static_cast<int>(entry.level) < static_cast<int>(level)) continue;
        if (Lower(entry.message).find(needle) == std::string::npos) continue;
        current.push_back(entry);
    }
    std::reverse(current.begin(), current.end());
    return static_cast<int>(current.size());
}

std::vector<LogMessage> Log::GetRange(int position, int pageSize) const {
    const int size = static_cast<int>(current.size());
    if (pageSize >= size) return current;
    // The start is pulled back so that the last page stays full: with 10 results, a page of 4 and
    // position 8, it becomes 6 and entries 6 to 9 are returned. A negative position starts at 0.
    const int start = std::max(0, std::min(position, size - pageSize));
    return {current.begin() + start, current.begin() + start + std::max(0, pageSize)};
}

// The filtered list is left as it is, so GetRange still returns the old entries until FilterLogs
// runs again.
void Log::Clear() { messages.clear(); }

std::string Log::CategoryName(Category category) {
    switch (category) {
        case Category::Console:
            return "Console";
        case Category::System:
            return "System";
        case Category::GUI:
            return "GUI";
        case Category::AI:
            return "AI";
        case Category::Network:
            return "Network";
        case Category::Physics:
            return "Physics";
        case Category::General:
            return "General";
        case Category::Animation:
            return "Animation";
        case Category::Sound:
            return "Sound";
        case Category::Camera:
            return "Camera";
    }
    // A value without a name of its own, such as several category bits combined, is written as its
    // number.
    return std::to_string(static_cast<int>(category));
}

std::string Log::LevelName(Level level) {
    switch (level) {
        case Level::Trivial:
            return "Trivial";
        case Level::Minor:
            return "Minor";
        case Level::Normal:
            return "Normal";
        case Level::Important:
            return "Important";
        case Level::Critical:
            return "Critical";
    }
    return std::to_string(static_cast<int>(level));
}

LogMessage::LogMessage(float time, int frame, Log::Category category, Log::Level level,
                       std::string_view message, std::string_view stack)
    : time(time), frame(frame), category(category), level(level), message(message), stack(stack) {}

std::string LogMessage::SanitizeString(std::string_view text) {
    std::string sanitized(text);
    // A double quote would end the quoted CSV field early, so it becomes a single quote; commas
    // and line breaks may stay, since the field is quoted.
    std::replace(sanitized.begin(), sanitized.end(), '"', '\'');
    return sanitized;
}

// Time 1.5, frame 90, GUI, Minor and the text hi give 1.50,90,GUI,Minor,"hi" followed by the
// quoted stack.
std::string LogMessage::ToCSV() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(time));
    return std::string(seconds) + "," + std::to_string(frame) + "," + Log::CategoryName(category) + "," +
           Log::LevelName(level) + ",\"" + SanitizeString(message) + "\",\"" + SanitizeString(stack) + "\"";
}

}  // namespace Tamblewood::VextelLog
