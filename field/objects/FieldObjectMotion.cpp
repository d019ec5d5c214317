// The object pass of a field step: each script object moves by the
// velocities its script set, is tested against the camera's view, and while
// on screen gets its screen position and its place in a depth bucket (one
// bucket per four screen rows, a chain through the object records).
#include <algorithm>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/MemoryImage.h"
#include "core/runtime/WordMath.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelObjectPosition.h"
#include "field/script/AtelScript.h"
#include "field/script/ops/AtelPatches.h"
#include "shell/DesignResolution.h"
#include "field/objects/FieldObjectMotion.h"

namespace mw = atelmotion;

namespace {

constexpr int kMoRunClassMarkOnly = 7;  // objects only marked on screen
constexpr int kMoRunClassSkipped = 8;   // objects the pass leaves alone
constexpr int kMoRunClassPartyEnd = 3;  // run classes 0-2 are the party
constexpr int kMoOnScreen = 0x80;
constexpr int kMoMessageClose = 13;     // message state: close the window
constexpr int kMoRepeatLeftView = 2;    // a counted pattern that leaves the view repeats once more
constexpr int kMoPositionMask = 0xFFFF;
constexpr int kMoFractionMask = 0xFF;
constexpr int kMoScreenMask9 = 0x1FF;
constexpr int kMoScreenNegative = 0x100;
constexpr int kMoRowsPerBucket = 4;     // screen rows of one depth bucket
constexpr int kMoBucketStride = 2;      // bucket heads lie at even addresses
constexpr int kMoBucketBytes = 0x100;
// The tracking band: columns of 8 pixels around the view.
constexpr int kMoBandSide = 6;
constexpr int kMoBandTop = 2;
constexpr int kMoBandBottom = 9;
// Upper limit of both axes in moInRange: columns and rows are bytes, and 255 itself is never
// inside.
constexpr int kMoBandLimit = 255;
constexpr int kMoPixelsPerColumn = 8;
constexpr int kMoWideColumnsShift = 3;  // the wide-screen shift in columns of 8 pixels
// Placement at map entry: a narrower band.
constexpr int kMoPlaceSide = 4;
constexpr int kMoPlaceBottom = 5;
// Set in a link, operand or run class byte, this bit means there is no object to follow or handle.
constexpr int kMoByteSignBit = 0x80;
// An object animates again at most twice in a row; the bound only guards
// against a record no animation kind describes.
constexpr int kMoAnimateAgainLimit = 8;

// Shown means a value of 1 to 127; 0 and bytes with the sign bit both hide the object.
bool moIsShown(const AtelObject& o) {
    const int visible = o.v[atelword::kVisible];
    return visible != 0 && (visible & kMoByteSignBit) == 0;
}

// The arc move: a 16-bit velocity with a constant acceleration added to y.
void moArcStep(AtelObject& o) {
    if (o.v[atelword::kMoveCount] == 0) return;
    --o.v[atelword::kMoveCount];
    // The acceleration is added before the move, so the first step already includes it. The mask
    // keeps the velocity a 16-bit word: 0xFFF8 (-8) plus 0x10 wraps to 8, and the upward move
    // turns downward.
    o.v[mw::kVelocityY] = (o.v[mw::kVelocityY] + o.v[mw::kArcAcceleration]) & kMoPositionMask;
    setAtelPosition(o, o.v[atelword::kPosX] + o.v[mw::kVelocityX], o.v[atelword::kPosY] + o.v[mw::kVelocityY]);
}

// A party body moves by the 16-bit velocities the follow routines set.
void moPartyMotionStep(AtelObject& o) {
    if (o.v[mw::kArcMove] != 0) {
        moArcStep(o);
        return;
    }
    if (o.v[atelword::kMoveCount] == 0) return;
    --o.v[atelword::kMoveCount];
    setAtelPosition(o, o.v[atelword::kPosX] + o.v[mw::kVelocityX], o.v[atelword::kPosY] + o.v[mw::kVelocityY]);
}

// One axis of a move that stays inside its tile: false when the fraction
// would leave 0-255 (the move ends and the axis keeps its place).
bool moStepInsideTile(AtelObject& o, int posWord, int fractionWord, int velocity) {
    // A fraction of 250 with velocity 10 gives 260, so the step is refused and neither word
    // changes. Position and fraction are only changed together.
    const int f = o.v[fractionWord] + velocity;
    if (f < 0 || f > kMoFractionMask) return false;
    o.v[posWord] = (o.v[posWord] + velocity) & kMoPositionMask;
    o.v[fractionWord] = f;
    return true;
}

// The arc move takes precedence over the free move, and the free move over the one confined to a
// tile. Unlike the party's 16-bit velocities, the steps here are signed bytes: 0xF0 moves by -16.
void moObjectMotionStep(AtelObject& o) {
    if (o.v[mw::kArcMove] != 0) {
        moArcStep(o);
        return;
    }
    if (o.v[atelword::kMoveCount] == 0) return;
    --o.v[atelword::kMoveCount];
    const int vx = signed8(static_cast<uint32_t>(o.v[mw::kStepX]));
    const int vy = signed8(static_cast<uint32_t>(o.v[mw::kStepY]));
    if (o.v[mw::kFreeMove] != 0) {
        // Without the sign bit the free move lasts one step: the word is cleared, but this step
        // still moves freely. With the bit it stays in force.
        if ((o.v[mw::kFreeMove] & kMoByteSignBit) == 0) o.v[mw::kFreeMove] = 0;
        setAtelPosition(o, o.v[atelword::kPosX] + vx, o.v[atelword::kPosY] + vy);
        return;
    }
    // The axes are tested separately. When one would leave the tile the move ends by clearing the
    // count, yet the other axis still takes this step if it fits.
    if (!moStepInsideTile(o, atelword::kPosX, atelword::kXFraction, vx)) o.v[atelword::kMoveCount] = 0;
    if (!moStepInsideTile(o, atelword::kPosY, atelword::kYFraction, vy)) o.v[atelword::kMoveCount] = 0;
}

// The range is half open, low included and high not, and is cut to 0-254 so that a band reaching
// past the map's edge does not wrap.
bool moInRange(int value, int low, int high) { return value >= std::max(low, 0) && value < std::min(high, kMoBandLimit); }

}  // namespace

