// The gallery's films in the demo data: the film list names eight films
// ("001.dat" to "008.dat"; the English cut of the seventh is "007-en.dat").
// The first is the attract movie (the movie group writes it); the other
// seven are short films of the demo's one landscape through the day of the
// bell, one after another: from noon at Wick Cottage through the afternoon
// and dusk to the lamps along the river and the night under the stars. In
// each the light goes on changing, the sun sinks a little, the river drifts
// by and a short air plays; each fades in from black and out to black.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/StaticTables.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoCanvasScenery.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/MovieWriter.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "tools/demodata/world/DemoRoadTones.h"

namespace fs = std::filesystem;

namespace demofilms {
namespace {

// Small 4:3 pictures at a low rate: a landscape that changes slowly needs
// no more, and the seven films stay a few tens of kilobytes each.
constexpr int kFilmWidth = 320;
constexpr int kFilmHeight = 240;
constexpr int kFilmRate = 12;
constexpr int kFilmSoundBitRate = 64000;
// Each film's air: eight quarter notes at 120 beats a minute over two bass
// notes, four seconds.
constexpr double kFilmStepSeconds = 0.5;
constexpr int kFilmStepsPerBar = 4;
// The day of the films on the landscape's scale from noon (0) to night
// (kFilmHours - 1); film k (from 2) runs over kFilmHoursEach steps of it.
constexpr int kFilmHours = 22;
constexpr int kFilmHoursEach = 3;
constexpr int kFirstFilmNumber = 2;
// How far the sun sinks in a film, as a share of the picture's height, and
// the river's ripples drift a pixel every few pictures.
constexpr int kFilmSunDropPercent = 6;
constexpr int kFilmRippleDriftPictures = 3;
// Fades: a few steps of light, each held for a few pictures.
constexpr int kFilmFadeSteps = 4;
constexpr int kFilmFadeStepPictures = 2;
// The English cut of film 7, which every language but Japanese plays.
constexpr int kEnglishCutFilm = 7;

// The films' airs, two bars each (MIDI numbers), and their bass notes.
struct FilmAir {
    int notes[8];
    int bass[2];
};
constexpr FilmAir kFilmAirs[] = {
    {{72, 76, 79, 76, 74, 77, 81, 79}, {48, 43}},  // noon at the cottage
    {{67, 71, 74, 72, 71, 69, 67, 0}, {43, 50}},   // the afternoon road
    {{69, 72, 76, 74, 72, 71, 69, 0}, {45, 40}},   // dusk on the river
    {{64, 67, 71, 72, 71, 67, 64, 0}, {40, 47}},   // the first lamp
    {{67, 69, 71, 74, 72, 71, 69, 67}, {43, 48}},  // lamps along the bank
    {{76, 74, 72, 69, 71, 72, 74, 0}, {45, 41}},   // the bell
    {{72, 71, 69, 67, 69, 64, 67, 0}, {48, 43}},   // home under the stars
};

void fadeFilmPicture(DemoCanvas& c, int light) {
    for (size_t i = 0; i < c.rgba.size(); i += 4) {
        for (size_t channel = 0; channel < 3; ++channel) {
            c.rgba[i + channel] = static_cast<uint8_t>(c.rgba[i + channel] * light / kFilmFadeSteps);
        }
    }
}

// Picture `index` of `pictures` of the film that starts at hour `firstHour`.
void drawFilmPicture(DemoCanvas& c, int firstHour, int index, int pictures) {
    const double along = pictures > 1 ? static_cast<double>(index) / (pictures - 1) : 0.0;
    const int hour = firstHour + static_cast<int>(std::lround(along * kFilmHoursEach));
    DemoScenery look = sceneryAtHour(hour, kFilmHours);
    look.sunDrop = static_cast<int>(std::lround(along * c.height * kFilmSunDropPercent / 100));
    look.rippleShift = index / kFilmRippleDriftPictures;
    drawScenery(c, look);
    const int fromEnd = std::min(index, pictures - 1 - index);
    const int light = fromEnd / kFilmFadeStepPictures + 1;
    if (light < kFilmFadeSteps) fadeFilmPicture(c, light);
}

bool writeFilm(const fs::path& root, int number, const FilmAir& air, std::string* error) {
    MovieSpec spec;
    spec.width = kFilmWidth;
    spec.height = kFilmHeight;
    spec.framesPerSecond = kFilmRate;
    spec.sound = demoroad::steppedTune(std::vector<int>(std::begin(air.notes), std::end(air.notes)),
                                       std::vector<int>(std::begin(air.bass), std::end(air.bass)), kFilmStepsPerBar,
                                       kFilmStepSeconds, {{1, 1.0}, {2, 0.25}, {3, 0.08}});
    spec.sampleRate = demosound::kSampleRate;
    spec.soundBitRate = kFilmSoundBitRate;
    const auto samples = static_cast<int64_t>(spec.sound.size());
    spec.frameCount = static_cast<int>((samples * kFilmRate + spec.sampleRate - 1) / spec.sampleRate);
    const int pictures = spec.frameCount;
    const int firstHour = (number - kFirstFilmNumber) * kFilmHoursEach;
    auto canvas = std::make_shared<DemoCanvas>(kFilmWidth, kFilmHeight);
    spec.drawPicture = [canvas, firstHour, pictures](int index, std::vector<uint8_t>& rgba) {
        drawFilmPicture(*canvas, firstHour, index, pictures);
        rgba.assign(canvas->rgba.begin(), canvas->rgba.end());
    };
    char name[32];
    std::snprintf(name, sizeof name, "%03d.dat", number);
    if (!writeMovie(root / name, spec, error)) return false;
    if (number != kEnglishCutFilm) return true;
    // The English cut is the same film: its bytes again under its name.
    std::ifstream film(root / name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(film)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        if (error != nullptr) *error = std::string("cannot read back ") + name;
        return false;
    }
    std::snprintf(name, sizeof name, "%03d-en.dat", number);
    return writeDemoBytes(root / name, bytes, error);
}

}  // namespace
}  // namespace demofilms

bool writeGalleryFilmsDemoData(const fs::path& root, std::string* error) {
    static_assert(std::size(demofilms::kFilmAirs) == kMovieFileCount - 1, "an air for every film after the attract movie");
    for (int k = 0; k < static_cast<int>(std::size(demofilms::kFilmAirs)); ++k) {
        if (!demofilms::writeFilm(root, demofilms::kFirstFilmNumber + k, demofilms::kFilmAirs[k], error)) return false;
    }
    return true;
}
