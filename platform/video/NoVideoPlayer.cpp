// A build without FFmpeg's libraries: clips are never prepared, and the reason says so.
#include <memory>

#include "platform/video/VideoPlayer.h"

namespace tw::video {
namespace {

class NoVideoPlayer final : public VideoPlayer {
public:
    void Prepare(const std::filesystem::path&) override { error = "this build plays no video"; }
    bool IsPrepared() const override { return false; }
    void Play() override {}
    bool IsPlaying() const override { return false; }
    void Advance(double) override {}
    const VideoFrame* CurrentFrame() const override { return nullptr; }
    const std::string& Error() const override { return error; }

private:
    std::string error;
};

}  // namespace

std::unique_ptr<VideoPlayer> MakeVideoPlayer() { return std::make_unique<NoVideoPlayer>(); }

}  // namespace tw::video
