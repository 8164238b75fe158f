// The framework's levelled in-memory log: entries with level, category, time, frame and a stack
// text, repeated entries folded into a counter, bounded to messageQueueSize entries (the oldest
// goes first). Query operations (filter, page, watches) serve an in-game log viewer. One store per
// engine, created on first use, so a new run starts empty; main thread only. Nothing is written to
// a file.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblewood::VextelLog {

class LogMessage;

class Log {
public:
    enum class Level { Trivial = 0, Minor = 1, Normal = 2, Important = 3, Critical = 4 };
    // Bit flags; FilterLogs takes a combination.
    enum class Category {
        Console = 1,
        System = 2,
        GUI = 4,
        AI = 8,
        Network = 16,
        Physics = 32,
        General = 64,
        Animation = 128,
        Sound = 256,
        Camera = 512,
    };
    using Listener = std::function<void()>;

    static constexpr int DefaultQueueSize = 8196;  // not 8192

    Log() = default;  // Instance() is the one to use; the engine keeps it
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    static Log& Instance();

    // Records with the current time and frame; the stack text is the call site.
    static void Record(Category category, Level level, std::string_view message,
                       std::source_location where = std::source_location::current());
    static void Record(Category category, Level level, std::string_view message, std::string_view stack);
    static void Record(LogMessage logMessage);

    using Where = std::source_location;
    static void Trivial(std::string_view message, Where where = Where::current()) {
        Record(Category::Console, Level::Trivial, message, where);
    }
    static void Trivial(Category category, std::string_view message, Where where = Where::current()) {
        Record(category, Level::Trivial, message, where);
    }
    static void Minor(std::string_view message, Where where = Where::current()) {
        Record(Category::Console, Level::Minor, message, where);
    }
    static void Minor(Category category, std::string_view message, Where where = Where::current()) {
        Record(category, Level::Minor, message, where);
    }
    static void Normal(std::string_view message, Where where = Where::current()) {
        Record(Category::Console, Level::Normal, message, where);
    }
    static void Normal(Category category, std::string_view message, Where where = Where::current()) {
        Record(category, Level::Normal, message, where);
    }
    static void Important(std::string_view message, Where where = Where::current()) {
        Record(Category::Console, Level::Important, message, where);
    }
    static void Important(Category category, std::string_view message, Where where = Where::current()) {
        Record(category, Level::Important, message, where);
    }
    static void Critical(std::string_view message, Where where = Where::current()) {
        Record(Category::Console, Level::Critical, message, where);
    }
    static void Critical(Category category, std::string_view message, Where where = Where::current()) {
        Record(category, Level::Critical, message, where);
    }

    // Told when an entry folds into the newest one or pushes the oldest out.
    static void SetListener(Listener listener);
    // Stores the value under the upper-cased key; none is stored as "<null>".
    static void Watch(std::string_view nvpKey, std::optional<std::string_view> nvpValue);

    int Count() const { return static_cast<int>(messages.size()); }
    int TotalLogCount() const { return Count(); }
    // Keeps the entries among the oldest `lockedAt` (all when lockedAt <= 0) whose category shares
    // a bit with `categories`, whose level is at least `level` and whose message contains the
    // keyword, ignoring case; stores them newest first as the current view and returns their count.
    int FilterLogs(int categories, Level level, std::optional<std::string_view> keyword, int lockedAt);
    // A page of the current view that never runs past its end; the whole view when it fits.
    std::vector<LogMessage> GetRange(int position, int pageSize) const;
    const std::deque<LogMessage>& GetAllLogs() const { return messages; }
    const std::vector<LogMessage>& Current() const { return current; }
    // Empties the store; the current view stays.
    void Clear();
    void SetIntercept(bool on) { interceptOn = on; }
    bool IsInterceptOn() const { return interceptOn; }
    // On: entries go to the platform console instead of the store.
    void SetConsole(bool on) { useConsole = on; }
    bool IsConsoleOn() const { return useConsole; }
    const std::map<std::string, std::string>& GetAllWatches() const { return watches; }
    int MessageQueueSize() const { return messageQueueSize; }

    static std::string CategoryName(Category category);
    static std::string LevelName(Level level);

private:
    void Store(LogMessage logMessage);
    void Tell() const;

    std::deque<LogMessage> messages;  // oldest first
    std::vector<LogMessage> current;  // result of the last filter, newest first
    Listener action;
    int messageQueueSize = DefaultQueueSize;
    bool useConsole = false;
    bool interceptOn = true;  // exposed for the viewer; no other effect
    std::map<std::string, std::string> watches;
};

class LogMessage {
public:
    LogMessage(float time, int frame, Log::Category category, Log::Level level, std::string_view message,
               std::string_view stack);

    // time (two decimals), frame, category, level, "message", "stack"; double quotes inside the
    // texts become single quotes. No line end.
    std::string ToCSV() const;
    static std::string SanitizeString(std::string_view text);

    float time = 0;  // seconds since the application started, at the recording frame
    int frame = 0;
    Log::Category category = Log::Category::Console;
    Log::Level level = Log::Level::Trivial;
    std::string message;
    std::string stack;
    int occurances = 1;  // times recorded in a row
};

}  // namespace Tamblewood::VextelLog
