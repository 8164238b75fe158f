// A video player: a clip file is prepared (opened and its first picture decoded), then played, its
// pictures following the time it is advanced by. The desktop's is FFmpeg's decoding (Debian's
// libavformat, libavcodec and libswscale); a build without them gets a player that never becomes
// prepared and says why. Pictures are RGBA, top row first. No sound. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tw::video {

struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    std::uint64_t number = 0;  // counts the pictures shown since the clip was prepared
};

class VideoPlayer {
public:
    // Longest side of a picture a player decodes; a larger clip is refused.
    static constexpr int kMaxSide = 2048;

    virtual ~VideoPlayer() = default;

    // Forgets any clip and starts preparing this one. A clip that cannot be read stays unprepared,
    // with the reason in Error().
    virtual void Prepare(const std::filesystem::path& clip) = 0;
    virtual bool IsPrepared() const = 0;
    // Starts playing from the first picture; ignored until prepared.
    virtual void Play() = 0;
    virtual bool IsPlaying() const = 0;
    // Moves playback on; at the clip's end it starts again from the top.
    virtual void Advance(double seconds) = 0;
    // The picture to show; none before the clip is prepared.
    virtual const VideoFrame* CurrentFrame() const = 0;
    // Why the clip is not prepared; empty when nothing went wrong.
    virtual const std::string& Error() const = 0;
};

// The player of this platform.
std::unique_ptr<VideoPlayer> MakeVideoPlayer();

}  // namespace tw::video
