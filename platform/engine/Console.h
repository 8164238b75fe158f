// The platform console: information, warnings and errors to stderr at three severities.
// Any thread may write. Listeners (crash-report forwarding, test captures) see every message;
// they are called under the console's lock, so they must not write to the console themselves.
// Unlike the game's state it is process-wide, like stderr under it: it is written from other
// threads and before, between and after engines, and each listener is removed by its owner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw::engine {

class Console {
public:
    enum class Severity { Info, Warning, Error };
    using Listener = std::function<void(Severity, std::string_view)>;

    static void Log(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Severity severity, std::string_view message);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Quiet mode keeps stderr clean in tests that provoke many expected errors; listeners still run.
    static void SetEchoToStderr(bool echo);
};

// Records console messages while it lives; tests assert on expected warnings and errors with it.
class ConsoleCapture {
public:
    struct Entry {
        Console::Severity severity;
        std::string message;
    };

    ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    ~ConsoleCapture();

    std::vector<Entry> Entries() const;
    // True when some message of that severity contains the fragment.
    bool Contains(Console::Severity severity, std::string_view fragment) const;
    int Count(Console::Severity severity) const;
    void Clear();

private:
    int listenerId = -1;
    struct Store;
    std::shared_ptr<Store> store;  // shared with the listener, which may outlive a Clear
};

}  // namespace tw::engine
