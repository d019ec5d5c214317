// The stops of the whole-program play-through: at each the window is drawn
// into a picture, written as a PNG named by the stop into a folder of the
// build (NN-name.png, numbered in the order of the walk) for a reviewer to
// look at the whole game in a minute, and looked at: the scene that shows,
// whether the picture holds more than a blank screen, and (where the stop
// has music or sound) whether the capture device in place of the sound
// card plays anything.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/renderer/Image.h"
#include "platform/Thread.h"
#include "platform/audio/CaptureDevice.h"
#include "sound/output/OutputDriver.h"
#include "tests/app/gl/CapturedSound.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/sound/MixTestSupport.h"

namespace apptest {

// Samples across and down a picture when counting its colours.
constexpr int kStopSamplesAcross = 32;
constexpr int kStopSamplesDown = 18;
// Milliseconds at most for the output to run once the sound engine starts.
constexpr int kStopRendererWait = 2000;

class PlayThroughStops {
public:
    // Pictures go into `folder`, which is made afresh for the walk.
    PlayThroughStops(std::filesystem::path folder, mixtest::CaptureFactory& devices)
        : folder_(std::move(folder)), devices_(devices) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        std::filesystem::create_directories(folder_, ignored);
    }

    // The window's picture at the stop, written as the next numbered PNG;
    // null when it cannot be read.
    cocos2d::Image* shoot(const char* name) {
        char file[96];
        std::snprintf(file, sizeof file, "%02d-%s.png", ++count_, name);
        cocos2d::Image* picture = readRunningScene();
        writePicturePng(picture, (folder_ / file).string());
        return picture;
    }

    // The number of different colours among a grid of samples of the
    // picture: 1 for a blank screen.
    static int colours(cocos2d::Image* picture) {
        if (picture == nullptr || picture->getWidth() <= 0 || picture->getHeight() <= 0) return 0;
        std::set<uint32_t> seen;
        for (int j = 0; j < kStopSamplesDown; ++j) {
            for (int i = 0; i < kStopSamplesAcross; ++i) {
                const int x = (2 * i + 1) * picture->getWidth() / (2 * kStopSamplesAcross);
                const int y = (2 * j + 1) * picture->getHeight() / (2 * kStopSamplesDown);
                const unsigned char* p =
                    picture->getData() + (static_cast<size_t>(y) * static_cast<size_t>(picture->getWidth()) + x) * 4;
                seen.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
            }
        }
        return static_cast<int>(seen.size());
    }

    // The loudest period the output plays before it is heard (or the last
    // one's, when nothing is).
    float listen() {
        namespace WASAPI = TAVO::Sd::Driver::WASAPI;
        for (int i = 0; i < kStopRendererWait && (WASAPI::GetRenderer(1) == nullptr ||
                                                  WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning);
             ++i) {
            platform::thread::sleepMs(1);
        }
        platform::audio::CaptureDevice* device = devices_.Latest();
        return device != nullptr ? pumpUntilHeard(device) : 0.0f;
    }

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    mixtest::CaptureFactory& devices_;
    int count_ = 0;
};

}  // namespace apptest
