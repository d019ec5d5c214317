// The destination selector: a ring of seven destination markers on the
// world screen and a selector object that steps an index over them,
// passing over the destination that is the current map, and sizes its
// triangular pointer (drawn into the window line tables) toward the size
// that belongs to the index.
//
// No world routine drives the selector: its start index is read from the
// instruction-length register when it first runs, and nothing in the world
// writes its step or puts it into the stepping state. The destination the
// player picks goes through the destination selection scene the world
// hands result 5 to; these objects run only when a caller starts them
// through startDestinationSelector and steps them through
// stepDestinationSelector, which refuse an index outside the ring and a
// zero step (a zero step would leave the index on the current map forever).
#include <cstdint>
#include <cstdio>

#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/party/WorldSelector.h"
#include "world/party/WorldSelectorAddresses.h"
#include "world/script/WorldScriptAddresses.h"
#include "world/script/WorldScriptRun.h"

using namespace worldselect;
using worldobj::fieldAddress;

namespace {

// spawnWorkerObject answers with the new record's offset plus this bias.
constexpr uint32_t kDsSpawnResultBias = 0xE040;
// Marker sprites: priority 3, palette 0 (attribute byte of the sprite).
constexpr uint32_t kDsMarkerAttr = 0xB0;
constexpr uint32_t kDsMarkerByteA = 0x10;
constexpr uint32_t kDsMarkerByteB = 0x11;

// Screen place and animations of each ring position, by ring index.
struct DsRingPlace {
    uint16_t x;
    uint16_t y;
    uint8_t highlight;  // animation while the index is on this position
    uint8_t release;    // animation once the index has moved on
};
constexpr DsRingPlace kDsRing[kDestinationCount] = {
    {156, 64, 67, 68}, {124, 56, 65, 66}, {100, 64, 63, 64}, {86, 84, 61, 62},
    {86, 108, 59, 60}, {100, 128, 57, 58}, {124, 136, 55, 56},
};

uint32_t pointerSizeOf(const WorldImpl& w, uint32_t index) {
    return w.rd16(Asm::bankBase(worldselect::kTableBank) + kPointerSizes + 2 * index);
}

}  // namespace

void worldselect::destinationSelectTask(WorldImpl& w) {
    const uint32_t o = w.currentObject();
    const uint32_t stateAt = fieldAddress(o, worldobj::kState);
    const uint32_t indexAt = fieldAddress(o, kSelectorIndex);
    switch (w.rd8(stateAt) & kStateMask) {
    case kSelectorStart: {
        w.wr8(stateAt, kSelectorIdle);
        uint32_t index = static_cast<uint32_t>(w.lengthReg()) & 0xFF;
        // Only indexes on the ring name a destination; an index a caller left
        // outside it starts on the first.
        if (index >= kDestinationCount) index = 0;
        w.wr8(indexAt, index);
        w.wr8(worldselect::kHeaderFirstCount, kRepeatLines);
        w.wr8(worldselect::kHeaderSecondCount, kRepeatLines);
        w.wr8(worldselect::kHeaderEnd, static_cast<uint32_t>(w.directPage()) & 0xFF);
        w.wr8(kLineTableBankCell, kLineBank);
        w.wr8(worldselect::kChannelMode, kIndirectTwoRegisters);
        w.wr8(worldselect::kChannelTarget, kWindowOneEdges);
        w.wr8(kChannelSourceLow, kHeaderAddressLow);
        w.wr8(kChannelSourceHigh, kHeaderAddressHigh);
        w.wr8(kChannelSourceBank, kLineBank);
        w.wr8(worldselect::kChannelIndirectBank, kLineBank);
        w.wr8(worldimage::kHdmaShadow, w.rd8(worldimage::kHdmaShadow) | kChannelOneBit);
        for (int line = 0; line < kLineCount; ++line) {
            w.wr16(WorldImpl::bankBase(kLineBank) + kBufferA + kBytesPerLine * line, kEmptyLineWord);
            w.wr16(WorldImpl::bankBase(kLineBank) + kBufferB + kBytesPerLine * line, kEmptyLineWord);
        }
        const uint32_t size = pointerSizeOf(w, index);
        w.wr16(fieldAddress(o, kCurrentSize), size);
        w.wr16(fieldAddress(o, kTargetSize), size);
        w.wr8(kPublishedIndex, index);
        worldselect::drawSelectionPointer(w);
        break;
    }
    case kSelectorStepping: {
        const uint32_t current = w.rd16(fieldAddress(o, kCurrentSize));
        const uint32_t step = w.rd16(fieldAddress(o, kStep));
        if (current != w.rd16(fieldAddress(o, kTargetSize))) {
            w.wr16(fieldAddress(o, kCurrentSize), (current + step) & 0xFFFF);
            worldselect::drawSelectionPointer(w);
            break;
        }
        w.argX() = static_cast<int32_t>(o);
        worldselect::destinationForIndex(w);
        const uint32_t destination = static_cast<uint32_t>(w.lengthReg()) & 0xFFFF;
        uint32_t index = w.rd8(indexAt);
        if (destination != (w.rd16(worldimage::kMapNumber) & kMapNumberMask)) {
            w.wr8(kPublishedIndex, index);
            w.wr8(stateAt, kSelectorIdle);
            break;
        }
        // The index names the current map: it moves on, turning at the ends.
        const uint32_t turned = (0u - step) & 0xFFFF;
        if ((step & 0x8000) == 0) {
            index = (index + 1) & 0xFF;
            if (index >= kDestinationCount) {
                index = (index - 2) & 0xFF;
                w.wr16(fieldAddress(o, kStep), turned);
            }
        } else {
            index = (index - 1) & 0xFF;
            if (index & 0x80) {
                index = 1;
                w.wr16(fieldAddress(o, kStep), turned);
            }
        }
        w.wr8(indexAt, index);
        w.wr16(fieldAddress(o, kTargetSize), pointerSizeOf(w, index));
        break;
    }
    default:
        break;  // idle, and states outside the selector's
    }
    w.setCarry(false);
}

