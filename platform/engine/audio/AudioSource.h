// Plays a clip (an audio resource by name) on its game object: play, stop, loop, volume, and
// one-shots that overlap. Stops when disabled or destroyed. Owned by its game object; main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace tw::engine {

class AudioSource final : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clip, bool loop = false) : clip(std::move(clip)), loop(loop) {}

    // Restarts the clip from the beginning.
    void Play();
    void Stop();
    // The clip named plays beside whatever this source plays, at volume x volumeScale.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    bool IsPlaying() const;
    float Volume() const { return volume; }
    void SetVolume(float value);  // clamped to 0..1
    bool Muted() const { return mute; }
    void SetMute(bool value);
    // Reapplies the volume to playing voices (after the listener's volume changed).
    void RefreshVolume();

    std::string clip;
    bool loop = false;
    bool playOnEnable = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float EffectiveVolume(float scale) const;

    float volume = 1;
    bool mute = false;
    int voice = 0;  // the clip started by Play; 0 when none
    struct OneShot {
        int voice;
        float scale;
    };
    std::vector<OneShot> oneShots;
};

}  // namespace tw::engine
