// Where the world's sprite chips come from: the world keeps no video memory,
// so the picture registrations tag the image areas that hold sprite tiles,
// and every upload of tiles records, per chip, the picture and the place
// inside it. The transfer queue and the palette uploads of the world code
// end here.
#include <cstdio>

#include "core/map/Work2D000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/Bgr555.h"
#include "core/state/GameWork.h"
#include "sound/game/SoundPort.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldStartAddresses.h"
#include "world/map/WorldColourWord.h"
#include "world/map/WorldGraphics.h"
#include "world/map/WorldMapPort.h"
#include "world/objects/WorldObjectDraw.h"

namespace {

using namespace worldstart;

// Registration kind (cg bank id) -> picture type.
constexpr int kPictureTypeOfKind[] = {0, 1, 9, 2, 6, 7, 0, 5, 6, 7, 6, 6, 7, 8, 3};
constexpr int kPictureKinds = static_cast<int>(sizeof kPictureTypeOfKind / sizeof kPictureTypeOfKind[0]);
// Bytes of a picture type in the image.
constexpr int kLargePicture = 0x2000;
constexpr int kSmallPicture = 0x800;
constexpr int kTallPicture = 0x1800;
constexpr int kPlainPicture = 0x1000;
constexpr uint32_t kChipTileBytes = 32;

// A transfer queue entry: source word, bank, video word address, byte count,
// mode; mirrored into the console's transfer registers.
constexpr uint32_t kEntrySize = 8;
constexpr uint32_t kRegDmaSource = 0x2302;
constexpr uint32_t kRegDmaBank = 0x2304;
constexpr uint32_t kRegDmaCount = 0x2305;
constexpr uint32_t kRegVideoAddress = 0x116;
constexpr uint32_t kRegVideoMode = 0x115;
constexpr uint32_t kRegDmaTarget = 0x2301;
constexpr uint32_t kRegDmaControl = 0x2300;
constexpr uint32_t kDmaToVideoData = 0x18;
// Background mode 7 keeps its sprite tiles at video words 0x6000..0x7FFF.
constexpr uint32_t kModeSeven = 7;
constexpr uint32_t kModeSevenFirst = 0x6000;
constexpr uint32_t kModeSevenEnd = 0x8000;
constexpr uint32_t kSpriteVideoEnd = 0x2000;
// The entry for video word 0x1F00 also runs the port's per-frame sound
// steps, the brightness copy and the sprite redraw.
constexpr uint32_t kFrameServiceAddress = 0x1F00;
// Palettes of 16 colours each.
constexpr int kPaletteColours = 16;
constexpr int kMapPalettes = 16;
constexpr int kMapPaletteRows = 8;  // rows below this go to the map
constexpr int kSpritePaletteFirst = 8;
constexpr int kSpritePaletteRows = 8;
// The extra colours fill the sprites' ninth palette (entries 256..271 of the
// world colour table), which the console's palettes never reach: sprites of
// the tiles that ask for the +8 palette bank draw with it.
constexpr int kExtraPaletteEntry = 256;
static_assert(kExtraPaletteEntry + kPaletteColours <= WorldImpl::kColourCount, "sprite palette 8 in the colour table");

}  // namespace

int worldgfx::pictureTypeOfKind(int kind) { return kind >= 0 && kind < kPictureKinds ? kPictureTypeOfKind[kind] : 0; }

int worldgfx::charaImageSize(int type) {
    switch (type) {
    case 0: case 4: case 9: return kLargePicture;
    case 2: return kSmallPicture;
    case 8: return kTallPicture;
    default: return kPlainPicture;
    }
}

bool worldgfx::registerCharaImage(WorldImpl& w, uint32_t source, int kind) {
    const int type = worldgfx::pictureTypeOfKind(kind);
    if (w.registrationCount < WorldImpl::kMaxRegistrations) {
        w.registrations[w.registrationCount].offset = static_cast<int32_t>(source);
        w.registrations[w.registrationCount].type = type;
        ++w.registrationCount;
    } else {
        std::fprintf(stderr, "world: more than %d picture registrations; %05X is not kept\n", WorldImpl::kMaxRegistrations, source);
    }
    const auto bytes = static_cast<uint32_t>(worldgfx::charaImageSize(type));
    for (uint32_t i = 0; i < bytes; i += kChipTileBytes) w.wr8(source + i, static_cast<uint32_t>(type));
    return true;
}

void worldgfx::recordChipSources(WorldImpl& w, uint32_t source, int firstChip, int count) {
    for (int i = 0; i < count; ++i) {
        const int chip = firstChip + i;
        if (chip < 0 || chip >= WorldImpl::kChipCount) continue;  // outside the 512-entry table
        const uint32_t s = source + kChipTileBytes * static_cast<uint32_t>(i);
        const int type = static_cast<int>(w.rd8(s));
        w.chipTable[chip] = type << 16;
        int base = -1;
        for (int k = 0; k < w.registrationCount; ++k) {
            if (w.registrations[k].type == type) {
                base = w.registrations[k].offset;
                break;
            }
        }
        const int r = static_cast<int>(s) - base;
        int x = 0;
        int y = 0;
        if (count == 2) {
            x = (r % 512) / 4;
            y = (r / 64) & ~7;
        } else {
            x = ((r % 1024) / 8) & ~15;
            if ((r / 32) % 2 != 0) x += 8;
            y = (r / 64) & ~15;
            if ((r / 32) % 4 >= 2) y += 8;
        }
        w.chipTable[chip] = (type << 16) | ((x & 0xFF) << 8) | (y & 0xFF);
    }
}

