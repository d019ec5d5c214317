/*
 * Turns a local movie file into timed RGBA pictures and queued sound. Opening probes the
 * container, picks the streams and sets up a decoder for each; the run then works from that state
 * on one thread, reading a packet, decoding it, converting each frame and handing it on. Pictures
 * travel in buffers borrowed from the picture queue, so a full queue holds the loop back, as does
 * too much waiting sound. A stop request is not a failure: the run ends early and reports success.
 */
#include "engine/video/MovieDecoder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include "engine/video/MovieAudioOutput.h"
#include "engine/video/MoviePictureConverter.h"
#include "engine/video/MoviePictureQueue.h"

namespace cocos2d {
namespace experimental {
namespace ui {

namespace {

// The container formats probed. Playlist and image-sequence demuxers, which
// open further files named inside the movie, are left out.
constexpr const char* kMovieFormats =
    "matroska,mov,mp4,avi,mpeg,mpegts,mpegvideo,m4v,h264,hevc,nut,ogg,flv,asf,ivf";
// The decoding thread stops reading while this much sound waits to be played.
constexpr double kMovieSoundAhead = 0.5;
// The backlog is polled: 5 ms is a hundredth of the half second kept waiting, so one nap too many
// costs little of that reserve.
constexpr auto kMovieSoundWaitStep = std::chrono::milliseconds(5);
// Frame length when the stream says nothing usable (seconds).
constexpr double kMovieDefaultFrameTime = 1.0 / 30.0;
// A movie whose streams end this much before the length its header gives
// was cut short.
constexpr double kMovieCutShortSlack = 0.5;
// Time stamps that go back or leap further ahead than this (seconds) are
// broken: the picture follows the one before, so a corrupt stamp cannot
// hold the movie up.
constexpr double kMovieLargestLeap = 5.0;

std::string libavError(const char* what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

// libav calls this while it reads; a nonzero result makes it give up with an error. Without a flag
// nothing is interrupted.
int interruptWhenStopped(void* opaque) {
    const auto* stop = static_cast<const std::atomic<bool>*>(opaque);
    return stop != nullptr && stop->load() ? 1 : 0;
}

// libav's free functions null the pointer they are given. Here that is only the deleter's own
// parameter, as the unique_ptr is already letting go of it.
struct CodecFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Both tests are needed: 4096 x 4096 passes on its sides, but its 16777216 pixels exceed the area
// of 9437184. The sides come first, which keeps the product small enough for a 32-bit long.
bool pictureSizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= MovieDecoder::kMaxSide && height <= MovieDecoder::kMaxSide &&
           static_cast<long>(width) * height <= MovieDecoder::kMaxArea;
}

std::unique_ptr<AVCodecContext, CodecFree> openCodec(const AVStream* stream, int threads, std::string* reason) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) {
        *reason = std::string("no decoder for ") + avcodec_get_name(stream->codecpar->codec_id);
        return nullptr;
    }
    std::unique_ptr<AVCodecContext, CodecFree> context(avcodec_alloc_context3(codec));
    if (!context) {
        *reason = "out of memory";
        return nullptr;
    }
    int result = avcodec_parameters_to_context(context.get(), stream->codecpar);
    if (result >= 0) {
        context->thread_count = std::max(1, threads);
        // Packet stamps count in the stream's time base, a unit the decoder cannot learn from the
        // codec parameters.
        context->pkt_timebase = stream->time_base;
        result = avcodec_open2(context.get(), codec, nullptr);
    }
    if (result < 0) {
        *reason = libavError("decoder does not open", result);
        return nullptr;
    }
    return context;
}

}  // namespace

// The destructor's body runs before the members go, so the container closes first and the decoders
// after it; they hold copies of the stream parameters. Closing accepts a null format, which is
// what a failed open leaves.
struct MovieDecoder::Streams {
    ~Streams() { avformat_close_input(&format); }
    AVFormatContext* format = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    std::unique_ptr<AVCodecContext, CodecFree> video;
    std::unique_ptr<AVCodecContext, CodecFree> audio;
    // One frame and one packet serve the whole movie. Either allocation may fail, so open checks
    // both before use.
    std::unique_ptr<AVFrame, FrameFree> frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketFree> packet{av_packet_alloc()};
    MoviePictureConverter converter;
    double origin = 0.0;       // movie time 0 in stream seconds
    double frameTime = kMovieDefaultFrameTime;
    // While this is negative, run counts from one frame before zero.
    double lastVideoTime = -1.0;
    double declaredLength = 0.0;  // 0: unknown
};

MovieDecoder::MovieDecoder() : streams_(std::make_unique<Streams>()) {}
MovieDecoder::~MovieDecoder() = default;

std::unique_ptr<MovieDecoder> MovieDecoder::open(const std::string& path, const std::atomic<bool>* stop,
                                                 std::string* reason, int threads) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        *reason = "not a file";
        return nullptr;
    }
    av_log_set_level(AV_LOG_QUIET);  // failures are reported by the player, one line each
    // A stream's own headers may name a far larger picture than its
    // container: no block libav allocates may exceed what the largest
    // allowed picture needs, so such a file fails at once instead of
    // filling memory.
    av_max_alloc(kLargestAllocation);
    // The constructor is private, so make_unique cannot reach it. From here on an early return
    // releases whatever was opened so far through Streams.
    std::unique_ptr<MovieDecoder> decoder(new MovieDecoder());
    Streams& s = *decoder->streams_;
    if (!s.frame || !s.packet) {
        *reason = "out of memory";
        return nullptr;
    }
    // Allocated ahead of avformat_open_input so that the interrupt callback already works while
    // the file is opened and probed.
    s.format = avformat_alloc_context();
    if (s.format == nullptr) {
        *reason = "out of memory";
        return nullptr;
    }
    s.format->interrupt_callback.callback = &interruptWhenStopped;
    // The const goes only to fit a void pointer; the callback just reads. The flag must outlive
    // the decoder, since the reads in run consult it too.
    s.format->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(stop);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kMovieFormats, 0);
    // "file:" keeps a name that looks like another protocol a file name.
    int result = avformat_open_input(&s.format, ("file:" + path).c_str(), nullptr, &options);
    // libav removes the options it used and leaves the others, so the dictionary is freed after
    // success and failure alike.
    av_dict_free(&options);
    if (result < 0) {
        s.format = nullptr;  // freed by libav
        *reason = libavError("not a movie libav can open", result);
        return nullptr;
    }
    // Reads some packets ahead to fill in what the headers leave out, such as the picture size
    // tested below. Those packets are kept and come again from av_read_frame.
    result = avformat_find_stream_info(s.format, nullptr);
    if (result < 0) {
        *reason = libavError("streams unreadable", result);
        return nullptr;
    }
    s.videoIndex = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s.videoIndex < 0) {
        *reason = "no video stream";
        return nullptr;
    }
    const AVStream* video = s.format->streams[s.videoIndex];
    if (!pictureSizeAllowed(video->codecpar->width, video->codecpar->height)) {
        *reason = "picture size " + std::to_string(video->codecpar->width) + " x " +
                  std::to_string(video->codecpar->height) + " not allowed";
        return nullptr;
    }
    s.video = openCodec(video, threads, reason);
    if (!s.video) return nullptr;
    const AVRational rate = av_guess_frame_rate(s.format, const_cast<AVStream*>(video), nullptr);
    // A rate of 25/1 becomes 0.04 s. A rate of 1/10 would give 10 s and is held to 1 s; an unknown
    // rate keeps the default.
    if (rate.num > 0 && rate.den > 0) s.frameTime = std::clamp(av_q2d(av_inv_q(rate)), 0.001, 1.0);
    // Start and duration count in microseconds: a start of 1400000 makes the origin 1.4 s, which
    // is taken off each stamp so that the movie begins near 0.
    if (s.format->start_time != AV_NOPTS_VALUE) s.origin = static_cast<double>(s.format->start_time) / AV_TIME_BASE;
    if (s.format->duration > 0) s.declaredLength = static_cast<double>(s.format->duration) / AV_TIME_BASE;

    MovieStreamInfo& info = decoder->info_;
    info.width = video->codecpar->width;
    info.height = video->codecpar->height;
    for (unsigned i = 0; i < s.format->nb_streams; ++i) {
        if (s.format->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
        const AVCodecParameters* audio = s.format->streams[i]->codecpar;
        // Sound is optional: if its decoder does not open, the reason goes to audioProblem,
        // audioIndex stays -1 and open still succeeds, leaving a silent movie.
        s.audio = openCodec(s.format->streams[i], threads, &info.audioProblem);
        if (s.audio && (s.audio->sample_rate <= 0 || s.audio->ch_layout.nb_channels <= 0)) {
            info.audioProblem = "sound format unknown";
            s.audio.reset();
        }
        if (s.audio) {
            s.audioIndex = static_cast<int>(i);
            info.hasAudio = true;
            info.audioRate = audio->sample_rate > 0 ? audio->sample_rate : s.audio->sample_rate;
            info.audioChannels = s.audio->ch_layout.nb_channels >= 2 ? 2 : 1;
        }
        break;  // the first audio stream only
    }
    // Everything else is not read.
    for (unsigned i = 0; i < s.format->nb_streams; ++i) {
        if (static_cast<int>(i) != s.videoIndex && static_cast<int>(i) != s.audioIndex) {
            s.format->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    return decoder;
}

// Another thread must take pictures and give them back, or acquire waits. Whoever sets stop must
// also wake the queue to end that wait. The queue is not marked as ended here; that is left to the
// caller.
bool MovieDecoder::run(MoviePictureQueue& pictures, MovieAudioOutput* audio, const std::atomic<bool>& stop,
                       std::string* reason) {
    Streams& s = *streams_;
    AVFrame* frame = s.frame.get();
    const AVStream* videoStream = s.format->streams[s.videoIndex];
    const AVStream* audioStream = s.audioIndex >= 0 ? s.format->streams[s.audioIndex] : nullptr;

    // A stamp of 90000 in a 1/90000 time base is 1.0 s, and with an origin of 0.4 s it is movie
    // time 0.6.
    auto streamTime = [&](const AVStream* stream, int64_t pts, double fallback) {
        if (pts == AV_NOPTS_VALUE) return fallback;
        return static_cast<double>(pts) * av_q2d(stream->time_base) - s.origin;
    };

    auto showPicture = [&]() -> bool {
        // A stream may change its size midway, so the check made on opening is repeated before the
        // buffer is sized from this frame.
        if (!pictureSizeAllowed(frame->width, frame->height)) {
            *reason = "picture size " + std::to_string(frame->width) + " x " + std::to_string(frame->height) +
                      " not allowed";
            return false;
        }
        std::unique_ptr<VideoPicture> picture = pictures.acquire(stop);
        if (!picture) return true;  // stopping
        picture->width = frame->width;
        picture->height = frame->height;
        // A recycled picture keeps its memory, so at a steady size this allocates nothing.
        picture->rgba.resize(static_cast<size_t>(frame->width) * frame->height * 4);
        if (!s.converter.convert(*frame, picture->rgba.data(), reason)) {
            // The queue still counts this buffer as made, so it goes back instead of being
            // dropped.
            pictures.recycle(std::move(picture));
            return false;
        }
        AVRational shape = av_guess_sample_aspect_ratio(s.format, const_cast<AVStream*>(videoStream), frame);
        // Pixels need not be square: 720 x 576 with 16:15 pixels gives 1.333, a 4:3 picture. An
        // unknown shape counts as square.
        const double pixelShape = shape.num > 0 && shape.den > 0 ? av_q2d(shape) : 1.0;
        picture->aspectRatio =
            static_cast<float>(std::clamp(pixelShape * frame->width / frame->height, 0.1, 10.0));
        // Starting one frame before zero puts a first picture without a stamp at exactly 0.
        const double previous = s.lastVideoTime < 0.0 ? -s.frameTime : s.lastVideoTime;
        const double stamped = streamTime(videoStream, frame->best_effort_timestamp, previous + s.frameTime);
        // The negated comparison also catches NaN. After a picture at 2.00 with 0.04 s frames,
        // stamps of 1.50 and 7.50 both become 2.04, while 6.00 is kept.
        const bool broken = !(stamped >= previous) || stamped > previous + kMovieLargestLeap;
        picture->time = broken ? previous + s.frameTime : stamped;
        s.lastVideoTime = picture->time;
        endTime_ = std::max(endTime_, picture->time + s.frameTime);
        // The picture is gone after this, so its time is read before.
        pictures.push(std::move(picture));
        return true;
    };

    // The sound's end follows from its first stamp and the samples since.
    double soundStart = -1.0;
    double soundLength = 0.0;
    auto playSound = [&]() -> bool {
        if (soundStart < 0.0) {
            const double stamped = streamTime(audioStream, frame->best_effort_timestamp, 0.0);
            // Only the first frame gets here, as the start is not negative afterwards. A first
            // stamp of -0.02 or 600 starts the sound at 0.
            soundStart = stamped >= 0.0 && stamped <= kMovieLargestLeap ? stamped : 0.0;
        }
        if (frame->sample_rate > 0) soundLength += static_cast<double>(frame->nb_samples) / frame->sample_rate;
        endTime_ = std::max(endTime_, soundStart + soundLength);
        return audio == nullptr || audio->queueFrame(frame, soundStart, reason);
    };

    // Sends one packet (null: the end) and takes every frame it gives.
    auto decode = [&](AVCodecContext* codec, const AVPacket* packet, bool isVideo) -> bool {
        // The loop below empties the decoder after each packet, so there is room for the next one.
        // A decoder that has already ended is let through.
        int result = avcodec_send_packet(codec, packet);
        if (result < 0 && result != AVERROR_EOF) {
            *reason = libavError(isVideo ? "picture does not decode" : "sound does not decode", result);
            return false;
        }
        while (!stop.load()) {
            result = avcodec_receive_frame(codec, frame);
            // EAGAIN means the decoder wants another packet, EOF that it is fully drained; both
            // end this packet normally.
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
            if (result < 0) {
                *reason = libavError(isVideo ? "picture does not decode" : "sound does not decode", result);
                return false;
            }
            const bool ok = isVideo ? showPicture() : playSound();
            // Lets go of the decoder's buffer, also after a failure; the picture or sound has been
            // copied out by now.
            av_frame_unref(frame);
            if (!ok) return false;
        }
        return true;
    };

    AVPacket* packet = s.packet.get();
    while (!stop.load()) {
        // A closed device reports 0 seconds, so closing the output ends this wait as well.
        while (audio != nullptr && !stop.load() && audio->queuedSeconds() > kMovieSoundAhead) {
            std::this_thread::sleep_for(kMovieSoundWaitStep);
        }
        const int result = av_read_frame(s.format, packet);
        if (result == AVERROR_EOF) break;
        if (result < 0) {
            // If open was given the same flag, a stop breaks off the read, which then arrives here
            // as an error.
            if (stop.load()) return true;
            *reason = libavError("file unreadable", result);
            return false;
        }
        bool ok = true;
        if (packet->stream_index == s.videoIndex) {
            ok = decode(s.video.get(), packet, true);
        } else if (packet->stream_index == s.audioIndex) {
            ok = decode(s.audio.get(), packet, false);
        }
        // Released before the result is looked at, so a failed decode does not keep the packet's
        // data.
        av_packet_unref(packet);
        if (!ok) return false;
    }
    if (stop.load()) return true;
    // Decoders hold frames back for reordering and threading. The null packet brings out the last
    // ones; without it the final pictures would be missing and the end time too early.
    if (!decode(s.video.get(), nullptr, true)) return false;
    if (s.audio && !decode(s.audio.get(), nullptr, false)) return false;
    // With a declared 60.00 s, an end at 59.60 passes and one at 59.40 fails. The pictures are
    // already queued by then; only the result tells of the cut.
    if (s.declaredLength > 0.0 && endTime_ + kMovieCutShortSlack < s.declaredLength) {
        char text[96];
        std::snprintf(text, sizeof text, "file cut short: it ends at %.2f s of %.2f s", endTime_, s.declaredLength);
        *reason = text;
        return false;
    }
    return true;
}

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
