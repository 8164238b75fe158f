// The engine's sound: the backend (null until the window installs its mixer), the listener's volume
// over every source, and one-shot effects by clip name. One per engine (Engine::Extension); main
// thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/audio/AudioBackend.h"

namespace tw::engine {

class AudioSource;

class AudioSystem final : public EngineExtension {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    static AudioSystem& Get(Engine& engine = Engine::Current()) { return engine.Extension<AudioSystem>(); }

    // Sources keep playing nothing on the old backend: replace it before sounds start. Null
    // restores the null backend.
    void SetBackend(std::unique_ptr<AudioBackend> replacement);
    AudioBackend& Backend() { return *backend; }
    // The null backend's record, when that is the backend.
    NullAudioBackend* Recorder() { return dynamic_cast<NullAudioBackend*>(backend.get()); }

    // 0..1 over every source.
    float ListenerVolume() const { return listenerVolume; }
    void SetListenerVolume(float volume);

    // A clip by resource name, not tied to a source; returns its voice (0 when it cannot play).
    int PlayOneShot(std::string_view clip, float volume = 1);

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);

private:
    Engine& engine;  // owns this extension
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioSource*> sources;  // enabled ones
    float listenerVolume = 1;
    int pollHook = 0;
};

}  // namespace tw::engine