// The distance above decides first: under 16 pixels it is returned negated. Otherwise the distance
// below is used, giving -16 when it is 16 or more and -32 to -17 when it is less. With no drift or
// fine scroll, viewTop 9 and windowTop 4 give -8; viewTop 10 gives 16 above, and then 8 pixels
// below return -24. Callers divide by 8, which rounds toward zero.
int objectmotion::viewRowMargin(const FieldContext& c) {
    const FieldScrollData& s = *c.fieldScrollData;
    const int drift = s.extraDriftY >> 4;
    const int fine = s.subChipY[0] & 7;
    const int above = std::max((s.viewTop - 2 * s.windowTop) * kMoPixelsPerColumn + fine - drift, 0);
    if (above < 16) return -above;
    const int below = std::max(drift + 16 * s.windowBottom - kMoPixelsPerColumn * s.viewBottom - fine + 16, 0);
    return below > 15 ? -16 : below - 32;
}

// The operand is twice the object's slot number. kOnScreenMark holds the previous answer, so
// linking, resetting and unlinking happen only on the step where the object crosses the band's
// edge.
bool objectmotion::trackOnScreen(FieldContext& c, int operand) {
    const FieldScrollData& s = *c.fieldScrollData;
    AtelObject& o = c.commonData->fieldObjects[(operand >> 1) & (FieldContext::kObjectSlots - 1)];
    bool inside = false;
    if ((o.v[atelword::kRunClass] & kMoByteSignBit) == 0 && moIsShown(o)) {
        int widenLeft = 0;
        int widenRight = 0;
        // An object with its own wide shift gets the whole widening on the right: a shift of 40
        // adds 2 * 5 = 10 columns. Others are widened equally on both sides by the content offset.
        if (o.v[atelword::kWideShift] != 0) {
            widenRight = 2 * (o.v[atelword::kWideShift] >> kMoWideColumnsShift);
        } else {
            widenLeft = widenRight = atelWideShift(contentOffsetX) >> kMoWideColumnsShift;
        }
        const int margin = objectmotion::viewRowMargin(c) / kMoPixelsPerColumn;
        // A tile is two columns wide, so tile 20 is column 40, in the same unit as viewLeft and
        // viewRight.
        const int column = (2 * o.v[atelword::kTileX]) & 0xFF;
        const int row = (2 * o.v[atelword::kTileY]) & 0xFF;
        inside = moInRange(column, s.viewLeft - kMoBandSide - widenLeft, s.viewRight + kMoBandSide + widenRight) &&
                 moInRange(row, s.viewTop - kMoBandTop + margin, s.viewBottom + kMoBandBottom + margin);
    }
    if (inside) {
        // An object already marked keeps its links and animation; updateObjects moves it to its
        // new bucket afterwards.
        if ((o.v[atelword::kOnScreenMark] & kMoOnScreen) != 0) return true;
        o.v[mw::kDepthPrev] = o.v[mw::kDepthNext] = o.v[atelword::kOnScreenMark] = kMoOnScreen;
        o.v[mw::kFrameIndex] = o.v[atelword::kFrameDelay] = o.v[atelword::kAnimPhase] = 0;
        // With no cel shown, the first cel looked up counts as a change and is taken.
        o.v[mw::kCelShown] = mw::kNoCel;
        // kScreenY is not yet updated here, so the bucket may be an old one. updateObjects
        // corrects it by unlinking, placing and linking again.
        objectmotion::linkDepth(c, operand);
        return true;
    }
    if ((o.v[atelword::kOnScreenMark] & kMoOnScreen) != 0) {
        o.v[atelword::kOnScreenMark] = 0;
        objectmotion::unlinkDepth(c, operand);
        if (o.v[atelword::kMessageShown] != 0 && c.playData->msgRequestPlacement == 0)
            c.playData->msgRequestState = kMoMessageClose;
    }
    // This runs on every pass off screen, not only on the one that leaves, so a running count is
    // held at 2 until the object returns.
    if (o.v[mw::kRepeatCount] != 0) o.v[mw::kRepeatCount] = kMoRepeatLeftView;
    return false;
}

