// The console data banks the world routines read, copied into the memory
// image before the world starts, and the world's extra colour files and
// perspective picture.
#include <cstdio>

#include "core/files/FileBuffer.h"
#include "core/map/Work2A000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/renderer/Image.h"
#include "world/WorldBankImages.h"
#include "world/WorldImpl.h"

namespace {

// One file to copy and its place in the memory image. The limit stops a long file early:
// bankc0.bin may fill 0x6000 bytes from 0x38000, which ends exactly at 0x3E000, where
// shapeSeqTbl.bin begins.
struct BankImageFile {
    const char* path;
    uint32_t offset;
    uint32_t limit;  // bytes at most; the image end bounds every file
};
// In this order: where two overlap, the later wins.
constexpr BankImageFile kWorldBankImages[] = {
    {"Game/common/bankc2_half.bin", 0x30000, MemoryImage::kSize},
    {"Game/common/bankc0.bin", 0x38000, 0x6000},
    {"Game/common/shapeSeqTbl.bin", 0x3E000, MemoryImage::kSize},
    {"Game/common/bankc6.bin", 0x40000, MemoryImage::kSize},
    {"Game/common/Event_0008.bin", 0x50000, MemoryImage::kSize},
};
constexpr const char* kExtraColourFile = "Game/common/excol.bin";
constexpr const char* kSavedPaletteFile = "Game/common/plt18.bin";
constexpr const char* kAltPaletteFile = "Game/common/plt1.bin";
constexpr const char* kPerspectiveFile = "Game/common/wb_mini.png";
// The colour files start with two bytes the world skips.
constexpr size_t kColourFileHeader = 2;
constexpr float kBankChannelMax = 31.0f;
constexpr float kByteMax = 255.0f;
// Story progress above which worlds 496..498 and 502 keep the worn palette.
constexpr int kWornPaletteProgress = 210;
// Play variable 500 bit 0: the perspective view is on.
constexpr int kPerspectiveVariable = 500;
constexpr int32_t kPerspectiveBit = 0x01;

// Returns the file without its header. A missing file, a shorter one and one holding just the
// header all give an empty vector, which callers treat as no data.
std::vector<uint8_t> colourFileBytes(const char* path) {
    FileBuffer file(path);
    if (!file.found() || file.size() < kColourFileHeader) return {};
    return std::vector<uint8_t>(file.data + kColourFileHeader, file.end);
}

// Scales a five-bit channel to a byte, dropping the fraction: 31 gives 255 and 16 gives 131.
uint8_t channelByte(uint32_t v) { return static_cast<uint8_t>(static_cast<float>(v) / kBankChannelMax * kByteMax); }

bool isWornPaletteMap(int32_t map) { return map == 496 || map == 497 || map == 498 || map == 502; }

}  // namespace

// Fills the image first, then the extra colours, then whatever depends on the play data. Missing
// bank files are skipped and leave their part of the image as it was.
bool worldbanks::loadBankImages(WorldImpl& w) {
    for (const BankImageFile& f : kWorldBankImages) {
        FileBuffer file(f.path);
        if (!file.found()) continue;
        size_t length = file.size();
        size_t room = f.limit;
        // The image end caps the limit as well, since a limit of the whole image size would run
        // past it from any offset above 0.
        if (room > MemoryImage::kSize - f.offset) room = MemoryImage::kSize - f.offset;
        if (length > room) {
            std::fprintf(stderr, "world: %s has %zu bytes; the first %zu are copied\n", f.path, length, room);
            length = room;
        }
        w.image->writeBytes(f.offset, file.data, length);
    }

    // Cleared first because the loop appends; a second load would otherwise double the list.
    w.extraColours.clear();
    const std::vector<uint8_t> words = colourFileBytes(kExtraColourFile);
    // Words are stored low byte first. The bound drops an odd last byte and also copes with an
    // empty file.
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
        const uint32_t word = words[i] | (static_cast<uint32_t>(words[i + 1]) << 8);
        // The lowest five bits go to the lowest byte and the top byte is always opaque: 0x001F
        // becomes 0xFF0000FF and 0x7C00 becomes 0xFFFF0000.
        w.extraColours.push_back(channelByte(word & 0x1F) | (channelByte((word >> 5) & 0x1F) << 8) |
                                 (channelByte((word >> 10) & 0x1F) << 16) | 0xFF000000u);
    }
    // The palettes and the perspective view depend on play variables, so without game work the
    // load ends here with banks and extra colours in place.
    if (w.gameWork == nullptr) return true;
    const PlayData& play = w.gameWork->playData;
    if (play.vars[0] > kWornPaletteProgress && isWornPaletteMap(play.mapId)) {
        // Only kept aside here; restoreSavedPaletteBytes copies it into the image when the event
        // script asks.
        w.savedPaletteBytes = colourFileBytes(kSavedPaletteFile);
    }
    if (worldbanks::worldVariantFlag(w)) w.altPaletteBytes = colourFileBytes(kAltPaletteFile);
    if ((play.vars[kPerspectiveVariable] & kPerspectiveBit) != 0) {
        FileBuffer file(kPerspectiveFile);
        auto* picture = new cocos2d::Image();
        if (file.found() && picture->initWithImageData(file.data, static_cast<ssize_t>(file.size()))) {
            // The new picture's single reference passes to the world, so an earlier picture is
            // released first. The flag goes on only together with a decoded picture.
            if (w.perspectivePicture != nullptr) w.perspectivePicture->release();
            w.perspectivePicture = picture;
            w.perspectiveOn = 1;
        } else {
            // Without its picture the world keeps the flat view.
            std::fprintf(stderr, "world: %s could not be read; the perspective view stays off\n", kPerspectiveFile);
            picture->release();
        }
    }
    return true;
}

// Tells whether the current map is in its altered state, each map having its own test. Map 500
// compares variable 499 as a number while map 501 tests a bit of it: a value of 32 is false for
// map 500 but true for map 501.
bool worldbanks::worldVariantFlag(const WorldImpl& w) {
    if (w.gameWork == nullptr) return false;
    const PlayData& play = w.gameWork->playData;
    switch (play.mapId) {
    case 496: return (play.vars[500] & 0x01) != 0;
    case 498: return (play.vars[496] & 0x10) != 0;
    case 499: return (play.vars[497] & 0x20) != 0;
    case 500: return play.vars[499] >= 64;
    case 501: return (play.vars[499] & 0x20) != 0 || (play.vars[500] & 0x04) != 0;
    case 502: return (play.vars[502] & 0x20) != 0;
    default: return false;
    }
}

void worldbanks::restoreSavedPaletteBytes(WorldImpl& w) {
    // Empty when loadBankImages did not want or find the file, or when the bytes were already
    // restored; the image then stays untouched.
    if (w.savedPaletteBytes.empty()) return;
    constexpr size_t kSavedPaletteRoom = 0x200;
    size_t length = w.savedPaletteBytes.size();
    if (length > kSavedPaletteRoom) {
        std::fprintf(stderr, "world: %s has %zu bytes; the first %zu are copied\n", kSavedPaletteFile, length, kSavedPaletteRoom);
        length = kSavedPaletteRoom;
    }
    w.image->writeBytes(kSavedPaletteTarget, w.savedPaletteBytes.data(), length);
    // Makes the restore happen once per load: a repeated call finds nothing to copy.
    w.savedPaletteBytes.clear();
}
