// The world's graphics in the memory image: the cg banks of the world and
// the party's sprite tiles registered as chip sources, the world palette
// copied and uploaded (the extra colours as sprite palette 8), and the
// late-story tile variants.
#include <cstdio>

#include "core/map/Work10000.h"
#include "core/map/Work18000.h"
#include "core/map/Work19000.h"
#include "core/map/Work1A000.h"
#include "core/map/Work1B000.h"
#include "core/map/Work20000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/state/GameWork.h"
#include "world/WorldBankImages.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldLoading.h"
#include "world/WorldStartAddresses.h"
#include "world/map/WorldGraphics.h"

namespace {

using namespace worldstart;

// The four cg banks of a world: header bytes 12..15, 0x1000 bytes apart
// from image 0x19000. Bank ids 0..14 are in the built-in table.
constexpr uint32_t kHeaderCgBanks = 12;
constexpr int kWorldCgBanks = 4;
constexpr uint32_t kCgBankNone = 0x80;
constexpr int kLastCgBankId = 14;
using namespace worldgraphicssetupplaces;  // the places of this file, in core/map/
constexpr uint32_t kCgSlotStride = 0x1000;
constexpr int kWorldTiles = 512;
// The party's sprite tiles: a 0x400-byte block per member from bank 1
// offset 0x9000, and a 128-byte row from image 0x1AC00, copied after the
// world's tiles and registered as tiles 256..383.
constexpr int kPartyMembersShown = 3;
constexpr uint32_t kBankOne = 0x01;
constexpr uint32_t kPartyBlockSource = 0x9000;
constexpr uint32_t kPartyBlockTarget = 0xB000;
constexpr uint32_t kPartyBlockSize = 0x400;
constexpr int32_t kPartyBlockCountMinusOne = 0x3FF;
constexpr uint32_t kMemberIdMask = 0x3F;
constexpr uint32_t kMemberHalfBit = 0x40;
constexpr uint32_t kPartyRowSize = 0x80;
constexpr int kFirstPartyTile = 256;
constexpr int kPartyTileCount = 128;
constexpr uint32_t kGreyValues[] = {0x0000, 0x14A5, 0x294A, 0x6B5A};
// The palette (513 bytes) from bank 1 offset 0x8C00 to the work area, its
// rows uploaded: 0..7 to the map, 8..15 to the sprites; one extra row from
// bank 4 offset 0xF620 as row 15.
constexpr uint32_t kSetupWorkBank = 0x02;
constexpr int32_t kPaletteSource = 0x8C00;
constexpr int32_t kPaletteTarget = 0xE920;
constexpr int32_t kPaletteCountMinusOne = 0x200;
constexpr int kPaletteRows = 8;
constexpr int kSpriteRowFirst = 8;
constexpr uint32_t kExtraRowBank = 0x04;
constexpr int32_t kExtraRowSource = 0xF620;
constexpr int32_t kExtraRowTarget = 0xEB00;
constexpr int32_t kExtraRowCountMinusOne = 0x20;
constexpr int kExtraRow = 15;
// Late story (progress 212 on): the worn tiles of worlds 496..498 and 502.
constexpr int kLateStoryProgress = 212;
constexpr int kLateStoryKind = 3;
constexpr int32_t kLateTileBytes = 0x800;
constexpr int32_t kLateTileSource = 0x9000;
constexpr int32_t kLateTilesHigh = 0xC00;
constexpr int32_t kLateTilesLow = 0;
constexpr uint32_t kVideoAddressLimit = 0x2000;
constexpr uint32_t kVideoWordsPerTile = 16;
constexpr uint32_t kSetupTileBytes = 32;
// The map's shared picture at image 0x2A800.
constexpr int kSharedPictureKind = 1;

}  // namespace

