// The attract movie "001.dat" as a player gets it: its pictures through the
// movie player's decoder, its sound read back from the file. It is the
// demo's landscape from dusk to night while the ford's five lamps are lit
// one by one, always moving, and its sound is Cinder Ford's tune played
// once, not a tone.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/video/MovieDecoder.h"
#include "engine/video/MoviePictureQueue.h"
#include "tests/support/FrequencyPower.h"
#include "tests/support/MovieLamps.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoCanvasScenery.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoFordTune.h"

namespace {

using cocos2d::experimental::ui::MovieDecoder;
using cocos2d::experimental::ui::MoviePictureQueue;
using cocos2d::experimental::ui::VideoPicture;

// The picture size the movie scenes and their benchmark rows are made for.
constexpr int kMovieWidth = 320;
constexpr int kMovieHeight = 240;
// The pictures looked at: one every half second of movie time.
constexpr double kShotSeconds = 0.5;
constexpr int kShotsPerSecond = 2;
// Each shot is taken a picture's time later: the sound coder's delay,
// which the movie's start makes up, holds every picture back a little.
constexpr double kShotLate = 1.0 / 24;
// Pictures in circulation between the decoder and the test.
constexpr size_t kQueuedPictures = 8;
// A bound on waiting for the decoder, far beyond what it needs.
constexpr auto kDecoderWait = std::chrono::seconds(60);

// The movie as a player gets it: its length, the picture at every half
// second (shot n at n kShotSeconds) and the sound's first channel.
struct PlayedMovie {
    double length = 0.0;
    int width = 0;
    int height = 0;
    std::vector<VideoPicture> shots;
    int soundRate = 0;
    std::vector<double> sound;
};

// Decodes the pictures as the movie player does, taking the one due at
// each shot's time.
bool decodePictures(const std::string& path, PlayedMovie* movie, std::string* reason) {
    std::atomic<bool> stop{false};
    const std::unique_ptr<MovieDecoder> decoder = MovieDecoder::open(path, &stop, reason);
    if (!decoder) return false;
    movie->width = decoder->info().width;
    movie->height = decoder->info().height;
    MoviePictureQueue queue(kQueuedPictures);
    bool whole = false;
    std::thread worker([&] {
        whole = decoder->run(queue, nullptr, stop, reason);
        queue.markEnded();
    });
    // Past the last picture nothing more comes due.
    for (int n = 0;; ++n) {
        bool known = false;
        std::unique_ptr<VideoPicture> shot = queue.takeDueOnceKnown(n * kShotSeconds + kShotLate, kDecoderWait, &known);
        if (!known || !shot) break;
        movie->shots.push_back(*shot);
        queue.recycle(std::move(shot));
    }
    stop.store(true);
    queue.wake();
    worker.join();
    movie->length = decoder->endTime();
    return whole;
}

struct FormatClose {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecFree {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// Sample i of the frame's first channel, -1..1, in the decoder's formats.
double firstChannelSample(const AVFrame* frame, int i) {
    const int channels = frame->ch_layout.nb_channels;
    switch (frame->format) {
        case AV_SAMPLE_FMT_S16P: return reinterpret_cast<const int16_t*>(frame->data[0])[i] / 32768.0;
        case AV_SAMPLE_FMT_S16: return reinterpret_cast<const int16_t*>(frame->data[0])[i * channels] / 32768.0;
        case AV_SAMPLE_FMT_FLTP: return reinterpret_cast<const float*>(frame->data[0])[i];
        case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(frame->data[0])[i * channels];
        default: return 0.0;
    }
}

// The first channel of the file's sound stream.
bool decodeSound(const std::string& path, PlayedMovie* movie, std::string* reason) {
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) {
        *reason = "the file does not open";
        return false;
    }
    const std::unique_ptr<AVFormatContext, FormatClose> format(opened);
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0) {
        *reason = "no sound stream";
        return false;
    }
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    const std::unique_ptr<AVCodecContext, CodecFree> decoder(avcodec_alloc_context3(codec));
    if (codec == nullptr || !decoder || avcodec_parameters_to_context(decoder.get(), parameters) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        *reason = "no decoder for the sound";
        return false;
    }
    movie->soundRate = decoder->sample_rate;
    const std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    const std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    const auto drain = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            for (int i = 0; i < frame->nb_samples; ++i) movie->sound.push_back(firstChannelSample(frame.get(), i));
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(decoder.get(), packet.get()) >= 0) drain();
        av_packet_unref(packet.get());
    }
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    return true;
}