void worldgfx::runTransferQueue(WorldImpl& w) {
    w.transferCounter = 0;
    const uint32_t length = w.rd8(kQueueLength);
    if (w.rd8(kQueueBusy) != 0 || length == 0) return;
    // Only 16 entries fit before the scroll state at 0x2E0E0.
    const uint32_t end = length < kQueueRoom ? length : kQueueRoom;
    for (uint32_t i = 0; i < end; i += kEntrySize) {
        const uint32_t entry = kQueueEntries + i;
        const uint32_t source = w.rd16(entry);
        const uint32_t bank = w.rd8(entry + 2);
        const uint32_t e = w.rd16(entry + 3);
        const uint32_t bytes = w.rd16(entry + 5);
        w.wr16(kRegDmaSource, source);
        w.wr8(kRegDmaBank, bank);
        w.wr16(kRegDmaCount, bytes);
        w.wr16(kRegVideoAddress, e);
        w.wr8(kRegVideoMode, w.rd8(entry + 7));
        w.wr8(kRegDmaTarget, kDmaToVideoData);
        w.wr8(kRegDmaControl, 1);
        w.wr8(kRegTransferEnable, 1);
        const uint32_t src = source + Asm::bankBase(bank);
        const int tiles = static_cast<int>(bytes / kChipTileBytes);
        const auto chipOf = [](uint32_t address) {
            const uint32_t col = (address >> 4) & 15;
            const uint32_t row = (address >> 8) & 31;
            return static_cast<int>(2 * (col + 8 * (row & ~1u)) + 2 * (row & 1));
        };
        if (w.rd8(worldimage::kBgModeShadow) == kModeSeven) {
            if (e >= kModeSevenFirst && e < kModeSevenEnd) worldgfx::recordChipSources(w, src, chipOf(e - kModeSevenFirst), tiles);
            continue;
        }
        if (e < kSpriteVideoEnd) worldgfx::recordChipSources(w, src, chipOf(e), tiles);
        if (e == kFrameServiceAddress) {
            if (SoundPort* port = soundPort()) {
                port->soundPortState.mapNumber = static_cast<int32_t>(w.rd16(worldimage::kMapNumber));
            }
            updatePortChannelFades();
            updatePortPitchRamps();
            if (w.gameWork != nullptr) w.gameWork->playData.brightness = static_cast<int32_t>(w.rd8(worldimage::kBrightnessShadowB));
            worldgfx::redrawSpritesNow(w);
        }
    }
    if (length > kQueueRoom) std::fprintf(stderr, "world: transfer queue held %u bytes; only 16 entries were run\n", length);
    w.wr8(kQueueLength, 0);
    w.wr16(kQueuePointer, kQueuePointerValue & 0xFFFF);
    w.wr8(kQueuePointer + 2, kQueuePointerValue >> 16);
}

void worldgfx::redrawSpritesNow(WorldImpl& w) {
    worldsprite::drawObjectSprites(w, static_cast<int>(w.rd8(worldimage::kSpriteCount)));
}

void worldgfx::uploadPalettes(WorldImpl& w, uint32_t source, int first, int count) {
    for (int p = 0; p < count; ++p) {
        uint32_t row[kPaletteColours];
        for (int k = 0; k < kPaletteColours; ++k) {
            const uint32_t word = w.rd16(source + 2 * static_cast<uint32_t>(kPaletteColours * p + k));
            row[k] = packWorldColour(bgr555ToColor4B(static_cast<uint16_t>(word)));
        }
        const int palette = first + p;
        if (first >= kMapPaletteRows) {
            const int entry = kPaletteColours * palette;
            if (entry < 0 || entry + kPaletteColours > WorldImpl::kColourCount) continue;
            for (int k = 0; k < kPaletteColours; ++k) w.colours[entry + k] = row[k];
        } else if (palette >= 0 && palette < kMapPalettes && w.worldMap != nullptr) {
            w.worldMap->setLivePalette(kPaletteColours * palette, row, kPaletteColours);
        }
    }
}

void worldgfx::applyExtraPalette(WorldImpl& w) {
    const size_t count = w.extraColours.size() < static_cast<size_t>(kPaletteColours) ? w.extraColours.size()
                                                                                     : static_cast<size_t>(kPaletteColours);
    for (size_t k = 0; k < count; ++k) w.colours[kExtraPaletteEntry + k] = w.extraColours[k];
}

void worldgfx::refreshSpritePalette(WorldImpl& w) {
    worldgfx::uploadPalettes(w, worldimage::kSpritePalettes, kSpritePaletteFirst, kSpritePaletteRows);
}
