// The field scripts group of the demo data: the event script of Wick
// Cottage (map 0, script 0). Its first object marks the arrival in a story
// byte at the map start and then counts its turns in 16-bit script variable 1, so
// a display test can tell the script runs frame by frame; its second object
// becomes the party leader's body, placed on the cottage floor, which walks
// where the player steers it; its third wears the same figure and walks up
// and down the cottage's lower row; its fourth, Aunt Hesk, stands
// just north of the leader's place and says a line when talked to; its
// fifth is a monster standing by the wall that starts a battle once script
// variable 3 is set to 1 (a display test sets it), so the battle layer opens
// over the cottage and the field comes back with the party re-placed; its
// sixth watches for the ending (see DemoEnding.h). The group also writes
// the sine and arctangent tables the scripted walks steer by.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoScript.h"

namespace fs = std::filesystem;

namespace {

using demoscript::Compare;
using demoscript::DemoScript;

constexpr int kCottageScript = 0;
// The keeper's line in the cottage's message file (see DemoDataField.cpp).
constexpr uint8_t kKeeperLine = demofield::kKeeperLine;
// The counter, the leader's body, the walker, the keeper, the monster and
// the ending's watcher.
enum CottageObject { kCounter, kLeader, kWalker, kKeeper, kMonster, kEndingWatcher, kCottageObjects };
// The arrival mark: story byte 2, bit 0.
constexpr uint8_t kArrivalStoryByte = 2;
constexpr uint8_t kArrivalBit = 0;
constexpr uint8_t kTurnCounter = 1;
constexpr int kStartUpListFunction = 1;  // the map's first object: run after every start-up  // 16-bit variable the counter adds one to every turn
// Where the leader stands after the start-up: on the floor, mid-cottage.
constexpr uint8_t kLeaderTileX = 7;
constexpr uint8_t kLeaderTileY = 9;
// The walker's row and the two ends of its walk.
constexpr uint8_t kWalkerRow = 12;
constexpr uint8_t kWalkerWest = 3;
constexpr uint8_t kWalkerEast = 12;
constexpr uint8_t kWalkerSpeed = 48;  // about a tile in eleven frames
// The keeper stands one tile north of the leader's place, so the leader
// faces it by turning up.
constexpr uint8_t kKeeperTileX = kLeaderTileX;
constexpr uint8_t kKeeperTileY = kLeaderTileY - 1;
constexpr uint8_t kCottageMessageFile = 0;  // text kind 27 + 0: the cottage's message file
constexpr uint8_t kPellCharacter = 0;

// The monster: where it stands, the run class that makes it a monster the
// battle takes (set through the object-class window), and the variable
// whose value 1 starts its battle.
constexpr uint8_t kMonsterTileX = 4;
constexpr uint8_t kMonsterTileY = 6;
constexpr uint8_t kObjectClassWindow = 53;  // pairs (run class, character) per object
constexpr uint8_t kMonsterRunClass = 5;
// The bramble mite's sprite: NPC sprite 93 is character file 100 (NPC
// sprites follow the seven party characters).
constexpr uint8_t kMiteNpcSprite = 93;
// Its battle record code, written through window 50 (console 0x2EBE0 on):
// object j's code is console byte 0x2EC81 + 2j; 0x40 fills battle record 0.
constexpr uint8_t kRecordCodeWindow = 50;
constexpr uint8_t kMonsterRecordCodeIndex = 0xA1 + 2 * kMonster;
constexpr uint8_t kMonsterRecordCode = 0x40;
constexpr uint8_t kBattleVariable = 3;

// The counter marks the arrival, then counts its turns.
void counter(DemoScript& s) {
    s.setFunction(kCounter, demoscript::kStartUp, s.here());
    s.setStoryBit(kArrivalStoryByte, kArrivalBit);
    s.end();
    s.setFunction(kCounter, kStartUpListFunction, s.here());
    s.end();  // nothing to do
    const auto turn = s.here();
    s.increment16(kTurnCounter);
    s.yield();
    s.jump(turn);
}

// The leader's body: character 0 (the party's first member) stands at the
// map entry and walks with the pad.
void leader(DemoScript& s) {
    s.setFunction(kLeader, demoscript::kStartUp, s.here());
    s.becomeLeaderBody();
    s.placeOnTile(kLeaderTileX, kLeaderTileY);
    s.end();
    const auto turn = s.here();
    s.partyBodyStep();
    s.jump(turn);
}

// The walker: Pell's figure on the floor's lower row, walking one end to
// the other.
void walker(DemoScript& s) {
    s.setFunction(kWalker, demoscript::kStartUp, s.here());
    s.wearPartySprite(kPellCharacter);
    s.placeOnTile(kWalkerWest, kWalkerRow);
    s.moveSpeed(kWalkerSpeed);
    s.runEveryStep();
    s.end();
    const auto turn = s.here();
    s.walkToTile(kWalkerEast, kWalkerRow);
    s.walkToTile(kWalkerWest, kWalkerRow);
    s.jump(turn);
}

// Aunt Hesk: the same figure, standing still; talked to, she says her line.
void keeper(DemoScript& s) {
    s.setFunction(kKeeper, demoscript::kStartUp, s.here());
    s.wearPartySprite(kPellCharacter);
    s.placeOnTile(kKeeperTileX, kKeeperTileY);
    s.end();
    const auto turn = s.here();
    s.yield();
    s.jump(turn);
    s.setFunction(kKeeper, demoscript::kTalk, s.here());
    s.messageFile(kCottageMessageFile);
    s.message(kKeeperLine);
    s.end();
}

// The monster: it starts a battle when the variable is 1 (and clears it).
void monster(DemoScript& s) {
    s.setFunction(kMonster, demoscript::kStartUp, s.here());
    s.wearNpcSprite(kMiteNpcSprite);
    s.placeOnTile(kMonsterTileX, kMonsterTileY);
    s.windowByte(kObjectClassWindow, 2 * kMonster, kMonsterRunClass);
    s.windowByte(kRecordCodeWindow, kMonsterRecordCodeIndex, kMonsterRecordCode);
    s.runEveryStep();
    s.end();
    const auto turn = s.here();
    const auto idle = s.label();
    s.ifVariable(kBattleVariable, 1, Compare::kEqual, idle);
    s.battle();
    s.setVariable(kBattleVariable, 0);
    s.bind(idle);
    s.yield();
    s.jump(turn);
}

std::vector<uint8_t> cottageScript(std::string* error) {
    DemoScript s(kCottageObjects);
    counter(s);
    leader(s);
    walker(s);
    keeper(s);
    monster(s);
    s.setFunction(kEndingWatcher, demoscript::kStartUp, s.here());
    s.raw(demoending::endingWatcherCode());
    return s.assemble(error);
}

// Direction codes: 256 to a turn, 0 right and 64 down.
constexpr double kCodesPerTurn = 256.0;
constexpr double kTableAmplitude = 127.0;
constexpr int kArcTangentSide = 32;

// sine[d] for direction code d, signed bytes of amplitude 127.
std::vector<uint8_t> directionSineTable() {
    std::vector<uint8_t> table;
    for (int d = 0; d < 256; ++d) {
        const double angle = 2.0 * M_PI * d / kCodesPerTurn;
        table.push_back(static_cast<uint8_t>(static_cast<int8_t>(std::lround(kTableAmplitude * std::sin(angle)))));
    }
    return table;
}

// Entry 32 j + i: the direction code of the step (i, j) in the first
// quarter turn.
std::vector<uint8_t> arcTangentTable() {
    std::vector<uint8_t> table;
    for (int j = 0; j < kArcTangentSide; ++j) {
        for (int i = 0; i < kArcTangentSide; ++i) {
            const double code = std::atan2(j, i) * kCodesPerTurn / (2.0 * M_PI);
            table.push_back(static_cast<uint8_t>(std::lround(code)));
        }
    }
    return table;
}

}  // namespace

bool writeFieldScriptDemoData(const fs::path& root, std::string* error) {
    char name[32];
    std::snprintf(name, sizeof name, "Atel_%04d.dat", kCottageScript);
    const std::vector<uint8_t> cottage = cottageScript(error);
    return !cottage.empty() && writeDemoBytes(root / "Game/field/atel" / name, cottage, error) &&
           writeDemoBytes(root / "Game/common/sinTable256.dat", directionSineTable(), error) &&
           writeDemoBytes(root / "Game/common/arcTangentTable.dat", arcTangentTable(), error);
}
