// Where sound goes: the window's mixer, or the null backend headless. Voices are numbered by the
// backend; 0 means a clip could not be played. Owned by the audio system; main thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Resources.h"

namespace tw::engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // volume is 0..1, the source's volume times the listener's.
    virtual int Play(const AudioResource& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Once a frame, with the unscaled time.
    virtual void Update(double /*unscaledTime*/) {}
};

// Plays nothing and records what was asked: a one-shot voice plays for its clip's length (a clip
// of unknown length ends at the next frame), a looping one until stopped.
class NullAudioBackend final : public AudioBackend {
public:
    struct Played {
        std::string clip;  // resource name
        bool loop = false;
        float volume = 1;
        double time = 0;  // unscaled seconds
        int voice = 0;
    };

    int Play(const AudioResource& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Update(double unscaledTime) override;

    const std::vector<Played>& History() const { return history; }
    std::vector<std::string> PlayedClips() const;
    // The volume a playing voice has now; -1 when it is not playing.
    float VoiceVolume(int voice) const;
    int PlayingCount() const { return static_cast<int>(voices.size()); }

private:
    struct Voice {
        double ends = 0;  // unscaled time; infinite for loops
        float volume = 1;
    };
    std::vector<Played> history;
    std::unordered_map<int, Voice> voices;
    double now = 0;
    int nextVoice = 1;
};

}  // namespace tw::engine
