/*
 * Keeps two integer switches in the current engine's preferences and logs their values. The object
 * holds no copy, so each read sees what was last stored. StartSoundManager fills in absent
 * switches before it logs.
 */
#include "ui/SoundManager.h"

#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"

namespace tw::ui {
namespace {

engine::Preferences& Prefs() { return engine::Engine::Current().Prefs(); }

void WriteDefault(std::string_view key) {
    // Writes absent keys only, so a switch stored as 0 stays off at the next start.
    if (!Prefs().HasKey(key)) Prefs().SetInt(key, 1);
}

void Toggle(std::string_view key) {
    // An absent key reads as 0 and so becomes 1.
    const int value = Prefs().GetInt(key, 0) == 0 ? 1 : 0;
    Prefs().SetInt(key, value);
    engine::Console::Log("CHANGE PLAYER PREF::::" + std::to_string(value));
}

}  // namespace

void SoundManager::StartSoundManager() {
    SetDefaultSound();
    SetDefaultMusic();
    NeedSound();
}

void SoundManager::SetDefaultSound() { WriteDefault(UseSoundKey); }

void SoundManager::SetDefaultMusic() { WriteDefault(UseMusicKey); }

void SoundManager::NeedSound() {
    engine::Console::Log("USE SOUND::::" + std::to_string(Prefs().GetInt(UseSoundKey, 0)));
}

void SoundManager::NeedMusic() {
    engine::Console::Log("USE MUSIC::::" + std::to_string(Prefs().GetInt(UseMusicKey, 0)));
}

void SoundManager::ToggleSound() { Toggle(UseSoundKey); }

void SoundManager::ToggleMusic() { Toggle(UseMusicKey); }

}  // namespace tw::ui
