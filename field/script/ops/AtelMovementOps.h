// Scripted movement, placement, turning and visibility, the sprite and the
// palette-channel opcodes of the event-script interpreter. Only the handler
// table, the opcode corrections and the tests include this.
#pragma once

class AtelInterpreter;
struct AtelObject;

// Flags of a scripted step.
constexpr int kAtelStepTurn = 1;       // face the step
constexpr int kAtelStepHandshake = 2;  // one step per opcode through moveActive
constexpr int kAtelStepIdleAtEnd = 4;  // walk animation on the way, idle pattern on arrival

// One scripted step of the running object toward tile (x, y) lasting
// `duration` frames: true once the object stands on the target.
bool atelStepToward(AtelInterpreter& in, int x, int y, int duration, int flags);
// Whether another object blocks the running object's step in direction code
// `code` one tile ahead; sets the continue flag when it does.
bool atelBlockedAhead(AtelInterpreter& in, int code);
// The facing (0 up, 1 down, 2 left, 3 right) of a direction code.
int atelFacingOf(int code);
// Sets the object's sprite priorities from the chip attributes under it
// (nothing when the map has no attribute grid), as a placement does.
void atelRefreshPriorities(AtelInterpreter& in, AtelObject& o);

namespace atelops {

// Movement, placement, turning and waits (AtelMovementOps.cpp).
void removeObjectOp(AtelInterpreter& in);
void disableObjectOp(AtelInterpreter& in);
void userByteOp(AtelInterpreter& in);
void faceOp(AtelInterpreter& in);
void faceObjectOp(AtelInterpreter& in);
void faceConstantOp(AtelInterpreter& in);
void faceVariableOp(AtelInterpreter& in);
void offScreenJumpOp(AtelInterpreter& in);
void outsideWindowJumpOp(AtelInterpreter& in);
void outsideAreaJumpOp(AtelInterpreter& in);
void showObjectOp(AtelInterpreter& in);
void showSelfOp(AtelInterpreter& in);
void spriteStateOp(AtelInterpreter& in);
void runIntervalOp(AtelInterpreter& in);
void moveSpeedOp(AtelInterpreter& in);
void moveSpeedVariableOp(AtelInterpreter& in);
void placeOnTileOp(AtelInterpreter& in);
void placeAtOp(AtelInterpreter& in);
void drawPriorityOp(AtelInterpreter& in);
void walkToTileOp(AtelInterpreter& in);
void approachObjectOp(AtelInterpreter& in);
void walkBesideOp(AtelInterpreter& in);
void faceAndApproachOp(AtelInterpreter& in);
void waitTurnDoneOp(AtelInterpreter& in);
void walkStepsOp(AtelInterpreter& in);
void pathToTileOp(AtelInterpreter& in);
void turnToObjectOp(AtelInterpreter& in);
void animationSetOp(AtelInterpreter& in);
void playPatternOnceOp(AtelInterpreter& in);
void waitCountOp(AtelInterpreter& in);
void animationModeOp(AtelInterpreter& in);
void startApproachOp(AtelInterpreter& in);
void waitPatternShownOp(AtelInterpreter& in);

// Character sprites and palette channels (AtelSpriteOps.cpp).
void partySpriteOp(AtelInterpreter& in);
void npcSpriteOp(AtelInterpreter& in);
void npcSpriteSecondSetOp(AtelInterpreter& in);
void spritePaletteRowOp(AtelInterpreter& in);
void mapPaletteChannelOp(AtelInterpreter& in);
void stopPaletteChannelsOp(AtelInterpreter& in);
void objectPaletteChannelOp(AtelInterpreter& in);

}  // namespace atelops
