// World event opcodes that edit the map: a layout or Id-table cell, a
// rectangle copied between layout layers (both reach the map layer's copy of
// the layout and mark its blocks for drawing again), a chip into a layer's
// console tile map through the transfer queue, a layer redrawn at its tile
// position, and the enable bit of an event-table record.
#include "core/map/Work2E000.h"
#include "world/WorldStartAddresses.h"
#include "world/map/WorldMapPort.h"
#include "world/map/WorldScrollLayers.h"
#include "world/objects/WorldObjectDraw.h"
#include "world/script/WorldEventOps.h"
#include "world/script/WorldScriptRun.h"

namespace worldevent {

namespace {

// Bank-2 offsets of the two layout layers and the Id table, 96 cells a row.
constexpr uint32_t kEmCellBases[] = {0x2000, 0x3800, 0x5000};
constexpr uint32_t kEmCellTargets = 3;
constexpr uint32_t kEmRenderedLayers = 2;  // the map layer keeps layers 0 and 1
constexpr uint32_t kEmRowCells = 96;
constexpr uint32_t kEmWorkBank = 2;
using namespace worldevent::worldeventopsmapplaces;  // the places of this file, in core/map/
// Opcode 79 names layout layer 0 with 1 and layer 1 with anything else.
constexpr uint32_t kEmFirstLayerCode = 1;
// Opcode 80: chip b2, b3 into the 64 x 32 tile map of layer 1 at video
// word 0x6000 (two 32 x 32 screens, the right one 0x400 on); a chip's four
// tile words sit at bank-2 0x1000 + 8 x chip, top pair then bottom pair.
constexpr uint32_t kEmChipLayerCode = 1;
constexpr uint32_t kEmTileMapBase = 0x6000;
constexpr uint32_t kEmScreenMask = 0x1F;
constexpr uint32_t kEmRightScreenBit = 0x20;
constexpr uint32_t kEmRightScreen = 0x400;
constexpr uint32_t kEmTileRowWords = 32;
constexpr uint32_t kEmChipWords = 0x1000;
constexpr uint32_t kEmChipWordBytes = 8;
constexpr uint32_t kEmChipHalfBytes = 4;
constexpr uint32_t kEmChipEntries = 2;
constexpr uint32_t kEmQueueEntryBytes = 8;
// Opcodes 68 and 69: the three event tables in bank 2, their record sizes,
// and the enable bit of a record's first byte.
struct EmEventTable {
    uint32_t base;
    uint32_t recordBytes;
};
constexpr EmEventTable kEmEventTables[] = {{0x5E00, 8}, {0x6300, 3}, {0x6180, 3}};
constexpr uint32_t kEmTableNumberMask = 0x7F;
constexpr uint32_t kEmRecordEnabled = 0x80;

uint32_t emWorkByte(uint32_t offset) { return Asm::bankBase(kEmWorkBank) + (offset & 0xFFFF); }

void emSetPointer(WorldImpl& w, uint32_t at, uint32_t offset) {
    w.wr16(at, offset & 0xFFFF);
    w.wr8(at + 2, kEmWorkBank);
}

// The row's first cell, as the console computes it through its multiplier.
uint32_t emRowOffset(WorldImpl& w, uint32_t row) {
    using namespace worldstart;
    w.wr8(kRegMultiplicand, row);
    w.wr8(kRegMultiplier, kEmRowCells);
    const uint32_t product = row * kEmRowCells;
    w.wr16(kRegProduct, product);
    return product;
}

uint32_t emLayoutBase(uint32_t layerCode) { return kEmCellBases[layerCode == kEmFirstLayerCode ? 0 : 1]; }

void emSwitchEventRecord(WorldImpl& w, bool enable) {
    const uint32_t t = b(w, 1) & kEmTableNumberMask;
    const uint32_t n = b(w, 2);
    w.wr8(kEmHeldA, n);
    w.wr8(kEmHeldB, 0);
    if (t < sizeof(kEmEventTables) / sizeof(kEmEventTables[0])) {
        const uint32_t at = (kEmEventTables[t].base + kEmEventTables[t].recordBytes * n) & 0xFFFF;
        emSetPointer(w, kEmCellPointer, at);
        const uint32_t value = w.rd8(emWorkByte(at));
        w.wr8(emWorkByte(at), enable ? value | kEmRecordEnabled : value & ~kEmRecordEnabled);
    } else {
        worldscript::logScriptFault(w, "event-table switch names no table; nothing changed", w.rd8(worldscript::kOpBank),
                         w.rd16(worldscript::kOpOffset));
    }
    advance(w, 3);
}

}  // namespace

void opSetMapCell(WorldImpl& w) {
    const uint32_t target = (b(w, 1) - 1) & 0xFF;
    const uint32_t column = b(w, 2);
    const uint32_t row = b(w, 3);
    const uint32_t chip = b(w, 4);
    if (target >= kEmCellTargets) {
        // Layer codes 0 and 4 on name nothing: the opcode only moves on.
        worldscript::logScriptFault(w, "map cell of no layer; nothing written", w.rd8(worldscript::kOpBank),
                         w.rd16(worldscript::kOpOffset));
        advance(w, 5);
        return;
    }
    const uint32_t base = kEmCellBases[target];
    emSetPointer(w, kEmCellPointer, base);
    const uint32_t at = (base + emRowOffset(w, row) + column) & 0xFFFF;
    w.wr8(emWorkByte(at), chip);
    if (target < kEmRenderedLayers && w.worldMap != nullptr) {
        w.worldMap->setLayoutCell(static_cast<int>(target), static_cast<int>(row), static_cast<int>(column),
                                  static_cast<int>(chip));
    }
    advance(w, 5);
}

void opCopyMapCells(WorldImpl& w) {
    const uint32_t sourceLayer = b(w, 1) == kEmFirstLayerCode ? 0 : 1;
    const uint32_t sourceColumn = b(w, 2);
    const uint32_t sourceRow = b(w, 3);
    const uint32_t destinationLayer = b(w, 4) == kEmFirstLayerCode ? 0 : 1;
    const uint32_t destinationColumn = b(w, 5);
    const uint32_t destinationRow = b(w, 6);
    const uint32_t width = b(w, 7);
    const uint32_t height = b(w, 8);
    uint32_t from = (emLayoutBase(b(w, 1)) + emRowOffset(w, sourceRow) + sourceColumn) & 0xFFFF;
    uint32_t to = (emLayoutBase(b(w, 4)) + emRowOffset(w, destinationRow) + destinationColumn) & 0xFFFF;
    emSetPointer(w, kEmCellPointer, from);
    emSetPointer(w, kEmSecondPointer, to);
    w.wr8(kEmHeldA, width);
    w.wr8(kEmHeldB, height);
    // Byte by byte upward: a copy onto its own right repeats its first bytes.
    for (uint32_t r = 0; r < height; ++r) {
        for (uint32_t c = 0; c < width; ++c) w.wr8(emWorkByte(to + c), w.rd8(emWorkByte(from + c)));
        from = (from + kEmRowCells) & 0xFFFF;
        to = (to + kEmRowCells) & 0xFFFF;
    }
    if (w.worldMap == nullptr) {
        advance(w, 9);
        return;
    }
    // The map layer's copy takes the same cells in the same order; cells
    // outside its layout are left out.
    for (uint32_t r = 0; r < height; ++r) {
        for (uint32_t c = 0; c < width; ++c) {
            const int chip = w.worldMap->layoutCellAt(static_cast<int>(sourceLayer), static_cast<int>(sourceRow + r),
                                                      static_cast<int>(sourceColumn + c));
            if (chip < 0) continue;
            w.worldMap->setLayoutCell(static_cast<int>(destinationLayer), static_cast<int>(destinationRow + r),
                                      static_cast<int>(destinationColumn + c), chip);
        }
    }
    advance(w, 9);
}

void opPutMapChip(WorldImpl& w) {
    using namespace worldstart;
    if (b(w, 1) != kEmChipLayerCode) {
        // Only layer 1 has a chip form.
        advance(w, 5);
        return;
    }
    if (w.rd8(kQueueLength) + kEmChipEntries * kEmQueueEntryBytes > kQueueRoom) {
        // Both entries wait for room: the frame's flush empties the queue.
        worldscript::logScriptFault(w, "transfer queue full; chip waits a frame", w.rd8(worldscript::kOpBank),
                         w.rd16(worldscript::kOpOffset));
        stop(w);
        return;
    }
    const uint32_t column = (2 * b(w, 2)) & 0xFF;
    const uint32_t row = (2 * b(w, 3)) & 0xFF;
    uint32_t destination = kEmTileMapBase + kEmTileRowWords * (row & kEmScreenMask) + (column & kEmScreenMask);
    if ((column & kEmRightScreenBit) != 0) destination += kEmRightScreen;
    const uint32_t source = (kEmChipWords + kEmChipWordBytes * b(w, 4)) & 0xFFFF;
    worldsprite::queueTransfer(w, kEmWorkBank, source, destination, kEmChipHalfBytes);
    worldsprite::queueTransfer(w, kEmWorkBank, (source + kEmChipHalfBytes) & 0xFFFF, destination + kEmTileRowWords,
                    kEmChipHalfBytes);
    advance(w, 5);
}

void opRefreshLayer(WorldImpl& w) {
    w.wr8(kEmHeldA, b(w, 1));
    worldscroll::refreshLayer(w);
    advance(w, 2);
}

void opEventFlagSet(WorldImpl& w) { emSwitchEventRecord(w, true); }
void opEventFlagClear(WorldImpl& w) { emSwitchEventRecord(w, false); }

}  // namespace worldevent