// Positions count sixteenths of a pixel, the view counts 8-pixel columns. With kPosX 5248,
// viewLeft 30 and a fine scroll of 3, the screen x is 328 - 240 - 3 = 85.
void objectmotion::placeOnScreen(FieldContext& c, int operand) {
    const FieldScrollData& s = *c.fieldScrollData;
    AtelObject& o = c.commonData->fieldObjects[(operand >> 1) & (FieldContext::kObjectSlots - 1)];
    const int sx = (o.v[atelword::kPosX] >> 4) - kMoPixelsPerColumn * s.viewLeft - (s.fineX[0] & 7);
    const int sy = (o.v[atelword::kPosY] >> 4) - kMoPixelsPerColumn * s.viewTop - (s.fineY[0] & 7);
    // Bit 8 is forced for a negative coordinate, since the mask alone can lose it: -300 masks to
    // 0x0D4, which would look like a place on screen, and is stored as 0x1D4.
    o.v[mw::kScreenX9] = (sx & kMoScreenMask9) | (sx < 0 ? kMoScreenNegative : 0);
    o.v[atelword::kScreenX] = sx & 0xFF;
    o.v[mw::kScreenY9] = (sy & kMoScreenMask9) | (sy < 0 ? kMoScreenNegative : 0);
    o.v[atelword::kScreenY] = sy & 0xFF;
}

// The object goes in at the head of its bucket, in front of those linked earlier. A kScreenY of
// 130 selects bucket 32, whose head byte lies 64 bytes into the table.
void objectmotion::linkDepth(FieldContext& c, int operand) {
    operand &= 0x7E;
    AtelObject* objects = c.commonData->fieldObjects;
    AtelObject& o = objects[operand >> 1];
    // Zero means the object is linked already. Linking the head a second time would make it its
    // own neighbour and turn the chain into a loop.
    if (o.v[mw::kDepthUnlinked] == 0) return;
    const uint32_t head = fieldimage::kDepthBuckets + kMoBucketStride * ((o.v[atelword::kScreenY] & 0xFF) / kMoRowsPerBucket);
    const int old = c.image->read8(head);
    if ((old & kMoByteSignBit) != 0) {
        o.v[mw::kDepthPrev] = o.v[mw::kDepthNext] = mw::kNone;
    } else {
        // Only the old head's back link is written. The new head's own kDepthPrev already has its
        // sign bit set, from unlinkDepth or from the reset on entering the view.
        objects[(old >> 1) & (FieldContext::kObjectSlots - 1)].v[mw::kDepthPrev] = operand;
        o.v[mw::kDepthNext] = old;
    }
    c.image->write8(head, static_cast<uint8_t>(operand));
    o.v[mw::kDepthUnlinked] = 0;
}

