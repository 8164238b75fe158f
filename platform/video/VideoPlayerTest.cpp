// The video player on the game's own intro clip: prepared with its first picture, playing on as
// time advances and round again at the end; a damaged or missing clip never becomes prepared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/video/VideoPlayer.h"

namespace tw::video {
namespace {

const std::filesystem::path kClip = std::filesystem::path(TW_SOURCE_DIR) / "data/Video/ClassroomIntro.mp4";

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef TW_HAS_FFMPEG
        GTEST_SKIP() << "built without FFmpeg's libraries";
#endif
    }
};

TEST_F(VideoPlayerTest, TheIntroClipIsPreparedAndPlaysRoundAgain) {
    std::unique_ptr<VideoPlayer> player = MakeVideoPlayer();
    player->Prepare(kClip);
    ASSERT_TRUE(player->IsPrepared()) << player->Error();
    const VideoFrame* frame = player->CurrentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 320);
    EXPECT_EQ(frame->height, 180);
    ASSERT_EQ(frame->rgba.size(), 320u * 180u * 4u);
    // The board's cream in the middle of the first picture, the night sky at its top left.
    const auto pixel = [&](int x, int y) {
        return &frame->rgba[(static_cast<std::size_t>(y) * 320 + x) * 4];
    };
    EXPECT_GT(pixel(160, 170)[0], 200);
    EXPECT_LT(pixel(4, 120)[0], 60);
    EXPECT_EQ(pixel(4, 120)[3], 255);

    player->Advance(1.0);
    EXPECT_EQ(frame->number, 1u) << "nothing moves before Play";
    player->Play();
    player->Advance(1.0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(frame->number, 13u) << "twelve pictures a second";
    player->Advance(2.5);  // past the end of the 3-second clip
    EXPECT_TRUE(player->IsPlaying()) << "it starts again from the top";
    EXPECT_GT(frame->number, 36u);
}

TEST_F(VideoPlayerTest, ADamagedOrMissingClipIsNeverPrepared) {
    const std::filesystem::path damaged = std::filesystem::temp_directory_path() / "tw-damaged-clip.mp4";
    {
        std::ifstream in(kClip, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes.resize(bytes.size() / 5);  // the header survives, the pictures do not
        for (std::size_t i = 64; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        std::ofstream(damaged, std::ios::binary) << bytes;
    }
    for (const std::filesystem::path& clip : {damaged, kClip.parent_path() / "NoSuchClip.mp4"}) {
        std::unique_ptr<VideoPlayer> player = MakeVideoPlayer();
        player->Prepare(clip);
        EXPECT_FALSE(player->IsPrepared()) << clip;
        EXPECT_FALSE(player->Error().empty());
        EXPECT_EQ(player->CurrentFrame(), nullptr);
        player->Play();
        player->Advance(1.0);
        EXPECT_FALSE(player->IsPlaying());
    }
    std::filesystem::remove(damaged);
}

}  // namespace
}  // namespace tw::video
