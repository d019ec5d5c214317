// Object animation and the depth list: each on-screen object's frame timer
// runs down and queues it for animation; the queue picks each object's cel
// from the common animation tables (cel numbers and frame delays per
// pattern and facing); the depth list then orders the objects on screen
// from the bottom of the screen up for the sprite drawing.
#include <algorithm>
#include <vector>

#include "core/map/Work2E800.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "field/objects/FieldObjectMotion.h"

namespace mw = atelmotion;

namespace {

constexpr int kAnSignBit = 0x80;
constexpr int kAnByteMask = 0xFF;
constexpr int kAnPhaseCount = 0x7F;   // animation phase counter without its settled bit
constexpr int kAnPhaseSettled = 0x80;
constexpr int kAnModeCounted = 2;     // the pattern runs a counted number of times
constexpr int kAnModeFixed = 3;       // a fixed cel
constexpr int kAnBytesPerPattern = 4;
constexpr int kAnEndOfCels = 0xFF;    // end of a pattern's cel list
constexpr int kAnKindMask = 3;
constexpr int kAnRunClassLeader = 0;
constexpr int kAnHeadSwitchOn = 2;    // the next party member queued goes to the head
constexpr int kAnBuckets = 64;
constexpr int kAnBucketStride = 2;
// The queue links at most 64 objects; a longer run means a corrupted link.
constexpr int kAnQueueLimit = 64;
constexpr int kAnAgainLimit = 8;

// Table bytes beyond the end of the file read as 0, as the readers do.
int anTableByte(const std::vector<uint8_t>& table, int index) {
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : 0;
}

bool anIsShown(const AtelObject& o) {
    const int visible = o.v[atelword::kVisible];
    return visible != 0 && (visible & kAnSignBit) == 0;
}

// The cel the object shows now, or -1 when a counted pattern has run out.
int anLookUpCel(AtelObject& o, const std::vector<uint8_t>& slots) {
    const int base = (o.v[atelword::kDirection] & 3) * o.v[mw::kCelsPerDirection] + o.v[mw::kFirstCel];
    if (o.v[mw::kAnimMode] == kAnModeCounted) {
        const int cel = anTableByte(slots, kAnBytesPerPattern * o.v[mw::kCountedPattern] + o.v[mw::kFrameIndex] + base);
        if (cel != kAnEndOfCels) return cel;
        if (o.v[mw::kRepeatCount] - 1 != 0) o.v[mw::kRepeatCount] = (o.v[mw::kRepeatCount] - 1) & kAnByteMask;
        return -1;
    }
    const int pattern = kAnBytesPerPattern * o.v[mw::kPattern];
    const int cel = anTableByte(slots, pattern + o.v[mw::kFrameIndex] + base);
    if (cel != kAnEndOfCels) return cel;
    // Back to the pattern's first cel; the next timer step wraps the index to 0.
    o.v[mw::kFrameIndex] = kAnByteMask;
    return anTableByte(slots, pattern + base);
}

}  // namespace

void objectmotion::animationTimerStep(FieldContext& c, int operand) {
    operand &= 0x7E;
    PlayData& play = *c.playData;
    AtelObject* objects = c.commonData->fieldObjects;
    AtelObject& o = objects[operand >> 1];
    if (o.v[atelword::kFrameDelay] != 0) {
        --o.v[atelword::kFrameDelay];
        if (o.v[atelword::kFrameDelay] != 0) return;
    }
    const int runClass = o.v[atelword::kRunClass] & kAnByteMask;
    if ((runClass & kAnSignBit) != 0) return;
    bool atHead = runClass == kAnRunClassLeader;
    if (runClass == 1 || runClass == 2) {
        if (play.animHeadSwitch == kAnHeadSwitchOn) {
            play.animHeadSwitch = 0;
            atHead = true;
        }
    }
    if ((play.animQueueHead & kAnSignBit) != 0) {
        play.animQueueHead = play.animQueueTail = operand;
        o.v[atelword::kAnimQueueLink] = mw::kNone;
    } else if (atHead) {
        if (play.animQueueHead == operand) return;
        o.v[atelword::kAnimQueueLink] = play.animQueueHead;
        play.animQueueHead = operand;
    } else {
        if (play.animQueueTail == operand || (o.v[atelword::kAnimQueueLink] & kAnSignBit) == 0) return;
        objects[(play.animQueueTail >> 1) & (FieldContext::kObjectSlots - 1)].v[atelword::kAnimQueueLink] = operand;
        play.animQueueTail = operand;
    }

    o.v[mw::kFrameIndex] = (o.v[mw::kFrameIndex] + 1) & kAnByteMask;
    const int mode = o.v[mw::kAnimMode];
    const int pattern = mode == 0 || mode == 1 ? o.v[mw::kPattern] : o.v[mw::kCountedPattern];
    const int entry = kAnBytesPerPattern * pattern + o.v[mw::kFirstInterval];
    const std::vector<uint8_t>& intervals = c.commonData->intervalAddressBytes;
    const int delay = anTableByte(intervals, entry + o.v[mw::kFrameIndex]);
    if (delay != 0) {
        o.v[atelword::kFrameDelay] = delay;
        return;
    }
    // End of the pattern's delays.
    o.v[atelword::kFrameDelay] = anTableByte(intervals, entry);
    if (mode != kAnModeCounted) {
        o.v[mw::kFrameIndex] = 0;
        return;
    }
    const int repeats = o.v[mw::kRepeatCount];
    if (repeats == 1) {
        o.v[mw::kFrameIndex] = (o.v[mw::kFrameIndex] - 1) & kAnByteMask;
    } else if (repeats == 2) {
        o.v[mw::kRepeatCount] = 1;
        o.v[mw::kFrameIndex] = (o.v[mw::kFrameIndex] - 1) & kAnByteMask;
    } else if (repeats >= 3) {
        o.v[mw::kRepeatCount] = repeats - 2;
        o.v[mw::kFrameIndex] = 0;
    }
}