// Colours of a picture, as one number each.
size_t colourCount(const VideoPicture& picture) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        colours.insert(static_cast<uint32_t>(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]));
    }
    return colours.size();
}

// Pixels that differ clearly between two pictures of one size (coding
// noise aside).
constexpr int kClearDifference = 40;
int changedPixels(const VideoPicture& a, const VideoPicture& b) {
    int changed = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int difference = 0;
        for (size_t c = 0; c < 3; ++c) difference += std::abs(a.rgba[i + c] - b.rgba[i + c]);
        changed += difference > kClearDifference;
    }
    return changed;
}

// Lamps whose head burns yellow (an unlit one is grey), from the left.
int litLamps(const VideoPicture& picture) {
    return testsupport::movieLampsLit(kMovieWidth, kMovieHeight, picture.width, picture.height, [&](int x, int y) {
        return &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
    });
}

// The sky's mean brightness over its top rows.
double skyLight(const VideoPicture& picture) {
    constexpr int kSkyRows = 20;
    double sum = 0.0;
    for (int y = 0; y < kSkyRows; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            sum += p[0] + p[1] + p[2];
        }
    }
    return sum / (3.0 * kSkyRows * picture.width);
}

class DemoDataMovieTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new testsupport::ScratchFolder;
        movie_ = new PlayedMovie;
        ASSERT_TRUE(writeMovieDemoData(folder_->path(), &error_)) << error_;
        const std::string path = folder_->path() + "001.dat";
        ASSERT_TRUE(decodePictures(path, movie_, &error_)) << error_;
        ASSERT_TRUE(decodeSound(path, movie_, &error_)) << error_;
    }
    static void TearDownTestSuite() {
        delete movie_;
        delete folder_;
    }
    void SetUp() override { ASSERT_TRUE(error_.empty()) << error_; }

    static testsupport::ScratchFolder* folder_;
    static PlayedMovie* movie_;
    static std::string error_;
};
testsupport::ScratchFolder* DemoDataMovieTest::folder_ = nullptr;
PlayedMovie* DemoDataMovieTest::movie_ = nullptr;
std::string DemoDataMovieTest::error_;

TEST_F(DemoDataMovieTest, TheLampsAreLitOneByOneAsNightFallsAndSomethingMovesEverySecond) {
    const PlayedMovie& m = *movie_;
    EXPECT_EQ(m.width, kMovieWidth);
    EXPECT_EQ(m.height, kMovieHeight);
    EXPECT_GE(m.length, 8.0);
    EXPECT_LE(m.length, 15.0);
    ASSERT_GE(m.shots.size(), static_cast<size_t>(m.length / kShotSeconds));

    // The lamps as they burn until the last second, which fades to black.
    std::vector<int> lit;
    for (const VideoPicture& shot : m.shots) {
        EXPECT_GT(colourCount(shot), 100u) << "a drawn landscape, not a flat picture, at " << shot.time << " s";
        if (shot.time < m.length - 1.0) lit.push_back(litLamps(shot));
    }
    // Each whole second's picture differs from the next second's.
    for (size_t n = 0; n + kShotsPerSecond < m.shots.size(); n += kShotsPerSecond) {
        EXPECT_GT(changedPixels(m.shots[n], m.shots[n + kShotsPerSecond]), 50)
            << "nothing moves from " << m.shots[n].time << " s to " << m.shots[n + kShotsPerSecond].time << " s";
    }
    // No lamp burns at first and all five at the end, lit one at a time.
    EXPECT_EQ(lit.front(), 0);
    EXPECT_EQ(lit.back(), kSceneryLampPosts);
    EXPECT_TRUE(std::is_sorted(lit.begin(), lit.end())) << "a lit lamp stays lit";
    for (int k = 1; k < kSceneryLampPosts; ++k) {
        EXPECT_NE(std::find(lit.begin(), lit.end(), k), lit.end()) << "a picture with " << k << " lamps lit";
    }
    // The sky darkens from dusk to night (the first and last pictures fade).
    const double dusk = skyLight(m.shots[kShotsPerSecond]);
    const double night = skyLight(m.shots[m.shots.size() - 1 - kShotsPerSecond]);
    EXPECT_LT(night, dusk / 2) << "dusk " << dusk << ", night " << night;
}

