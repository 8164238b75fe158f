/*
 * Checks MixerAudio on SDL's dummy driver with a half-second clip written to a resource root. The
 * fixture prepares the driver setting, the file and the root, and each test then builds its own
 * mixer on the engine's resource manager. One test follows a clip from its length through playing
 * to stopping, the other asks twice for a clip that does not exist.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/desktop/MixerAudio.h"
#include "platform/engine/Resources.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::desktop {
namespace {

// A mono 16-bit PCM WAV of `seconds` of silence.
void WriteWav(const std::filesystem::path& file, int rate, double seconds) {
    auto samples = static_cast<std::uint32_t>(rate * seconds);
    // Half a second at 22050 Hz is 11025 samples, so 22050 bytes.
    std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts what follows this field: the other 36 header bytes and the samples.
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

class MixerAudioTest : public testing::EngineFixture {
protected:
    MixerAudioTest() {
        // The dummy driver mixes without a sound card, as on a build machine.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(DataDir() / "shipped" / "Sounds");
        WriteWav(DataDir() / "shipped" / "Sounds" / "Step.wav", 22050, 0.5);
        engine::ResourceManager::Get(GetEngine()).AddRoot(DataDir() / "shipped");
    }
};

TEST_F(MixerAudioTest, PlaysClipsByResourceNameAndStopsThem) {
    MixerAudio audio(engine::ResourceManager::Get(GetEngine()));
    ASSERT_TRUE(audio.HasDevice());
    EXPECT_NEAR(audio.Length("Sounds/Step"), 0.5, 0.01);
    // Looped, so the clip can't run out before the check that it plays; only Stop ends it.
    int channel = audio.Play("Sounds/Step", MixerAudio::Loop::Forever, 0.5f);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(audio.IsPlaying(channel));
    audio.Stop(channel);
    EXPECT_FALSE(audio.IsPlaying(channel));
}

TEST_F(MixerAudioTest, MissingClipIsReportedOnceAndNotPlayed) {
    MixerAudio audio(engine::ResourceManager::Get(GetEngine()));
    EXPECT_EQ(audio.Play("Sounds/Missing", MixerAudio::Loop::Once, 1), -1);
    EXPECT_EQ(audio.Play("Sounds/Missing", MixerAudio::Loop::Once, 1), -1);
    EXPECT_TRUE(LoggedWarning("no sound named 'Sounds/Missing'"));
    // The second request must return -1 without logging again.
    EXPECT_EQ(console.Count(engine::Console::Severity::Warning), 1);
}

}  // namespace
}  // namespace tw::desktop
