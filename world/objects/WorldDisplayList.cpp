// The display-list sprite builder: once per frame after the logic steps, the
// entries of the step's sprite list become console sprites (tile words and
// the high table in the image) and screen positions for the sprite drawing.
#include <cstdio>

#include "core/map/Work20000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/WordMath.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObjectDraw.h"

namespace {

using namespace worldimage;

using namespace worlddisplaylistplaces;  // the places of this file, in core/map/
constexpr uint32_t kDlInBank = 0xFFFF;  // entries link by their 16-bit offsets in the bank
constexpr uint32_t kDlListHead = kDisplayListAnchorA & kDlInBank;  // the list head's entry
// Entry fields.
constexpr uint32_t kDlEntryNext = 0x02;
constexpr uint32_t kDlEntryX = 0x04;
constexpr uint32_t kDlEntryY = 0x06;
constexpr uint32_t kDlEntryFlags = 0x08;
constexpr uint32_t kDlEntryTileBase = 0x09;
constexpr uint32_t kDlEntrySize = 0x0A;
constexpr uint32_t kDlEntryPieces = 0x0B;
constexpr uint32_t kDlEntryPieceBank = 0x0D;
constexpr uint32_t kDlCameraRelativeBit = 0x80;
constexpr uint32_t kDlAttributeMask = 0x3E00;   // palette and priority bits of a tile word
constexpr uint32_t kDlTileBaseMask = 0x3FFF;
constexpr uint32_t kDlLargeBit = 0x40;
constexpr uint32_t kDlPieceBytes = 4;
// Camera-relative entries wrap round the 1536 x 1024 world.
constexpr int32_t kDlWorldWidth = 1536;
constexpr int32_t kDlWorldHeight = 1024;
// A piece shows when -231 < x < 431 and -15 <= y <= 224.
constexpr int32_t kDlLeftCull = -231;
constexpr int32_t kDlRightCull = 431;
constexpr uint32_t kDlTopMargin = 15;
constexpr uint32_t kDlVisibleLines = 240;
constexpr uint32_t kDlSpriteIndexMask = 0x7F;
// The list has 64 records; a walk longer than the records there are means a
// broken ring, and stops.
constexpr int kDlMaxListEntries = 64;

int32_t wrapInto(int32_t d, int32_t span) {
    if (d < -span / 2) return d + span;
    if (d >= span / 2) return d - span;
    return d;
}

}  // namespace

void worldsprite::buildDisplayListSprites(WorldImpl& w) {
    uint32_t entry = w.rd16(kDlListBank + kDlListHead + kDlEntryNext);
    for (int n = 0; entry != kDlListHead; ++n) {
        if (n == kDlMaxListEntries) {
            std::fprintf(stderr, "world: the sprite list does not close; walk stopped\n");
            return;
        }
        w.wr16(kDlWalkEntry, entry);
        w.argX() = static_cast<int32_t>(entry);
        worldsprite::emitDisplayEntry(w);
        entry = w.rd16(kDlListBank + w.rd16(kDlWalkEntry) + kDlEntryNext);
    }
}

void worldsprite::emitDisplayEntry(WorldImpl& w) {
    const uint32_t e = kDlListBank + (static_cast<uint32_t>(w.argX()) & 0xFFFF);
    const uint32_t pieceBank = Asm::bankBase(w.rd8(e + kDlEntryPieceBank));
    uint32_t piece = w.rd16(e + kDlEntryPieces);
    w.wr16(kDlPieceCount, w.rd8(pieceBank + piece));
    piece = (piece + 1) & 0xFFFF;
    const bool large = (w.rd8(e + kDlEntrySize) & kDlLargeBit) != 0;
    w.wr8(kDlSizeFlag, large ? 1 : 0);
    const uint32_t flags = w.rd8(e + kDlEntryFlags);
    w.wr16(kDlEntryAttributes, (flags << 8) & kDlAttributeMask);
    w.wr16(kDlEntryBase, w.rd16(e + kDlEntryTileBase) & kDlTileBaseMask);

    int32_t ox = signed16(w.rd16(e + kDlEntryX));
    int32_t oy = signed16(w.rd16(e + kDlEntryY));
    if (flags & kDlCameraRelativeBit) {
        ox = wrapInto(signed16(w.rd16(e + kDlEntryX) - w.rd16(kLayer2ScrollX)), kDlWorldWidth);
        oy = wrapInto(signed16(w.rd16(e + kDlEntryY) - w.rd16(kLayer2ScrollY)), kDlWorldHeight);
    }
    w.wr16(kDlOriginX, static_cast<uint32_t>(ox) & 0xFFFF);
    w.wr16(kDlOriginY, static_cast<uint32_t>(oy) & 0xFFFF);

    while (w.rd16(kDlPieceCount) != 0) {
        const uint32_t p = pieceBank + piece;
        const int32_t sx = ox + static_cast<int8_t>(w.rd8(p));
        if (sx > kDlLeftCull && sx < kDlRightCull) {
            const int32_t sy = oy + static_cast<int8_t>(w.rd8(p + 1));
            if (((static_cast<uint32_t>(sy) + kDlTopMargin) & 0xFFFF) < kDlVisibleLines) {
                const uint32_t tile = ((w.rd16(p + 2) + w.rd16(kDlEntryBase)) | w.rd16(kDlEntryAttributes)) & 0xFFFF;
                const uint32_t n = w.rd8(kSpriteCount) & kDlSpriteIndexMask;
                w.spritePositions[n] = static_cast<int32_t>((static_cast<uint32_t>(sy) << 16) | (static_cast<uint32_t>(sx) & 0xFFFF));
                w.wr16(kSpriteTable + 4 * n + 2, tile);
                const uint32_t bits = (large ? 2u : 0u) | ((static_cast<uint32_t>(sx) >> 8) & 1u);
                const uint32_t high = kSpriteHighTable + n / 4;
                w.wr8(high, w.rd8(high) | (bits << (2 * (n & 3))));
                w.wr8(kSpriteCount, (w.rd8(kSpriteCount) + 1) & 0xFF);
            }
        }
        piece = (piece + kDlPieceBytes) & 0xFFFF;
        w.wr16(kDlPieceCount, (w.rd16(kDlPieceCount) - 1) & 0xFFFF);
    }
}
