/*
 * Plays short sound effects as one-shots on a single source that the service adds to its own
 * object. A play request first reads the switch from the preferences, then fills the clip table if
 * that has not happened yet, then looks up the clip name for the type. The table holds names
 * rather than clips. Awake has to run before anything can be heard, since it makes the source.
 */
#include "ui/AudioManager.h"

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "ui/SoundManager.h"

namespace tw::ui {

using Category = Tamblewood::VextelLog::Log::Category;

void AudioManager::Awake() {
    // A live reference marks the setup as done; a repeated call would otherwise add a second
    // source to the same object.
    if (audioSFX) return;
    auto& source = Owner().AddComponent<engine::AudioSource>();
    source.SetVolume(EffectsVolume);
    audioSFX = engine::Ref(&source);
    // While effects are off nothing is played, so the clips are looked up when they are first heard.
    if (EffectsOn()) LoadClips();
    Owner().DontDestroyOnLoad();
}

bool AudioManager::EffectsOn() {
    return engine::Engine::Current().Prefs().GetInt(SoundManager::UseSoundKey, 0) != 0;
}

void AudioManager::LoadClips() {
    // Set whatever the loop finds, so a missing clip is not searched for again at each play.
    clipsLoaded = true;
    for (int id = sfxStartID; id <= sfxEndID; ++id) {
        const auto type = static_cast<SFXTypes>(id);
        auto clip = engine::ResourceManager::Get().LoadAudio(ClipName(type));
        audioClips[type] = clip->IsPlaceholder() ? std::string() : clip->name;
    }
    // The count includes entries with an empty name: the default range 1 to 5 gives 5 even when
    // clips are missing.
    TWLOG_Normal("Total " + std::to_string(audioClips.size()) + " audio clips are loaded", Category::Sound);
}

void AudioManager::PlaySFX(SFXTypes type) {
    if (!EffectsOn()) return;
    if (!clipsLoaded) LoadClips();
    const auto clip = audioClips.find(type);
    if (clip == audioClips.end()) {
        TWLOG_Normal("Sound effect is not existing, id = " + TypeName(type), Category::General);
        return;
    }
    // An entry without a clip plays as silence.
    if (engine::AudioSource* source = audioSFX.Get(); source && !clip->second.empty()) {
        source->PlayOneShot(clip->second);
    }
}

void AudioManager::stopOpeningAnim() {
    if (engine::AudioSource* source = audioSFX.Get()) source->Stop();
}

std::string AudioManager::ClipName(SFXTypes type) {
    char digits[16];
    // Value 3 gives "Audio/SFX03".
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(type));
    return std::string("Audio/SFX") + digits;
}

std::string AudioManager::TypeName(SFXTypes type) {
    switch (type) {
        case SFXTypes::GetCrystal:
            return "GetCrystal";
        case SFXTypes::WinningAnimation:
            return "WinningAnimation";
        case SFXTypes::CollabReadyGo:
            return "CollabReadyGo";
        case SFXTypes::ClickCommand:
            return "ClickCommand";
        case SFXTypes::ReleaseCommand:
            return "ReleaseCommand";
    }
    // Reached only by a value that is no enumerator: 7 cast to the type gives "7".
    return std::to_string(static_cast<int>(type));
}

engine::AudioSource* AudioManager::EffectsSource() const { return audioSFX.Get(); }

}  // namespace tw::ui