// The bucket is found again from kScreenY, so this must run before placeOnScreen changes that
// word. Otherwise the head of the wrong bucket would be overwritten and the old one would still
// name this object.
void objectmotion::unlinkDepth(FieldContext& c, int operand) {
    AtelObject* objects = c.commonData->fieldObjects;
    AtelObject& o = objects[(operand >> 1) & (FieldContext::kObjectSlots - 1)];
    if ((o.v[mw::kDepthUnlinked] & kMoByteSignBit) != 0) return;
    const int prev = o.v[mw::kDepthPrev];
    const int next = o.v[mw::kDepthNext];
    // No previous object means this one is the head: the bucket takes the next link, which may be
    // the empty mark.
    if ((prev & kMoByteSignBit) != 0) {
        const uint32_t head = fieldimage::kDepthBuckets + kMoBucketStride * ((o.v[atelword::kScreenY] & 0xFF) / kMoRowsPerBucket);
        c.image->write8(head, static_cast<uint8_t>(next));
        if ((next & kMoByteSignBit) == 0)
            objects[(next >> 1) & (FieldContext::kObjectSlots - 1)].v[mw::kDepthPrev] = mw::kNone;
    } else {
        objects[(prev >> 1) & (FieldContext::kObjectSlots - 1)].v[mw::kDepthNext] = next;
        if ((next & kMoByteSignBit) == 0)
            objects[(next >> 1) & (FieldContext::kObjectSlots - 1)].v[mw::kDepthPrev] = prev;
        o.v[mw::kDepthPrev] = mw::kNone;
    }
    o.v[mw::kDepthUnlinked] = o.v[mw::kDepthNext] = mw::kNone;
}

void objectmotion::updateObjects(FieldContext& c) {
    AtelInterpreter& in = c.atel();
    const FieldScrollData& s = *c.fieldScrollData;
    const int count = std::clamp(in.objectCount, 0, FieldContext::kObjectSlots);
    // Operands advance by 2 per object, so the limit is the first operand past the last object.
    in.queueLimit = 2 * count;
    int lastClass = 0;
    // Object 0 is visited even when the map has no objects.
    int operand = 0;
    do {
        in.currentOperand = operand;
        AtelObject& o = c.commonData->fieldObjects[operand >> 1];
        const int runClass = o.v[atelword::kRunClass] & 0xFF;
        lastClass = runClass;
        // These objects neither move nor enter a depth bucket; only their mark is kept up to date.
        // Their band has no wide-screen widening and starts at the view's top row rather than two
        // rows above.
        if (runClass == kMoRunClassMarkOnly) {
            const int margin = objectmotion::viewRowMargin(c) / kMoPixelsPerColumn;
            const int column = (2 * o.v[atelword::kTileX]) & 0xFF;
            const int row = (2 * o.v[atelword::kTileY]) & 0xFF;
            const bool inside = moInRange(column, s.viewLeft - kMoBandSide, s.viewRight + kMoBandSide) &&
                                moInRange(row, s.viewTop + margin, s.viewBottom + kMoBandBottom + margin);
            o.v[atelword::kOnScreenMark] = inside ? kMoOnScreen : 0;
        } else if (runClass != kMoRunClassSkipped) {
            if (runClass < kMoRunClassPartyEnd) {
                moPartyMotionStep(o);
            } else {
                moObjectMotionStep(o);
            }
            // The order matters: the object leaves its bucket while kScreenY still names it, then
            // gets its new screen position, then enters the bucket for that position.
            if (objectmotion::trackOnScreen(c, operand)) {
                objectmotion::animationTimerStep(c, operand);
                objectmotion::unlinkDepth(c, operand);
                objectmotion::placeOnScreen(c, operand);
                objectmotion::linkDepth(c, operand);
            }
        }
        operand += 2;
    } while (operand < 2 * count);

    // The leader and follower 1 are relinked so they stand at the head of
    // their buckets (the leader in front).
    if (lastClass < kMoRunClassPartyEnd) return;
    // Each relink puts the body at the head, so the slot handled last ends in front.
    for (int slot : {1, 0}) {
        const int member = c.playData->partyObjects[slot];
        if ((member & kMoByteSignBit) != 0) continue;
        const AtelObject& body = c.commonData->fieldObjects[(member >> 1) & (FieldContext::kObjectSlots - 1)];
        // A body off screen is in no bucket, and linking it here would bring it into the depth
        // list.
        if (body.v[atelword::kOnScreenMark] == 0) continue;
        in.currentOperand = member;
        objectmotion::unlinkDepth(c, member);
        objectmotion::linkDepth(c, member);
    }
}

// The object pass queues objects whose frame timer ran out, the queue then picks their cels, and
// the depth list comes last because it reads the finished buckets and settles the animation
// phases.
void objectmotion::runObjectRoutines(FieldContext& c) {
    objectmotion::updateObjects(c);
    objectmotion::runAnimationQueue(c);
    objectmotion::buildDepthList(c);
}

