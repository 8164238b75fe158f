/*
 * Drives the backend's voices for one component: a main voice started by Play and a list of
 * overlapping one-shots. Volumes pass through EffectiveVolume, both when a voice starts and when
 * RefreshVolume reapplies them. Enabling registers the source with the AudioSystem, which lets
 * listener volume changes reach it; disabling stops its voices and unregisters it.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSystem.h"

namespace tw::engine {

float AudioSource::EffectiveVolume(float scale) const {
    // Clamped before the listener's share: volume 0.8 at scale 2 gives 1, and a listener at 0.5
    // makes it 0.5.
    return mute ? 0.0f : std::clamp(volume * scale, 0.0f, 1.0f) * AudioSystem::Get().ListenerVolume();
}

void AudioSource::Play() {
    // Comes before the checks, so Play silences the source, one-shots included, even when it then
    // starts nothing.
    Stop();
    if (!IsActiveAndEnabled() || clip.empty()) return;
    auto resource = ResourceManager::Get().LoadAudio(clip);
    if (resource->IsPlaceholder()) return;  // warned by the resource manager
    voice = AudioSystem::Get().Backend().Play(*resource, loop, EffectiveVolume(1));
}

void AudioSource::Stop() {
    AudioSystem* audio = Engine::Current().FindExtension<AudioSystem>();
    if (!audio) return;
    if (voice) audio->Backend().Stop(voice);
    for (const OneShot& shot : oneShots) audio->Backend().Stop(shot.voice);
    voice = 0;
    oneShots.clear();
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    auto resource = ResourceManager::Get().LoadAudio(clipName);
    if (resource->IsPlaceholder()) return;
    AudioBackend& backend = AudioSystem::Get().Backend();
    // Drops finished one-shots, so the list does not grow with each call.
    std::erase_if(oneShots, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
    int started = backend.Play(*resource, false, EffectiveVolume(volumeScale));
    if (started) oneShots.push_back({started, volumeScale});
}

// Tells of the voice started by Play, not of one-shots. The number stays set after a clip runs
// out, so the backend is asked.
bool AudioSource::IsPlaying() const {
    AudioSystem* audio = Engine::Current().FindExtension<AudioSystem>();
    return audio && voice && audio->Backend().IsPlaying(voice);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    RefreshVolume();
}

// Voices go on at volume 0, so unmuting picks the clip up further along instead of restarting it.
void AudioSource::SetMute(bool value) {
    mute = value;
    RefreshVolume();
}

void AudioSource::RefreshVolume() {
    AudioSystem* audio = Engine::Current().FindExtension<AudioSystem>();
    if (!audio) return;
    if (voice) audio->Backend().SetVolume(voice, EffectiveVolume(1));
    for (const OneShot& shot : oneShots) audio->Backend().SetVolume(shot.voice, EffectiveVolume(shot.scale));
}

void AudioSource::OnEnable() {
    AudioSystem::Get().AddSource(*this);
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* audio = Engine::Current().FindExtension<AudioSystem>()) audio->RemoveSource(*this);
}

}  // namespace tw::engine
