/*
 * Holds the audio backend, passes it the time each frame and keeps the list of enabled sources, so
 * a new listener volume reaches their playing voices.
 */
#include "platform/engine/audio/AudioSystem.h"

#include <algorithm>

#include "platform/engine/audio/AudioSource.h"

namespace tw::engine {

AudioSystem::AudioSystem(Engine& engine) : engine(engine), backend(std::make_unique<NullAudioBackend>()) {
    // The hook reads the backend member on each call, so it follows a replacement. It captures
    // this, so the destructor has to remove it.
    pollHook = engine.AddFrameHook(Engine::FramePhase::Poll,
                                   [this] { backend->Update(this->engine.GetTime().UnscaledTime()); });
}

AudioSystem::~AudioSystem() { engine.RemoveFrameHook(pollHook); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> replacement) {
    // Null selects the silent backend, so the pointer is always usable.
    backend = replacement ? std::move(replacement) : std::make_unique<NullAudioBackend>();
    // Gives the new backend the current time now instead of at the next Poll.
    backend->Update(engine.GetTime().UnscaledTime());
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    for (AudioSource* source : sources) source->RefreshVolume();
}

int AudioSystem::PlayOneShot(std::string_view clip, float volume) {
    auto resource = ResourceManager::Get(engine).LoadAudio(clip);
    if (resource->IsPlaceholder()) return 0;
    // No source holds this voice, so later listener volume changes do not reach it.
    return backend->Play(*resource, false, std::clamp(volume, 0.0f, 1.0f) * listenerVolume);
}

// Sources are not owned; a second add of the same one is ignored.
void AudioSystem::AddSource(AudioSource& source) {
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) { std::erase(sources, &source); }

}  // namespace tw::engine
