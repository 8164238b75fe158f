// Sound through SDL2_mixer: clips by resource name (WAV, OGG, MP3, found by the engine's resource
// manager), loaded once and played on mixer channels with loop and volume. Without an audio device
// it stays silent and says so once.
// Owned by the desktop host; main thread only.
#pragma once

#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace tw::engine {
class ResourceManager;
}

namespace tw::desktop {

class MixerAudio {
public:
    enum class Loop { Once, Forever };

    // `resources` (the engine's) outlives the mixer.
    explicit MixerAudio(engine::ResourceManager& resources);
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio();

    bool HasDevice() const { return open; }
    // The channel the clip plays on, or -1 when it can't be played (no device, clip missing).
    int Play(const std::string& clip, Loop loop, float volume);
    void Stop(int channel);
    void SetVolume(int channel, float volume);  // 0..1
    bool IsPlaying(int channel) const;
    // The clip's length in seconds, 0 when it can't be read.
    float Length(const std::string& clip);

private:
    Mix_Chunk* Clip(const std::string& clip);

    engine::ResourceManager& resources;                 // the engine's, outlives this
    std::unordered_map<std::string, Mix_Chunk*> clips;  // owned; null for clips that failed to load
    bool open = false;
    int frequency = 0;
    int channels = 0;
    unsigned short format = 0;
};

}  // namespace tw::desktop
