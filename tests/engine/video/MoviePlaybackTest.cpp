// The video player on its libav back end, with movies encoded here: pictures
// in order and on time under a test clock, sound on SDL's disk driver, bad
// files, stopping while the decoder runs, pausing in the background and the
// letterbox.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventType.h"
#include "engine/video/VideoLetterbox.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/MovieFixture.h"
#include "tests/support/ScratchFolder.h"

namespace {

using cocos2d::experimental::ui::VideoPlayer;
using Type = VideoPlayer::EventType;
using moviefixture::NumberedMovie;

// Linux lists one entry per live thread of the process under this path, so the count covers
// threads started by any library, not just the player's own.
size_t threadCount() {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++count;
    }
    return count;
}

// The clock and event lambdas given to a player point back into this fixture, so a test steers
// playback by writing clock and reads the outcome from events. Neither is reset by startPlayer; a
// test that starts a second player has to clear them itself.
class MoviePlaybackTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound hardware in the test run
        folder.useAsSearchPath(false);
    }
    // Removing the variable also undoes the "disk" driver that the tone test puts in its place.
    void TearDown() override {
        EngineTest::TearDown();
        unsetenv("SDL_AUDIODRIVER");
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without
    // the movie.
    void writeMovie(const std::string& name, const NumberedMovie& movie) {
        std::string error;
        ASSERT_TRUE(moviefixture::writeNumberedMovie(folder.path() + name, movie, &error)) << error;
    }
    std::vector<uint8_t> movieBytes(const NumberedMovie& movie) {
        writeMovie("source.mkv", movie);
        return folder.read("source.mkv");
    }
    // A full-screen player in a running scene; the test clock when asked.
    VideoPlayer* startPlayer(const std::string& name, bool testClock) {
        cocos2d::Scene* scene = runScene();
        VideoPlayer* player = VideoPlayer::create();
        player->setContentSize(director()->getVisibleSize());
        player->setAnchorPoint(cocos2d::Vec2(0, 0));
        player->setKeepAspectRatioEnabled(true);
        player->setFullScreenEnabled(true);
        player->addEventListener([this](cocos2d::Ref*, Type type) { events.push_back(type); });
        // The lambda reads the member at each call, so assigning clock is enough to move the
        // player's time. Without it the player runs on its own clock and the test has to let real
        // time pass.
        if (testClock) player->setClock([this] { return clock; });
        scene->addChild(player);
        player->setFileName(name);
        player->play();
        return player;
    }
    // Frames with the test clock stepping by step, until COMPLETED or limit.
    int runToCompletion(double step, int limit) {
        // The clock moves before the frame, so the first frame already sees one step. The result
        // is the frame's number counted from 1, or -1 when the limit runs out. Only the last event
        // is looked at: a COMPLETED left over from an earlier run would end this at 1, hence the
        // clearing of events between runs.
        for (int n = 1; n <= limit; ++n) {
            clock += step;
            frame();
            if (!events.empty() && events.back() == Type::COMPLETED) return n;
        }
        return -1;
    }

    testsupport::ScratchFolder folder;
    double clock = 0.0;
    std::vector<Type> events;
};

