// The engine's sound through SDL2_mixer: clips (WAV, OGG, MP3) decoded once per file and played on
// mixer channels with loop and volume. Voices are numbered here, not by channel, so a voice that
// ended reads as stopped even after its channel plays something else. Installed on the engine's
// audio system by the desktop host when a sound device opens; owned by the audio system; main
// thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace tw::desktop {

class MixerAudioBackend final : public engine::AudioBackend {
public:
    // Null (with a logged warning) when no sound device can be opened: the game stays silent.
    static std::unique_ptr<MixerAudioBackend> Open();

    struct Device;  // lets Open build the backend without a public raw constructor
    explicit MixerAudioBackend(const Device& device);
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;
    ~MixerAudioBackend() override;

    int Play(const engine::AudioResource& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

private:
    Mix_Chunk* Chunk(const engine::AudioResource& clip);
    int ChannelOf(int voice) const;  // -1 when the voice is no longer on a channel

    std::unordered_map<std::string, Mix_Chunk*> chunks;  // by file; owned; null for unreadable files
    std::vector<int> channelVoice;                       // the voice each channel last started
    int nextVoice = 1;
};

}  // namespace tw::desktop
