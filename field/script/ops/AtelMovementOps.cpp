// The movement family of the event scripts: an object places itself on a
// tile, turns, shows and hides, walks tile by tile to a target or toward
// another object, plays its animation patterns and waits. The opcodes only
// set targets and counters; the object pass of the field step moves the
// object (FieldObjectMotion.cpp), and the opcode waits for it.
#include "field/script/ops/AtelMovementOps.h"

#include <algorithm>
#include <cstdlib>

#include "core/runtime/MemoryImage.h"
#include "core/runtime/WordMath.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/objects/FieldObjectPriority.h"
#include "field/objects/FieldPartyFollow.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelObjectPosition.h"
#include "field/objects/FieldObjectMotion.h"

namespace mw = atelmotion;

namespace {

constexpr int kMvChipUnits = 256;          // one tile in position units
constexpr int kMvCentreX = 0x80;           // x fraction of an object standing mid-tile
constexpr int kMvBottomY = 0xFF;           // y fraction of an object standing on its tile's bottom row
constexpr int kMvBlockedTurn = 48;         // a blocked step turns this many direction codes clockwise
constexpr int kMvAlignStep = 16;           // one pixel of x alignment per turn
constexpr int kMvTurnCounter = 71;         // turns counted by the wait opcodes
constexpr int kMvPendingTurn = 55;         // non-zero while a turn of the object is under way
constexpr int kMvByteMask = 0xFF;
constexpr int kMvIntervalMask = 0x7F;
constexpr int kMvBlockTestBit = 0x02;      // userByteA: the object's steps look for objects ahead
constexpr int kMvAlignToCentre = 0x01;     // userByteB: stand mid-tile before the arrival counts
constexpr int kMvArrivalWaitsForX = 0x02;  // userByteB: an approach ends aligned in x
constexpr int kMvTouchable = 0x01;         // spriteState: the object can be touched and blocks
constexpr int kMvIdlePattern = 255;        // walk state: the idle pattern
constexpr int kMvFreeWholeMove = 0x80;     // free-move switch that stays on until cleared
// The screen window of 0x28 in tiles from the camera's column and row.
constexpr int kMvWindowFirst = 2;
constexpr int kMvWindowLastColumn = 13;
constexpr int kMvWindowLastRow = 12;
// Counted-pattern states (animation mode 2): 2 the last run, 1 finished.
constexpr int kMvCountedMode = 2;
constexpr int kMvPatternLastRun = 2;
constexpr int kMvPatternFinished = 1;
// Map 434 slows object 2 below speed 10.
constexpr int kMvSlowMap = 434;
constexpr int kMvSlowObject = 4;
constexpr int kMvSlowBelow = 10;
constexpr int kMvSlowBy = 2;

AtelObject& mvSelf(AtelInterpreter& in) { return in.current(); }
int mvSelfOperand(const AtelInterpreter& in) { return in.currentOperand & 0x7E; }

bool mvShown(const AtelObject& o) {
    const int visible = o.v[atelword::kVisible];
    return visible != 0 && (visible & 0x80) == 0;
}

// The object of party slot s (its operand), or kNoObject.
int mvPartyObject(AtelInterpreter& in, int slot) {
    return slot >= 0 && slot < 3 ? in.context.playData->partyObjects[slot] : kNoObject;
}

// The chip attributes under the object set its sprite priorities.
void mvRefreshPriorities(AtelInterpreter& in, AtelObject& o) {
    const TileAttributeGrid& gridB = in.context.commonData->attributeGrids[1];
    const TileAttributeGrid& gridC = in.context.commonData->attributeGrids[2];
    if (gridC.width() <= 0 || gridC.height() <= 0) return;
    const int column = (o.v[atelword::kTileX] & kMvByteMask) % gridC.width();
    const int row = (o.v[atelword::kTileY] & kMvByteMask) % gridC.height();
    const uint8_t* c = gridC.chipAt(column, row);
    const uint8_t* b = gridB.width() > 0 && gridB.height() > 0 ? gridB.chipAt(column % gridB.width(), row % gridB.height())
                                                               : nullptr;
    computeObjectPriority(o, c != nullptr ? *c : 0, b != nullptr ? *b : 0);
}

void mvStartWalkAnimation(AtelObject& o) {
    if (o.v[mw::kAnimMode] != 0 || o.v[mw::kPattern] == partyfollow::kPatternWalking) return;
    o.v[mw::kPattern] = partyfollow::kPatternWalking;
    o.v[mw::kFrameIndex] = 0;
    o.v[atelword::kFrameDelay] = 0;
}

void mvIdleAnimation(AtelObject& o) {
    if (o.v[mw::kAnimMode] != 0) return;
    o.v[mw::kPattern] = partyfollow::kPatternStanding;
    o.v[mw::kFrameIndex] = 0;
    o.v[atelword::kFrameDelay] = 0;
}

// Starts one step in direction code `code` lasting `duration` frames. The
// step's first frame may cross into the next tile.
void mvStartStep(AtelInterpreter& in, AtelObject& o, int code, int duration, bool turn) {
    in.context.playData->moveDirection = code & kMvByteMask;
    in.context.playData->scriptedMoveDirection = code & kMvByteMask;
    if (turn) o.v[atelword::kDirection] = atelFacingOf(code);
    o.v[atelword::kMoveCount] = duration & kMvByteMask;
    o.v[mw::kFreeMove] = duration & kMvByteMask;
    objectmotion::moveByDirection(in.context, mvSelfOperand(in));
}

int mvSignedTileDelta(int to, int from) { return signed8(static_cast<uint32_t>(to - from)); }

// Counts a wait of `turns` turns in int 71 and goes on in the same turn
// once the count is reached. 0xAD compares before it counts: it yields
// `turns` turns and goes on in the next. The fixed waits count before they
// compare: the turn that brings the count to `turns` goes on.
void mvWaitTurns(AtelInterpreter& in, int turns, int length, bool countFirst) {
    AtelObject& o = mvSelf(in);
    if (countFirst) o.v[kMvTurnCounter] = (o.v[kMvTurnCounter] + 1) & kMvByteMask;
    if (o.v[kMvTurnCounter] == turns) {
        o.v[kMvTurnCounter] = 0;
        in.advance(length);
        return;
    }
    if (!countFirst) o.v[kMvTurnCounter] = (o.v[kMvTurnCounter] + 1) & kMvByteMask;
    in.stayAndYield();
}

// One correction of at most a pixel toward the tile's middle column: true
// while the object was not there yet.
bool mvAlignX(AtelObject& o) {
    const int gap = kMvCentreX - o.v[atelword::kXFraction];
    if (gap == 0) return false;
    const int move = gap > 0 ? std::min(gap, kMvAlignStep) : std::max(gap, -kMvAlignStep);
    setAtelPosition(o, o.v[atelword::kPosX] + move, o.v[atelword::kPosY]);
    return true;
}

// One approach step toward object `target`: true once within one tile in
// both axes (and, when the object asks for it, aligned in x).
bool mvApproach(AtelInterpreter& in, int target) {
    AtelObject& o = mvSelf(in);
    if ((target & 0x80) != 0) return true;
    const AtelObject& t = in.object(target);
    const int dx = mvSignedTileDelta(t.v[atelword::kTileX], o.v[atelword::kTileX]);
    const int dy = mvSignedTileDelta(t.v[atelword::kTileY], o.v[atelword::kTileY]);
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
        if ((o.v[atelword::kUserByteB] & kMvArrivalWaitsForX) != 0 && mvAlignX(o)) return false;
        mvIdleAnimation(o);
        return true;
    }
    int code = objectmotion::directionTo(in.context, o.v[atelword::kTileX], o.v[atelword::kTileY],
                                         t.v[atelword::kTileX], t.v[atelword::kTileY]);
    if (atelBlockedAhead(in, code)) code = (code + kMvBlockedTurn) & kMvByteMask;
    mvStartStep(in, o, code, o.v[atelword::kRunInterval] & kMvIntervalMask, true);
    mvStartWalkAnimation(o);
    return false;
}