void objectmotion::runAnimationQueue(FieldContext& c) {
    PlayData& play = *c.playData;
    if (c.image->read8(fieldimage::kAnimationHold) != 0) return;
    AtelInterpreter& in = c.atel();
    AtelObject* objects = c.commonData->fieldObjects;
    for (int served = 0; (play.animQueueHead & kAnSignBit) == 0; ++served) {
        if (served == kAnQueueLimit) {
            // A link that loops back: the queue is dropped rather than run forever.
            play.animQueueHead = play.animQueueTail = mw::kNone;
            break;
        }
        const int head = play.animQueueHead & 0x7E;
        in.currentOperand = head;
        for (int again = 0; again < kAnAgainLimit && objectmotion::animateObject(c, head); ++again) {
        }
        AtelObject& o = objects[head >> 1];
        if (play.animQueueTail == play.animQueueHead) {
            play.animQueueHead = play.animQueueTail = mw::kNone;
        } else {
            play.animQueueHead = o.v[atelword::kAnimQueueLink];
        }
        o.v[atelword::kAnimQueueLink] = mw::kNone;
    }
}

bool objectmotion::animateObject(FieldContext& c, int operand) {
    AtelObject& o = c.commonData->fieldObjects[(operand >> 1) & (FieldContext::kObjectSlots - 1)];
    if ((o.v[atelword::kRunClass] & kAnSignBit) != 0 || !anIsShown(o) || o.v[atelword::kOnScreenMark] == 0) return false;
    const std::vector<uint8_t>& slots = c.commonData->slotAddressBytes;
    const bool fixed = o.v[mw::kAnimMode] == kAnModeFixed;
    int& phase = o.v[atelword::kAnimPhase];
    // The looked-up cel, shown when it differs: again after a change.
    auto showLookedUp = [&]() {
        const int cel = anLookUpCel(o, slots);
        if (cel < 0 || cel == o.v[mw::kCelShown]) return false;
        o.v[mw::kCelShown] = cel;
        phase = (phase + 1) & kAnByteMask;
        return true;
    };
    switch (o.v[mw::kAnimRate] & kAnKindMask) {
    case 0: {
        const int cel = fixed ? o.v[mw::kFixedCel] : anLookUpCel(o, slots);
        if (cel >= 0 && cel != o.v[mw::kCelShown]) {
            o.v[mw::kCelShown] = cel;
            phase = (phase + 1) & kAnByteMask;
        }
        return false;
    }
    case 1:
        if (fixed) {
            if (o.v[mw::kFixedCel] != o.v[mw::kCelShown]) {
                o.v[mw::kCelShown] = o.v[mw::kFixedCel];
                phase = (phase + 2) & kAnByteMask;
            }
            return false;
        }
        if ((phase & kAnPhaseCount) != 0) {
            phase = (phase + 1) & kAnByteMask;
            return false;
        }
        return showLookedUp();
    case 2:
        if (fixed) {
            o.v[mw::kCelShown] = o.v[mw::kFixedCel];
            return false;
        }
        {
            const int count = phase & kAnPhaseCount;
            if (count == 0) return showLookedUp();
            phase = (phase + 1) & kAnByteMask;
            return count == 1;
        }
    default:
        return false;
    }
}

void objectmotion::buildDepthList(FieldContext& c) {
    c.listCount = 0;
    std::fill(std::begin(c.depthList), std::end(c.depthList), -1);
    AtelObject* objects = c.commonData->fieldObjects;
    for (int bucket = kAnBuckets - 1; bucket >= 0; --bucket) {
        int operand = c.image->read8(fieldimage::kDepthBuckets + kAnBucketStride * bucket);
        for (int links = 0; (operand & kAnSignBit) == 0 && links < FieldContext::kObjectSlots; ++links) {
            const int index = (operand >> 1) & (FieldContext::kObjectSlots - 1);
            AtelObject& o = objects[index];
            int& phase = o.v[atelword::kAnimPhase];
            switch (o.v[mw::kAnimRate] & kAnKindMask) {
            case 0:
                if (phase != 0 && phase != kAnPhaseSettled) phase = kAnPhaseSettled;
                break;
            case 1:
                if ((phase & kAnPhaseCount) > 1) phase = kAnPhaseSettled;
                break;
            case 2:
                if ((phase & kAnPhaseCount) > 2) phase = kAnPhaseSettled;
                break;
            default: break;
            }
            switch (o.v[atelword::kDrawPriority] & 0x0C) {
            case 0: o.v[mw::kSpritePass] = 1; break;
            case 8: o.v[mw::kSpritePass] = 0; break;
            default: o.v[mw::kSpritePass] = 2; break;
            }
            if (std::find(c.depthList, c.depthList + c.listCount, index) == c.depthList + c.listCount &&
                c.listCount < FieldContext::kObjectSlots) {
                c.depthList[c.listCount++] = index;
            }
            operand = o.v[mw::kDepthNext];
        }
    }
}
