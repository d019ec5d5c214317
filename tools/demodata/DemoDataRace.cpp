// The race group of the demo data: the special-event engine's race lists
// (patched into "Game/special/SpecialEvent.bin", whose other events' parts
// other groups may write), the course the ground is sampled from, the start
// line's pattern and the three backdrop strips. The racers and the display
// cels are left out: the race runs and draws without them.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

using RaceBytes = std::vector<uint8_t>;

// The event file: a bank-2 address lies at file offset address - 0x1000 +
// 0x600; the file must hold the whole bank-2 part (34,330 bytes from 0x600).
constexpr size_t kDrFileSize = 0x600 + 34330;
constexpr size_t drFileOffsetOfBank(uint32_t bankAddress) { return bankAddress - 0x1000 + 0x600; }
// The engine's sine magnitudes, one byte per 1/1024 turn, at file offset 0x100.
constexpr size_t kDrSineTable = 0x100;
constexpr int kDrSineSteps = 1024;
constexpr double kDrTwoPi = 6.283185307179586;

// The race's two command lists and the end wait's list.
constexpr uint32_t kDrFirstList = 0x1F14;
constexpr uint32_t kDrSecondList = 0x200A;
constexpr uint32_t kDrEndWaitList = 0x21A6;
// The race's speed steps per lane (two tables of eight words).
constexpr uint32_t kDrPlayerSteps = 0x2319;
constexpr uint32_t kDrRivalSteps = 0x2329;
constexpr uint32_t kDrPlayerStep = 0x0100;
constexpr uint32_t kDrRivalStep = 0x0200;
constexpr int kDrStepWords = 8;

// Command bytes of the lists.
constexpr uint8_t kDrStoreWord = 0xA2;  // offset in the engine area, value
constexpr uint8_t kDrAddRoutine = 0xAA;
constexpr uint8_t kDrJump = 0xAD;
constexpr uint32_t kDrListBias = 0x2000;  // list addresses carry it

