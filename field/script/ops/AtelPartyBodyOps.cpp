// Party bodies: a script object declares itself the body of a party
// character. A member on the field (party order 0-2) gets its run class
// from its place in the party (the leader 0, queued first), its sprite from
// the party-sprite loader and its place on the map; any other character's
// body is left out of the run. A body's every turn is then its party step.
#include <cstddef>

#include "core/map/Work2E800.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/objects/Character.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelSpriteAnimation.h"
#include "field/script/ops/AtelOps.h"
#include "field/objects/FieldObjectSprites.h"
#include "field/objects/FieldPartyFollow.h"

namespace mw = atelmotion;

namespace {

constexpr int kPbCharacters = 7;      // entries of each character-to-object table
constexpr int kPbFieldMembers = 3;    // party order entries 0-2 walk on the map
constexpr int kPbLengthFixed = 1;     // the opcodes that name their character
constexpr int kPbLengthOperand = 2;   // 0x80 c
constexpr int kPbOperandOpcode = 0x80;
constexpr int32_t kPbLeftOut = 0x80;  // run class of a body whose character is not on the field
constexpr int32_t kPbSpriteShown = 1;
constexpr int32_t kPbFacingDown = 1;
// The leader stands in the middle of its entry tile, at the bottom row of
// it, or halfway down when bit 3 of the entry facing asks for it.
constexpr int32_t kPbEntryFractionX = 0x80;
constexpr int32_t kPbEntryFractionYLow = 255;
constexpr int32_t kPbEntryFractionYHalf = 127;
constexpr int32_t kPbEntryHalfRowBit = 0x08;
constexpr int32_t kPbFacingMask = 3;
constexpr int32_t kPbLeaderInterval = 1;  // the leader runs every step
constexpr int kPbLeaderWord3 = 3;          // set to 8 when the leader is placed
constexpr int32_t kPbLeaderWord3Value = 8;
constexpr int kPbLeaderWord28 = 28;        // cleared when the leader is placed
// Map 205 hides the leader's body while bit 0 of story byte 493 is set.
constexpr int kPbHiddenLeaderMap = 205;
constexpr int kPbHiddenLeaderStoryByte = 493;
// The follow ring's walk words a follower starts from clear.
constexpr int kPbFollowerWalkWords[] = {mw::kStepX, mw::kStepXSign, mw::kVelocityX};

using namespace atelpartybodyopsplaces;  // the places of this file, in core/map/

constexpr int kPbChipUnits = 256;

// Opcode -> the character it binds, or -1 for 0x80, which names it.
int pbCharacterOf(int opcode) {
    switch (opcode) {
    case 0x57: return 0;
    case 0x5C: return 1;
    case 0x62: return 2;
    case 0x6A: return 3;
    case 0x68: return 4;
    case 0x6C: return 5;
    case 0x6D: return 6;
    default: return -1;
    }
}

void pbPlace(AtelObject& o, int tileX, int tileY, int fractionX, int fractionY) {
    o.v[atelword::kTileX] = tileX & 0xFF;
    o.v[atelword::kXFraction] = fractionX & 0xFF;
    o.v[atelword::kPosX] = (tileX & 0xFF) * kPbChipUnits + (fractionX & 0xFF);
    o.v[atelword::kTileY] = tileY & 0xFF;
    o.v[atelword::kYFraction] = fractionY & 0xFF;
    o.v[atelword::kPosY] = (tileY & 0xFF) * kPbChipUnits + (fractionY & 0xFF);
}

void pbPlaceAtEntry(const PlayData& play, AtelObject& o) {
    const int fractionY = (play.entryDirection & kPbEntryHalfRowBit) != 0 ? kPbEntryFractionYHalf : kPbEntryFractionYLow;
    pbPlace(o, play.entryX, play.entryY, kPbEntryFractionX, fractionY);
    o.v[atelword::kDirection] = play.entryDirection & kPbFacingMask;
}

void pbPlaceLeader(AtelInterpreter& in, AtelObject& o) {
    PlayData& play = *in.context.playData;
    pbPlaceAtEntry(play, o);
    o.v[atelword::kRunInterval] = (o.v[atelword::kRunInterval] & atelword::kDisabledBit) | kPbLeaderInterval;
    o.v[kPbLeaderWord3] = kPbLeaderWord3Value;
    o.v[kPbLeaderWord28] = 0;
    if (play.mapId == kPbHiddenLeaderMap && (play.vars[kPbHiddenLeaderStoryByte] & 1) != 0) o.v[atelword::kVisible] = 0;
    in.context.image->write16(kPbLeaderOperandWord, static_cast<uint16_t>(in.currentOperand));
}

// A follower placed on the leader replays the steps the leader takes from
// there on: its place in the step ring moves up to the body in front of
// it. (At a map's start every index is still 0; a member who joins later,
// after the leader has walked, would otherwise replay the leader's earlier
// path from the leader's present place.)
void pbCatchUpTrail(PlayData& play, int place) {
    if (place == 1) play.follower1Read = play.historyWrite;
    if (place == 2) play.follower2Read = play.follower1Read;
}

void pbPlaceFollower(AtelInterpreter& in, AtelObject& o, int place) {
    PlayData& play = *in.context.playData;
    const int leader = play.partyObjects[0];
    if ((leader & kPbLeftOut) != 0) {
        pbPlaceAtEntry(play, o);
        return;
    }
    const AtelObject& l = in.object(leader);
    pbPlace(o, l.v[atelword::kTileX], l.v[atelword::kTileY], l.v[atelword::kXFraction], l.v[atelword::kYFraction]);
    o.v[atelword::kDirection] = l.v[atelword::kDirection];
    for (int w : kPbFollowerWalkWords) o.v[w] = 0;
    pbCatchUpTrail(play, place);
}

}  // namespace