void worldselect::destinationForIndex(WorldImpl& w) {
    const uint32_t o = static_cast<uint32_t>(w.argX()) & 0xFFFF;
    const uint32_t table = w.rd8(kSelectStoryCopy) >= kLateTableProgress ? kLateDestinations : kEarlyDestinations;
    w.wr16(kTablePointer, table);
    w.wr8(kTablePointer + 2, worldselect::kTableBank);
    const uint32_t index = w.rd8(fieldAddress(o, kSelectorIndex)) & 0x7F;
    w.lengthReg() = static_cast<int32_t>(w.rd16(WorldImpl::bankBase(worldselect::kTableBank) + table + 2 * index));
}

void worldselect::destinationMarkerTask(WorldImpl& w) {
    const uint32_t o = w.currentObject();
    const uint32_t stateAt = fieldAddress(o, worldobj::kState);
    // Ring positions beyond the seventh have no place; they stay as they are.
    const uint32_t ring = w.rd8(fieldAddress(o, kSelectorIndex));
    if (ring >= kDestinationCount) {
        w.setCarry(false);
        return;
    }
    const DsRingPlace& place = kDsRing[ring];
    const bool selected = w.rd8(kPublishedIndex) == ring;
    const bool waitOver = w.rd8(fieldAddress(o, worldobj::kAnimWait)) == 0;
    switch (w.rd8(stateAt) & kStateMask) {
    case kMarkerStart:
        w.wr8(stateAt, kMarkerWaiting);
        w.wr8(fieldAddress(o, worldobj::kSpriteAttr), kDsMarkerAttr);
        w.wr8(fieldAddress(o, kDsMarkerByteA), 0);
        w.wr8(fieldAddress(o, kDsMarkerByteB), 0);
        w.wr16(fieldAddress(o, worldobj::kPosX), place.x);
        w.wr16(fieldAddress(o, worldobj::kPosY), place.y);
        [[fallthrough]];
    case kMarkerWaiting:
        if (selected) {
            w.wr8(stateAt, kMarkerRising);
            w.lengthReg() = place.highlight;
            worldscript::startObjectAnimation(w);
            worldscript::runAnimationScript(w);
        }
        break;
    case kMarkerRising:
        if (waitOver) w.wr8(stateAt, kMarkerHeld);
        worldscript::runAnimationScript(w);
        break;
    case kMarkerHeld:
        if (!selected) {
            w.wr8(stateAt, kMarkerFalling);
            w.lengthReg() = place.release;
            worldscript::startObjectAnimation(w);
        }
        worldscript::runAnimationScript(w);
        break;
    case kMarkerFalling:
        if (waitOver) w.wr8(stateAt, kMarkerWaiting);
        worldscript::runAnimationScript(w);
        break;
    default:
        break;  // states outside the marker's
    }
    w.setCarry(false);
}

int32_t worldselect::startDestinationSelector(WorldImpl& w, int index) {
    if (index < 0 || index >= kDestinationCount) {
        std::fprintf(stderr, "world: destination index %d is not on the ring; selector not started\n", index);
        return WorldImpl::kNoSelector;
    }
    w.argX() = static_cast<int32_t>(kSelectorRoutine);
    worldobj::spawnWorkerObject(w);
    if (w.argX() == 0) {
        std::fprintf(stderr, "world: no free object slot for the destination selector\n");
        return WorldImpl::kNoSelector;
    }
    const uint32_t record = static_cast<uint32_t>(w.argX()) - kDsSpawnResultBias;
    // Its start step runs now, while the index is in the register it reads.
    const uint32_t saved = w.rd16(worldimage::kCurrentObject);
    w.wr16(worldimage::kCurrentObject, record);
    w.lengthReg() = index;
    worldselect::destinationSelectTask(w);
    w.wr16(worldimage::kCurrentObject, saved);
    return static_cast<int32_t>(record);
}

bool worldselect::stepDestinationSelector(WorldImpl& w, uint32_t record, int step) {
    const uint32_t stateAt = fieldAddress(record, worldobj::kState);
    if (step == 0 || step < INT16_MIN || step > INT16_MAX || record < worldobj::kFirstRecord ||
        record > worldobj::recordOffset(worldobj::kRecordCount - 1) ||
        (record - worldobj::kFirstRecord) % worldobj::kRecordSize != 0 ||
        w.rd16(fieldAddress(record, worldobj::kRoutine)) != kSelectorRoutine ||
        (w.rd8(stateAt) & kStateMask) == kSelectorStart) {
        std::fprintf(stderr, "world: selector step %d refused for record %04X\n", step, record);
        return false;
    }
    w.wr16(fieldAddress(record, kStep), static_cast<uint32_t>(step) & 0xFFFF);
    w.wr8(stateAt, (w.rd8(stateAt) & ~kStateMask) | kSelectorStepping);
    return true;
}
