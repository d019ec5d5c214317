/*
 * Turns a description of pictures and sound into one Matroska file. Encoders are opened for the
 * streams wanted, and each adds its stream to the output before the header is written. One loop
 * then walks the pictures in order, encoding the sound that belongs to a picture before the
 * picture itself, so that the two streams advance together. At the end both encoders are drained,
 * the trailer is written, and the partial file takes its final name. A failure inside or after the
 * loop removes the partial file instead.
 */
#include "tools/demodata/MovieWriter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include "engine/video/ConverterPicture.h"

namespace {

// Quantiser of the pictures: 2 is near lossless, so flat colours stay flat.
constexpr int kWriterQuantiser = 2;
// Loudness of the tone, as a share of full scale.
constexpr double kWriterToneLevel = 0.3;

// The libav free functions take the address of a pointer so as to null it. Here that nulls only
// the deleter's own copy, which is enough because unique_ptr drops its pointer itself.
struct WriterCodecFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct WriterFrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct WriterPacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
// Frees the output with the streams it owns, closing its file first if one is still open.
// writeMovie's own avio_closep nulls pb, so the file is not closed twice.
struct WriterOutputFree {
    void operator()(AVFormatContext* format) const {
        if (format->pb != nullptr) avio_closep(&format->pb);
        avformat_free_context(format);
    }
};
using WriterCodec = std::unique_ptr<AVCodecContext, WriterCodecFree>;
using WriterFrame = std::unique_ptr<AVFrame, WriterFrameFree>;

// The result is false in every case, so a caller can report and fail in one return. A negative
// code is a libav error whose text is appended; with 0 the message stands alone.
bool writerFail(std::string* error, const std::string& what, int code = 0) {
    if (error != nullptr) {
        *error = "movie: " + what;
        if (code < 0) {
            char text[AV_ERROR_MAX_STRING_SIZE] = {};
            av_strerror(code, text, sizeof text);
            *error += std::string(": ") + text;
        }
    }
    return false;
}

// Sends one frame (null: the end) and writes every packet it gives.
bool writerEncode(AVFormatContext* format, AVCodecContext* codec, AVStream* stream, const AVFrame* frame,
                  AVPacket* packet, std::string* error) {
    int result = avcodec_send_frame(codec, frame);
    if (result < 0) return writerFail(error, "encoding", result);
    // One frame may give no packet, one or several. Reading until EAGAIN leaves the encoder ready
    // for its next frame; EOF comes only after the null frame, once everything held back is out.
    for (;;) {
        result = avcodec_receive_packet(codec, packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return writerFail(error, "encoding", result);
        // The encoder counts in its own time base and the file in the stream's, which writing the
        // header may have changed. Matroska counts milliseconds, so picture 6 at 12 pictures a
        // second goes from 6 to 500.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // The muxer takes over the packet's data and leaves the packet blank, so the same one
        // serves for the next receive.
        result = av_interleaved_write_frame(format, packet);
        if (result < 0) return writerFail(error, "writing", result);
    }
}

// Sample n of the movie's sound: the tone's or the given sound's, silence
// past either and past the movie's end.
double writerSample(const MovieSpec& spec, int64_t n, int64_t totalSamples) {
    if (n >= totalSamples) return 0.0;
    if (!spec.sound.empty()) {
        // The clamp keeps the later scaling by 32767 inside 16 bits.
        return n < static_cast<int64_t>(spec.sound.size()) ? std::clamp(spec.sound[static_cast<size_t>(n)], -1.0, 1.0)
                                                            : 0.0;
    }
    // The phase comes from the absolute sample number, so the tone runs on without a click from
    // one sound frame to the next.
    return kWriterToneLevel * std::sin(2.0 * M_PI * spec.toneHertz * n / spec.sampleRate);
}

// Gives an opened encoder, or null with error set. The new stream belongs to format, which frees
// it even when opening fails. setUp has to run before avcodec_open2, which reads the settings, and
// the parameters are copied after it, when the encoder has filled in its own, such as its header
// data.
WriterCodec openEncoder(AVCodecID id, const std::function<void(AVCodecContext*)>& setUp, AVFormatContext* format,
                        AVStream** stream, std::string* error) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (codec == nullptr) {
        writerFail(error, std::string("no encoder for ") + avcodec_get_name(id));
        return nullptr;
    }
    WriterCodec context(avcodec_alloc_context3(codec));
    *stream = avformat_new_stream(format, nullptr);
    if (!context || *stream == nullptr) {
        writerFail(error, "out of memory");
        return nullptr;
    }
    setUp(context.get());
    // Matroska keeps codec headers in the file's header, so the encoder must hand them over
    // separately instead of repeating them in the stream. The flag counts only if set before
    // opening.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(context.get(), codec, nullptr);
    if (result >= 0) result = avcodec_parameters_from_context((*stream)->codecpar, context.get());
    if (result < 0) {
        writerFail(error, std::string("encoder ") + codec->name, result);
        return nullptr;
    }
    (*stream)->time_base = context->time_base;
    return context;
}

}  // namespace