// The tile one step from (x, y) in facing f.
struct MvTile {
    int x;
    int y;
};
MvTile mvTileAhead(int x, int y, int facing, int sign) {
    switch (facing & 3) {
    case 0: return {x, y - sign};
    case 1: return {x, y + sign};
    case 2: return {x - sign, y};
    default: return {x + sign, y};
    }
}

}  // namespace

void atelRefreshPriorities(AtelInterpreter& in, AtelObject& o) { mvRefreshPriorities(in, o); }

int atelFacingOf(int code) {
    code &= kMvByteMask;
    if (code >= 32 && code < 96) return 1;
    if (code >= 96 && code < 160) return 2;
    if (code >= 160 && code < 224) return 0;
    return 3;
}

bool atelBlockedAhead(AtelInterpreter& in, int code) {
    AtelObject& self = mvSelf(in);
    if (self.v[atelword::kOnScreenMark] == 0 || (self.v[atelword::kUserByteA] & kMvBlockTestBit) == 0) return false;
    const int facing = atelFacingOf(code);
    const bool vertical = facing < 2;
    const int sign = facing == 0 || facing == 2 ? -1 : 1;
    const int count = std::min(in.objectCount, FieldContext::kObjectSlots);
    for (int index = 0; index < count; ++index) {
        if (2 * index == mvSelfOperand(in)) continue;
        const AtelObject& o = in.context.commonData->fieldObjects[index];
        if (!mvShown(o) || (o.v[atelword::kRunClass] & atelword::kDisabledBit) != 0 ||
            (o.v[atelword::kSpriteState] & kMvTouchable) == 0) {
            continue;
        }
        const int along = vertical ? o.v[atelword::kPosY] - self.v[atelword::kPosY] : o.v[atelword::kPosX] - self.v[atelword::kPosX];
        const int across = vertical ? o.v[atelword::kPosX] - self.v[atelword::kPosX] : o.v[atelword::kPosY] - self.v[atelword::kPosY];
        if ((((along * sign) & 0xFFFF) >> 8) != 1) continue;
        if (std::abs(across) >= kMvChipUnits) continue;
        in.setContinue(true);
        return true;
    }
    return false;
}

