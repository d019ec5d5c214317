// The field scripts group of the demo data: the event scripts of Wick Cottage
// (map 0, script 0) and Lantern Row (map 1, script 1, written in
// DemoLanternRowScript.cpp). The cottage's first object marks the arrival in
// a story byte at the map start and then counts its turns in 16-bit script
// variable 1, so a display test can tell the script runs frame by frame; its
// second object becomes Pell's body and its last Dov's: the party order makes
// one the leader, placed on the cottage floor, which walks where the player
// steers it, and the other its follower; its third is a walker in colours of
// its own (DemoPeople.h) who walks up and down the cottage's lower row; its
// fourth, Aunt Hesk, stands just north of the leader's place and talks when
// talked to (two lines, on the first talk a lesson in Spark Ring, and a
// question whose answer changes what she says next); its fifth watches for
// the ending (see DemoEnding.h); its sixth runs a new game's opening, the
// opening credits' pages and then the hero's name (the name entry through the
// scene hand-over); its seventh is the cottage's chest (DemoCottageChest.h).
// The group also writes the sine and arctangent tables the scripted walks
// steer by.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoCottageChest.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoPeople.h"
#include "tools/demodata/field/DemoScript.h"

namespace fs = std::filesystem;

namespace {

using demoscript::Compare;
using demoscript::DemoScript;

// The keeper's line in the cottage's message file (see DemoDataField.cpp).
constexpr uint8_t kKeeperLine = demofield::kKeeperLine;
// The counter, Pell's body (the leader's until the party order changes),
// the walker, the keeper, the ending's watcher, the opening, Dov's body and
// the chest. The last object is no party body: the field draws the leader
// in front of a follower standing on its spot (as both stand when they come
// in at a door, until the leader walks) only then.
enum CottageObject {
    kCounter,
    kPellBody,
    kWalker,
    kKeeper,
    kEndingWatcher,
    kOpening,
    kDovBody,
    kChest,
    kCottageObjects
};
static_assert(kKeeper == demofield::kHeskObject, "Aunt Hesk's object is the one the display tests look at");
static_assert(kWalker == demofield::kCottageWalkerObject, "the walker's object is the one the display tests look at");
// The arrival mark: story byte 2, bit 0.
constexpr uint8_t kArrivalStoryByte = 2;
constexpr uint8_t kArrivalBit = 0;
constexpr uint8_t kTurnCounter = 1;  // 16-bit variable the counter adds one to every turn
constexpr int kStartUpListFunction = 1;  // the map's first object: run after every start-up
// Where the leader stands after the start-up: on the floor, mid-cottage.
constexpr uint8_t kLeaderTileX = demofield::kStartTileX;
constexpr uint8_t kLeaderTileY = demofield::kStartTileY;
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
constexpr uint8_t kAnswerYes = 0;  // the first choice
// The lesson: Spark Ring's bit written into the hero's learned single techs
// (console byte 0x20837, window 44 from 0x20800), through a variable.
constexpr uint8_t kLearnedTechsWindow = 44;
constexpr uint8_t kHeroLearnedBitsIndex = 0x37;
constexpr uint8_t kLessonVariable = 14;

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

// A party member's body: character 0 (Pell) or Dov, the leader when the
// party order puts the member first, else a follower; a member not in the
// party has no body here. Whoever leads stands at the map entry and walks
// with the pad.
void partyBody(DemoScript& s, int object, uint8_t character) {
    s.setFunction(object, demoscript::kStartUp, s.here());
    s.becomePartyBody(character);
    // A new game starts mid-cottage; coming in from Lantern Row the party
    // stays where the door put it.
    const auto placed = s.label();
    s.ifStoryByte(demofield::kBeenOutStoryByte, 0, Compare::kEqual, placed);
    s.placeOnTile(kLeaderTileX, kLeaderTileY);
    s.bind(placed);
    s.end();
    s.partyBodyTurns();
}

// The walker, on the floor's lower row, walking one end to the other.
void walker(DemoScript& s) {
    s.setFunction(kWalker, demoscript::kStartUp, s.here());
    s.wearNpcSprite(demofield::kCottageWalkerNpcSprite);
    s.placeOnTile(kWalkerWest, kWalkerRow);
    s.moveSpeed(kWalkerSpeed);
    s.runEveryStep();
    s.end();
    const auto turn = s.here();
    s.walkToTile(kWalkerEast, kWalkerRow);
    s.walkToTile(kWalkerWest, kWalkerRow);
    s.jump(turn);
}

// Aunt Hesk, in her own figure, standing still. On the first talk she
// teaches the hero Spark Ring (a new game's hero knows no tech yet).
void keeper(DemoScript& s) {
    s.setFunction(kKeeper, demoscript::kStartUp, s.here());
    s.wearNpcSprite(demofield::kHeskNpcSprite);
    s.placeOnTileAt(kKeeperTileX, kKeeperTileY, demoscript::kInReachFeetRow);
    s.end();
    const auto turn = s.here();
    s.yield();
    s.jump(turn);
    // Talked to: her two lines, then her question; what she says next
    // depends on the answer. The party stands still while she talks.
    s.setFunction(kKeeper, demoscript::kTalk, s.here());
    s.playerControl(false);
    s.messageFile(kCottageMessageFile);
    s.message(kKeeperLine);
    s.message(demofield::kKeeperSecondLine);
    const auto taught = s.label();
    s.ifStoryByte(demofield::kLessonStoryByte, 0, Compare::kEqual, taught);
    s.message(demofield::kLessonLine);
    s.setVariable(kLessonVariable, demofield::kSparkRingBit);
    s.windowByteFromVariable(kLearnedTechsWindow, kHeroLearnedBitsIndex, kLessonVariable);
    s.setStoryBit(demofield::kLessonStoryByte, 0);
    s.message(demofield::kLearnedLine);
    s.bind(taught);
    s.choice(demofield::kKeeperQuestionLine);
    const auto saidNo = s.label();
    s.ifAnswer(kAnswerYes, saidNo);
    s.message(demofield::kKeeperYesLine);
    s.playerControl(true);
    s.end();
    s.bind(saidNo);
    s.message(demofield::kKeeperNoLine);
    s.playerControl(true);
    s.end();
}

// The opening of a new game: one page of the opening credits each time the
// field starts until all have shown, then the hero's name, asked once.
constexpr uint8_t kOpeningEventKind = 1;  // the special event that shows the opening credits
constexpr uint8_t kPageCount = 12;        // the script variable the shown pages are counted in
void opening(DemoScript& s) {
    using namespace demofield;
    s.setFunction(kOpening, demoscript::kStartUp, s.here());
    s.runEveryStep();
    s.end();
    const auto turn = s.here();
    const auto credited = s.label();
    const auto named = s.label();
    s.ifStoryByte(kCreditsShownStoryByte, kCreditPages, Compare::kLess, credited);
    s.variableFromPlay(kPageCount, kCreditsShownStoryByte);
    s.increment(kPageCount);
    s.playFromVariable(kPageCount, kCreditsShownStoryByte);
    s.specialEvent(kOpeningEventKind);
    s.bind(credited);
    s.ifStoryByte(kHeroNamedStoryByte, 0, Compare::kEqual, named);
    s.nameEntry(kHeroNameSlot);
    s.setStoryBit(kHeroNamedStoryByte, 0);
    s.bind(named);
    s.yield();
    s.jump(turn);
}

std::vector<uint8_t> cottageScript(std::string* error) {
    DemoScript s(kCottageObjects);
    counter(s);
    partyBody(s, kPellBody, demofield::kPellCharacter);
    partyBody(s, kDovBody, demofield::kDovCharacter);
    walker(s);
    keeper(s);
    s.setFunction(kEndingWatcher, demoscript::kStartUp, s.here());
    s.raw(demoending::endingWatcherCode());
    opening(s);
    demofield::cottageChest(s, kChest);
    return s.assemble(error);
}

// Direction codes: 256 to a turn, 0 right and 64 down.
constexpr double kCodesPerTurn = 256.0;
constexpr double kTableAmplitude = 127.0;
constexpr int kArcTangentSide = 32;

// A map's script file: "Atel_<map>.dat".
bool writeScript(const fs::path& root, int map, const std::vector<uint8_t>& script, std::string* error) {
    char name[32];
    std::snprintf(name, sizeof name, "Atel_%04d.dat", map);
    return writeDemoBytes(root / "Game/field/atel" / name, script, error);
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
    const std::vector<uint8_t> cottage = cottageScript(error);
    const std::vector<uint8_t> row = cottage.empty() ? cottage : demofield::lanternRowScript(error);
    return !row.empty() && writeScript(root, demofield::kCottageMap, cottage, error) &&
           demofield::writeCottageChestFigure(root, error) &&
           writeScript(root, demofield::kLanternRowMap, row, error) &&
           writeDemoBytes(root / "Game/common/sinTable256.dat", directionSineTable(), error) &&
           writeDemoBytes(root / "Game/common/arcTangentTable.dat", arcTangentTable(), error);
}
