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
#include <vector>

#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoCottage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCottageScript = 0;
// The keeper's line in the cottage's message file (see DemoDataField.cpp).
constexpr uint8_t kKeeperLine = demofield::kKeeperLine;
// The counter, the leader's body, the walker, the keeper, the monster and
// the ending's watcher.
constexpr int kCottageObjects = 6;
constexpr int kFunctionsPerObject = 16;
// Script positions of the code after the objects' function tables.
constexpr uint16_t kCottageStartUp = 2 * kFunctionsPerObject * kCottageObjects;
constexpr uint16_t kCottageStartList = kCottageStartUp + 4;
constexpr uint16_t kLeaderStartUp = kCottageStartList + 6;
constexpr uint16_t kWalkerStartUp = kLeaderStartUp + 8;
constexpr uint16_t kKeeperStartUp = kWalkerStartUp + 18;
constexpr uint16_t kKeeperTalk = kKeeperStartUp + 9;
constexpr int kTalkFunction = 1;  // the function the field runs when the leader talks to an object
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

// The monster: where it stands, the run class that makes it a monster the
// battle takes (set through the object-class window), and the variable
// whose value 1 starts its battle.
constexpr int kMonsterObject = 4;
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
constexpr uint8_t kMonsterRecordCodeIndex = 0xA1 + 2 * kMonsterObject;
constexpr uint8_t kMonsterRecordCode = 0x40;
constexpr uint8_t kBattleVariable = 3;
constexpr int kEndingWatcherObject = 5;

// The monster's code, appended after the other objects' code: its start-up
// and a turn that starts the battle when the variable is 1 (and clears it).
std::vector<uint8_t> monsterCode() {
    return {
        0x82, kMiteNpcSprite,                          // start-up: wear the bramble mite
        0x8B, kMonsterTileX, kMonsterTileY,            // stand by the wall
        0x4A, kObjectClassWindow, 2 * kMonsterObject, kMonsterRunClass,  // a monster
        0x4A, kRecordCodeWindow, kMonsterRecordCodeIndex, kMonsterRecordCode,  // battle record 0
        0x87, 0x00,                                    // run every step
        0x00,                                          // end of the start-up code
        0x12, kBattleVariable, 0x01, 0x00, 0x07,       // every turn: variable 3 == 1? else to the end
        0xD8, 0x00, 0x00,                              // the battle, and wait for its end
        0x4F, 0x00, kBattleVariable,                   // variable 3 = 0: one battle
        0xB1,                                          // end the turn
        0x11, 0x0D,                                    // back to the test
    };
}

// Direction codes: 256 to a turn, 0 right and 64 down.
constexpr double kCodesPerTurn = 256.0;
constexpr double kTableAmplitude = 127.0;
constexpr int kArcTangentSide = 32;

// Appends an object's code and points its function 0 at it (positions
// count from the first table byte, after the object count).
void appendObjectCode(std::vector<uint8_t>& file, int object, const std::vector<uint8_t>& code) {
    const uint16_t start = static_cast<uint16_t>(file.size() - 1);
    const size_t entry = 1 + 2 * kFunctionsPerObject * object;
    file[entry] = static_cast<uint8_t>(start);
    file[entry + 1] = static_cast<uint8_t>(start >> 8);
    file.insert(file.end(), code.begin(), code.end());
}

std::vector<uint8_t> cottageScript() {
    std::vector<uint8_t> file{kCottageObjects};
    for (int object = 0; object < kCottageObjects; ++object) {
        for (int f = 0; f < kFunctionsPerObject; ++f) {
            uint16_t entry = 0;
            if (object == 0 && f == 0) entry = kCottageStartUp;
            if (object == 0 && f == 1) entry = kCottageStartList;
            if (object == 1 && f == 0) entry = kLeaderStartUp;
            if (object == 2 && f == 0) entry = kWalkerStartUp;
            if (object == 3 && f == 0) entry = kKeeperStartUp;
            if (object == 3 && f == kTalkFunction) entry = kKeeperTalk;
            file.push_back(static_cast<uint8_t>(entry));
            file.push_back(static_cast<uint8_t>(entry >> 8));
        }
    }
    file.insert(file.end(), {
                                0x65, 0x00, 0x02,  // start-up: story byte 2, bit 0: arrived at the cottage
                                0x00,              // end of the start-up code
                                0x00,              // the start-up list: nothing to do
                                0x72, 0x01,        // every turn: 16-bit variable 1 + 1
                                0xB1,              // end the turn
                                0x11, 0x04,        // back to the count
                                // The leader's body: character 0 (the party's
                                // first member) stands at the map entry.
                                0x57,              // start-up: become the body of character 0
                                0x8B, kLeaderTileX, kLeaderTileY,  // stand on the floor
                                0x00,              // end of the start-up code
                                0xB0,              // every turn: the party-body step
                                0x11, 0x02,        // back to the step
                                // The walker: Pell's figure, on the floor's
                                // lower row, walking one end to the other.
                                0x81, 0x00,        // start-up: wear character 0's sprite
                                0x8B, kWalkerWest, kWalkerRow,
                                0x89, kWalkerSpeed,
                                0x87, 0x00,        // run every step
                                0x00,              // end of the start-up code
                                0x96, kWalkerEast, kWalkerRow,  // every turn: walk east
                                0x96, kWalkerWest, kWalkerRow,  // and back west
                                0x11, 0x07,        // again
                                // Aunt Hesk: the same figure, standing still.
                                0x81, 0x00,        // start-up: wear character 0's sprite
                                0x8B, kKeeperTileX, kKeeperTileY,
                                0x00,              // end of the start-up code
                                0xB1,              // every turn: nothing
                                0x11, 0x02,        // again
                                // Talked to: the cottage's message file
                                // (text kind 27 + 0), its keeper's line.
                                0xB8, 0x00,
                                0xBB, kKeeperLine, 0x00,
                                0x00,              // back to standing
                            });
    appendObjectCode(file, kMonsterObject, monsterCode());
    appendObjectCode(file, kEndingWatcherObject, demoending::endingWatcherCode());
    return file;
}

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
    return writeDemoBytes(root / "Game/field/atel" / name, cottageScript(), error) &&
           writeDemoBytes(root / "Game/common/sinTable256.dat", directionSineTable(), error) &&
           writeDemoBytes(root / "Game/common/arcTangentTable.dat", arcTangentTable(), error);
}