TEST_F(MoviePlaybackTest, PicturesComeInOrderOnTimeAndTheMovieCompletesOnce) {
    constexpr int kFps = 12;
    writeMovie("002.dat", NumberedMovie{64, 48, 12, kFps, 0, true});
    VideoPlayer* player = startPlayer("002.dat", true);
    std::vector<int> shown;
    int completedAt = -1;
    for (int n = 0; n <= 70 && completedAt < 0; ++n) {
        // Computed from n rather than added up, so rounding errors do not gather and frame 60
        // falls on exactly 1.0 s. At 12 pictures a second each picture lasts five of these frames.
        clock = n / 60.0;
        frame();
        if (!events.empty() && events.back() == Type::COMPLETED) {
            completedAt = n;
            break;
        }
        // Rounding to the nearest index absorbs a stored time that is slightly off: 0.083 s * 12 =
        // 0.996 still means picture 1.
        const int index = static_cast<int>(std::lround(player->getShownTime() * kFps));
        // The picture expected is the newest whose time has come: at n = 4, 0.0667 * 12 = 0.8
        // gives 0, at n = 5 it gives 1. The small term keeps a product that lands just under a
        // whole number from being floored to the picture before.
        EXPECT_EQ(index, static_cast<int>(std::floor(clock * kFps + 1e-6))) << "at " << clock << " s";
        // Only changes are recorded, so a picture skipped, or shown again after a later one, makes
        // the list differ from 0 to 11.
        if (shown.empty() || shown.back() != index) shown.push_back(index);
    }
    // The last picture, number 11, comes at 11/12 s (n = 55) and keeps its full twelfth of a
    // second, so the end is at n = 60 and not when the pictures run out.
    EXPECT_EQ(completedAt, 60) << "COMPLETED after the last picture's time (1 s)";
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(events, (std::vector<Type>{Type::PLAYING, Type::COMPLETED}));
    EXPECT_FALSE(player->isPlaying());
    frame(3);
    EXPECT_EQ(events.size(), 2u);

    // The 4:3 picture is letterboxed into the 568 x 320 screen.
    cocos2d::Sprite* picture = player->getPictureNode();
    // The last picture stays on screen after COMPLETED. Fitted to the height it is 320 * 4 / 3 =
    // 426.67 wide, centred on (284, 160).
    EXPECT_TRUE(picture->isVisible());
    EXPECT_NEAR(picture->getContentSize().width * picture->getScaleX(), 320.0f * 4 / 3, 0.01f);
    EXPECT_NEAR(picture->getContentSize().height * picture->getScaleY(), 320.0f, 0.01f);
    EXPECT_NEAR(picture->getPositionX(), 284.0f, 0.01f);
    EXPECT_NEAR(picture->getPositionY(), 160.0f, 0.01f);
}

TEST_F(MoviePlaybackTest, AClockThatLeapsShowsThePictureDueInTheSameFrame) {
    // Leaps past more pictures than the decoder may hold ahead.
    constexpr int kFps = 12;
    writeMovie("005.dat", NumberedMovie{64, 48, 24, kFps, 0, true});
    VideoPlayer* player = startPlayer("005.dat", true);
    // One frame is run per leap, so everything in between must be dropped within it: from 10 to 21
    // that is ten pictures. The step from 9 to 10 checks that plain playback goes on after a leap.
    for (const int index : {0, 9, 10, 21, 23}) {
        clock = static_cast<double>(index) / kFps;
        frame();
        EXPECT_EQ(std::lround(player->getShownTime() * kFps), index) << "at " << clock << " s";
    }
    EXPECT_EQ(events, (std::vector<Type>{Type::PLAYING}));
    // 24 pictures at 12 a second end at 2 s; picture 23, at 1.917 s, was not yet the end.
    clock = 2.0;
    frame();
    EXPECT_EQ(events, (std::vector<Type>{Type::PLAYING, Type::COMPLETED}));
}

TEST_F(MoviePlaybackTest, BadFilesCompleteWithOneLogLine) {
    const std::vector<uint8_t> good = movieBytes(NumberedMovie{64, 48, 24, 12, 0, true});
    // Above 400 bytes the cut file keeps at least 160, so it is longer than the 64 bytes of
    // header.dat and both are real truncations.
    ASSERT_GT(good.size(), 400u);
    folder.write("empty.dat", std::vector<uint8_t>{});
    folder.write("text.dat", std::string("SCENE 1\nThe lamps are lit.\n"));
    folder.write("header.dat", std::vector<uint8_t>(good.begin(), good.begin() + 64));
    folder.write("cut.dat", std::vector<uint8_t>(good.begin(), good.begin() + good.size() * 2 / 5));
    writeMovie("sound.dat", NumberedMovie{64, 48, 12, 12, 440, false});
    writeMovie("huge.dat", NumberedMovie{4100, 16, 1, 12, 0, true});
    std::filesystem::create_directory(folder.path() + "folder.dat");
    struct Case {
        const char* name;
        // Left empty, only the "VideoPlayer: name: " prefix is checked, not the wording after it.
        const char* reason;  // part of the log line
        bool atOnce;         // COMPLETED in the frame after play()
    };
    const Case cases[] = {
        {"missing.dat", "file not found", true},
        {"folder.dat", "file not found", true},
        {"empty.dat", "not a movie", true},
        {"text.dat", "not a movie", true},
        {"header.dat", "", true},
        {"sound.dat", "no video stream", true},
        {"huge.dat", "picture size 4100 x 16 not allowed", true},
        {"cut.dat", "", false},
    };
    for (const Case& c : cases) {
        events.clear();
        clock = 0.0;
        // Capturing starts before the player does, because a file refused on opening is logged
        // inside play(). It lasts until completion for cut.dat, which fails only later. All of the
        // process's stderr is caught, so a stray line from a library would break the count of one
        // too.
        testing::internal::CaptureStderr();
        startPlayer(c.name, true);
        const int completedAt = runToCompletion(0.1, 100);
        const std::string log = testing::internal::GetCapturedStderr();
        if (c.atOnce) {
            EXPECT_EQ(completedAt, 1) << c.name;
        } else {
            // The cut movie opens and starts, so its end must come later than the first frame.
            EXPECT_GT(completedAt, 1) << c.name << ": " << log;
        }
        // Two more frames give a second COMPLETED the chance to show up.
        frame(2);
        EXPECT_EQ(std::count(events.begin(), events.end(), Type::COMPLETED), 1) << c.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
        EXPECT_NE(log.find(std::string("VideoPlayer: ") + c.name + ": " + c.reason), std::string::npos)
            << c.name << ": " << log;
    }
}

