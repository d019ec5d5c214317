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

#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/party/WorldSelectorAddresses.h"
#include "world/script/WorldScriptAddresses.h"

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

void WorldImpl::destinationSelectTask() {
    const uint32_t o = currentObject();
    const uint32_t stateAt = fieldAddress(o, worldobj::kState);
    const uint32_t indexAt = fieldAddress(o, kSelectorIndex);
    switch (rd8(stateAt) & kStateMask) {
    case kSelectorStart: {
        wr8(stateAt, kSelectorIdle);
        uint32_t index = static_cast<uint32_t>(lengthReg()) & 0xFF;
        // Only indexes on the ring name a destination; an index a caller left
        // outside it starts on the first.
        if (index >= kDestinationCount) index = 0;
        wr8(indexAt, index);
        wr8(worldselect::kHeaderFirstCount, kRepeatLines);
        wr8(worldselect::kHeaderSecondCount, kRepeatLines);
        wr8(worldselect::kHeaderEnd, static_cast<uint32_t>(directPage()) & 0xFF);
        wr8(kLineTableBankCell, kLineBank);
        wr8(worldselect::kChannelMode, kIndirectTwoRegisters);
        wr8(worldselect::kChannelTarget, kWindowOneEdges);
        wr8(kChannelSourceLow, kHeaderAddressLow);
        wr8(kChannelSourceHigh, kHeaderAddressHigh);
        wr8(kChannelSourceBank, kLineBank);
        wr8(worldselect::kChannelIndirectBank, kLineBank);
        wr8(worldimage::kHdmaShadow, rd8(worldimage::kHdmaShadow) | kChannelOneBit);
        for (int line = 0; line < kLineCount; ++line) {
            wr16(bankBase(kLineBank) + kBufferA + kBytesPerLine * line, kEmptyLineWord);
            wr16(bankBase(kLineBank) + kBufferB + kBytesPerLine * line, kEmptyLineWord);
        }
        const uint32_t size = pointerSizeOf(*this, index);
        wr16(fieldAddress(o, kCurrentSize), size);
        wr16(fieldAddress(o, kTargetSize), size);
        wr8(kPublishedIndex, index);
        drawSelectionPointer();
        break;
    }
    case kSelectorStepping: {
        const uint32_t current = rd16(fieldAddress(o, kCurrentSize));
        const uint32_t step = rd16(fieldAddress(o, kStep));
        if (current != rd16(fieldAddress(o, kTargetSize))) {
            wr16(fieldAddress(o, kCurrentSize), (current + step) & 0xFFFF);
            drawSelectionPointer();
            break;
        }
        argX() = static_cast<int32_t>(o);
        destinationForIndex();
        const uint32_t destination = static_cast<uint32_t>(lengthReg()) & 0xFFFF;
        uint32_t index = rd8(indexAt);
        if (destination != (rd16(worldimage::kMapNumber) & kMapNumberMask)) {
            wr8(kPublishedIndex, index);
            wr8(stateAt, kSelectorIdle);
            break;
        }
        // The index names the current map: it moves on, turning at the ends.
        const uint32_t turned = (0u - step) & 0xFFFF;
        if ((step & 0x8000) == 0) {
            index = (index + 1) & 0xFF;
            if (index >= kDestinationCount) {
                index = (index - 2) & 0xFF;
                wr16(fieldAddress(o, kStep), turned);
            }
        } else {
            index = (index - 1) & 0xFF;
            if (index & 0x80) {
                index = 1;
                wr16(fieldAddress(o, kStep), turned);
            }
        }
        wr8(indexAt, index);
        wr16(fieldAddress(o, kTargetSize), pointerSizeOf(*this, index));
        break;
    }
    default:
        break;  // idle, and states outside the selector's
    }
    setCarry(false);
}

void WorldImpl::destinationForIndex() {
    const uint32_t o = static_cast<uint32_t>(argX()) & 0xFFFF;
    const uint32_t table = rd8(kSelectStoryCopy) >= kLateTableProgress ? kLateDestinations : kEarlyDestinations;
    wr16(kTablePointer, table);
    wr8(kTablePointer + 2, worldselect::kTableBank);
    const uint32_t index = rd8(fieldAddress(o, kSelectorIndex)) & 0x7F;
    lengthReg() = static_cast<int32_t>(rd16(bankBase(worldselect::kTableBank) + table + 2 * index));
}

