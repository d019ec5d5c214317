// The location probe: when the leader has reached a new 16-pixel cell, the
// cell is looked up in the world's place, event-cell and mode tables. A
// place sets the label's number, an event cell starts its script once, and
// a mode-table cell halts the world.
#include <cstdint>

#include "core/map/Work25000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldModes.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/party/WorldLocation.h"
#include "world/party/WorldPartyAddresses.h"

namespace {

constexpr uint32_t kLpProbeRequestBit = 0x01;
constexpr uint32_t kLpKeepResultsBit = 0x02;
constexpr uint32_t kLpNoEntry = 0xFFFF;
// An entry matches when its active bit is set and its key bits equal the
// probe key (bits 14-15 of the entry are not part of the key).
constexpr uint32_t kLpActiveBit = 0x80;
constexpr uint32_t kLpKeyMask = 0x3F7F;
// Entry sizes and the byte that holds each table's value. The mode table's
// value is read three bytes after its entry's start: with three-byte entries
// that is the first byte of the next entry (past the last entry, the byte
// after the table), as the world code reads it.
constexpr uint32_t kLpPlaceEntry = 8;
constexpr uint32_t kLpCellEntry = 3;
constexpr uint32_t kLpValueByte = 2;
constexpr uint32_t kLpModeValueByte = 3;
constexpr uint32_t kLpEventNumberMask = 0x7F;
// Found-mask bits.
constexpr uint32_t kLpFoundPlace = 0x01;
constexpr uint32_t kLpFoundMode = 0x02;
constexpr uint32_t kLpFoundEvent = 0x04;
// Probe key cells: 16-pixel cells.
constexpr uint32_t kLpCellShift = 4;
// Bank code of the started event scripts (the world event script's bank).
constexpr int32_t kLpScriptBank = 1;
constexpr uint32_t kLpMemberScriptWords = 3;
// Probe state after an event cell fired: wait for the event to finish.
constexpr uint32_t kLpWaitForEvent = 1;
// The probe object's own record state once a place or mode cell was found.
constexpr uint32_t kLpRecordFound = 1;

// Byte offset (from the table start) of the first active entry whose key
// matches, or kLpNoEntry. A count of 0 is an empty table.
uint32_t lpFindEntry(const WorldImpl& w, uint32_t table, uint32_t count, uint32_t entrySize, uint32_t key) {
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = w.rd16(table + i * entrySize);
        if ((entry & kLpActiveBit) != 0 && (entry & kLpKeyMask) == key) return i * entrySize;
    }
    return kLpNoEntry;
}

void lpClearResults(WorldImpl& w) {
    using namespace worldparty;
    w.wr16(kPlaceResult, kLpNoEntry);
    w.wr16(kEventCellResult, kLpNoEntry);
    w.wr16(kModeResult, kLpNoEntry);
}

}  // namespace

void worldplace::probeLocation(WorldImpl& w) {
    using namespace worldparty;
    const uint32_t flags = w.rd8(kProbeFlags);
    if ((flags & kLpProbeRequestBit) == 0) {
        if ((flags & kLpKeepResultsBit) == 0) {
            w.wr16(kPlaceNumber, 0);
            lpClearResults(w);
        }
        w.setCarry(false);
        return;
    }
    w.wr8(kProbeFlags, flags & ~kLpProbeRequestBit);
    uint32_t x = w.rd16(kPartyX);
    uint32_t y = w.rd16(kPartyY);
    if (w.probePending != 0) {
        x = static_cast<uint32_t>(w.probeX) & 0xFFFF;
        y = static_cast<uint32_t>(w.probeY) & 0xFFFF;
    }
    w.wr16(kProbeKey, ((x >> kLpCellShift) & 0xFF) | (((y >> kLpCellShift) & 0xFF) << 8));
    worldplace::scanPlaceTables(w);
    worldplace::classifyLocation(w);
    w.setCarry(false);
}

void worldplace::scanPlaceTables(WorldImpl& w) {
    using namespace worldparty;
    const uint32_t key = w.rd16(kProbeKey);
    w.wr16(kPlaceResult, lpFindEntry(w, kPlaceTable, w.rd8(kPlaceCount), kLpPlaceEntry, key));
    w.wr16(kEventCellResult, lpFindEntry(w, kEventCellTable, w.rd8(kEventCellCount), kLpCellEntry, key));
    w.wr16(kModeResult, lpFindEntry(w, kModeTable, w.rd8(kModeCount), kLpCellEntry, key));
}

void worldplace::classifyLocation(WorldImpl& w) {
    using namespace worldparty;
    w.wr16(kPlaceNumber, 0);
    w.wr8(kProbeKey, 0);
    const uint32_t place = w.rd16(kPlaceResult);
    const uint32_t cell = w.rd16(kEventCellResult);
    const uint32_t mode = w.rd16(kModeResult);
    uint32_t mask = 0;
    if (place != kLpNoEntry) mask |= kLpFoundPlace;
    if (mode != kLpNoEntry) mask |= kLpFoundMode;
    if (cell != kLpNoEntry) mask |= kLpFoundEvent;
    w.wr8(kFoundMask, mask);
    const uint32_t record = w.currentObject();
    if ((mask & kLpFoundEvent) == 0) {
        if (mask & kLpFoundPlace) {  // 1 or 3: the place wins over the mode cell
            w.wr8(worldobj::fieldAddress(record, worldobj::kState), kLpRecordFound);
            w.wr16(kPlaceNumber, w.rd8(kPlaceTable + place + kLpValueByte));
        } else if (mask == kLpFoundMode) {
            w.wr8(worldobj::fieldAddress(record, worldobj::kState), kLpRecordFound);
            w.wr8(kModeValue, w.rd8(kModeTable + mode + kLpModeValueByte));
            w.wr8(worldimage::kWorldMode, kWorldModeHalt);
        }
        return;
    }
    // 4..7: an event cell fires once (5 and 7 also name the place).
    const bool withPlace = (mask & kLpFoundPlace) != 0;
    if (withPlace) w.wr16(kPlaceNumber, w.rd8(kPlaceTable + place + kLpValueByte));
    const uint32_t entry = kEventCellTable + cell;
    const uint32_t event = w.rd8(entry + kLpValueByte) & kLpEventNumberMask;
    const uint32_t script = w.rd16(kEventScripts + 2 * event);
    w.wr16(kStartedScript, script);
    w.argA() = kLpScriptBank;
    w.argX() = static_cast<int32_t>(script);
    worldobj::startScriptObject(w);
    for (uint32_t i = 0; i < kLpMemberScriptWords; ++i) w.wr16(kMemberScripts + 2 * i, 0);
    w.wr8(entry, w.rd8(entry) & ~kLpActiveBit);
    w.wr8(kProbeState, kLpWaitForEvent);
    if (withPlace) w.wr8(kEventFinished, 0);
}

void worldplace::clearLocationProbe(WorldImpl& w) {
    using namespace worldparty;
    if (w.rd8(kEventFinished) == 0) return;
    w.wr8(kProbeState, 0);
    lpClearResults(w);
}
