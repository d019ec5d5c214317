// World event opcodes that move the current object over several steps: a
// timed move, moves that scroll the map or one layer by the object's
// steps, walks to a target column or row, and the move with the height and
// stripe effects. Progress lives in the object's own record (o[0x0A], or
// o[0x32] and o16[0x34] for the walks).
#include "world/effects/WorldEffectTasks.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectMotion.h"
#include "world/script/WorldEventOps.h"
#include "world/script/WorldScriptRun.h"

namespace worldevent {

namespace {

using namespace worldobj;

// moveObject's plain form: the velocities added to the position.
constexpr int kEmoStraightMove = 0;
// The walk set-up mark in o[0x32].
constexpr uint32_t kEmoWalkStarted = 1;
constexpr uint32_t kEmoSignBit = 0x8000;
// Opcode 83's modes: a cut of the sprites as the object rises out of a
// depth, the stripe base following the object, a start reference, and the
// stripes themselves.
enum EmoEffectMode : uint32_t { kEmoLift = 0, kEmoStripeBase = 1, kEmoStartBase = 2, kEmoStripes = 3 };
// The lift's reference sits 8 pixels below the object, and the sprites are
// cut no deeper than 32 pixels.
constexpr int32_t kEmoLiftBelow = 8;
constexpr int32_t kEmoMaxCutDepth = 32;

void emoMoveScrolling(WorldImpl& w, uint32_t count, int layer, int32_t length) {
    const bool loading = loadsStepCount(w);
    if (countSteps(w, count)) {
        advance(w, length);
        return;
    }
    if (loading) {
        for (uint32_t k : {kPosXFraction, kPosX, kPosYFraction, kPosY}) w.wr16(obj(w, k), 0);
    }
    worldmove::dropObjectIntegerPosition(w);
    worldmove::moveObject(w, kEmoStraightMove, 0, 0);
    worldmove::takeObjectStepX(w, layer);
    worldmove::takeObjectStepY(w, layer);
    stop(w);
}

// One axis of a walk: its integer and fraction words, the velocity words
// and the negation that turns the walker round.
struct EmoAxis {
    uint32_t integer;
    uint32_t fraction;
    uint32_t velocityFraction;
    uint32_t velocity;
    void (*negate)(WorldImpl&);
};
constexpr EmoAxis kEmoAxisX = {kPosX, kPosXFraction, kVelXFraction, kVelX, &worldmove::negateObjectVelocityX};
constexpr EmoAxis kEmoAxisY = {kPosY, kPosYFraction, kVelYFraction, kVelY, &worldmove::negateObjectVelocityY};

void emoWalkTo(WorldImpl& w, const EmoAxis& axis) {
    const uint32_t target = obj(w, kOpTarget);
    if (w.rd8(obj(w, kOpScratch)) == 0) {
        w.wr8(obj(w, kOpScratch), kEmoWalkStarted);
        w.wr16(target, word(w, 1));
        const bool ahead = word(w, 1) >= w.rd16(obj(w, axis.integer));
        const bool goingBack = (w.rd16(obj(w, axis.velocity)) & kEmoSignBit) != 0;
        w.argX() = static_cast<int32_t>(w.currentObject());
        if (ahead == goingBack) axis.negate(w);
        w.lengthReg() = static_cast<int32_t>(ahead ? b(w, 4) : b(w, 3));
        worldscript::startObjectAnimation(w);
    }
    // Only an exact meeting ends the walk: a step that passes the target
    // walks on round the world.
    if (w.rd16(obj(w, axis.integer)) == w.rd16(target)) {
        advance(w, 5);
        return;
    }
    const uint32_t fraction = w.rd16(obj(w, axis.fraction)) + w.rd16(obj(w, axis.velocityFraction));
    w.wr16(obj(w, axis.fraction), fraction & 0xFFFF);
    w.wr16(obj(w, axis.integer),
           (w.rd16(obj(w, axis.integer)) + w.rd16(obj(w, axis.velocity)) + (fraction >> 16)) & 0xFFFF);
    worldmove::wrapObjectPosition(w);
    worldscript::runAnimationScript(w);
    stop(w);
}

void emoTakeEffectReference(WorldImpl& w, uint32_t mode) {
    const int32_t y = static_cast<int32_t>(w.rd16(obj(w, kPosY)));
    if (mode == kEmoLift) w.liftBaseY = y + kEmoLiftBelow;
    else if (mode == kEmoStripeBase) w.stripeBaseY = y;
    else if (mode == kEmoStartBase) w.startBaseY = y;
}

void emoEffectStep(WorldImpl& w, uint32_t mode) {
    worldmove::moveObject(w, kEmoStraightMove, 0, 0);
    worldmove::wrapObjectPosition(w);
    const int32_t y = static_cast<int32_t>(w.rd16(obj(w, kPosY)));
    if (mode == kEmoLift) {
        const int32_t d = w.liftBaseY - y;
        if (d <= kEmoMaxCutDepth) w.spriteCutDepth = d;
    } else if (mode == kEmoStripeBase) {
        w.stripeBaseY = y;
    } else if (mode == kEmoStripes) {
        worldfx::setObjectStripes(w);
    }
    worldscript::runAnimationScript(w);
    stop(w);
}

}  // namespace

void opMove(WorldImpl& w) {
    if (countSteps(w, b(w, 1))) {
        advance(w, 2);
        return;
    }
    worldmove::moveObject(w, kEmoStraightMove, 0, 0);
    worldmove::wrapObjectPosition(w);
    worldscript::runAnimationScript(w);
    stop(w);
}

void opMoveScrolling(WorldImpl& w) { emoMoveScrolling(w, b(w, 1), WorldImpl::kStepScrollsMap, 2); }
void opMoveLayer(WorldImpl& w) { emoMoveScrolling(w, b(w, 2), static_cast<int>(b(w, 1)), 3); }
void opWalkX(WorldImpl& w) { emoWalkTo(w, kEmoAxisX); }
void opWalkY(WorldImpl& w) { emoWalkTo(w, kEmoAxisY); }

void opMoveEffect(WorldImpl& w) {
    const uint32_t mode = b(w, 2);
    const bool loading = loadsStepCount(w);
    if (countSteps(w, b(w, 1))) {
        advance(w, 3);
        return;
    }
    if (loading && b(w, 1) != 0) emoTakeEffectReference(w, mode);
    emoEffectStep(w, mode);
}

}  // namespace worldevent