// The strongest of the notes lowNote..highNote (MIDI numbers) in the samples
// from start, by their power at the notes' frequencies.
int strongestNote(const std::vector<double>& samples, size_t start, size_t length, int rate, int lowNote,
                  int highNote) {
    int best = lowNote;
    double bestPower = -1.0;
    for (int note = lowNote; note <= highNote; ++note) {
        const double hz = 440.0 * std::pow(2.0, (note - 69) / 12.0);
        const double power = testsupport::frequencyPower(samples, start, length, hz, rate);
        if (power > bestPower) {
            bestPower = power;
            best = note;
        }
    }
    return best;
}

// The first sample louder than a whisper.
size_t firstSound(const std::vector<double>& samples) {
    constexpr double kWhisper = 0.02;
    const auto it = std::find_if(samples.begin(), samples.end(), [](double v) { return std::abs(v) > kWhisper; });
    return static_cast<size_t>(it - samples.begin());
}

TEST_F(DemoDataMovieTest, ItsSoundIsTheFordTunePlayedOnceNotATone) {
    const PlayedMovie& m = *movie_;
    const std::vector<double> tune = demoford::fordTune();
    ASSERT_GT(m.soundRate, 0);
    ASSERT_FALSE(tune.empty());
    // The sound lasts the movie (whole sound frames at the end).
    EXPECT_NEAR(static_cast<double>(m.sound.size()) / m.soundRate, m.length, 0.15);

    // It is the tune, sample for sample once the coder's delay is taken
    // out: the best match near the two sounds' first notes.
    const long start = static_cast<long>(firstSound(m.sound)) - static_cast<long>(firstSound(tune));
    constexpr long kSearch = 16;
    double bestMatch = 0.0;
    for (long lag = start - kSearch; lag <= start + kSearch; ++lag) {
        double both = 0.0;
        double played = 0.0;
        double written = 0.0;
        for (size_t i = 0; i < tune.size(); ++i) {
            const long at = static_cast<long>(i) + lag;
            const double p = at >= 0 && at < static_cast<long>(m.sound.size()) ? m.sound[static_cast<size_t>(at)] : 0.0;
            both += p * tune[i];
            played += p * p;
            written += tune[i] * tune[i];
        }
        if (played > 0.0) bestMatch = std::max(bestMatch, both / std::sqrt(played * written));
    }
    EXPECT_GT(bestMatch, 0.9) << "the sound is the ford's tune";

    // A tune, not a steady tone: the melody's strongest note (above the bass
    // and its overtones) changes over the phrase, beat by beat.
    const size_t beat = static_cast<size_t>(std::lround(60.0 / demoford::kFordTempo * m.soundRate));
    constexpr int kMelodyLow = 62;
    constexpr int kMelodyHigh = 84;
    std::set<int> notes;
    for (size_t at = firstSound(m.sound); at + beat <= m.sound.size(); at += beat) {
        notes.insert(strongestNote(m.sound, at, beat / 2, m.soundRate, kMelodyLow, kMelodyHigh));
    }
    EXPECT_GE(notes.size(), 5u) << "the melody moves through several notes";
}

}  // namespace
