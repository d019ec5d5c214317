// The gallery's demo data: the character sheets of its tiles' figures
// (DemoGalleryFigures.h), the illustrations and ending pictures, and the texts of
// its pages (category and help lines, ending titles and descriptions,
// picture, movie and track titles) in every language. The pages open once an
// ending is reached.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/tables/StaticTables.h"
#include "menu/gallery/SoundTestTracks.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoCanvasScenery.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/menu/DemoGalleryFigures.h"
#include "tools/demodata/sound/DemoOwnTunes.h"
#include "ui/widgets/MenuSpriteFrames.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGalleryDemoLanguages = 9;
constexpr int kGalleryDemoCharas = 12;
constexpr int kGalleryDemoIllusts = 16;
constexpr int kGalleryDemoEndings = 19;
// Full-screen gallery pictures are 960 x 640 pixels.
constexpr int kGalleryPictureWidth = 960;
constexpr int kGalleryPictureHeight = 640;
// The sketches show Wick Cottage by day, the endings the ford at nightfall
// with its lamps alight: two hours of the demo's landscape.
constexpr int kGalleryHours = 4;
constexpr int kGallerySketchHour = 0;
constexpr int kGalleryEndingHour = 2;

using Lines = std::vector<std::pair<size_t, std::string>>;

// "n,text": the numbered form of a message line.
std::pair<size_t, std::string> line(size_t n, const std::string& text) { return {n, std::to_string(n) + "," + text}; }

// Category labels, help lines and the page texts of message file extra.
Lines extraLines() {
    return {
        line(15, "Endings"),
        line(59, "Pick a film to watch it again."),
        line(61, "Pick a tune to hear it."),
        line(64, "Pick an ending you have seen."),
        line(67, "Films"),
        line(68, "Tune Box"),
        line(69, "Sketches"),
        line(70, "Now playing"),
        line(71, "How it ended"),
        line(72, "Watch again"),
        line(73, "Light the last lamp to open this."),
        line(74, "The films of the lamplighter's tale."),
        line(75, "Sketches from Wick Cottage to Cinder Ford."),
        line(76, "Every tune of the tale."),
        line(77, "The endings you have reached."),
        line(78, "Pick a sketch to see it whole."),
        line(79, "Watch this ending again, or go back."),
    };
}

// Ending titles and descriptions of message file ex_ending (the title and
// text lines of endingTable). The row of the demo's own ending carries its
// one name and tells how it ends; the others, which the demo never reaches,
// share a line.
Lines endingLines() {
    static const char* const kTitles[kGalleryDemoEndings] = {
        "Lamps at Dawn",    "Lamps at Dusk",     "The Quiet Ford",    "Bell Without Echo",
        "Dov's Road",       "Vardy's Last Sale", "Hesk's Letter",     "The Reed Staff",
        "Cinder Ford Alight", "Smoke on the Row", "The Mite King",    "A Colder Wick",
        "Two Lamplighters", "The Empty Stall",   "Ashes and Tonic",   "Bell at Noon",
        "The Long Lantern", "Ford Under Ice",    demoending::kEndingTitle,
    };
    const EndingEntry* demoEnding = findEndingByTitleLine(demoending::kEndingTitleLine);
    Lines lines;
    for (int i = 0; i < kEndingCount && i < kGalleryDemoEndings; ++i) {
        const bool demo = &endingTable[i] == demoEnding;
        lines.push_back(line(static_cast<size_t>(endingTable[i].titleLine), kTitles[i]));
        lines.push_back(line(static_cast<size_t>(endingTable[i].textLine),
                             demo ? "The bell rang once.\\The lamps along the river\\lit one by one,\\"
                                    "and Pell walked home\\under the stars."
                                  : "The bell rang once.\\The lamps along the river\\lit one by one."));
    }
    return lines;
}

