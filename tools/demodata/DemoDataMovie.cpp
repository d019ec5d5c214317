// The attract movie "001.dat": the ford's lamps lit at nightfall. The demo's
// one landscape (DemoCanvasScenery.h) goes from dusk to night, the sun
// sinking behind the hills and the river drifting by, while Pell, the
// lamplighter, comes out of Wick Cottage and walks the bank, stopping at
// each of the five lamp posts to light it with his pole, then walks home
// under them; Aunt Hesk watches from the door. Cinder Ford's tune plays
// once over it, a lamp lighting on every second note from the fifth, and
// the picture fades in from black and out to black at the end.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoCanvasScenery.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/MovieWriter.h"
#include "tools/demodata/field/DemoFieldFigure.h"
#include "tools/demodata/field/DemoFordTune.h"
#include "tools/demodata/field/DemoPeople.h"
#include "tools/demodata/field/DemoWalker.h"
#include "tools/demodata/sound/DemoSoundBank.h"

namespace fs = std::filesystem;

namespace {

// A 4:3 picture, so that the wide window shows bars at the sides.
constexpr int kDemoMovieWidth = 320;
constexpr int kDemoMovieHeight = 240;
constexpr int kDemoMovieRate = 24;
// The sound: the ford's tune as the demo's sound banks hold it (one voice at
// their rate in both channels), at a rate that keeps its notes clean.
constexpr int kDemoMovieSoundBitRate = 64000;

// The story, counted in beats of the ford's tune (one note a beat).
// Pell stands at the door until he sets off; lamp k lights on beat
// kFirstLampBeat + k kLampBeats, in the middle of his stop at its post.
constexpr double kSetOffBeat = 1.0;
constexpr double kFirstLampBeat = 4.0;
constexpr double kLampBeats = 2.0;
constexpr double kStopBeats = 0.75;
// Aunt Hesk comes to the door once Pell has stepped away from it.
constexpr double kHeskBeat = 1.75;
// The sun is gone behind the hills by this beat, and the night is full by
// the other.
constexpr double kSunsetBeat = 6.0;
constexpr double kNightBeat = 13.0;

// The light goes from late afternoon (hour kFirstHour of kHours,
// DemoCanvasScenery.h's scale from noon to night) to night.
constexpr int kHours = 25;
constexpr int kFirstHour = 10;
// How far the sun sinks, as a share of the picture's height: past the
// right hill's top.
constexpr int kSunsetDropPercent = 34;
// The river's ripples drift a pixel every this many pictures.
constexpr int kRippleDriftPictures = 3;
// The picture fades in from black over the first pictures and out over
// the last, in a few steps of light held for a few pictures each (each
// step costs the file a whole new picture).
constexpr int kFadeSteps = 4;
constexpr int kFadeStepPictures = 3;

// Pell walks in steps of a field walker: standing, left foot, standing,
// right foot, each cel held for this many pictures.
constexpr int kWalkCels[] = {0, 1, 0, 2};
constexpr int kWalkCelCount = static_cast<int>(std::size(kWalkCels));
constexpr int kWalkCelPictures = 3;
// He lights a lamp standing this many pixels short of its post, his pole
// reaching from his hand to the lamp's head; its tip carries a flame.
constexpr int kPoleReach = 18;
constexpr DemoColour kPoleWood{190, 140, 80, 255};
constexpr DemoColour kPoleFlame{255, 220, 110, 255};
constexpr int kPoleFlameSize = 3;
// He steps down from the door to the river's edge, a row for every this
// many pixels he walks, and walks with his feet this many rows above the
// water.
constexpr int kPathSlope = 3;
constexpr int kPathAboveRiver = 2;

struct MovieWalker {
    int x = 0;        // the middle of the figure
    int feetY = 0;    // the row his boots stand on
    int facing = demofield::kFigureDown;
    int step = 0;
    int lighting = -1;  // the lamp his pole reaches, -1 none
};

int pathRow(const DemoSceneryPlaces& places, int x) {
    return std::min(places.bank - kPathAboveRiver,
                    places.cottageBase + std::max(0, x - places.cottageDoorX) / kPathSlope);
}

int lampsLitAt(double beat) {
    int lit = 0;
    while (lit < kSceneryLampPosts && beat >= kFirstLampBeat + lit * kLampBeats) ++lit;
    return lit;
}

MovieWalker pellAt(const DemoSceneryPlaces& places, double beat, int picture) {
    MovieWalker pell;
    pell.x = places.cottageDoorX;
    if (beat < kSetOffBeat) {
        pell.feetY = places.cottageBase;
        return pell;
    }
    double fromBeat = kSetOffBeat;
    int fromX = places.cottageDoorX;
    for (int k = 0; k < kSceneryLampPosts; ++k) {
        const double arrive = kFirstLampBeat + k * kLampBeats - kStopBeats / 2;
        const int standX = places.lampX[k] - kPoleReach;
        if (beat < arrive) {
            pell.x = fromX + static_cast<int>(std::lround((standX - fromX) * (beat - fromBeat) / (arrive - fromBeat)));
            pell.facing = demofield::kFigureRight;
            pell.step = kWalkCels[(picture / kWalkCelPictures) % kWalkCelCount];
            pell.feetY = pathRow(places, pell.x);
            return pell;
        }
        fromBeat = arrive + kStopBeats;
        fromX = standX;
        if (beat < fromBeat) {
            pell.x = standX;
            pell.facing = demofield::kFigureRight;
            pell.lighting = k;
            pell.feetY = pathRow(places, pell.x);
            return pell;
        }
    }
    // The last lamp lit, he walks home at the pace he came.
    const double pixelsPerBeat =
        static_cast<double>(places.lampX[1] - places.lampX[0]) / (kLampBeats - kStopBeats);
    pell.x = std::max(places.cottageDoorX, fromX - static_cast<int>(std::lround((beat - fromBeat) * pixelsPerBeat)));
    pell.facing = demofield::kFigureLeft;
    pell.step = kWalkCels[(picture / kWalkCelPictures) % kWalkCelCount];
    pell.feetY = pathRow(places, pell.x);
    return pell;
}

// A walker's pose with its boots on row feetY, centred on x.
void drawMovieWalker(DemoCanvas& c, const demofield::WalkerColours& look, int x, int feetY, int facing, int step) {
    demofield::FigurePose pose(demofield::kWalkerCelWidth, demofield::kWalkerCelHeight);
    demofield::drawWalker(pose, facing, step);
    const auto palette = demofield::walkerPalette(look);
    const int left = x - pose.width / 2;
    const int top = feetY - (pose.height - 1);
    for (int y = 0; y < pose.height; ++y) {
        for (int px = 0; px < pose.width; ++px) {
            const uint8_t index = pose.at(px, y);
            if (index != 0) c.put(left + px, top + y, demoRgb(palette[index]));
        }
    }
}

// The pole from Pell's hand, on his right, up to the lamp's head.
void drawPole(DemoCanvas& c, const DemoSceneryPlaces& places, const MovieWalker& pell) {
    constexpr int kHandRight = 5;   // pixels right of his middle
    constexpr int kHandHeight = 9;  // rows above his feet
    const int tipX = places.lampX[pell.lighting] - kPoleFlameSize;
    const int tipY = places.lampTop + kPoleFlameSize;
    c.line(pell.x + kHandRight, pell.feetY - kHandHeight, tipX, tipY, 1, kPoleWood);
    c.fill(tipX - 1, tipY - 1, kPoleFlameSize, kPoleFlameSize, kPoleFlame);
}

// Darkens the whole picture to step / kFadeSteps of its light.
void fadePicture(DemoCanvas& c, int step) {
    for (size_t i = 0; i < c.rgba.size(); i += 4) {
        for (size_t channel = 0; channel < 3; ++channel) {
            c.rgba[i + channel] = static_cast<uint8_t>(c.rgba[i + channel] * step / kFadeSteps);
        }
    }
}

// Picture index of the movie's pictures, drawn over the whole canvas.
void drawDemoMoviePicture(int index, int pictures, DemoCanvas& c) {
    const double beat = static_cast<double>(index) / kDemoMovieRate * demoford::kFordTempo / 60.0;
    const DemoSceneryPlaces places = sceneryPlaces(c.width, c.height);
    const double night = std::min(1.0, beat / kNightBeat);
    DemoScenery look =
        sceneryAtHour(kFirstHour + static_cast<int>(std::lround(night * (kHours - 1 - kFirstHour))), kHours);
    look.lampsLit = lampsLitAt(beat);
    look.sunDrop = static_cast<int>(std::lround(std::min(1.0, beat / kSunsetBeat) * c.height * kSunsetDropPercent / 100));
    look.rippleShift = index / kRippleDriftPictures;
    drawScenery(c, look);
    if (beat >= kHeskBeat) {
        drawMovieWalker(c, demofield::kHeskColours, places.cottageDoorX, places.cottageBase, demofield::kFigureDown, 0);
    }
    const MovieWalker pell = pellAt(places, beat, index);
    drawMovieWalker(c, demofield::kPellColours, pell.x, pell.feetY, pell.facing, pell.step);
    if (pell.lighting >= 0) drawPole(c, places, pell);
    // Pictures from the nearer end of the movie: the first and the last
    // show the first step of light.
    const int fromEnd = std::min(index, pictures - 1 - index);
    const int light = fromEnd / kFadeStepPictures + 1;
    if (light < kFadeSteps) fadePicture(c, light);
}

}  // namespace

bool writeMovieDemoData(const fs::path& root, std::string* error) {
    MovieSpec spec;
    spec.width = kDemoMovieWidth;
    spec.height = kDemoMovieHeight;
    spec.framesPerSecond = kDemoMovieRate;
    spec.sound = demoford::fordTune();
    spec.sampleRate = demosound::kSampleRate;
    spec.soundBitRate = kDemoMovieSoundBitRate;
    // Pictures until the tune's last note has ended.
    const auto samples = static_cast<int64_t>(spec.sound.size());
    spec.frameCount = static_cast<int>((samples * kDemoMovieRate + spec.sampleRate - 1) / spec.sampleRate);
    const int pictures = spec.frameCount;
    // One canvas for every picture: the landscape covers it whole each time.
    auto canvas = std::make_shared<DemoCanvas>(kDemoMovieWidth, kDemoMovieHeight);
    spec.drawPicture = [pictures, canvas](int index, std::vector<uint8_t>& rgba) {
        drawDemoMoviePicture(index, pictures, *canvas);
        rgba.assign(canvas->rgba.begin(), canvas->rgba.end());
    };
    return writeMovie(root / "001.dat", spec, error);
}