bool atelStepToward(AtelInterpreter& in, int x, int y, int duration, int flags) {
    AtelObject& o = mvSelf(in);
    if ((flags & kAtelStepHandshake) != 0) {
        if (o.v[atelword::kMoveActive] != 0) {
            if (o.v[atelword::kMoveCount] != 0) return false;
            o.v[atelword::kMoveActive] = 0;
            return true;
        }
        o.v[atelword::kMoveActive] = 1;
    } else if (o.v[atelword::kMoveCount] != 0) {
        return false;
    }
    PlayData& play = *in.context.playData;
    play.scriptedMoveX = o.v[atelword::kTileX];
    play.scriptedMoveY = o.v[atelword::kTileY];
    play.scriptedTargetX = x & kMvByteMask;
    play.scriptedTargetY = y & kMvByteMask;
    if (play.scriptedMoveX != play.scriptedTargetX || play.scriptedMoveY != play.scriptedTargetY) {
        int code = objectmotion::directionTo(in.context, play.scriptedMoveX, play.scriptedMoveY, play.scriptedTargetX,
                                             play.scriptedTargetY);
        if (atelBlockedAhead(in, code)) code = (code + kMvBlockedTurn) & kMvByteMask;
        mvStartStep(in, o, code, duration, (flags & kAtelStepTurn) != 0);
        if ((flags & kAtelStepIdleAtEnd) != 0) mvStartWalkAnimation(o);
        return false;
    }
    if ((o.v[atelword::kUserByteB] & kMvAlignToCentre) != 0 && mvAlignX(o)) return false;
    if ((flags & kAtelStepIdleAtEnd) != 0) mvIdleAnimation(o);
    // An arrival clears the handshake even when no step was needed, so the
    // next handshake move starts afresh.
    o.v[atelword::kMoveActive] = 0;
    return true;
}

