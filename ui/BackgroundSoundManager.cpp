/*
 * Keeps one looping source and the name of the music that the present scene calls for. A loaded
 * scene picks the name and starts it through PlayBackgroundMusic, while Update copies the
 * preference to the source's enabled flag. The name is kept current even while music is off, so
 * Update can hand it to the source when music returns. Awake must come first, as it sets up the
 * source and both names.
 */
#include "ui/BackgroundSoundManager.h"

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "ui/SoundManager.h"

namespace tw::ui {
namespace {

int UseMusic() { return engine::Engine::Current().Prefs().GetInt(SoundManager::UseMusicKey, 0); }

std::string LoadClip(const char* name) {
    auto clip = engine::ResourceManager::Get().LoadAudio(name);
    return clip->IsPlaceholder() ? std::string() : clip->name;
}

}  // namespace

void BackgroundSoundManager::Awake() {
    auto* source = Owner().GetComponent<engine::AudioSource>();
    if (!source) source = &Owner().AddComponent<engine::AudioSource>();
    source->loop = true;
    // Music turned back on resumes as soon as the source is enabled again.
    source->playOnEnable = true;
    audioSource = engine::Ref(source);
    inGameMusic = LoadClip(InGameMusicClip);
    menuMusic = LoadClip(MenuMusicClip);
    // With the menu music as the starting value, a first menu scene is no change for
    // OnSceneLoaded, which then starts nothing.
    currentMusic = menuMusic;
}

void BackgroundSoundManager::OnEnable() {
    // The listener captures this, so it must not outlive the component; OnDisable removes it by
    // the id kept here.
    sceneListener = engine::Engine::Current().Scenes().AddLoadedListener(
        [this](const std::string& sceneName) { OnSceneLoaded(sceneName); });
}

void BackgroundSoundManager::OnDisable() {
    engine::Engine::Current().Scenes().RemoveLoadedListener(sceneListener);
}

void BackgroundSoundManager::Update() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    const bool enable = UseMusic() != 0;
    // What plays when the source comes back is the music of the scene now.
    if (enable && !source->Enabled()) source->clip = currentMusic;
    // Enabling comes after the clip is set, because the source starts playing whatever clip it
    // holds at that moment.
    source->SetEnabled(enable);
}

void BackgroundSoundManager::StartBackgroundSoundManager() {
    if (!audioSource) audioSource = engine::Ref(Owner().GetComponent<engine::AudioSource>());
    if (engine::AudioSource* source = audioSource.Get()) source->SetVolume(1);
    PlayBackgroundMusic();
}

void BackgroundSoundManager::PlayBackgroundMusic() {
    engine::AudioSource* source = audioSource.Get();
    if (!source || UseMusic() != 1) return;
    source->clip = currentMusic;
    source->Play();
}

void BackgroundSoundManager::StopMusic() {
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void BackgroundSoundManager::OnSceneLoaded(const std::string& sceneName) {
    engine::Console::Log("currentMusic.name :: " + currentMusic);
    // The text may stand anywhere in the name, so "ARGameMode2" matches too.
    if (sceneName.find("ARGameMode") != std::string::npos) {
        currentMusic = inGameMusic;
        PlayBackgroundMusic();
    } else if (currentMusic != menuMusic) {
        currentMusic = menuMusic;
        PlayBackgroundMusic();
    }
}

engine::AudioSource* BackgroundSoundManager::Source() const { return audioSource.Get(); }

}  // namespace tw::ui
