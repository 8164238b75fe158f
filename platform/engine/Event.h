// A list of listeners that an event (a click, a changed value, a finished state) calls in the order
// they were added. Listeners may add or remove listeners while it runs: the call goes to the list as
// it stood when Invoke began, minus those removed meanwhile. Main thread only; owned by the
// component that raises it.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tw::engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        int id = nextId++;
        listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners;
        for (const Entry& entry : snapshot) {
            bool stillListening = std::any_of(listeners.begin(), listeners.end(),
                                              [&](const Entry& live) { return live.id == entry.id; });
            if (stillListening) (*entry.listener)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;  // shared so a snapshot survives a removal during Invoke
    };
    std::vector<Entry> listeners;
    int nextId = 1;
};

}  // namespace tw::engine
