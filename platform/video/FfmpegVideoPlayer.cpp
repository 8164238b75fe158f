// The desktop's video player over FFmpeg's libraries: the container is opened, its best video
// stream decoded picture by picture and each picture converted to RGBA. Decoding happens on the
// main thread as playback advances; the clips are short and small.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>

#include "platform/video/VideoPlayer.h"

namespace tw::video {
namespace {

// Plays a clip by decoding pictures against a clock that the caller moves forward. Prepare opens
// the container and the decoder and decodes the first picture, so there is something to show
// before Play. Advance decodes the pictures that have fallen due and starts the clip over at its
// end. DecodeNext feeds packets to the decoder until a picture comes out, and Convert writes it as
// RGBA into the one frame that CurrentFrame hands out. The FFmpeg objects are owned by unique_ptr
// through small deleters.
struct FormatClose {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
// The library wants the pointer's address so that it can null it; here that is the parameter's own
// copy.
struct CodecFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleFree {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

class FfmpegVideoPlayer final : public VideoPlayer {
public:
    void Prepare(const std::filesystem::path& clip) override {
        Reset();
        const std::string problem = Open(clip);
        if (!problem.empty()) {
            // Drops what a failed Open left half built. Reset also clears `error`, so the message
            // is set after it.
            Reset();
            error = clip.filename().string() + ": " + problem;
            return;
        }
        prepared = true;
    }
    bool IsPrepared() const override { return prepared; }
    void Play() override {
        if (!prepared) return;
        playing = true;
        shownTime = 0;
    }
    bool IsPlaying() const override { return playing; }
    void Advance(double seconds) override {
        if (!playing || seconds <= 0) return;
        clock += seconds;
        // Pictures due by now are decoded in turn; the last one is shown.
        while (clock >= shownTime + frameDuration) {
            // With 0.04 s per picture, Advance(0.1) from the start decodes the pictures due at
            // 0.04 and 0.08 and leaves 0.02 s for the next call.
            shownTime += frameDuration;
            if (!DecodeNext()) {
                // At the end the clip goes back to its first picture. If that fails too, playback
                // stops and the last picture stays in `frame`.
                if (!Rewind() || !DecodeNext()) {
                    playing = false;
                    return;
                }
                // Time left over from the old run is dropped, which also ends the loop.
                clock = shownTime = 0;
            }
        }
    }
    // The pointer leads into the player, so a later Advance or Prepare changes the picture behind
    // it.
    const VideoFrame* CurrentFrame() const override { return prepared ? &frame : nullptr; }
    const std::string& Error() const override { return error; }

private:
    void Reset() {
        scale.reset();
        codec.reset();
        format.reset();
        prepared = playing = false;
        error.clear();
        clock = shownTime = 0;
        frame = {};
    }

    // Returns an empty string on success, else the reason, which Prepare puts after the file name.
    std::string Open(const std::filesystem::path& clip) {
        AVFormatContext* opened = nullptr;
        if (avformat_open_input(&opened, clip.string().c_str(), nullptr, nullptr) < 0)
            return "cannot be opened";
        // Ownership is taken after a successful open; on failure the library leaves nothing to
        // release.
        format.reset(opened);
        if (avformat_find_stream_info(format.get(), nullptr) < 0) return "no stream information";
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) return "no video stream";
        codec.reset(avcodec_alloc_context3(decoder));
        if (!codec) return "no decoder";
        const AVStream* video = format->streams[stream];
        if (avcodec_parameters_to_context(codec.get(), video->codecpar) < 0) return "unreadable parameters";
        if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return "the decoder does not open";
        if (codec->width <= 0 || codec->height <= 0 || codec->width > kMaxSide || codec->height > kMaxSide)
            return "pictures of an unsupported size";
        const AVRational rate = av_guess_frame_rate(format.get(), format->streams[stream], nullptr);
        // The duration is the rate turned over: 30000/1001 pictures a second gives about 0.0334 s
        // each. An unknown rate counts as 25 a second.
        frameDuration = rate.num > 0 && rate.den > 0 ? static_cast<double>(rate.den) / rate.num : 1.0 / 25;
        decoded.reset(av_frame_alloc());
        packet.reset(av_packet_alloc());
        if (!decoded || !packet) return "out of memory";
        if (!DecodeNext()) return "no picture could be decoded";
        return "";
    }

    bool Rewind() {
        if (av_seek_frame(format.get(), stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
        // Without the flush, the decoder could still hand out pictures from before the seek, and
        // once drained it would take no new packets.
        avcodec_flush_buffers(codec.get());
        return true;
    }

    // The next picture into `frame`; false at the end of the clip or on a damaged one.
    bool DecodeNext() {
        while (true) {
            // Asked before more is read, because one packet can yield several pictures.
            const int received = avcodec_receive_frame(codec.get(), decoded.get());
            if (received == 0) return Convert();
            if (received != AVERROR(EAGAIN)) return false;
            const int read = av_read_frame(format.get(), packet.get());
            if (read < 0) {
                // Pictures still held after this come out one per call through the receive at the
                // top of the loop, until the decoder reports its end.
                avcodec_send_packet(codec.get(), nullptr);  // drain what the decoder holds
                if (avcodec_receive_frame(codec.get(), decoded.get()) == 0) return Convert();
                return false;
            }
            const bool ours = packet->stream_index == stream;
            const int sent = ours ? avcodec_send_packet(codec.get(), packet.get()) : 0;
            // Released before `sent` is checked, so packets of other streams and refused ones are
            // freed as well.
            av_packet_unref(packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
        }
    }

    bool Convert() {
        const int width = decoded->width;
        const int height = decoded->height;
        // Checked for each picture, since the size can change within a stream.
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
        // The call returns the old context or frees it and makes a new one, so the unique_ptr must
        // let go first or it would be freed twice.
        scale.reset(sws_getCachedContext(scale.release(), width, height,
                                         static_cast<AVPixelFormat>(decoded->format), width, height,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scale) return false;
        frame.width = width;
        frame.height = height;
        frame.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        // RGBA is a single packed plane, with rows of width * 4 bytes and no padding.
        uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(scale.get(), decoded->data, decoded->linesize, 0, height, planes, strides);
        av_frame_unref(decoded.get());
        // Goes up with each converted picture, also across restarts of the clip, until Reset.
        ++frame.number;
        return true;
    }

    std::unique_ptr<AVFormatContext, FormatClose> format;
    std::unique_ptr<AVCodecContext, CodecFree> codec;
    std::unique_ptr<AVFrame, FrameFree> decoded;
    std::unique_ptr<AVPacket, PacketFree> packet;
    std::unique_ptr<SwsContext, ScaleFree> scale;
    int stream = -1;
    double frameDuration = 1.0 / 25;
    // While playing, Advance leaves `clock` less than one `frameDuration` ahead of `shownTime`,
    // the moment the current picture fell due.
    double clock = 0;
    double shownTime = 0;
    bool prepared = false;
    bool playing = false;
    VideoFrame frame;
    std::string error;
};

}  // namespace

std::unique_ptr<VideoPlayer> MakeVideoPlayer() { return std::make_unique<FfmpegVideoPlayer>(); }

}  // namespace tw::video
