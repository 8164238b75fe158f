/*
 * Runs the mixer backend behind the engine's audio system, on SDL's dummy driver and with sound
 * files written for each test. The fixture writes a good and an undecodable clip, adds their
 * folder as a resource root, then opens the backend and moves it into the audio system. The tests
 * reach it from there, through a source, the backend interface or one-shot calls, and check voices
 * and logged warnings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/desktop/MixerAudioBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::desktop {
namespace {

// A mono 16-bit PCM WAV of `seconds` of silence.
void WriteWav(const std::filesystem::path& file, int rate, double seconds) {
    auto samples = static_cast<std::uint32_t>(rate * seconds);
    // Two bytes a sample: 2 seconds at 22050 Hz are 44100 samples, so 88200 bytes.
    std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header follow them, then the
    // data.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class MixerAudioBackendTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        // The dummy driver mixes without a sound card, as on a build machine.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(DataDir() / "shipped" / "Sounds");
        WriteWav(DataDir() / "shipped" / "Sounds" / "Music.wav", 22050, 2);
        WriteWav(DataDir() / "shipped" / "Sounds" / "Broken.wav", 22050, 0.1);
        // Text replaces the wave just written, so the resource manager still finds the file by
        // name but the mixer can't decode it.
        std::ofstream(DataDir() / "shipped" / "Sounds" / "Broken.wav", std::ios::trunc) << "not a wave";
        engine::ResourceManager::Get(GetEngine()).AddRoot(DataDir() / "shipped");
        std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open();
        // Skipping in SetUp keeps the test body from running without a backend.
        if (!mixer) GTEST_SKIP() << "SDL's dummy audio driver is not available";
        engine::AudioSystem::Get(GetEngine()).SetBackend(std::move(mixer));
    }
};

TEST_F(MixerAudioBackendTest, SourcesPlayLoopAndStopThroughTheMixer) {
    auto& source =
        engine::GameObject::Create("Music").AddComponent<engine::AudioSource>("Sounds/Music", true);
    Frames(1);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.SetVolume(0.3f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MixerAudioBackendTest, VoicesAreNotConfusedWhenAChannelIsReused) {
    engine::AudioBackend& backend = engine::AudioSystem::Get(GetEngine()).Backend();
    auto clip = engine::ResourceManager::Get(GetEngine()).LoadAudio("Sounds/Music");
    // Not looped, but the clip lasts 2 seconds, so it can't end on its own before the checks
    // below.
    int first = backend.Play(*clip, false, 1);
    backend.Stop(first);
    int second = backend.Play(*clip, false, 1);  // likely on the channel the first one left
    EXPECT_NE(first, second);
    EXPECT_FALSE(backend.IsPlaying(first));
    EXPECT_TRUE(backend.IsPlaying(second));
}

TEST_F(MixerAudioBackendTest, MissingAndUnreadableClipsPlayNothingAndAreReportedOnce) {
    engine::AudioSystem& audio = engine::AudioSystem::Get(GetEngine());
    EXPECT_EQ(audio.PlayOneShot("Sounds/Missing"), 0);
    EXPECT_EQ(audio.PlayOneShot("Sounds/Broken"), 0);
    EXPECT_EQ(audio.PlayOneShot("Sounds/Broken"), 0);
    EXPECT_TRUE(LoggedWarning("no sound named 'Sounds/Missing'"));
    EXPECT_TRUE(LoggedWarning("clip 'Sounds/Broken' can't be read"));
    // Three plays give two warnings: one for the missing clip and one for the broken file, whose
    // failed load the backend remembers.
    EXPECT_EQ(console.Count(engine::Console::Severity::Warning), 2);
}

}  // namespace
}  // namespace tw::desktop
