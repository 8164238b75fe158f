// The two sound switches in the preference store: "useSound" (effects) and "useMusic" (background
// music), 1 on and 0 off, written as on at first start. Process-wide singleton; main thread only.
#pragma once

#include <string_view>

#include "core/Singleton.h"

namespace tw::ui {

class SoundManager : public Tamblewood::Core::Singleton<SoundManager> {
public:
    static constexpr std::string_view UseSoundKey = "useSound";
    static constexpr std::string_view UseMusicKey = "useMusic";

    // Writes the defaults of absent switches and prints the effects switch.
    void StartSoundManager();
    void SetDefaultSound();
    void SetDefaultMusic();
    void NeedSound();
    void NeedMusic();
    // 0 becomes 1, anything else 0.
    void ToggleSound();
    void ToggleMusic();
};

}  // namespace tw::ui
