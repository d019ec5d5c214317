// The overview picture of the whole map: each map cell of the two layout
// layers becomes a column of two pixels (from the right half of its chip,
// coloured by the per-tile colour table) of a 96 x 128 picture in the
// console's rotation-mode character format, queued for video memory.
#include "core/map/Work20000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "world/effects/WorldPerspectiveView.h"

#include "core/runtime/Asm.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldPerspectiveAddresses.h"

namespace {

constexpr uint32_t kOvAddressLowering = 0x2000;  // the sources' addresses are lowered by this
using namespace worldoverviewimageplaces;  // the places of this file, in core/map/
constexpr int kOvRows = 64;        // map rows painted, one per two pixel rows
constexpr int kOvColumns = 96;     // map cells per row, one pixel column each
constexpr int kOvTileWidth = 8;    // pixel columns per tile of the picture
constexpr uint32_t kOvNextTile = 57;    // from the last column of a tile to the first of the next
// A map row advances the output by twelve tiles (768 bytes); going back 752
// leaves it 16 bytes on, two pixel rows down in the same tile, so each map
// row's two pixel rows sit under the last row's and four map rows fill a
// tile before the step to the next row of tiles.
constexpr uint32_t kOvRowBack = 752;
constexpr int kOvRowsPerTileRow = 4;   // map rows that fill one row of tiles (8 pixel rows)
constexpr uint32_t kOvNextTileRow = 704;  // with the 64 bytes of four map rows, on to the next row of tiles
constexpr uint32_t kOvChipBytes = 8;  // four tile words per chip definition
constexpr uint32_t kOvTileNumberMask = 0x3FF;  // tile number bits of a tile word
constexpr uint32_t kOvPaletteBits = 0x1C;  // palette bits in a tile word's high byte
constexpr uint32_t kOvPixelBelow = 8;  // the second pixel one picture row down
// Transfer of the picture: video word 0x0040, increment after the high
// byte, channel 7 to the video data register.
constexpr uint32_t kOvVideoWord = 0x0040;
constexpr uint32_t kOvIncrementMode = 0x80;
constexpr uint32_t kOvChannel7 = worldview::kChannelRegs + 7 * worldview::kChannelStride;
constexpr uint32_t kOvVideoDataRegister = 0x19;
constexpr uint32_t kOvStartChannel7 = 0x80;

}  // namespace

namespace worldview {

void plotOverviewChip(WorldImpl& w, uint32_t chipAddress, uint32_t output) {
    const uint32_t a = kOvChipBank + (chipAddress & 0xFFFF);
    const uint32_t p1 = (w.rd8(a + 3) & kOvPaletteBits) << 2;
    const uint32_t p2 = (w.rd8(a + 7) & kOvPaletteBits) << 2;
    const uint32_t c1 = w.rd8(kTileColours + (w.rd16(a + 2) & kOvTileNumberMask));
    const uint32_t c2 = w.rd8(kTileColours + (w.rd16(a + 6) & kOvTileNumberMask));
    const uint32_t picture = Asm::bankBase(kPictureBank);
    // Pixels outside the picture are dropped rather than written over
    // whatever lies beside it.
    auto plot = [&](uint32_t at, uint32_t value) {
        if (at >= kPictureAddress && at < kPictureAddress + kPictureBytes) w.wr8(picture + at, value);
    };
    if (c1 != 0) plot(output, p1 | c1);
    if (c2 != 0) plot(output + kOvPixelBelow, p2 | c2);
}

void buildOverviewImage(WorldImpl& w) {
    for (uint32_t pointer : {kRowPointer1, kRowPointer2, kChipBase1, kChipBase2}) {
        w.wr16(pointer, (w.rd16(pointer) - kOvAddressLowering) & 0xFFFF);
    }
    const uint32_t picture = Asm::bankBase(kPictureBank) + kPictureAddress;
    for (uint32_t i = 0; i < kPictureBytes; ++i) w.wr8(picture + i, 0);
    uint32_t output = kPictureAddress;
    for (int row = 1; row <= kOvRows; ++row) {
        const uint32_t rows1 = Asm::bankBase(w.rd8(kRowPointer1 + 2)) + w.rd16(kRowPointer1);
        const uint32_t rows2 = Asm::bankBase(w.rd8(kRowPointer2 + 2)) + w.rd16(kRowPointer2);
        const uint32_t base1 = w.rd16(kChipBase1);
        const uint32_t base2 = w.rd16(kChipBase2);
        for (int c = 0; c < kOvColumns; ++c) {
            plotOverviewChip(w, w.rd8(rows1 + static_cast<uint32_t>(c)) * kOvChipBytes + base1, output);
            plotOverviewChip(w, w.rd8(rows2 + static_cast<uint32_t>(c)) * kOvChipBytes + base2, output);
            output += ((c + 1) % kOvTileWidth == 0) ? kOvNextTile : 1;
        }
        w.wr16(kRowPointer1, (w.rd16(kRowPointer1) + kOvColumns) & 0xFFFF);
        w.wr16(kRowPointer2, (w.rd16(kRowPointer2) + kOvColumns) & 0xFFFF);
        output -= kOvRowBack;
        if (row % kOvRowsPerTileRow == 0) output += kOvNextTileRow;
    }
    w.wr16(kVideoAddress, kOvVideoWord);
    w.wr8(kVideoIncrement, kOvIncrementMode);
    w.wr8(kOvChannel7, 0);
    w.wr8(kOvChannel7 + 1, kOvVideoDataRegister);
    w.wr16(kOvChannel7 + 2, kPictureAddress);
    w.wr8(kOvChannel7 + 4, kPictureBank);
    w.wr16(kOvChannel7 + 5, kPictureBytes);
    w.wr8(kTransferStart, kOvStartChannel7);
}

}  // namespace worldview
