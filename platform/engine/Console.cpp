/*
 * Sends each message to stderr, if echo is on, and then to the listeners, under one lock that also
 * guards adding and removing them. ConsoleCapture is such a listener: it copies messages into a
 * store with a lock of its own, which its readers take without holding up the console.
 */
#include "platform/engine/Console.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace tw::engine {
namespace {

struct ConsoleState {
    std::mutex mutex;
    // Ordered by id, so listeners are called in the order they were added.
    std::map<int, Console::Listener> listeners;
    int nextId = 1;
    bool echo = true;
};

ConsoleState& State() {
    // Made at first use, so even a static's constructor in another source file can write.
    static ConsoleState state;
    return state;
}

const char* Prefix(Console::Severity severity) {
    switch (severity) {
        case Console::Severity::Info:
            return "[info] ";
        case Console::Severity::Warning:
            return "[warning] ";
        case Console::Severity::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Console::Log(std::string_view message) { Write(Severity::Info, message); }
void Console::Warning(std::string_view message) { Write(Severity::Warning, message); }
void Console::Error(std::string_view message) { Write(Severity::Error, message); }

void Console::Write(Severity severity, std::string_view message) {
    ConsoleState& state = State();
    // The mutex is not recursive and stays held through the listeners, so a listener must not add
    // or remove listeners either.
    std::lock_guard lock(state.mutex);
    if (state.echo) {
        // A string_view need not end in a null, so the length is passed along.
        std::fprintf(stderr, "%s%.*s\n", Prefix(severity), static_cast<int>(message.size()), message.data());
    }
    for (auto& [id, listener] : state.listeners) listener(severity, message);
}

int Console::AddListener(Listener listener) {
    ConsoleState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids start at 1 and are not reused after a removal.
    int id = state.nextId++;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

// Waits for a write in progress, so once this returns the listener is not called again. An unknown
// id changes nothing.
void Console::RemoveListener(int id) {
    ConsoleState& state = State();
    std::lock_guard lock(state.mutex);
    state.listeners.erase(id);
}

void Console::SetEchoToStderr(bool echo) {
    ConsoleState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

struct ConsoleCapture::Store {
    std::mutex mutex;
    std::vector<Entry> entries;
};

ConsoleCapture::ConsoleCapture() : store(std::make_shared<Store>()) {
    // The listener holds the store itself rather than this object, and copies the text, as the
    // view need not outlast the call.
    listenerId = Console::AddListener([store = store](Console::Severity severity, std::string_view message) {
        std::lock_guard lock(store->mutex);
        store->entries.push_back({severity, std::string(message)});
    });
}

ConsoleCapture::~ConsoleCapture() { Console::RemoveListener(listenerId); }

// Returns a copy, so the caller can walk it while other threads go on writing.
std::vector<ConsoleCapture::Entry> ConsoleCapture::Entries() const {
    std::lock_guard lock(store->mutex);
    return store->entries;
}

bool ConsoleCapture::Contains(Console::Severity severity, std::string_view fragment) const {
    std::lock_guard lock(store->mutex);
    for (const Entry& entry : store->entries) {
        // An empty fragment matches any message of that severity.
        if (entry.severity == severity && entry.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int ConsoleCapture::Count(Console::Severity severity) const {
    std::lock_guard lock(store->mutex);
    int count = 0;
    for (const Entry& entry : store->entries) count += entry.severity == severity ? 1 : 0;
    return count;
}

void ConsoleCapture::Clear() {
    std::lock_guard lock(store->mutex);
    store->entries.clear();
}

}  // namespace tw::engine