namespace atelops {

void removeObjectOp(AtelInterpreter& in) {
    AtelObject& o = in.object(in.operandByte(1));
    o.v[atelword::kRunClass] = atelword::kDisabledBit;
    o.v[atelword::kVisible] = 0;
    in.advance(2);
}

// 0x0B disables, 0x0C enables object o's run.
void disableObjectOp(AtelInterpreter& in) {
    const int target = in.operandByte(1) & 0x7E;
    AtelObject& o = in.object(target);
    if (in.opcode == 0x0B) {
        o.v[atelword::kRunInterval] |= atelword::kDisabledBit;
        if (target == mvSelfOperand(in)) {
            in.advanceAndYield(2);
            return;
        }
    } else {
        o.v[atelword::kRunInterval] &= ~atelword::kDisabledBit;
    }
    in.advance(2);
}

// 0x0D userByteA, 0x0E userByteB.
void userByteOp(AtelInterpreter& in) {
    mvSelf(in).v[in.opcode == 0x0D ? atelword::kUserByteA : atelword::kUserByteB] = in.operandByte(1);
    in.advance(2);
}

namespace {
int mvFacingOfOpcode(int opcode) {
    switch (opcode) {
    case 0x0F: case 0x1E: return 0;
    case 0x17: case 0x1F: return 1;
    case 0x1B: case 0x25: return 2;
    default: return 3;
    }
}
void mvFace(AtelObject& o, int facing) {
    o.v[atelword::kDirection] = facing;
    o.v[atelword::kFrameDelay] = 0;
}
}  // namespace

void faceOp(AtelInterpreter& in) {
    mvFace(mvSelf(in), mvFacingOfOpcode(in.opcode));
    in.advanceAndYield(1);
}

void faceObjectOp(AtelInterpreter& in) {
    mvFace(in.object(in.operandByte(1)), mvFacingOfOpcode(in.opcode));
    in.advanceAndYield(2);
}

void faceConstantOp(AtelInterpreter& in) {
    mvFace(mvSelf(in), in.operandByte(1));
    in.advanceAndYield(2);
}

void faceVariableOp(AtelInterpreter& in) {
    mvFace(mvSelf(in), in.variable(in.operandByte(1)));
    in.advance(2);
}

void offScreenJumpOp(AtelInterpreter& in) {
    if (in.object(in.operandByte(1)).v[atelword::kOnScreenMark] == 0) {
        in.jumpForward(2);
    } else {
        in.advance(3);
    }
}

void outsideWindowJumpOp(AtelInterpreter& in) {
    const AtelObject& o = in.object(in.operandByte(1));
    const FieldScrollData& s = *in.context.fieldScrollData;
    const int column = (o.v[atelword::kTileX] - (s.viewLeft >> 1)) & kMvByteMask;
    const int row = (o.v[atelword::kTileY] - (s.viewTop >> 1)) & kMvByteMask;
    const bool inside = column >= kMvWindowFirst && column <= kMvWindowLastColumn && row >= kMvWindowFirst &&
                        row <= kMvWindowLastRow;
    if (inside) {
        in.advance(3);
    } else {
        in.jumpForward(2);
    }
}

void outsideAreaJumpOp(AtelInterpreter& in) {
    const AtelObject& o = in.object(in.operandByte(1));
    const int x = in.operandByte(2);
    const int y = in.operandByte(3);
    const int tx = o.v[atelword::kTileX] & kMvByteMask;
    const int ty = o.v[atelword::kTileY] & kMvByteMask;
    if (tx >= x && tx <= x + in.operandByte(4) && ty >= y && ty <= y + in.operandByte(5)) {
        in.advance(7);
    } else {
        in.jumpForward(6);
    }
}

// 0x7C / 0x7D show or hide object o.
void showObjectOp(AtelInterpreter& in) {
    in.object(in.operandByte(1)).v[atelword::kVisible] = in.opcode == 0x7C ? 1 : 0;
    in.advanceAndYield(2);
}

// 0x90 shows, 0x91 hides, 0x7E removes the running object.
void showSelfOp(AtelInterpreter& in) {
    constexpr int kRemoved = 0x80;
    mvSelf(in).v[atelword::kVisible] = in.opcode == 0x90 ? 1 : in.opcode == 0x91 ? 0 : kRemoved;
    in.advanceAndYield(1);
}

void spriteStateOp(AtelInterpreter& in) {
    mvSelf(in).v[atelword::kSpriteState] = in.operandByte(1);
    in.advance(2);
}

void runIntervalOp(AtelInterpreter& in) {
    AtelObject& o = mvSelf(in);
    const int interval = (o.v[atelword::kRunInterval] & atelword::kDisabledBit) | ((in.operandByte(1) + 1) & kMvIntervalMask);
    o.v[atelword::kRunInterval] = interval;
    o.v[atelword::kWaitCounter] = interval & kMvByteMask;
    in.advance(2);
}

void moveSpeedOp(AtelInterpreter& in) {
    int speed = in.operandByte(1);
    if (in.context.playData->mapId == kMvSlowMap && speed < kMvSlowBelow && mvSelfOperand(in) == kMvSlowObject) {
        speed = (speed - kMvSlowBy) & kMvByteMask;
    }
    mvSelf(in).v[atelword::kMoveSpeed] = speed;
    in.advance(2);
}

void moveSpeedVariableOp(AtelInterpreter& in) {
    mvSelf(in).v[atelword::kMoveSpeed] = in.variable(in.operandByte(1)) & kMvByteMask;
    in.advance(2);
}

// 0x8B x y on a tile, 0x8C the tile from variables keeping the x fraction.
void placeOnTileOp(AtelInterpreter& in) {
    AtelObject& o = mvSelf(in);
    int x = in.operandByte(1);
    int y = in.operandByte(2);
    int fractionX = kMvCentreX;
    if (in.opcode == 0x8C) {
        x = in.variable(x);
        y = in.variable(y);
        fractionX = o.v[atelword::kXFraction] & kMvByteMask;
    }
    setAtelPosition(o, (x & kMvByteMask) * kMvChipUnits + fractionX, (y & kMvByteMask) * kMvChipUnits + kMvBottomY);
    mvRefreshPriorities(in, o);
    in.advance(3);
}

void placeAtOp(AtelInterpreter& in) {
    AtelObject& o = mvSelf(in);
    setAtelPosition(o, in.operandWord(1), in.operandWord(3));
    mvRefreshPriorities(in, o);
    in.advance(5);
}

void drawPriorityOp(AtelInterpreter& in) {
    AtelObject& o = mvSelf(in);
    o.v[atelword::kDrawPriority] = in.operandByte(1);
    mvRefreshPriorities(in, o);
    o.v[mw::kCelShown] = mw::kNoCel;
    o.v[atelword::kFrameDelay] = 0;
    in.advance(2);
}

// 0x96 / 0x97 walk (from variables), 0x9A a timed single step, 0xA0 / 0xA1
// steps without turning or animation.
void walkToTileOp(AtelInterpreter& in) {
    AtelObject& o = mvSelf(in);
    int x = in.operandByte(1);
    int y = in.operandByte(2);
    if (in.opcode == 0x97 || in.opcode == 0xA1) {
        x = in.variable(x);
        y = in.variable(y);
    }
    int duration = o.v[atelword::kRunInterval] & kMvIntervalMask;
    int flags = kAtelStepTurn | kAtelStepIdleAtEnd;
    int length = 3;
    if (in.opcode == 0x9A) {
        duration = in.operandByte(3);
        flags |= kAtelStepHandshake;
        length = 4;
    } else if (in.opcode == 0xA0 || in.opcode == 0xA1) {
        flags = 0;
    }
    if (atelStepToward(in, x, y, duration, flags)) {
        in.advance(length);
    } else {
        in.stayAndYield();
    }
}

// 0x93 object from a variable, 0x94 the operand, 0x95 party slot.
void approachObjectOp(AtelInterpreter& in) {
    if (mvSelf(in).v[atelword::kMoveCount] != 0) {
        in.stayAndYield();
        return;
    }
    const int k = in.operandByte(1);
    const int target = in.opcode == 0x93 ? in.variable(k) : in.opcode == 0x94 ? k : mvPartyObject(in, k);
    if (mvApproach(in, target)) {
        in.advance(2);
    } else {
        in.stayAndYield();
    }
}

// 0x9E object o, 0x9F party slot s: to the tile in front of it; 0x99 to the
// tile behind it, where a follower would stand.
void walkBesideOp(AtelInterpreter& in) {
    AtelObject& self = mvSelf(in);
    if (in.opcode != 0x99 && self.v[atelword::kMoveCount] != 0) {
        in.stayAndYield();
        return;
    }
    const int k = in.operandByte(1);
    const int target = in.opcode == 0x9F ? mvPartyObject(in, k) : k;
    if ((target & 0x80) != 0) {
        in.advance(2);
        return;
    }
    const AtelObject& t = in.object(target);
    const MvTile to = mvTileAhead(t.v[atelword::kTileX], t.v[atelword::kTileY], t.v[atelword::kDirection],
                                  in.opcode == 0x99 ? -1 : 1);
    if (atelStepToward(in, to.x, to.y, self.v[atelword::kRunInterval] & kMvIntervalMask,
                       kAtelStepTurn | kAtelStepIdleAtEnd)) {
        in.advance(2);
    } else {
        in.stayAndYield();
    }
}

void faceAndApproachOp(AtelInterpreter& in) {
    const int target = mvPartyObject(in, in.operandByte(1));
    AtelObject& self = mvSelf(in);
    if ((target & 0x80) != 0 ||
        std::abs(mvSignedTileDelta(in.object(target).v[atelword::kTileY], self.v[atelword::kTileY])) > 1) {
        in.advance(2);
        return;
    }
    if (self.v[atelword::kMoveCount] != 0) {
        in.stayAndYield();
        return;
    }
    if (mvApproach(in, target)) {
        const AtelObject& t = in.object(target);
        const int code = objectmotion::directionTo(in.context, self.v[atelword::kTileX], self.v[atelword::kTileY],
                                                   t.v[atelword::kTileX], t.v[atelword::kTileY]);
        if (t.v[atelword::kTileX] != self.v[atelword::kTileX] || t.v[atelword::kTileY] != self.v[atelword::kTileY]) {
            self.v[atelword::kDirection] = atelFacingOf(code);
        }
        in.advance(2);
    } else {
        in.stayAndYield();
    }
}

void waitTurnDoneOp(AtelInterpreter& in) {
    if (mvSelf(in).v[kMvPendingTurn] != 0) {
        in.stayAndYield();
    } else {
        in.advance(1);
    }
}

// 0x92 c n walks n frames in direction code c, turning and animating; 0x9C c n
// moves without turning; 0x9D takes c and n from variables. Unlike a step
// toward a tile, such a move may cross any number of tiles.
void walkStepsOp(AtelInterpreter& in) {
    AtelObject& o = mvSelf(in);
    if (o.v[atelword::kMoveActive] != 0) {
        if (o.v[atelword::kMoveCount] != 0) {
            in.stayAndYield();
            return;
        }
        o.v[atelword::kMoveActive] = 0;
        o.v[mw::kFreeMove] = 0;
        if (in.opcode == 0x92) mvIdleAnimation(o);
        in.advance(3);
        return;
    }
    int code = in.operandByte(1);
    int frames = in.operandByte(2);
    if (in.opcode == 0x9D) {
        code = in.variable(code);
        frames = in.variable(frames);
    }
    if ((frames & kMvByteMask) == 0) {
        in.advance(3);
        return;
    }
    o.v[atelword::kMoveActive] = 1;
    mvStartStep(in, o, code, frames, in.opcode == 0x92);
    // The move crosses tiles for all its frames; its end clears the switch.
    o.v[mw::kFreeMove] = kMvFreeWholeMove;
    if (in.opcode == 0x92) mvStartWalkAnimation(o);
    in.stayAndYield();
}

// 0x7A x y f and 0x7B x y n f: to the tile step by step, with the step flags f.
void pathToTileOp(AtelInterpreter& in) {
    AtelObject& o = mvSelf(in);
    const bool timed = in.opcode == 0x7B;
    const int duration = timed ? in.operandByte(3) : o.v[atelword::kRunInterval] & kMvIntervalMask;
    const int flags = in.operandByte(timed ? 4 : 3) & (kAtelStepTurn | kAtelStepIdleAtEnd);
    if (atelStepToward(in, in.operandByte(1), in.operandByte(2), duration, flags)) {
        in.advance(timed ? 5 : 4);
    } else {
        in.stayAndYield();
    }
}

// 0xA8 object o, 0xA9 party slot s.
void turnToObjectOp(AtelInterpreter& in) {
    const int k = in.operandByte(1);
    const int target = in.opcode == 0xA9 ? mvPartyObject(in, k) : k;
    in.advance(2);
    if ((target & 0x80) != 0) return;
    AtelObject& self = mvSelf(in);
    const AtelObject& t = in.object(target);
    if (t.v[atelword::kTileX] == self.v[atelword::kTileX] && t.v[atelword::kTileY] == self.v[atelword::kTileY]) return;
    const int code = objectmotion::directionTo(in.context, self.v[atelword::kTileX], self.v[atelword::kTileY],
                                               t.v[atelword::kTileX], t.v[atelword::kTileY]);
    mvFace(self, atelFacingOf(code));
}

// 0xAA k: the fixed cel, with the walk state (the pattern) and the
// animation step (the frame delay, so the next animation step comes at
// once) cleared; the frame index is left to the pattern's end marks.
// 0xAC k: the fixed cel with the frame delay and index cleared and, outside
// an animation mode, the idle pattern.
void animationSetOp(AtelInterpreter& in) {
    AtelObject& o = mvSelf(in);
    o.v[mw::kFixedCel] = in.operandByte(1);
    if (in.opcode == 0xAA) {
        o.v[mw::kPattern] = 0;
        o.v[atelword::kFrameDelay] = 0;
    } else {
        o.v[atelword::kFrameDelay] = 0;
        o.v[mw::kFrameIndex] = 0;
        if (o.v[mw::kAnimMode] == 0) o.v[mw::kPattern] = kMvIdlePattern;
    }
    in.advance(2);
}

void playPatternOnceOp(AtelInterpreter& in) {
    AtelObject& o = mvSelf(in);
    const int pattern = in.operandByte(1);
    if (o.v[mw::kAnimMode] == kMvCountedMode && o.v[mw::kCountedPattern] == pattern) {
        if (o.v[mw::kRepeatCount] > kMvPatternFinished) {
            in.stayAndYield();
            return;
        }
        if (o.v[mw::kRepeatCount] == kMvPatternFinished) {
            o.v[mw::kRepeatCount] = 0;
            o.v[mw::kAnimMode] = 0;
            in.advance(2);
            return;
        }
    }
    o.v[mw::kAnimMode] = kMvCountedMode;
    o.v[mw::kCountedPattern] = pattern;
    o.v[mw::kRepeatCount] = kMvPatternLastRun;
    o.v[mw::kFrameIndex] = 0;
    o.v[atelword::kFrameDelay] = 0;
    in.stayAndYield();
}

// 0xAD k waits k turns; 0xB9, 0xBA, 0xBC, 0xBD wait 4, 8, 16, 32.
void waitCountOp(AtelInterpreter& in) {
    switch (in.opcode) {
    case 0xAD: mvWaitTurns(in, in.operandByte(1), 2, false); return;
    case 0xBA: mvWaitTurns(in, 8, 1, true); return;
    case 0xBC: mvWaitTurns(in, 16, 1, true); return;
    case 0xBD: mvWaitTurns(in, 32, 1, true); return;
    default: mvWaitTurns(in, 4, 1, true); return;
    }
}

// 0xAE off, 0xB3 and 0xB4 on.
void animationModeOp(AtelInterpreter& in) {
    AtelObject& o = mvSelf(in);
    const int mode = in.opcode == 0xAE ? 0 : 1;
    o.v[mw::kPattern] = mode;
    o.v[mw::kAnimMode] = mode;
    o.v[atelword::kFrameDelay] = 0;
    o.v[mw::kRepeatCount] = 0;
    o.v[mw::kFrameIndex] = 0;
    in.advance(1);
}

// 0xB5 object o, 0xB6 party slot s: one approach step unless one is under
// way; the script goes on.
void startApproachOp(AtelInterpreter& in) {
    const int k = in.operandByte(1);
    const int target = in.opcode == 0xB6 ? mvPartyObject(in, k) : k;
    if (mvSelf(in).v[atelword::kMoveCount] == 0) mvApproach(in, target);
    in.advance(2);
}

void waitPatternShownOp(AtelInterpreter& in) {
    const AtelObject& o = mvSelf(in);
    if (o.v[mw::kAnimMode] == kMvCountedMode && o.v[mw::kCountedPattern] == in.operandByte(1) &&
        o.v[mw::kRepeatCount] > kMvPatternFinished) {
        in.stayAndYield();
    } else {
        in.advance(2);
    }
}

}  // namespace atelops