void worldgfx::setupWorldGraphics(WorldImpl& w) {
    worldgfx::registerWorldCgBanks(w);
    worldgfx::recordChipSources(w, kCgSlotBase, 0, kWorldTiles);
    worldgfx::setupPartyTiles(w);
    worldgfx::recordChipSources(w, kPartyTiles, kFirstPartyTile, kPartyTileCount);
    for (uint32_t i = 0; i < 4; ++i) w.wr16(kGreyColours + 2 * i, kGreyValues[i]);
    int32_t from = kPaletteSource;
    int32_t to = kPaletteTarget;
    int32_t count = kPaletteCountMinusOne;
    WorldImpl::mvn(kBankOne, kSetupWorkBank, from, to, count);
    worldgfx::uploadPalettes(w, kPaletteCopy, 0, kPaletteRows);
    worldgfx::uploadPalettes(w, worldimage::kSpritePalettes, kSpriteRowFirst, kPaletteRows);
    from = kExtraRowSource;
    to = kExtraRowTarget;
    count = kExtraRowCountMinusOne;
    WorldImpl::mvn(kExtraRowBank, kSetupWorkBank, from, to, count);
    worldgfx::uploadPalettes(w, kExtraPaletteRow, kExtraRow, 1);
    worldgfx::refreshSpritePalette(w);
    worldgfx::applyExtraPalette(w);
    worldgfx::applyLateStoryGraphics(w);
    worldgfx::registerCharaImage(w, kSharedPicture, kSharedPictureKind);
}

void worldgfx::registerWorldCgBanks(WorldImpl& w) {
    for (int k = 0; k < kWorldCgBanks; ++k) {
        const uint32_t b = worldload::worldHeaderByte(w, kHeaderCgBanks + static_cast<uint32_t>(k));
        if (b >= kCgBankNone) continue;
        if (b > static_cast<uint32_t>(kLastCgBankId)) {
            std::fprintf(stderr, "world: cg bank id %u is not in the bank table; skipped\n", b);
            continue;
        }
        worldgfx::registerCharaImage(w, kCgSlotBase + kCgSlotStride * static_cast<uint32_t>(k), static_cast<int>(b));
    }
}

void worldgfx::setupPartyTiles(WorldImpl& w) {
    worldgfx::registerCharaImage(w, kCgSlotBase, 0);
    for (int j = 0; j < kPartyMembersShown; ++j) {
        const uint32_t c = w.rd8(worldimage::kPartySpriteSlots + static_cast<uint32_t>(j));
        w.argA() = static_cast<int32_t>(c);
        w.scratch[worldslot::kSlotArgY] = static_cast<int32_t>(kPartyBlockTarget + kPartyBlockSize * static_cast<uint32_t>(j));
        worldgfx::copyTileBlock(w);
        worldgfx::copyTileRow(w, kPartyRowSource + kPartyRowSize * c, kPartyRowTarget + kPartyRowSize * static_cast<uint32_t>(j));
    }
}

void worldgfx::copyTileBlock(WorldImpl& w) {
    const uint32_t c = static_cast<uint32_t>(w.argA());
    int32_t from = static_cast<int32_t>((kPartyBlockSource + kPartyBlockSize * (c & kMemberIdMask) + (c & kMemberHalfBit)) & 0xFFFF);
    int32_t to = w.scratch[worldslot::kSlotArgY];
    int32_t count = kPartyBlockCountMinusOne;
    WorldImpl::mvn(kBankOne, kBankOne, from, to, count);
}

void worldgfx::copyTileRow(WorldImpl& w, uint32_t source, uint32_t destination) {
    for (uint32_t i = 0; i < kPartyRowSize; ++i) w.wr8(destination + i, w.rd8(source + i));
}

void worldgfx::applyLateStoryGraphics(WorldImpl& w) {
    if (w.gameWork == nullptr || w.gameWork->playData.vars[0] < kLateStoryProgress) return;
    const uint32_t m = w.rd16(worldimage::kMapNumber);
    int32_t firstTile = 0;
    if (m == 496 || m == 497 || m == 498) {
        firstTile = kLateTilesHigh;
    } else if (m == 502) {
        firstTile = kLateTilesLow;
    } else {
        return;
    }
    worldgfx::registerCharaImage(w, kCgSlotBase, kLateStoryKind);
    w.scratch[worldslot::kSlotByteCount] = kLateTileBytes;
    w.argX() = kLateTileSource;
    w.scratch[worldslot::kSlotArgY] = firstTile;
    worldgfx::uploadTilesFromParams(w);
    worldbanks::restoreSavedPaletteBytes(w);
}

void worldgfx::uploadTilesFromParams(WorldImpl& w) {
    const uint32_t video = static_cast<uint32_t>(w.scratch[worldslot::kSlotArgY]);
    if (video >= kVideoAddressLimit) return;
    worldgfx::recordChipSources(w, kStoryBytes + static_cast<uint32_t>(w.argX()), static_cast<int>(video / kVideoWordsPerTile),
                      w.scratch[worldslot::kSlotByteCount] / static_cast<int32_t>(kSetupTileBytes));
}