// Titles of the sketches and films (message file ex_illust).
Lines illustLines() {
    Lines lines;
    for (const GalleryIllustEntry& illust : galleryIllustTable) {
        lines.push_back(line(static_cast<size_t>(illust.titleLine), "Sketch " + std::to_string(illust.number)));
    }
    // The films in the list's order: the attract movie, then the day of
    // the bell from noon to night.
    static const char* const kFilmTitles[kMovieFileCount] = {
        "The Lamplighter's Round", "Noon at Wick Cottage",  "The Long Afternoon",    "Dusk on the River",
        "The First Lamps",         "Lamps Along the Bank",  "The Ford at Nightfall", "Under the Stars",
    };
    for (const MovieFileEntry& movie : movieFileTable) {
        const int n = movie.number - 1;
        lines.push_back(line(static_cast<size_t>(movie.titleLine),
                             n >= 0 && n < kMovieFileCount ? kFilmTitles[n] : "Film " + std::to_string(movie.number)));
    }
    return lines;
}

// Track titles of the tune box (message file bgm).
// The demo's own tunes are named for where they play; every other track
// plays an air of the tune box's own (DemoDataTuneBox.cpp).
Lines trackLines() {
    Lines lines;
    for (const SoundTestTrack& track : soundTestTrackTable) {
        const demosound::OwnTune* tune = demosound::ownTune(track.music);
        lines.push_back(line(static_cast<size_t>(track.titleLine),
                             tune != nullptr ? tune->title : "Lamplighter's Air No. " + std::to_string(track.number)));
    }
    return lines;
}

bool writeGalleryPictures(const fs::path& root, std::string* error) {
    for (int g = 0; g < kGalleryDemoCharas; ++g) {
        const int cell = galleryCharaCellSizes[g];
        const int cels = std::max(galleryCharaFrameCounts[g][0], galleryCharaFrameCounts[g][1]);
        const fs::path path = root / (std::string("Extension/") + galleryCharaSheets[g] + ".png");
        if (!writeDemoBytes(path, demogallery::figureSheetPng(g, cell, std::max(cels, 1)), error)) {
            return false;
        }
    }
    // Every illustration shows one picture and every ending another: each
    // is encoded once and written under all its names.
    DemoCanvas sketch(kGalleryPictureWidth, kGalleryPictureHeight);
    drawScenery(sketch, sceneryAtHour(kGallerySketchHour, kGalleryHours));
    DemoCanvas nightfall(kGalleryPictureWidth, kGalleryPictureHeight);
    drawScenery(nightfall, sceneryAtHour(kGalleryEndingHour, kGalleryHours));
    const std::vector<uint8_t> illust = sketch.png();
    const std::vector<uint8_t> ending = nightfall.png();
    char name[32];
    for (int n = 0; n < kGalleryDemoIllusts; ++n) {
        std::snprintf(name, sizeof name, "illust/gr_%03d.png", n);
        if (!writeDemoBytes(root / name, illust, error)) return false;
    }
    for (int n = 1; n <= kGalleryDemoEndings; ++n) {
        std::snprintf(name, sizeof name, "ending/ed%02d.png", n);
        if (!writeDemoBytes(root / name, ending, error)) return false;
    }
    return true;
}

}  // namespace

bool writeGalleryDemoData(const fs::path& root, std::string* error) {
    if (!writeGalleryPictures(root, error)) return false;
    const int savedLanguage = languageIndex;
    bool ok = true;
    for (int language = 0; language < kGalleryDemoLanguages && ok; ++language) {
        languageIndex = language;
        const fs::path msg = root / getLocalizeFolder() / "msg";
        ok = setDemoMessageLines(msg / "extra.txt", extraLines(), error) &&
             setDemoMessageLines(msg / "ex_ending.txt", endingLines(), error) &&
             setDemoMessageLines(msg / "ex_illust.txt", illustLines(), error) &&
             setDemoMessageLines(msg / "bgm.txt", trackLines(), error) &&
             setDemoMessageLines(msg / "menu.txt", {line(216, "Back")}, error);
    }
    languageIndex = savedLanguage;
    return ok;
}
