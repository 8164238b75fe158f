#include "ui/BackgroundSoundManager.h"

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "ui/SoundManager.h"

namespace {

int UseMusic() { return tw::engine::Engine::Current().Prefs().GetInt(SoundManager::UseMusicKey, 0); }

std::string LoadClip(const char* name) {
    auto clip = tw::engine::ResourceManager::Get().LoadAudio(name);
    return clip->IsPlaceholder() ? std::string() : clip->name;
}

}  // namespace

void BackgroundSoundManager::Awake() {
    auto* source = Owner().GetComponent<tw::engine::AudioSource>();
    if (!source) source = &Owner().AddComponent<tw::engine::AudioSource>();
    source->loop = true;
    // Music turned back on resumes as soon as the source is enabled again.
    source->playOnEnable = true;
    audioSource = tw::engine::Ref(source);
    inGameMusic = LoadClip(InGameMusicClip);
    menuMusic = LoadClip(MenuMusicClip);
    currentMusic = menuMusic;
}

void BackgroundSoundManager::OnEnable() {
    sceneListener = tw::engine::Engine::Current().Scenes().AddLoadedListener(
        [this](const std::string& sceneName) { OnSceneLoaded(sceneName); });
}

void BackgroundSoundManager::OnDisable() {
    tw::engine::Engine::Current().Scenes().RemoveLoadedListener(sceneListener);
}

void BackgroundSoundManager::Update() {
    tw::engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    const bool enable = UseMusic() != 0;
    // What plays when the source comes back is the music of the scene now.
    if (enable && !source->Enabled()) source->clip = currentMusic;
    source->SetEnabled(enable);
}

void BackgroundSoundManager::StartBackgroundSoundManager() {
    if (!audioSource) audioSource = tw::engine::Ref(Owner().GetComponent<tw::engine::AudioSource>());
    if (tw::engine::AudioSource* source = audioSource.Get()) source->SetVolume(1);
    PlayBackgroundMusic();
}

void BackgroundSoundManager::PlayBackgroundMusic() {
    tw::engine::AudioSource* source = audioSource.Get();
    if (!source || UseMusic() != 1) return;
    source->clip = currentMusic;
    source->Play();
}

void BackgroundSoundManager::StopMusic() {
    if (tw::engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void BackgroundSoundManager::OnSceneLoaded(const std::string& sceneName) {
    tw::engine::Console::Log("currentMusic.name :: " + currentMusic);
    if (sceneName.find("ARGameMode") != std::string::npos) {
        currentMusic = inGameMusic;
        PlayBackgroundMusic();
    } else if (currentMusic != menuMusic) {
        currentMusic = menuMusic;
        PlayBackgroundMusic();
    }
}

tw::engine::AudioSource* BackgroundSoundManager::Source() const { return audioSource.Get(); }