TEST_F(MoviePlaybackTest, AFileThatDoesNotPlayIsReportedOncePerRun) {
    // Refused when opened, and refused part way through: the title tries
    // its movie again each time it comes back, the log says why once.
    const std::vector<uint8_t> good = movieBytes(NumberedMovie{64, 48, 24, 12, 0, true});
    folder.write("text.dat", std::string("SCENE 1\nThe lamps are lit.\n"));
    folder.write("cut.dat", std::vector<uint8_t>(good.begin(), good.begin() + good.size() * 2 / 5));
    for (const char* name : {"text.dat", "cut.dat"}) {
        // One capture spans all three attempts. Each attempt has a new player, so the memory of
        // what was already logged has to outlive the player.
        testing::internal::CaptureStderr();
        for (int attempt = 0; attempt < 3; ++attempt) {
            events.clear();
            clock = 0.0;
            startPlayer(name, true);
            EXPECT_GT(runToCompletion(0.1, 100), 0) << name << " attempt " << attempt;
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << name << ": " << log;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // log begins with the prefix.
        EXPECT_EQ(log.rfind(std::string("VideoPlayer: ") + name + ": ", 0), 0u) << name << ": " << log;
    }
}

TEST_F(MoviePlaybackTest, StoppingOrDestroyingWhileDecodingEndsItsThreads) {
    // Ten seconds of movie (240 pictures at 24 a second), so three frames leave most of it still
    // to be played when the player is stopped.
    writeMovie("long.dat", NumberedMovie{64, 48, 240, 24, 440, true});
    const size_t before = threadCount();
    testing::internal::CaptureStderr();
    VideoPlayer* player = startPlayer("long.dat", false);
    frame(3);
    EXPECT_TRUE(player->isPlaying());
    player->stop();
    // Nothing waits between the two calls, so the threads must have ended by the time stop()
    // returns.
    EXPECT_EQ(threadCount(), before) << "after stop";
    EXPECT_EQ(events.back(), Type::STOPPED);

    events.clear();
    player = startPlayer("long.dat", false);
    frame(3);
    player->removeFromParent();
    // Releases whatever reference the pool may still hold, so that the player is destroyed before
    // the threads are counted. The player pointer must not be used from here on.
    cocos2d::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(threadCount(), before) << "after the player is gone";
    frame(2);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("did not stop"), std::string::npos) << log;
    EXPECT_EQ(std::count(events.begin(), events.end(), Type::COMPLETED), 0);
}

TEST_F(MoviePlaybackTest, BackgroundPausesAndForegroundResumes) {
    writeMovie("003.dat", NumberedMovie{64, 48, 12, 12, 0, true});
    startPlayer("003.dat", true);
    frame();
    cocos2d::EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->dispatchCustomEvent(cocos2d::EVENT_COME_TO_BACKGROUND);
    dispatcher->dispatchCustomEvent(cocos2d::EVENT_COME_TO_BACKGROUND);  // once only
    dispatcher->dispatchCustomEvent(cocos2d::EVENT_COME_TO_FOREGROUND);
    // No frame runs between the dispatches and this check, so the events are reported from within
    // the dispatch itself.
    EXPECT_EQ(events, (std::vector<Type>{Type::PLAYING, Type::PAUSED, Type::PLAYING}));
    EXPECT_GT(runToCompletion(0.1, 30), 0);
}