// Nothing moves and no timer runs here: each visible object in the band is placed, linked and
// animated at once, so that it has a cel without waiting for the queue. The depth links must have
// been cleared before, as linkDepth ignores an object that still counts as linked.
void objectmotion::placeObjects(FieldContext& c) {
    AtelInterpreter& in = c.atel();
    const FieldScrollData& s = *c.fieldScrollData;
    const int count = std::clamp(in.objectCount, 0, FieldContext::kObjectSlots);
    in.queueLimit = 2 * count;
    // A left edge outside 0-127 becomes 0: viewLeft 2 gives -2 and so 0.
    const int left = s.viewLeft - kMoPlaceSide < 0 || s.viewLeft - kMoPlaceSide > 127 ? 0 : s.viewLeft - kMoPlaceSide;
    const int right = (s.viewRight + kMoPlaceSide) & 0xFF;
    const int top = s.viewTop > 127 || s.viewTop < 0 ? 0 : s.viewTop;
    const int bottom = (s.viewBottom + kMoPlaceBottom) & 0xFF;
    for (int index = 0; index < count; ++index) {
        AtelObject& o = c.commonData->fieldObjects[index];
        const int runClass = o.v[atelword::kRunClass];
        if ((runClass & kMoByteSignBit) != 0 || runClass == kMoRunClassMarkOnly || !moIsShown(o)) continue;
        const int column = (2 * o.v[atelword::kTileX]) & 0xFF;
        const int row = (2 * o.v[atelword::kTileY]) & 0xFF;
        if (column < left || column >= right || row < top || row >= bottom) continue;
        const int operand = 2 * index;
        in.currentOperand = operand;
        o.v[mw::kDepthPrev] = o.v[mw::kDepthNext] = o.v[atelword::kOnScreenMark] = kMoOnScreen;
        o.v[mw::kFrameIndex] = o.v[atelword::kFrameDelay] = o.v[atelword::kAnimPhase] = 0;
        o.v[mw::kCelShown] = mw::kNoCel;
        objectmotion::placeOnScreen(c, operand);
        objectmotion::linkDepth(c, operand);
        // The work is done in the loop's condition. A pattern of kind 2 whose cel changes takes
        // three calls, its phase going from 0 to 1, 2 and 3, and the third returns false.
        for (int again = 0; again < kMoAnimateAgainLimit && objectmotion::animateObject(c, operand); ++again) {
        }
    }
    objectmotion::buildDepthList(c);
}

// The resets run before the interpreter has counted the objects of the map
// just loaded: they take the count from the loaded script.
void objectmotion::clearObjectCels(FieldContext& c) {
    const int count = std::clamp(atelscript::objectCount(*c.image), 0, FieldContext::kObjectSlots);
    for (int index = 0; index < count; ++index) {
        c.commonData->fieldObjects[index].v[atelword::kOnScreenMark] = 0;
        c.commonData->fieldObjects[index].v[mw::kCelShown] = mw::kNoCel;
    }
}

// Records and bucket heads are reset together. A head left behind would lead into a record that
// counts as unlinked. The links are cleared in every slot, the cels only for the objects of the
// loaded map.
void objectmotion::clearDepthLinks(FieldContext& c) {
    for (AtelObject& o : c.commonData->fieldObjects)
        o.v[mw::kDepthUnlinked] = o.v[mw::kDepthPrev] = o.v[mw::kDepthNext] = mw::kNone;
    c.image->fill(fieldimage::kDepthBuckets, mw::kNone, kMoBucketBytes);
    const int count = std::clamp(atelscript::objectCount(*c.image), 0, FieldContext::kObjectSlots);
    for (int index = 0; index < count; ++index) c.commonData->fieldObjects[index].v[mw::kCelShown] = mw::kNoCel;
}

void objectmotion::clearSpriteWork(FieldContext& c) {
    constexpr int kEntries = 4;
    constexpr int kEntryBytes = 4;
    constexpr int kHiddenY = 224;  // below the picture
    // Only the first two bytes of each four-byte entry are written; the other two keep their
    // values.
    for (int k = 0; k < kEntries; ++k) {
        c.image->write8(fieldimage::kSpriteWork + kEntryBytes * k, 0);
        c.image->write8(fieldimage::kSpriteWork + kEntryBytes * k + 1, kHiddenY);
    }
}
