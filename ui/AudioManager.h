// The five short sound effects, played once over whatever plays, while the "useSound" switch is
// on. Clips are the resources "Audio/SFX01" ... "Audio/SFX05", loaded when the service is made with
// the switch on, else when an effect is first played with it on.
// Process-wide singleton on a surviving object; main thread only.
#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class AudioSource;
}

namespace tw::ui {

class AudioManager : public Tamblewood::Core::Singleton<AudioManager> {
public:
    enum class SFXTypes {
        GetCrystal = 1,
        WinningAnimation = 2,
        CollabReadyGo = 3,
        ClickCommand = 4,
        ReleaseCommand = 5
    };

    static constexpr float EffectsVolume = 0.65f;

    // Nothing: reaching the service through its accessor makes it (and loads the clips) early.
    void WakeUp() {}
    void PlayGetCrystalSound() { PlaySFX(SFXTypes::GetCrystal); }
    void PlayWinningAnimation() { PlaySFX(SFXTypes::WinningAnimation); }
    void PlayReadyGo() { PlaySFX(SFXTypes::CollabReadyGo); }
    void PlayClickCommand() { PlaySFX(SFXTypes::ClickCommand); }
    void PlayReleaseCommand() { PlaySFX(SFXTypes::ReleaseCommand); }
    void PlayGeneralConfirmSFX() { PlaySFX(SFXTypes::ClickCommand); }
    void PlayGeneralReleaseDragSFX() { PlaySFX(SFXTypes::ReleaseCommand); }
    // Silent while "useSound" reads 0 (also when absent); a type without a clip entry is logged.
    void PlaySFX(SFXTypes type);
    // Stops the effects source.
    void stopOpeningAnim();

    // "Audio/SFX" + the value in two digits.
    static std::string ClipName(SFXTypes type);
    static std::string TypeName(SFXTypes type);
    engine::AudioSource* EffectsSource() const;

    int sfxStartID = 1;
    int sfxEndID = 5;

protected:
    void Awake() override;

private:
    static bool EffectsOn();
    void LoadClips();

    engine::Ref<engine::AudioSource> audioSFX;  // on this service's object
    bool clipsLoaded = false;
    std::map<SFXTypes, std::string> audioClips;  // "" for a clip that could not be found
};

}  // namespace tw::ui
