// The seed corpus of the movie reader's fuzz target, written by the demo
// data's movie writer. An encoder's bytes differ from run to run (the
// container stamps an identity and a date) and from one libav version to
// the next, so instead of a byte comparison each stored seed must still
// open and play as it was written, its sound (on SDL's dummy driver, as the
// target plays it) included; MERIDIAN_WRITE_CORPUS=1 writes them afresh.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/MovieAudioOutput.h"
#include "engine/video/MovieDecoder.h"
#include "engine/video/MoviePictureQueue.h"
#include "tests/support/DummyAudioDriver.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/MovieWriter.h"

namespace movieseeds {

using cocos2d::experimental::ui::MovieAudioOutput;
using cocos2d::experimental::ui::MovieDecoder;
using cocos2d::experimental::ui::MoviePictureQueue;
using cocos2d::experimental::ui::VideoPicture;

struct MovieSeed {
    const char* name;
    MovieSpec spec;
    bool opens;        // has a picture stream
    size_t keptBytes;  // 0: the whole file, else the file cut to this many bytes
};

MovieSpec movieSpec(int width, int height, int frames, bool pictures, int tone) {
    MovieSpec spec;
    spec.width = width;
    spec.height = height;
    spec.framesPerSecond = 12;
    spec.frameCount = frames;
    spec.withPictures = pictures;
    spec.toneHertz = tone;
    spec.sampleRate = 22050;
    spec.drawPicture = [](int index, std::vector<uint8_t>& rgba) {
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 3 + index * 40);
    };
    return spec;
}

// What a movie gives once played to its end: the movie time at which it
// ends (-1 when it does not open or does not decode to its end) and the
// seconds of sound it queued on the dummy driver.
struct Played {
    double length = -1;
    double soundSeconds = 0;
};

// The signed 16-bit samples the sound output queues.
constexpr int kQueuedSampleBytes = 2;
// A tone's sound ends with a whole sound frame: at most this much more
// than the tone (1152 samples at 22050 a second).
constexpr double kLongestSoundFrame = 0.053;

Played play(const std::string& path) {
    Played played;
    std::atomic<bool> stop{false};
    std::string reason;
    const std::unique_ptr<MovieDecoder> decoder = MovieDecoder::open(path, &stop, &reason);
    if (!decoder) return played;
    MovieAudioOutput sound;
    const auto& info = decoder->info();
    const bool withSound = info.hasAudio && sound.open(info.audioRate, info.audioChannels, &reason);
    MoviePictureQueue queue(4);
    std::atomic<bool> decoding{true};
    bool whole = false;
    std::thread worker([&] {
        whole = decoder->run(queue, withSound ? &sound : nullptr, stop, &reason);
        decoding.store(false);
    });
    while (decoding.load() || !queue.empty()) {
        std::unique_ptr<VideoPicture> picture = queue.takeDue(1e300);
        if (!picture) {
            std::this_thread::yield();
            continue;
        }
        queue.recycle(std::move(picture));
    }
    worker.join();
    if (withSound) {
        played.soundSeconds = static_cast<double>(sound.queuedBytesTotal()) /
                              (static_cast<double>(info.audioRate) * info.audioChannels * kQueuedSampleBytes);
    }
    played.length = whole ? decoder->endTime() : -1;
    return played;
}

TEST(MovieFuzzSeedsTest, SeedsPlayAsWritten) {
    const MovieSeed seeds[] = {
        {"pictures", movieSpec(16, 12, 4, true, 0), true, 0},
        {"pictures_and_tone", movieSpec(16, 12, 3, true, 440), true, 0},
        {"tone_only", movieSpec(16, 12, 3, false, 440), false, 0},
        {"cut_short", movieSpec(32, 24, 6, true, 440), true, 1200},
        // Longer than the sound the fuzz target lets the decoder queue.
        {"pictures_and_longer_tone", movieSpec(16, 12, 6, true, 330), true, 0},
    };
    const testsupport::DummyAudioDriver silent;  // no sound hardware in a test run
    const auto dir = fuzzcorpus::corpusFolder("engine", "MovieDecoderFuzz");
    ASSERT_FALSE(dir.empty()) << "MERIDIAN_SOURCE_DIR is not set";
    testsupport::ScratchFolder scratch;
    for (const MovieSeed& seed : seeds) {
        const std::filesystem::path stored = dir / seed.name;
        if (fuzzcorpus::writingCorpus()) {
            const std::string written = scratch.path() + seed.name + ".mkv";
            std::string error;
            ASSERT_TRUE(writeMovie(written, seed.spec, &error)) << error;
            std::vector<uint8_t> bytes = scratch.read(std::string(seed.name) + ".mkv");
            if (seed.keptBytes != 0 && seed.keptBytes < bytes.size()) bytes.resize(seed.keptBytes);
            std::string failure;
            ASSERT_TRUE(fuzzcorpus::writeCorpusFile(dir, seed.name, bytes, &failure)) << failure;
        }
        ASSERT_TRUE(std::filesystem::exists(stored)) << stored << " is missing (MERIDIAN_WRITE_CORPUS=1 writes it)";
        // A whole movie plays its pictures' length, and its tone's length
        // of sound (whole sound frames) reaches the sound output; a cut one
        // does not open or is found cut short, and one without pictures does
        // not open.
        const Played played = play(stored.string());
        const double written = static_cast<double>(seed.spec.frameCount) / seed.spec.framesPerSecond;
        if (seed.opens && seed.keptBytes == 0) {
            EXPECT_NEAR(played.length, written, 0.05) << seed.name;
            const double sound = seed.spec.toneHertz > 0 ? written : 0.0;
            EXPECT_GE(played.soundSeconds, sound) << seed.name;
            EXPECT_LE(played.soundSeconds, sound + kLongestSoundFrame) << seed.name;
        } else {
            EXPECT_EQ(played.length, -1) << seed.name;
        }
    }
}

// Movies kept as they were found, made by another encoder: pictures whose
// widths the converter once wrote past (the 2- and 4-pixel ones ended the
// sanitizer build's run). Each plays to its end.
TEST(MovieFuzzSeedsTest, KeptMoviesPlayToTheirEnd) {
    const char* const kept[] = {"picture_2x2_converted_past_its_end", "picture_4x4_converted_past_its_end",
                                "picture_426x240_converted_past_its_end"};
    const testsupport::DummyAudioDriver silent;
    const auto dir = fuzzcorpus::corpusFolder("engine", "MovieDecoderFuzz");
    ASSERT_FALSE(dir.empty()) << "MERIDIAN_SOURCE_DIR is not set";
    for (const char* name : kept) {
        ASSERT_TRUE(std::filesystem::exists(dir / name)) << name;
        EXPECT_GT(play((dir / name).string()).length, 0.0) << name;
    }
}

}  // namespace movieseeds