void WorldImpl::destinationMarkerTask() {
    const uint32_t o = currentObject();
    const uint32_t stateAt = fieldAddress(o, worldobj::kState);
    // Ring positions beyond the seventh have no place; they stay as they are.
    const uint32_t ring = rd8(fieldAddress(o, kSelectorIndex));
    if (ring >= kDestinationCount) {
        setCarry(false);
        return;
    }
    const DsRingPlace& place = kDsRing[ring];
    const bool selected = rd8(kPublishedIndex) == ring;
    const bool waitOver = rd8(fieldAddress(o, worldobj::kAnimWait)) == 0;
    switch (rd8(stateAt) & kStateMask) {
    case kMarkerStart:
        wr8(stateAt, kMarkerWaiting);
        wr8(fieldAddress(o, worldobj::kSpriteAttr), kDsMarkerAttr);
        wr8(fieldAddress(o, kDsMarkerByteA), 0);
        wr8(fieldAddress(o, kDsMarkerByteB), 0);
        wr16(fieldAddress(o, worldobj::kPosX), place.x);
        wr16(fieldAddress(o, worldobj::kPosY), place.y);
        [[fallthrough]];
    case kMarkerWaiting:
        if (selected) {
            wr8(stateAt, kMarkerRising);
            lengthReg() = place.highlight;
            startObjectAnimation();
            runAnimationScript();
        }
        break;
    case kMarkerRising:
        if (waitOver) wr8(stateAt, kMarkerHeld);
        runAnimationScript();
        break;
    case kMarkerHeld:
        if (!selected) {
            wr8(stateAt, kMarkerFalling);
            lengthReg() = place.release;
            startObjectAnimation();
        }
        runAnimationScript();
        break;
    case kMarkerFalling:
        if (waitOver) wr8(stateAt, kMarkerWaiting);
        runAnimationScript();
        break;
    default:
        break;  // states outside the marker's
    }
    setCarry(false);
}

int32_t WorldImpl::startDestinationSelector(int index) {
    if (index < 0 || index >= kDestinationCount) {
        std::fprintf(stderr, "world: destination index %d is not on the ring; selector not started\n", index);
        return kNoSelector;
    }
    argX() = static_cast<int32_t>(kSelectorRoutine);
    worldobj::spawnWorkerObject(*this);
    if (argX() == 0) {
        std::fprintf(stderr, "world: no free object slot for the destination selector\n");
        return kNoSelector;
    }
    const uint32_t record = static_cast<uint32_t>(argX()) - kDsSpawnResultBias;
    // Its start step runs now, while the index is in the register it reads.
    const uint32_t saved = rd16(worldimage::kCurrentObject);
    wr16(worldimage::kCurrentObject, record);
    lengthReg() = index;
    destinationSelectTask();
    wr16(worldimage::kCurrentObject, saved);
    return static_cast<int32_t>(record);
}

bool WorldImpl::stepDestinationSelector(uint32_t record, int step) {
    const uint32_t stateAt = fieldAddress(record, worldobj::kState);
    if (step == 0 || step < INT16_MIN || step > INT16_MAX || record < worldobj::kFirstRecord ||
        record > worldobj::recordOffset(worldobj::kRecordCount - 1) ||
        (record - worldobj::kFirstRecord) % worldobj::kRecordSize != 0 ||
        rd16(fieldAddress(record, worldobj::kRoutine)) != kSelectorRoutine ||
        (rd8(stateAt) & kStateMask) == kSelectorStart) {
        std::fprintf(stderr, "world: selector step %d refused for record %04X\n", step, record);
        return false;
    }
    wr16(fieldAddress(record, kStep), static_cast<uint32_t>(step) & 0xFFFF);
    wr8(stateAt, (rd8(stateAt) & ~kStateMask) | kSelectorStepping);
    return true;
}
