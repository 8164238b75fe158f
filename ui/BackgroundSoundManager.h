// Looping background music: the menu music across menu scenes (never restarted between them), the
// in-game music restarted in every game scene ("ARGameMode..."). The source is enabled exactly
// while "useMusic" is not 0, so switching music off silences it at once. Process-wide singleton;
// main thread only.
#pragma once

#include <string>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class AudioSource;
}

namespace tw::ui {

class BackgroundSoundManager : public Tamblewood::Core::Singleton<BackgroundSoundManager> {
public:
    static constexpr const char* InGameMusicClip = "Audio/Children_Play";
    static constexpr const char* MenuMusicClip = "Audio/Commercial_Ambient";

    // Full volume, and the current music plays (when music is on).
    void StartBackgroundSoundManager();
    // Only while "useMusic" is exactly 1: the current music from its start.
    void PlayBackgroundMusic();
    void StopMusic();

    const std::string& CurrentMusic() const { return currentMusic; }
    engine::AudioSource* Source() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnSceneLoaded(const std::string& sceneName);

    std::string inGameMusic;
    std::string menuMusic;
    std::string currentMusic;
    engine::Ref<engine::AudioSource> audioSource;  // on this service's object
    int sceneListener = 0;
};

}  // namespace tw::ui
