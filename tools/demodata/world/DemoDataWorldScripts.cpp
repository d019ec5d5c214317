// The world scripts group of the demo data: world 0's event script and its
// event table. When the world starts the script puts the wayside lantern in
// lit if an earlier visit lit it, fades the picture in from black, starts
// the world's music, lets the party walk, creates the player, the location
// probe and the two followers, and then counts the half-seconds in its own
// work byte, so a visit shows the interpreter, its object creation and its
// waits at work. The event table names the two places by the road (the
// label shows their names; the decide button there enters the field map
// behind each) and the waymark's cells, whose event lights the wayside
// lantern the first time the party passes and marks it lit for good.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/world/DemoWorldChips.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "world/WorldStartAddresses.h"

namespace {

using Bytes = std::vector<uint8_t>;

// World 0's script and event table file numbers (its header names 0 for both).
constexpr const char* kDemoWorldScriptPath = "Game/world/esl/Event_0000.dat";
constexpr const char* kDemoWorldEventTablePath = "Game/world/EventTable/EventTable_0000.dat";
// Steps the fade-in takes per brightness level (15 levels: one second).
constexpr uint8_t kDemoFadeFrames = 4;
// Steps between two counts: half a second.
constexpr uint8_t kDemoCountSteps = 30;
// The script object's work byte that counts.
constexpr uint8_t kDemoCounterByte = 0x22;

// The world mode byte (global 0x27C) and its walking value; the behaviour
// keys of the player, the location probe and the party followers.
constexpr uint8_t kDemoWorldModeLow = 0x7C;
constexpr uint8_t kDemoWorldModeHigh = 0x02;
constexpr uint8_t kDemoWorldModeWalk = 1;
constexpr uint8_t kDemoPlayerRoutineLow = 0x04;
constexpr uint8_t kDemoPlayerRoutineHigh = 0x34;
constexpr uint8_t kDemoProbeRoutineLow = 0x64;
constexpr uint8_t kDemoProbeRoutineHigh = 0x32;
constexpr uint8_t kDemoFollowerRoutineLow = 0xE2;
constexpr uint8_t kDemoFollowerRoutineHigh = 0x3A;
// A new object takes over its creator's work bytes: the follower's party
// slot (byte 0x24) is set in the script's own record first.
constexpr uint8_t kDemoMemberSlotByte = 0x24;
// The global byte a location event sets when it is over (0x2FB43): the
// probe then looks again and the party walks on.
constexpr uint8_t kDemoEventOverLow = 0x43;
constexpr uint8_t kDemoEventOverHigh = 0x1B;
// The lantern lights a second after the leader reached the waymark's cells
// and stays lit half a second before the party walks on.
constexpr uint8_t kDemoLanternDelay = 60;
constexpr uint8_t kDemoLanternShown = 30;
// Opcode 7's layer code for layout layer 0 (codes 1-3 name layers 0-2),
// and the lit lantern's chip, which takes the dark one's place.
constexpr uint8_t kDemoLayer0Code = 1;
constexpr uint8_t kDemoLanternChip = demoworld::kLandLitLantern;
// The global byte that holds the waymark's story flag: the world keeps the
// world flags (play variables 496-510) in its flag copies, one byte each,
// while it runs; a script reads and writes them as globals.
constexpr uint32_t kDemoLitFlagGlobal = worldstart::kWorldFlagCopies - worldscript::kGlobalBase +
                                        static_cast<uint32_t>(demoworld::kWaymarkLitFlag - worldstart::kFirstWorldFlag);
static_assert(demoworld::kWaymarkLitFlag >= worldstart::kFirstWorldFlag &&
                  demoworld::kWaymarkLitFlag < worldstart::kFirstWorldFlag + worldstart::kWorldFlags,
              "the waymark's flag is a world flag");
// Opcode 69's table code for the event-cell table (section 2): the record
// it names no longer answers the probe.
constexpr uint8_t kDemoEventCellTableCode = 1;

// Opcodes of the world's event script.
enum WorldOp : uint8_t {
    kOpSetMapCell = 7,      // layer code b1, column b2, row b3: chip b4
    kOpPartySprite = 8,     // w: a party member's part, run in its record; b: the member
    kOpObjectCount = 11,    // o[b] += 1
    kOpObjectSet = 13,      // o[b1] = b2
    kOpGlobalSet = 19,      // g[w] = b
    kOpGlobalOr = 20,       // g[w] |= b
    kOpJump = 26,           // go on at w + 1
    kOpIfGlobalNone = 39,   // (g[w] & b) == 0: go on s bytes from this opcode
    kOpFadeIn = 41,         // fade in from black over b x 15 steps
    kOpNativeCall = 52,     // w: a native routine
    kOpCreateObject = 53,   // w: an object with that behaviour key
    kOpCall = 54,           // go on at w, back after this opcode at the return
    kOpReturn = 55,
    kOpWait = 56,           // b steps
    kOpWaitAnimating = 57,  // b steps, the object's animation running
    kOpCreateReserved = 66, // w: an object in a reserved slot
    kOpEventCellOff = 69,   // table b1, record b2: no longer answers the probe
    kOpMusic = 74,          // b: the music
    kOpEnd = 82,            // the script ends and frees its object
};

// The script is loaded at bank 1, offset 0x400:
//   0x400  39 flag 1 8    a lantern lit before (its story flag set) ...
//   0x405  54 lit         ... is put in lit: the lit part below
//   0x408  41 n           fade in from black over n x 15 steps
//   0x40A  74 12          the world's music
//   0x40C  19 0x027C 1    the world mode: walking
//   0x410  66 0x3404      the player, in a reserved slot
//   0x413  53 0x3264      the location probe
//   0x416  13 0x24 1      o[0x24] = 1 ...
//   0x419  53 0x3AE2      ... the follower of party slot 1
//   0x41C  13 0x24 2      o[0x24] = 2 ...
//   0x41F  53 0x3AE2      ... the follower of party slot 2
//   0x422  56 30          wait 30 steps
//   0x424  11 0x22        count in o[0x22]
//   0x426  26 0x0421      jump: go on at 0x422
// A party member's part in a location event (0x429), run in the member's
// own record: it stands facing the way it faces and keeps standing there
// (the figure is drawn while its animation runs) until the event is over.
//   52 0x48A9             the facing animation (native routine)
//   57 30                 wait 30 steps, animating
//   26 0x042B             jump: go on at 0x42C, the wait
// Event 0, the waymark (0x431):
//   19 0x1B43 0           the event runs
//   8 0x0429 0            the leader's part ...
//   8 0x0429 1            ... and Dov's, when he is in the party
//   56 60                 wait a second
//   54 lit                the lantern lights: the lit part
//   56 30                 wait half a second
//   19 0x1B43 1           the event is over
//   82                    end
// The lit part (0x449), called by both:
//   20 flag 1             the story flag: lit for good
//   7 1 52 34 17          the lit lantern on layer 0 above the waymark
//   69 1 0 .. 69 1 3      the waymark's cells no longer answer the probe
//   55                    back
constexpr uint32_t kDemoScriptBase = 0x400;
constexpr uint8_t kDemoMemberWait = 30;
constexpr uint8_t kDemoFacingAnimationLow = 0xA9;
constexpr uint8_t kDemoFacingAnimationHigh = 0x48;
constexpr uint8_t kDemoLeaderCharacter = 0;

uint8_t lowByte(uint32_t v) { return static_cast<uint8_t>(v); }
uint8_t highByte(uint32_t v) { return static_cast<uint8_t>(v >> 8); }

// The start-up's first opcodes: the lit part when the flag is set.
Bytes litOnStart(uint32_t lit) {
    constexpr uint8_t kTestLength = 5;
    constexpr uint8_t kCallLength = 3;
    return {kOpIfGlobalNone, lowByte(kDemoLitFlagGlobal), highByte(kDemoLitFlagGlobal), demoworld::kWaymarkLitBit,
            kTestLength + kCallLength,
            kOpCall, lowByte(lit), highByte(lit)};
}

// The rest of the start-up, placed at `at`, and its counting loop.
Bytes demoWorldScript(uint32_t at) {
    Bytes out = {kOpFadeIn, kDemoFadeFrames,
                 kOpMusic, static_cast<uint8_t>(demoworld::kWorldMusic),
                 kOpGlobalSet, kDemoWorldModeLow, kDemoWorldModeHigh, kDemoWorldModeWalk,
                 kOpCreateReserved, kDemoPlayerRoutineLow, kDemoPlayerRoutineHigh,
                 kOpCreateObject, kDemoProbeRoutineLow, kDemoProbeRoutineHigh,
                 kOpObjectSet, kDemoMemberSlotByte, 1,
                 kOpCreateObject, kDemoFollowerRoutineLow, kDemoFollowerRoutineHigh,
                 kOpObjectSet, kDemoMemberSlotByte, 2,
                 kOpCreateObject, kDemoFollowerRoutineLow, kDemoFollowerRoutineHigh};
    const uint32_t loop = at + static_cast<uint32_t>(out.size());
    out.insert(out.end(), {kOpWait, kDemoCountSteps, kOpObjectCount, kDemoCounterByte,
                           kOpJump, lowByte(loop - 1), highByte(loop - 1)});
    return out;
}

// The member's part, placed at `at`.
Bytes memberPart(uint32_t at) {
    constexpr uint32_t kWaitAt = 3;
    return {kOpNativeCall, kDemoFacingAnimationLow, kDemoFacingAnimationHigh,
            kOpWaitAnimating, kDemoMemberWait,
            kOpJump, lowByte(at + kWaitAt - 1), highByte(at + kWaitAt - 1)};
}

Bytes waymarkEvent(uint32_t member, uint32_t lit) {
    return {kOpGlobalSet, kDemoEventOverLow, kDemoEventOverHigh, 0,
            kOpPartySprite, lowByte(member), highByte(member), kDemoLeaderCharacter,
            kOpPartySprite, lowByte(member), highByte(member), static_cast<uint8_t>(demoworld::kFollowerCharacter),
            kOpWait, kDemoLanternDelay,
            kOpCall, lowByte(lit), highByte(lit),
            kOpWait, kDemoLanternShown,
            kOpGlobalSet, kDemoEventOverLow, kDemoEventOverHigh, 1,
            kOpEnd};
}

// The lantern lit for good: its flag, its chip, and none of the waymark's
// cells (the fired one has already stopped answering) fires again.
Bytes lanternLit() {
    Bytes out = {kOpGlobalOr, lowByte(kDemoLitFlagGlobal), highByte(kDemoLitFlagGlobal), demoworld::kWaymarkLitBit,
                 kOpSetMapCell, kDemoLayer0Code, static_cast<uint8_t>(demoworld::kLanternColumn),
                 static_cast<uint8_t>(demoworld::kLanternRow), kDemoLanternChip};
    for (int record = 0; record < demoworld::kWaymarkCells; ++record) {
        out.insert(out.end(), {kOpEventCellOff, kDemoEventCellTableCode, static_cast<uint8_t>(record)});
    }
    out.push_back(kOpReturn);
    return out;
}

// Event numbers: the waymark's.
constexpr uint8_t kWaymarkEvent = 0;

void putTableWord(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// A table key: the 16-pixel cell (column, row) the leader's probe looks at,
// with the active bit in its low byte.
constexpr uint32_t kActiveKeyBit = 0x80;
uint32_t tableKey(int column, int row) { return static_cast<uint32_t>(column) | kActiveKeyBit | static_cast<uint32_t>(row) << 8; }

// A place record: key, place number, then the way in: the field map the
// decide button there enters, the facing (bits 1-7) and the tile the party
// stands on there.
struct PlaceWay {
    int column;
    uint8_t place;
    int map;
    int facing;
    int entryColumn;
    int entryRow;
    std::span<const int> rows;  // the rows of the cells it answers on
};
void putPlace(Bytes& out, const PlaceWay& way, int row) {
    putTableWord(out, tableKey(way.column, row));
    out.push_back(way.place);
    putTableWord(out, static_cast<uint32_t>(way.map));
    out.push_back(static_cast<uint8_t>(way.facing << 1));
    out.push_back(static_cast<uint8_t>(way.entryColumn));
    out.push_back(static_cast<uint8_t>(way.entryRow));
}

// The probe's cell is the one under the leader's position, whose footprint
// reaches a tile up and left: the leader stands on a chip's event tiles at
// its row (from the row below) or at the row below it (from above), so each
// place answers to the cells of its event ground and the cell below
// (DemoWorldIsland.h: the gate's road chip, the ford's stones and shallows).
// The waymark answers to four cells of its column (DemoWorldIsland.h: the
// road's two, the lantern's and the one below the milestone), the records
// the lit part switches off.
Bytes eventTable(uint32_t waymarkScript) {
    using namespace demoworld;
    Bytes out;
    const PlaceWay places[] = {
        {kWestPlaceColumn, kWestPlaceNumber, kLanternRowMap, kLanternRowEntryFacing, kLanternRowEntryColumn,
         kLanternRowEntryRow, kGateCellRows},
        {kEastPlaceColumn, kEastPlaceNumber, kCinderFordMap, kCinderFordEntryFacing, kCinderFordEntryColumn,
         kCinderFordEntryRow, kFordCellRows},
    };
    size_t records = 0;
    for (const PlaceWay& way : places) records += way.rows.size();
    out.push_back(static_cast<uint8_t>(records));  // section 1: places
    for (const PlaceWay& way : places) {
        for (int row : way.rows) putPlace(out, way, row);
    }
    out.push_back(static_cast<uint8_t>(kWaymarkCells));  // section 2: event cells
    for (int row : kWaymarkCellRows) {
        putTableWord(out, tableKey(kWaymarkColumn, row));
        out.push_back(kWaymarkEvent);
    }
    out.push_back(0);  // section 3: mode cells (none)
    out.push_back(1);  // section 4: event scripts by event number
    putTableWord(out, waymarkScript);
    return out;
}

}  // namespace

bool writeWorldScriptDemoData(const std::filesystem::path& root, std::string* error) {
    // Each part's length does not depend on where the others stand: the
    // places follow from the lengths, then the parts are made at them.
    const uint32_t start = kDemoScriptBase + static_cast<uint32_t>(litOnStart(0).size());
    const uint32_t member = start + static_cast<uint32_t>(demoWorldScript(start).size());
    const uint32_t waymark = member + static_cast<uint32_t>(memberPart(member).size());
    const uint32_t lit = waymark + static_cast<uint32_t>(waymarkEvent(member, 0).size());
    Bytes script = litOnStart(lit);
    for (const Bytes& part : {demoWorldScript(start), memberPart(member), waymarkEvent(member, lit), lanternLit()}) {
        script.insert(script.end(), part.begin(), part.end());
    }
    return writeDemoBytes(root / kDemoWorldScriptPath, script, error) &&
           writeDemoBytes(root / kDemoWorldEventTablePath, eventTable(waymark), error);
}
