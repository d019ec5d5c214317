// Lantern Row's event script (map 1, script 1). The map's own object marks
// that the party has been out and, after every start-up (a battle's end
// too), lets Dov join once the mite has been fought (and frees the hero's
// place at the head of the party); the leader's body stands where the door
// or the gate put it; Dov waits by the hedge until he has joined, then
// walks up beside the leader and says so once, the party held still, and
// becomes the party's second body, following the leader; Vardy stands
// below the stall's awning and opens the shop when talked to; the bramble
// mite walks to and fro along its row and starts its battle when the leader
// stands beside it, and is gone once fought.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demodata/field/DemoFieldLines.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoScript.h"

namespace demofield {

namespace {

using demoscript::Compare;
using demoscript::DemoScript;

// The map's first object runs function 1 after every start-up.
constexpr int kStartUpListFunction = 1;
// The run class that makes an object a monster the battle takes, written
// through the object-class window (pairs of run class and character).
constexpr uint8_t kObjectClassWindow = 53;
constexpr uint8_t kMonsterRunClass = 5;
// The battle record code, written through window 50 (console 0x2EBE0 on):
// object j's code is console byte 0x2EC81 + 2 j.
constexpr uint8_t kRecordCodeWindow = 50;
constexpr uint8_t kFirstRecordCodeIndex = 0xA1;
constexpr uint8_t kMiteSpeed = 40;  // a little slower than a walker
constexpr uint8_t kDovSpeed = 64;   // Dov walks up at the leader's walking pace, a tile in 16 steps
constexpr uint8_t kStoryBit = 0;
// The play int whose bits pin members to their party slots (0x80 the
// hero, which a new game sets), and the script variable that clears it
// once Dov has joined, so that the party order may put him first.
constexpr uint16_t kPinnedMembersPlayInt = 479;
constexpr uint8_t kUnpinVariable = 16;
// The party place of the leader's body, and the script variables that hold
// the tile Dov walks up to before he speaks.
constexpr uint8_t kLeaderPlace = 0;
constexpr uint8_t kDovToX = 18;
constexpr uint8_t kDovToY = 19;

void mapObject(DemoScript& s) {
    s.setFunction(kRowMapObject, demoscript::kStartUp, s.here());
    s.setStoryBit(kBeenOutStoryByte, kStoryBit);
    s.end();
    // After every start-up: once the mite has been fought, Dov joins (once).
    s.setFunction(kRowMapObject, kStartUpListFunction, s.here());
    const auto done = s.label();
    s.ifStoryByte(kMiteFoughtStoryByte, 0, Compare::kNotEqual, done);
    s.ifStoryByte(kDovJoinedStoryByte, 0, Compare::kEqual, done);
    s.joinParty(kDovCharacter);
    s.setVariable(kUnpinVariable, 0);
    s.playFromVariable(kUnpinVariable, kPinnedMembersPlayInt);
    s.setStoryBit(kDovJoinedStoryByte, kStoryBit);
    s.bind(done);
    s.end();
    const auto turn = s.here();
    s.yield();
    s.jump(turn);
}

// Pell's body: the leader's until the party order puts Dov first.
void leaderBody(DemoScript& s) {
    s.setFunction(kRowLeaderObject, demoscript::kStartUp, s.here());
    s.becomeLeaderBody();
    s.end();
    s.partyBodyTurns();
}

// Dov: a follower's body once he has joined and said so; until then his
// figure by the hedge. Once he has joined he says so where he is seen: the
// party held still, he walks up to the tile beside the leader (west of him,
// the side he comes from, or east at the street's west edge), turns to him
// and speaks, and then falls in behind him as the party's follower (a
// follower's body stands on the leader's tile until the leader walks).
void dov(DemoScript& s) {
    s.setFunction(kRowDovObject, demoscript::kStartUp, s.here());
    const auto waits = s.label();
    const auto body = s.label();
    s.ifStoryByte(kDovJoinToldStoryByte, 0, Compare::kNotEqual, waits);
    s.becomePartyBody(kDovCharacter);
    s.end();
    s.jump(body);
    s.bind(waits);
    s.wearPartySprite(kDovCharacter);
    s.placeOnTile(kDovX, kDovY);
    s.moveSpeed(kDovSpeed);
    s.runEveryStep();
    s.end();
    const auto watch = s.here();
    const auto joins = s.label();
    s.ifStoryByte(kDovJoinedStoryByte, 0, Compare::kEqual, joins);
    s.yield();
    s.jump(watch);
    s.bind(joins);
    s.playerControl(false);
    s.partyBodyTile(kLeaderPlace, kDovToX, kDovToY);
    const auto eastOfLeader = s.label();
    const auto walkUp = s.label();
    s.ifVariable(kDovToX, 0, Compare::kNotEqual, eastOfLeader);
    s.subtractFromVariable(kDovToX, 1);
    s.jump(walkUp);
    s.bind(eastOfLeader);
    s.addToVariable(kDovToX, 1);
    s.bind(walkUp);
    s.walkToTileOf(kDovToX, kDovToY);
    s.faceBodyOf(kLeaderPlace);
    s.messageFile(kRowMessageFile);
    s.message(kDovJoinsLine);
    s.message(kDovJoinedLine);
    s.setStoryBit(kDovJoinToldStoryByte, kStoryBit);
    s.becomePartyBody(kDovCharacter);
    s.playerControl(true);
    s.bind(body);
    s.partyBodyTurns();
}

// Vardy below her awning; talked to, the shop.
void vardy(DemoScript& s) {
    s.setFunction(kRowVardyObject, demoscript::kStartUp, s.here());
    s.wearNpcSprite(kVardyNpcSprite);
    s.placeOnTile(kVardyX, kVardyY);
    s.end();
    const auto turn = s.here();
    s.yield();
    s.jump(turn);
    s.setFunction(kRowVardyObject, demoscript::kTalk, s.here());
    s.shop(kVardyShop);
    s.end();
}

// One step of the mite's walk from column x: the fight when the leader
// stands beside it, else on to the next column.
void miteStep(DemoScript& s, uint8_t x, uint8_t next, demoscript::Label fight) {
    const auto walkOn = s.label();
    s.ifObjectInArea(kRowLeaderObject, static_cast<uint8_t>(x - 1), kMiteRow - 1, 2, 2, walkOn);
    s.jump(fight);
    s.bind(walkOn);
    s.walkToTile(next, kMiteRow);
}

void mite(DemoScript& s) {
    s.setFunction(kRowMiteObject, demoscript::kStartUp, s.here());
    const auto present = s.label();
    s.ifStoryByte(kMiteFoughtStoryByte, 0, Compare::kNotEqual, present);
    s.removeObject(kRowMiteObject);
    s.end();
    s.bind(present);
    s.wearNpcSprite(kMiteNpcSprite);
    s.placeOnTile(kMiteWest, kMiteRow);
    s.windowByte(kObjectClassWindow, 2 * kRowMiteObject, kMonsterRunClass);
    s.windowByte(kRecordCodeWindow, kFirstRecordCodeIndex + 2 * kRowMiteObject, kMiteRecordCode);
    s.moveSpeed(kMiteSpeed);
    s.runEveryStep();
    s.end();
    const auto patrol = s.label();
    s.jump(patrol);
    // The fight: marked first, so that a later visit finds the mite gone.
    const auto fight = s.here();
    s.setStoryBit(kMiteFoughtStoryByte, kStoryBit);
    s.battle();
    const auto after = s.here();
    s.yield();
    s.jump(after);
    s.bind(patrol);
    for (uint8_t x = kMiteWest; x < kMiteEast; ++x) miteStep(s, x, static_cast<uint8_t>(x + 1), fight);
    for (uint8_t x = kMiteEast; x > kMiteWest; --x) miteStep(s, x, static_cast<uint8_t>(x - 1), fight);
    s.jump(patrol);
}

}  // namespace

std::vector<uint8_t> lanternRowScript(std::string* error) {
    DemoScript s(kRowObjects);
    mapObject(s);
    leaderBody(s);
    dov(s);
    vardy(s);
    mite(s);
    return s.assemble(error);
}

}  // namespace demofield