void drPutWord(RaceBytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// A list at `at`: its commands, then a jump to itself that ends every later turn.
void drPutList(RaceBytes& file, uint32_t at, RaceBytes commands) {
    commands.push_back(kDrJump);
    drPutWord(commands, at + static_cast<uint32_t>(commands.size()) - 1 + kDrListBias);
    std::copy(commands.begin(), commands.end(), file.begin() + static_cast<long>(drFileOffsetOfBank(at)));
}

RaceBytes drStoreWord(uint32_t offset, uint32_t value) {
    RaceBytes b{kDrStoreWord};
    drPutWord(b, offset);
    drPutWord(b, value);
    return b;
}

RaceBytes drAddRoutine(uint32_t id) {
    RaceBytes b{kDrAddRoutine};
    drPutWord(b, id);
    return b;
}

void drPatchRaceLists(RaceBytes& file) {
    for (int a = 0; a < kDrSineSteps; ++a) {
        const double s = std::fabs(std::sin(a * kDrTwoPi / kDrSineSteps));
        file[kDrSineTable + static_cast<size_t>(a)] = static_cast<uint8_t>(std::lround(s * 255.0));
    }
    for (int k = 0; k < kDrStepWords; ++k) {
        const size_t p = drFileOffsetOfBank(kDrPlayerSteps) + 2 * static_cast<size_t>(k);
        const size_t r = drFileOffsetOfBank(kDrRivalSteps) + 2 * static_cast<size_t>(k);
        file[p] = kDrPlayerStep & 0xFF;
        file[p + 1] = kDrPlayerStep >> 8;
        file[r] = kDrRivalStep & 0xFF;
        file[r + 1] = kDrRivalStep >> 8;
    }
    // Speed limits (player 0x5000, 0x5800 while the rival leads; rival
    // 0x3000), the rival's lane, then the race's routines: the fade-in, the
    // list runner, the view, the player's control, the physics, the display
    // and the sprite records.
    RaceBytes first;
    for (const RaceBytes& part : {drStoreWord(0x055, 0x5000), drStoreWord(0x059, 0x5800), drStoreWord(0x07A, 0x3000),
                                  drStoreWord(0x07E, 0x3000), drStoreWord(0x073, 0x6000), drAddRoutine(0x347A), drAddRoutine(0x3749),
                                  drAddRoutine(0x485D), drAddRoutine(0x4339), drAddRoutine(0x42BD), drAddRoutine(0x4D0D),
                                  drAddRoutine(0x4F54)}) {
        first.insert(first.end(), part.begin(), part.end());
    }
    drPutList(file, kDrFirstList, first);
    drPutList(file, kDrSecondList, {});
    drPutList(file, kDrEndWaitList, drStoreWord(0x000, 1));  // the end wait ends the event
}

// Pictures: RGBA rows, two pixels per point like every event drPicture.
struct DrColour {
    uint8_t r, g, b;
};

RaceBytes drPicture(int width, int height, DrColour (*colourAt)(int x, int y, int w, int h)) {
    RaceBytes rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const DrColour c = colourAt(x, y, width, height);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    return encodeRgbaPng(width, height, rgba);
}

// The course: meadow with a sand track looping round it, kerb stripes on
// the track's edges. No pixel is black, so the ground always shows.
constexpr int kDrCourseWidth = 256;
constexpr int kDrCourseHeight = 512;
DrColour drCourseAt(int x, int y, int, int) {
    const bool track = (x >= 16 && x < 112) || (x >= 144 && x < 240);
    const bool kerb = x == 16 || x == 111 || x == 144 || x == 239;
    if (kerb) return ((y / 8) & 1) != 0 ? DrColour{230, 230, 230} : DrColour{200, 40, 40};
    if (track) return ((x / 4 + y / 4) & 7) == 0 ? DrColour{196, 170, 110} : DrColour{214, 188, 128};
    return ((x / 8 + y / 8) & 1) != 0 ? DrColour{70, 150, 70} : DrColour{60, 136, 60};
}

// The start line's 8 x 8 chequer.
DrColour drChequerAt(int x, int y, int, int) {
    return ((x / 2 + y / 2) & 1) != 0 ? DrColour{250, 250, 250} : DrColour{20, 20, 20};
}

// Backdrops, 256 points wide: far hills (0), sky with clouds (1), near dunes (2).
constexpr int kDrBackdropWidth = 512;
constexpr int kDrBackdropHeight = 64;
DrColour drFarHillsAt(int x, int y, int, int h) {
    const double top = h / 2.0 + 12.0 * std::sin(x * kDrTwoPi / 128.0);
    return y >= top ? DrColour{90, 110, 150} : DrColour{150, 190, 230};
}
DrColour drSkyAt(int x, int y, int, int h) {
    const bool cloud = ((x / 24 + y / 6) % 5) == 0 && y < h / 2;
    return cloud ? DrColour{245, 245, 250} : DrColour{120, static_cast<uint8_t>(160 + y), 230};
}
DrColour drDunesAt(int x, int y, int, int h) {
    const double top = h * 0.7 + 6.0 * std::sin(x * kDrTwoPi / 96.0);
    return y >= top ? DrColour{180, 150, 90} : DrColour{150, 190, 230};
}

}  // namespace

bool writeRaceDemoData(const fs::path& root, std::string* error) {
    const fs::path eventFile = root / "Game/special/SpecialEvent.bin";
    RaceBytes file;
    if (std::ifstream in{eventFile, std::ios::binary}) {
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (file.size() < kDrFileSize) file.resize(kDrFileSize, 0);
    drPatchRaceLists(file);
    if (!writeDemoBytes(eventFile, file, error)) return false;

    const fs::path race = root / "Game/special/race";
    return writeDemoBytes(race / "scr2.png", drPicture(kDrCourseWidth, kDrCourseHeight, drCourseAt), error) &&
           writeDemoBytes(race / "course.png", drPicture(8, 8, drChequerAt), error) &&
           writeDemoBytes(race / "race_bg0.png", drPicture(kDrBackdropWidth, kDrBackdropHeight, drFarHillsAt), error) &&
           writeDemoBytes(race / "race_bg1.png", drPicture(kDrBackdropWidth, kDrBackdropHeight, drSkyAt), error) &&
           writeDemoBytes(race / "race_bg2.png", drPicture(kDrBackdropWidth, kDrBackdropHeight, drDunesAt), error);
}