namespace atelops {

void partyBodyOp(AtelInterpreter& in) {
    const int fixed = pbCharacterOf(in.opcode);
    const int character = fixed >= 0 ? fixed : in.operandByte(1);
    in.advance(in.opcode == kPbOperandOpcode ? kPbLengthOperand : kPbLengthFixed);
    PlayData& play = *in.context.playData;
    AtelObject& o = in.current();
    const int operand = in.currentOperand & 0x7E;
    // A character number past the tables (a malformed 0x80) binds nothing.
    if (character < kPbCharacters) play.charaObjectsA[character] = play.charaObjectsB[character] = operand;

    int place = -1;
    for (int d = 0; d < kPbFieldMembers && character < kPbCharacters; ++d) {
        if (play.partyOrder[d] == character) {
            place = d;
            break;
        }
    }
    o.v[atelword::kCharaNumber] = character;
    if (place < 0) {
        o.v[atelword::kRunClass] = kPbLeftOut;
        return;
    }
    o.v[atelword::kRunClass] = place;
    o.v[atelword::kUserByteA] = 0;
    o.v[atelword::kVisible] = 1;
    o.v[atelword::kSpriteState] = kPbSpriteShown;
    play.partyObjects[place] = operand;
    const int index = operand >> 1;
    objectsprite::createPartySprite(in.context, character, index, true);
    atelSetSpriteAnimation(in.context, o, index);
    o.v[atelword::kDirection] = kPbFacingDown;
    if (place == 0) {
        pbPlaceLeader(in, o);
    } else {
        pbPlaceFollower(in, o, place);
    }
}

// The party body's turn: the leader records its step, a follower replays
// the leader's; the turn ends.
void partyBodyStepOp(AtelInterpreter& in) {
    constexpr int kStepLengthLong = 2;  // 0xAF carries one byte the step does not read
    constexpr int kStepLongOpcode = 0xAF;
    partyfollow::partyBodyStep(in.context, in.currentOperand & 0x7E);
    in.advanceAndYield(in.opcode == kStepLongOpcode ? kStepLengthLong : 1);
}

}  // namespace atelops
