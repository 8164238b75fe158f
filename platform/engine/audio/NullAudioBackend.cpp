/*
 * Plays no sound but keeps the books of a mixer: Play logs each request and gives its voice an end
 * time, and Update moves the clock on and drops the voices whose end has come.
 */
#include <limits>

#include "platform/engine/audio/AudioBackend.h"

namespace tw::engine {

int NullAudioBackend::Play(const AudioResource& clip, bool loop, float volume) {
    int voice = nextVoice++;
    history.push_back({clip.name, loop, volume, now, voice});
    // Counted from the time of the last Update: a clip of length 2 played at 10 goes at the first
    // Update with 12 or more, while a looping one stays until Stop.
    double ends = loop ? std::numeric_limits<double>::infinity() : now + clip.length;
    voices[voice] = {ends, volume};
    return voice;
}

void NullAudioBackend::Stop(int voice) { voices.erase(voice); }

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(int voice) const { return voices.contains(voice); }

void NullAudioBackend::Update(double unscaledTime) {
    now = unscaledTime;
    std::erase_if(voices, [this](const auto& entry) { return entry.second.ends <= now; });
}

std::vector<std::string> NullAudioBackend::PlayedClips() const {
    std::vector<std::string> clips;
    for (const Played& played : history) clips.push_back(played.clip);
    return clips;
}

float NullAudioBackend::VoiceVolume(int voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? -1.0f : it->second.volume;
}

}  // namespace tw::engine
