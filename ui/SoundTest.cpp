/*
 * Checks the sound switches together with the two players that obey them, AudioManager for effects
 * and BackgroundSoundManager for music. The tests write preferences directly, call a service or
 * run a frame, and then judge by the play history, the number of sounds playing and the console
 * log. The music tests call StartSoundManager first, since it stores the music switch as on.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "ui/AudioManager.h"
#include "ui/BackgroundSoundManager.h"
#include "ui/SoundManager.h"
#include "ui/testing/UiShellFixture.h"

namespace tw::ui {
namespace {

using Type = AudioManager::SFXTypes;

class SoundTest : public testing::UiShellFixture {
protected:
    static constexpr const char* kMenu = "Audio/Commercial_Ambient";
    static constexpr const char* kInGame = "Audio/Children_Play";

    void RegisterScenes() {
        // The scenes build nothing; the music tests need only the change of scene.
        for (const char* scene : {"Home", "LevelMap", "ARGameMode_Single"})
            GetEngine().Scenes().Register(scene, [](auto&) {});
    }
    void LoadScene(const char* scene) {
        GetEngine().Scenes().Load(scene);
        // One frame lets the load take effect before a test counts what was played.
        Frames(1);
    }
};

TEST_F(SoundTest, SwitchesDefaultToOnAtFirstStartAndToggle) {
    EXPECT_FALSE(Prefs().HasKey("useSound"));
    SoundManager::Instance()->StartSoundManager();
    EXPECT_EQ(Prefs().GetInt("useSound"), 1);
    EXPECT_EQ(Prefs().GetInt("useMusic"), 1);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "USE SOUND::::1"));

    // A value that is neither on nor off: the toggles take it from 5 to 0 and then to 1.
    Prefs().SetInt("useSound", 5);
    SoundManager::Instance()->ToggleSound();
    EXPECT_EQ(Prefs().GetInt("useSound"), 0) << "anything but 0 toggles to 0";
    SoundManager::Instance()->ToggleSound();
    EXPECT_EQ(Prefs().GetInt("useSound"), 1);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "CHANGE PLAYER PREF::::1"));

    Prefs().SetInt("useMusic", 0);
    SoundManager::Instance()->StartSoundManager();
    EXPECT_EQ(Prefs().GetInt("useMusic"), 0) << "a stored switch is kept";
}

TEST_F(SoundTest, EffectsStaySilentWhileUseSoundIsOffOrAbsent) {
    AudioManager& audio = *AudioManager::Instance();
    // Played with the switch absent, then with it at 0; neither call may reach the history.
    audio.PlayGetCrystalSound();
    Prefs().SetInt("useSound", 0);
    audio.PlayWinningAnimation();
    EXPECT_TRUE(Audio().History().empty());
    EXPECT_FALSE(LoggedNormal("audio clips are loaded")) << "no clip is looked up while effects are off";

    Prefs().SetInt("useSound", 1);
    audio.PlayGetCrystalSound();
    // The clips are loaded by the first effect played with the switch on.
    EXPECT_TRUE(LoggedNormal("Total 5 audio clips are loaded"));
    audio.PlayReadyGo();
    audio.PlayGeneralConfirmSFX();
    audio.PlayGeneralReleaseDragSFX();
    // Four clips in the order of the calls, with no entry from the two silent ones above.
    EXPECT_EQ(Audio().PlayedClips(),
              (std::vector<std::string>{"Audio/SFX01", "Audio/SFX03", "Audio/SFX04", "Audio/SFX05"}));
    EXPECT_FLOAT_EQ(Audio().History().front().volume, AudioManager::EffectsVolume);
    EXPECT_FALSE(Audio().History().front().loop);
    EXPECT_GE(Audio().PlayingCount(), 2) << "effects play over one another";

    audio.stopOpeningAnim();
    EXPECT_EQ(Audio().PlayingCount(), 0);
    // An id without a sound must end in a log line that names it.
    audio.PlaySFX(static_cast<Type>(9));
    EXPECT_TRUE(LoggedNormal("Sound effect is not existing, id = 9"));
    EXPECT_TRUE(audio.Owner().SurvivesSceneLoad());
}

TEST_F(SoundTest, WithEffectsOnTheClipsAreLoadedWhenTheServiceIsMade) {
    // Set before the service is made, so the clips load without any effect being played.
    Prefs().SetInt("useSound", 1);
    AudioManager::Instance()->WakeUp();
    EXPECT_TRUE(LoggedNormal("Total 5 audio clips are loaded"));
}

TEST_F(SoundTest, MenuMusicRunsOnAcrossMenusAndGameMusicRestartsInEveryGameScene) {
    RegisterScenes();
    SoundManager::Instance()->StartSoundManager();
    BackgroundSoundManager& music = *BackgroundSoundManager::Instance();
    music.StartBackgroundSoundManager();
    EXPECT_EQ(TimesPlayed(kMenu), 1);
    EXPECT_TRUE(Audio().History().back().loop);

    LoadScene("Home");
    LoadScene("LevelMap");
    EXPECT_EQ(TimesPlayed(kMenu), 1) << "not restarted between menus";
    LoadScene("ARGameMode_Single");
    LoadScene("ARGameMode_Single");
    // The same scene loaded twice counts two starts, unlike the menus, which share one.
    EXPECT_EQ(TimesPlayed(kInGame), 2);
    LoadScene("Home");
    // The first start plus this one, as the game music came in between.
    EXPECT_EQ(TimesPlayed(kMenu), 2);
    EXPECT_TRUE(music.Source()->IsPlaying());
}

TEST_F(SoundTest, MusicFollowsTheUseMusicSwitchEveryFrame) {
    SoundManager::Instance()->StartSoundManager();
    BackgroundSoundManager& music = *BackgroundSoundManager::Instance();
    music.StartBackgroundSoundManager();
    Frames(1);
    ASSERT_TRUE(music.Source()->IsPlaying());

    Prefs().SetInt("useMusic", 0);
    // The source is switched on the next frame, so a frame runs before the check.
    Frames(1);
    EXPECT_FALSE(music.Source()->Enabled());
    EXPECT_EQ(Audio().PlayingCount(), 0);
    // Asking for music outright must stay silent too while the switch is off.
    music.PlayBackgroundMusic();
    EXPECT_EQ(Audio().PlayingCount(), 0);

    // 2 tells two rules apart: the source is enabled for it, yet the music does not start.
    Prefs().SetInt("useMusic", 2);
    Frames(1);
    EXPECT_TRUE(music.Source()->Enabled()) << "any value but 0 keeps the source on";
    // Stopped first, so the check below shows only what PlayBackgroundMusic did.
    music.StopMusic();
    music.PlayBackgroundMusic();
    EXPECT_FALSE(music.Source()->IsPlaying()) << "only 1 starts the music";

    Prefs().SetInt("useMusic", 1);
    // No frame is needed here: the source is still enabled from the value 2, and the call itself
    // heeds the new 1.
    music.PlayBackgroundMusic();
    EXPECT_TRUE(music.Source()->IsPlaying());
}

}  // namespace

}  // namespace tw::ui
