// The world scripts group of the demo data: world 0's event script and its
// event table. When the world starts the script fades the picture in from
// black, starts the world's music, lets the party walk, creates the player,
// the location probe and the two followers, and then counts the
// half-seconds in its own work byte, so a visit shows the interpreter, its
// object creation and its waits at work. The event table names the two
// places by the road (the label shows their names; the decide button there
// enters the field map behind each) and the waymark, whose event lights a
// wayside lantern once.
#include <cstdint>
#include <vector>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/world/DemoWorldChips.h"
#include "tools/demodata/world/DemoWorldIsland.h"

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
// The lantern lights a second after the leader stepped on the waymark and
// stays lit half a second before the party walks on.
constexpr uint8_t kDemoLanternDelay = 60;
constexpr uint8_t kDemoLanternShown = 30;
// Opcode 7's layer code for layout layer 0 (codes 1-3 name layers 0-2),
// and the lit lantern's chip, which takes the dark one's place.
constexpr uint8_t kDemoLayer0Code = 1;
constexpr uint8_t kDemoLanternChip = demoworld::kLandLitLantern;

// The script is loaded at bank 1, offset 0x400:
//   0x400  41 n          fade in from black over n x 15 steps
//   0x402  74 12         the world's music
//   0x404  19 0x027C 1   the world mode: walking
//   0x408  66 0x3404     the player, in a reserved slot
//   0x40B  53 0x3264     the location probe
//   0x40E  13 0x24 1     o[0x24] = 1 ...
//   0x411  53 0x3AE2     ... the follower of party slot 1
//   0x414  13 0x24 2     o[0x24] = 2 ...
//   0x417  53 0x3AE2     ... the follower of party slot 2
//   0x41A  56 30         wait 30 steps
//   0x41C  11 0x22       count in o[0x22]
//   0x41E  26 0x0419     jump: go on at 0x41A
// A party member's part in a location event (0x421), run in the member's
// own record: it stands facing the way it faces and keeps standing there
// (the figure is drawn while its animation runs) until the event is over.
//   52 0x48A9            the facing animation (native routine)
//   57 30                wait 30 steps, animating
//   26 0x0421            jump: go on at 0x422
// Event 0, the waymark (0x429):
//   19 0x1B43 0          the event runs
//   8 0x041F 0           the leader's part ...
//   8 0x041F 1           ... and Dov's, when he is in the party
//   56 60                wait a second
//   7 1 52 33 17         the lit lantern on layer 0 above the waymark
//   56 30                wait half a second
//   19 0x1B43 1          the event is over
//   82                   end
constexpr uint32_t kDemoScriptBase = 0x400;
constexpr uint32_t kDemoLoopOffset = 0x41A;
constexpr uint8_t kDemoMemberWait = 30;
constexpr uint8_t kDemoFacingAnimationLow = 0xA9;
constexpr uint8_t kDemoFacingAnimationHigh = 0x48;
constexpr uint8_t kDemoLeaderCharacter = 0;

uint8_t lowByte(uint32_t v) { return static_cast<uint8_t>(v); }
uint8_t highByte(uint32_t v) { return static_cast<uint8_t>(v >> 8); }

Bytes demoWorldScript() {
    return {41, kDemoFadeFrames,
            74, static_cast<uint8_t>(demoworld::kWorldMusic),
            19, kDemoWorldModeLow, kDemoWorldModeHigh, kDemoWorldModeWalk,
            66, kDemoPlayerRoutineLow, kDemoPlayerRoutineHigh,
            53, kDemoProbeRoutineLow, kDemoProbeRoutineHigh,
            13, kDemoMemberSlotByte, 1,
            53, kDemoFollowerRoutineLow, kDemoFollowerRoutineHigh,
            13, kDemoMemberSlotByte, 2,
            53, kDemoFollowerRoutineLow, kDemoFollowerRoutineHigh,
            56, kDemoCountSteps, 11, kDemoCounterByte,
            26, lowByte(kDemoLoopOffset - 1), highByte(kDemoLoopOffset - 1)};
}

// The member's part, placed at `at`.
Bytes memberPart(uint32_t at) {
    constexpr uint32_t kWaitAt = 3;
    return {52, kDemoFacingAnimationLow, kDemoFacingAnimationHigh,
            57, kDemoMemberWait,
            26, lowByte(at + kWaitAt - 1), highByte(at + kWaitAt - 1)};
}

Bytes waymarkEvent(uint32_t member) {
    return {19, kDemoEventOverLow, kDemoEventOverHigh, 0,
            8, lowByte(member), highByte(member), kDemoLeaderCharacter,
            8, lowByte(member), highByte(member), static_cast<uint8_t>(demoworld::kFollowerCharacter),
            56, kDemoLanternDelay,
            7, kDemoLayer0Code, static_cast<uint8_t>(demoworld::kLanternColumn),
            static_cast<uint8_t>(demoworld::kLanternRow), kDemoLanternChip,
            56, kDemoLanternShown,
            19, kDemoEventOverLow, kDemoEventOverHigh, 1,
            82};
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
// place answers to both cells. The one-shot waymark answers to the cell
// below it, the one the leader reaches walking along the row under it.
Bytes eventTable(uint32_t waymarkScript) {
    using namespace demoworld;
    Bytes out;
    const PlaceWay places[] = {
        {kWestPlaceColumn, kWestPlaceNumber, kLanternRowMap, kLanternRowEntryFacing, kLanternRowEntryColumn,
         kLanternRowEntryRow},
        {kEastPlaceColumn, kEastPlaceNumber, kCinderFordMap, kCinderFordEntryFacing, kCinderFordEntryColumn,
         kCinderFordEntryRow},
    };
    out.push_back(4);  // section 1: places
    for (const PlaceWay& way : places) {
        putPlace(out, way, kRoadRow);
        putPlace(out, way, kRoadRow + 1);
    }
    out.push_back(1);  // section 2: event cells
    putTableWord(out, tableKey(kWaymarkColumn, kWaymarkRow + 1));
    out.push_back(kWaymarkEvent);
    out.push_back(0);  // section 3: mode cells (none)
    out.push_back(1);  // section 4: event scripts by event number
    putTableWord(out, waymarkScript);
    return out;
}

}  // namespace

bool writeWorldScriptDemoData(const std::filesystem::path& root, std::string* error) {
    Bytes script = demoWorldScript();
    auto append = [&script](const Bytes& part) {
        const uint32_t at = kDemoScriptBase + static_cast<uint32_t>(script.size());
        script.insert(script.end(), part.begin(), part.end());
        return at;
    };
    const uint32_t member = append(memberPart(kDemoScriptBase + static_cast<uint32_t>(script.size())));
    const uint32_t waymark = append(waymarkEvent(member));
    return writeDemoBytes(root / kDemoWorldScriptPath, script, error) &&
           writeDemoBytes(root / kDemoWorldEventTablePath, eventTable(waymark), error);
}
