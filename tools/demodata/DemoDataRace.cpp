// The race group of the demo data: the special-event engine's race lists
// (patched into "Game/special/SpecialEvent.bin", whose other events' parts
// other groups may write) and the race's pictures (DemoDataRacePictures.cpp).
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoRace.h"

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
// The list the first list's object goes on with when the ferryman crosses
// the line first.
constexpr uint32_t kDrRivalEndList = 0x2211;
// The race's speed steps per lane (two tables of eight words).
constexpr uint32_t kDrPlayerSteps = 0x2319;
constexpr uint32_t kDrRivalSteps = 0x2329;
constexpr uint32_t kDrPlayerStep = 0x0100;
constexpr uint32_t kDrRivalStep = 0x0200;
constexpr int kDrStepWords = 8;

// The view's registers of the first list's object (the words the ground's
// perspective is built from) and their values.
constexpr uint8_t kDrViewTilt = 0;     // register 0: tilt and distance of the view
constexpr uint8_t kDrViewHeading = 5;  // register 5: the heading, 1024 a turn
constexpr uint8_t kDrViewHorizon = 6;  // register 6: the horizon line
constexpr uint8_t kDrViewDivisor = 8;  // register 8: the ground's first line divisor
constexpr uint32_t kDrTilt = 68;
constexpr uint32_t kDrHeading = 256;
constexpr uint32_t kDrHorizon = 56;
constexpr uint32_t kDrDivisor = 1;

// The ferryman's top speed: the player's, so that the boats stay close
// unless the player boosts (the race hides both when the player leads by
// far).
constexpr uint32_t kDrRivalTopSpeed = 0x5000;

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

// Register n of the list's object: command n, then the word.
RaceBytes drSetRegister(uint8_t n, uint32_t value) {
    RaceBytes b{n};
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
    // The view (the list's object's registers): its tilt and distance, the
    // heading straight down the river, the horizon line and the first
    // divisor of the ground's lines. Then the speed limits (player 0x5000,
    // 0x5800 while the rival leads; rival the same), the rival's lane, then
    // the race's routines: the fade-in, the list runner, the ground's lines
    // and camera, the view, the player's control, the physics, the display
    // and the sprite records.
    RaceBytes first;
    const RaceBytes parts[] = {
        drSetRegister(kDrViewTilt, kDrTilt),   drSetRegister(kDrViewHeading, kDrHeading),
        drSetRegister(kDrViewHorizon, kDrHorizon), drSetRegister(kDrViewDivisor, kDrDivisor),
        drStoreWord(0x055, 0x5000),            drStoreWord(0x059, 0x5800),
        drStoreWord(0x07A, kDrRivalTopSpeed),  drStoreWord(0x07E, kDrRivalTopSpeed),
        drStoreWord(0x073, 0x6000),            drAddRoutine(0x347A),
        drAddRoutine(0x3749),                  drAddRoutine(0x42CE),
        drAddRoutine(0x428B),                  drAddRoutine(0x485D),
        drAddRoutine(0x4339),                  drAddRoutine(0x42BD),
        drAddRoutine(0x4D0D),                  drAddRoutine(0x4F54)};
    for (const RaceBytes& part : parts) {
        first.insert(first.end(), part.begin(), part.end());
    }
    drPutList(file, kDrFirstList, first);
    drPutList(file, kDrSecondList, {});
    drPutList(file, kDrEndWaitList, drStoreWord(0x000, 1));  // the end wait ends the event
    // The ferryman's win ends the event too (without a list there the
    // race would run on for ever once he is past the line).
    drPutList(file, kDrRivalEndList, drStoreWord(0x000, 1));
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
    return writeDemoBytes(eventFile, file, error) && demorace::writeRacePictures(root, error);
}