bool writeMovie(const std::filesystem::path& path, const MovieSpec& spec, std::string* error) {
    // The sides must be even because YUV420P stores one colour sample for each 2 x 2 pixels.
    if (spec.framesPerSecond <= 0 || spec.frameCount <= 0 || spec.width <= 0 || spec.height <= 0 ||
        spec.width % 2 != 0 || spec.height % 2 != 0 || (spec.withPictures && !spec.drawPicture) ||
        (spec.toneHertz > 0 && !spec.sound.empty())) {
        return writerFail(error, "bad movie description");
    }
    // The partial file lies beside the target, so the final rename stays within one folder. Its
    // ".part" ending says nothing of the format, hence "matroska" by name below.
    const std::filesystem::path partial = path.string() + ".part";
    AVFormatContext* raw = nullptr;
    int result = avformat_alloc_output_context2(&raw, nullptr, "matroska", nullptr);
    if (result < 0 || raw == nullptr) return writerFail(error, "no Matroska writer", result);
    std::unique_ptr<AVFormatContext, WriterOutputFree> format(raw);

    AVStream* videoStream = nullptr;
    WriterCodec video;
    if (spec.withPictures) {
        video = openEncoder(
            AV_CODEC_ID_MPEG4,
            [&](AVCodecContext* c) {
                c->width = spec.width;
                c->height = spec.height;
                // With one tick a picture, a picture's timestamp is simply its index.
                c->time_base = AVRational{1, spec.framesPerSecond};
                c->framerate = AVRational{spec.framesPerSecond, 1};
                c->pix_fmt = AV_PIX_FMT_YUV420P;
                c->gop_size = spec.framesPerSecond;
                c->max_b_frames = 0;
                // Asks for a fixed quantiser instead of a bit rate; global_quality carries it in
                // libav's lambda units.
                c->flags |= AV_CODEC_FLAG_QSCALE;
                c->global_quality = FF_QP2LAMBDA * kWriterQuantiser;
            },
            format.get(), &videoStream, error);
        if (!video) return false;
    }
    AVStream* soundStream = nullptr;
    WriterCodec sound;
    if (spec.toneHertz > 0 || !spec.sound.empty()) {
        sound = openEncoder(
            AV_CODEC_ID_MP2,
            [&](AVCodecContext* c) {
                c->sample_fmt = AV_SAMPLE_FMT_S16;
                c->sample_rate = spec.sampleRate;
                c->bit_rate = spec.soundBitRate;
                c->time_base = AVRational{1, spec.sampleRate};
                const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
                av_channel_layout_copy(&c->ch_layout, &stereo);
            },
            format.get(), &soundStream, error);
        if (!sound) return false;
    }
    if (!video && !sound) return writerFail(error, "a movie needs pictures or sound");

    result = avio_open(&format->pb, partial.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) return writerFail(error, "cannot write " + partial.string(), result);
    result = avformat_write_header(format.get(), nullptr);
    if (result < 0) return writerFail(error, "header", result);

    std::unique_ptr<AVPacket, WriterPacketFree> packet(av_packet_alloc());
    WriterFrame picture(av_frame_alloc());
    WriterFrame samples(av_frame_alloc());
    if (!packet || !picture || !samples) return writerFail(error, "out of memory");
    SwsContext* toYuv = nullptr;
    std::vector<uint8_t> rgba(static_cast<size_t>(spec.width) * spec.height * 4);
    // The converter reads whole blocks of pixels, past the end of a narrow
    // row: it reads the drawn picture from a copy laid out for it.
    cocos2d::experimental::ui::ConverterPicture source;
    if (video) {
        picture->format = AV_PIX_FMT_YUV420P;
        picture->width = spec.width;
        picture->height = spec.height;
        source.resize(spec.width, spec.height);
        toYuv = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGBA, spec.width, spec.height, AV_PIX_FMT_YUV420P,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
        // toYuv is a plain pointer, so each way out from here on has to free it.
        if (toYuv == nullptr || av_frame_get_buffer(picture.get(), 0) < 0) {
            sws_freeContext(toYuv);
            return writerFail(error, "picture buffers");
        }
    }
    // Widened before multiplying, since pictures times sample rate can pass 32 bits.
    const int64_t totalSamples = static_cast<int64_t>(spec.frameCount) * spec.sampleRate / spec.framesPerSecond;
    int64_t samplesWritten = 0;
    if (sound) {
        samples->format = AV_SAMPLE_FMT_S16;
        samples->sample_rate = spec.sampleRate;
        // An encoder with a fixed frame size needs just that many samples in a frame; 0 means it
        // accepts other counts.
        samples->nb_samples = sound->frame_size > 0 ? sound->frame_size : 1024;
        av_channel_layout_copy(&samples->ch_layout, &sound->ch_layout);
        if (av_frame_get_buffer(samples.get(), 0) < 0) {
            sws_freeContext(toYuv);
            return writerFail(error, "sound buffers");
        }
    }
    bool ok = true;
    for (int index = 0; ok && index < spec.frameCount; ++index) {
        // The sound up to the end of this picture, then the picture.
        const int64_t soundUntil = static_cast<int64_t>(index + 1) * spec.sampleRate / spec.framesPerSecond;
        // Sound goes out in whole encoder frames, so it may run past the picture's end. With 44100
        // Hz, 12 pictures a second and frames of 1152 samples, picture 0 needs 3675 samples and
        // gets four frames (4608); picture 1 needs 7350 and gets three more. A last frame reaching
        // past totalSamples is filled up with silence.
        while (ok && sound && samplesWritten < std::min(soundUntil, totalSamples)) {
            // The encoder may still hold the buffer of the frame sent before; this gives the frame
            // a buffer of its own before it is overwritten.
            ok = av_frame_make_writable(samples.get()) >= 0;
            auto* out = reinterpret_cast<int16_t*>(samples->data[0]);
            for (int i = 0; ok && i < samples->nb_samples; ++i) {
                const double value = writerSample(spec, samplesWritten + i, totalSamples);
                // Both channels are interleaved in one plane, left then right. The tone's peak of
                // 0.3 becomes 9830.
                out[2 * i] = out[2 * i + 1] = static_cast<int16_t>(std::lround(value * 32767.0));
            }
            samples->pts = samplesWritten;
            samplesWritten += samples->nb_samples;
            ok = ok && writerEncode(format.get(), sound.get(), soundStream, samples.get(), packet.get(), error);
        }
        if (ok && video) {
            spec.drawPicture(index, rgba);
            source.copyFrom(rgba.data());
            const uint8_t* planes[1] = {source.rows()};
            const int strides[1] = {source.stride()};
            ok = av_frame_make_writable(picture.get()) >= 0 &&
                 sws_scale(toYuv, planes, strides, 0, spec.height, picture->data, picture->linesize) == spec.height;
            picture->pts = index;
            ok = ok && writerEncode(format.get(), video.get(), videoStream, picture.get(), packet.get(), error);
        }
    }
    sws_freeContext(toYuv);
    // A null frame ends each stream and brings out what its encoder still holds; this must come
    // before the trailer.
    if (ok && video) ok = writerEncode(format.get(), video.get(), videoStream, nullptr, packet.get(), error);
    if (ok && sound) ok = writerEncode(format.get(), sound.get(), soundStream, nullptr, packet.get(), error);
    if (ok && (result = av_write_trailer(format.get())) < 0) ok = writerFail(error, "trailer", result);
    // Closing writes out the buffered bytes, so it comes before the rename that makes the movie
    // visible under its own name.
    avio_closep(&format->pb);
    std::error_code fileError;
    if (ok) {
        std::filesystem::rename(partial, path, fileError);
        if (fileError) ok = writerFail(error, "cannot write " + path.string());
    }
    if (!ok) std::filesystem::remove(partial, fileError);
    return ok;
}
