// Scenes registered by name with a builder that creates their objects in code. A load requested
// during a frame happens at its end: every object not marked to survive is destroyed, then the
// builder runs. Owned by the engine; main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::engine {

class Engine;

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;
    using LoadedListener = std::function<void(const std::string& sceneName)>;

    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;
    // False (with a logged error) for an unknown scene; the current scene stays.
    bool Load(std::string_view name);
    bool LoadPending() const { return pending.has_value(); }
    const std::string& ActiveScene() const { return active; }
    // Called after each load with the new scene's name. Returns an id for RemoveLoadedListener.
    int AddLoadedListener(LoadedListener listener);
    void RemoveLoadedListener(int id);

    // End of frame: performs the pending load, if any. Called by the engine.
    void ApplyPendingLoad(Engine& engine);

private:
    std::map<std::string, Builder, std::less<>> builders;
    std::optional<std::string> pending;
    std::string active;
    std::vector<std::pair<int, LoadedListener>> listeners;
    int nextListenerId = 1;
};

}  // namespace tw::engine