TEST_F(MoviePlaybackTest, TheToneReachesTheAudioDevice) {
    const std::string sink = folder.path() + "sound.raw";
    // SDL's disk driver writes the samples to the file named by SDL_DISKAUDIOFILE instead of
    // playing them. Both variables must be set before the player opens the audio device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", sink.c_str(), 1);
    constexpr int kTone = 440;
    writeMovie("004.dat", NumberedMovie{64, 48, 6, 12, kTone, true});  // half a second
    testing::internal::CaptureStderr();
    VideoPlayer* player = startPlayer("004.dat", false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // This player runs in real time, so the loop sleeps between frames. The deadline keeps a
    // player that hangs from blocking the run; COMPLETED is then missing below.
    while (player->isPlaying() && std::chrono::steady_clock::now() < deadline) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_EQ(events, (std::vector<Type>{Type::PLAYING, Type::COMPLETED})) << log;
    EXPECT_EQ(log.find("VideoPlayer"), std::string::npos) << log;

    // 16-bit stereo at the device's rate: the zero crossings of the left
    // channel from the first loud sample to the last, whatever the rate.
    std::ifstream in(sink, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> left(raw.size() / 4);
    // A stereo sample pair takes four bytes, the left value first; memcpy reads it without needing
    // the bytes to be aligned.
    for (size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], &raw[i * 4], 2);
    const auto loud = [](int16_t value) { return std::abs(value) > 1000; };
    const auto first = std::find_if(left.begin(), left.end(), loud);
    // base() of a reverse iterator points one past the element found, so first to last is a
    // half-open range. With no loud sample first is the end and last the beginning, which the next
    // check catches.
    const auto last = std::find_if(left.rbegin(), left.rend(), loud).base();
    ASSERT_LT(first, last) << "no sound reached the device";
    int crossings = 0;
    for (auto it = first + 1; it < last; ++it) crossings += (*(it - 1) < 0) != (*it < 0);
    // A tone crosses zero twice a cycle: 2 * 440 * 0.5 s = 440. The tolerance of 8 crossings is
    // four cycles, about 9 ms of sound.
    EXPECT_NEAR(crossings, 2 * kTone / 2, 8) << "a 440 Hz tone for half a second";
}

TEST(VideoLetterboxTest, PicturesKeepTheirShapeInsideTheBox) {
    using cocos2d::Rect;
    struct Case {
        const char* what;
        Rect box;
        float aspect;
        bool keep;
        Rect shown;
    };
    // Worked through for the tall window: the width of 300 limits, the height is 300 / (4/3) =
    // 225, and the spare 375 is halved, giving y = 20 + 187.5 = 207.5. An aspect of 0 cannot be
    // divided by and yields the whole box, as does keep = false.
    const Case cases[] = {
        {"4:3 into a wide screen", Rect(0, 0, 568, 320), 4.0f / 3, true, Rect(70.6667f, 0, 426.6667f, 320)},
        {"16:9 into a wide screen", Rect(0, 0, 568, 320), 16.0f / 9, true, Rect(0, 0.25f, 568, 319.5f)},
        {"16:9 into a 4:3 window", Rect(0, 0, 640, 480), 16.0f / 9, true, Rect(0, 60, 640, 360)},
        {"4:3 into a tall window", Rect(10, 20, 300, 600), 4.0f / 3, true, Rect(10, 207.5f, 300, 225)},
        {"same shape fills", Rect(0, 0, 640, 480), 4.0f / 3, true, Rect(0, 0, 640, 480)},
        {"shape not kept", Rect(0, 0, 568, 320), 4.0f / 3, false, Rect(0, 0, 568, 320)},
        {"unusable shape", Rect(0, 0, 568, 320), 0.0f, true, Rect(0, 0, 568, 320)},
    };
    for (const Case& c : cases) {
        const Rect got = cocos2d::experimental::ui::letterboxRect(c.box, c.aspect, c.keep);
        EXPECT_NEAR(got.origin.x, c.shown.origin.x, 0.01f) << c.what;
        EXPECT_NEAR(got.origin.y, c.shown.origin.y, 0.01f) << c.what;
        EXPECT_NEAR(got.size.width, c.shown.size.width, 0.01f) << c.what;
        EXPECT_NEAR(got.size.height, c.shown.size.height, 0.01f) << c.what;
    }
}

}  // namespace
