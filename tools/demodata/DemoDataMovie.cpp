// The attract movie "001.dat": a few seconds of generated pictures and a
// tone, so that the demo movie scene shows a movie playing.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/MovieWriter.h"

namespace fs = std::filesystem;

namespace {

// A 4:3 picture, so that the wide window shows bars at the sides.
constexpr int kDemoMovieWidth = 320;
constexpr int kDemoMovieHeight = 240;
constexpr int kDemoMovieRate = 24;
constexpr int kDemoMovieFrames = 3 * kDemoMovieRate;  // three seconds
constexpr int kDemoMovieToneHertz = 440;
constexpr int kDemoMovieBarWidth = 32;

// A dusk-blue sky brightening downwards, a lamp-yellow bar sweeping from
// left to right over the three seconds.
void drawDemoMoviePicture(int index, std::vector<uint8_t>& rgba) {
    const int barLeft = index * (kDemoMovieWidth - kDemoMovieBarWidth) / (kDemoMovieFrames - 1);
    for (int y = 0; y < kDemoMovieHeight; ++y) {
        for (int x = 0; x < kDemoMovieWidth; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kDemoMovieWidth + x) * 4];
            const bool bar = x >= barLeft && x < barLeft + kDemoMovieBarWidth && y >= 96 && y < 144;
            p[0] = bar ? 250 : static_cast<uint8_t>(20 + y / 4);
            p[1] = bar ? 210 : static_cast<uint8_t>(30 + y / 3);
            p[2] = bar ? 60 : static_cast<uint8_t>(std::min(255, 90 + y / 2));
            p[3] = 255;
        }
    }
}

}  // namespace

bool writeMovieDemoData(const fs::path& root, std::string* error) {
    MovieSpec spec;
    spec.width = kDemoMovieWidth;
    spec.height = kDemoMovieHeight;
    spec.framesPerSecond = kDemoMovieRate;
    spec.frameCount = kDemoMovieFrames;
    spec.drawPicture = drawDemoMoviePicture;
    spec.toneHertz = kDemoMovieToneHertz;
    return writeMovie(root / "001.dat", spec, error);
}
