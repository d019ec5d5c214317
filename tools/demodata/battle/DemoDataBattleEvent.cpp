// The battle event group of the demo data: battle event 0, which the
// mite's bite, Spark Ring and the Mint Tonic play. Their effect records
// (absent from the demo's zero tables) name background effect 0, and
// background effect n starts battle event n; their sequences (the battle
// sequence group) mark the event as running, so the battle waits for the
// event to end. The battle data image ("Game/battle/TORVAK6.BIN", laid at
// console bank 3 on) holds the party's sequences and the animation index in
// bank 4 (DemoBattleSequences.h), event 0's table row (its script and its
// two effect colour entries, which the effect colour file holds), the event
// script start table, the event's parameters and one event script: a
// circle window opens over the fighters, centred on the action's target
// wherever on the street they met (the sequence keeps tracked point 0 on
// it), and grows while its yellow fades, added to what it covers as light
// is, then the windows reset and the script ends. The image also
// holds the battle messages' tables: how long a message stays at each
// message speed, and the sound each message kind plays (none in the demo).
// Two tables say how a results figure hops and how long it stays.
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/flow/results/BattleResultsAddresses.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/battle/DemoBattleSequences.h"

namespace fs = std::filesystem;

namespace {

using EventBytes = std::vector<uint8_t>;

// The battle data image starts at image 0x30000; offsets below are image
// addresses less that base.
constexpr uint32_t kBevImageBase = 0x30000;
constexpr uint32_t kBevEventTable = 0x56240;        // 4 bytes per event id: channel 0 and 1 scripts, two colour entries
constexpr uint32_t kBevScriptStarts = 0x5646C;      // a word per script number: its address in bank 5
constexpr uint32_t kBevEventParameters = 0x5A233;   // 6 bytes per event id, all zero here
constexpr uint32_t kBevEventParameterBytes = 6;
constexpr uint32_t kBevScriptBank = 0x50000;
constexpr uint32_t kBevScriptAddress = 0x6470;      // event script 0, in bank 5 just past its start entry
constexpr uint8_t kBevNoScript = 0xFF;              // channel 1 stays idle

// The message tables: frames a battle message stays for each of the eight
// message speeds (the settings' 1, fast, to 8, slow), and a sound per
// message sound number (the results' lines, a run away, a used item).
constexpr uint32_t kBevMessageTimes = 0x3019D;
const EventBytes kBevMessageFrames = {60, 75, 90, 105, 120, 150, 180, 240};
constexpr uint32_t kBevMessageSounds = resultimage::kMessageSounds;
constexpr uint32_t kBevMessageSoundCount = resultimage::kMessageSoundCount;
constexpr uint8_t kBevNoSound = 0xFF;

// Event script bytes.
constexpr uint8_t kBevStepEveryFrame = 0x01;  // header: the channel steps every frame
constexpr uint8_t kBevColourWindow = 0x96;    // colour window; 0xF0 lets window mode 0 take the event's colour
constexpr uint8_t kBevColourFromByte = 0xF0;
constexpr uint8_t kBevColourMath = 0x9A;      // colour-math control
constexpr uint8_t kBevMathAdd = 0x04;         // the event's colour is added to the screen under its shapes
constexpr uint8_t kBevSetColour = 0x9C;       // colour byte, step (0: set the byte; else add to its intensity)
constexpr uint8_t kBevYellow = 0x60;          // the colour byte's red and green bits
constexpr uint8_t kBevSetCircle = 0x8A;       // window (kind << 4 | n), x, y, radius
constexpr uint8_t kBevDrawCircle = 0x8B;      // window n
constexpr uint8_t kBevShiftCircle = 0x89;     // window n, dx, dy, dradius
constexpr uint8_t kBevPlaceCircle = 0xAB;     // k: window (bit 7) centred on tracked point k & 0x7F
constexpr uint8_t kBevLoopStart = 0x83;       // passes - 1
constexpr uint8_t kBevLoopEnd = 0x84;
constexpr uint8_t kBevWait = 0x7F;            // ends the channel's step for this frame
constexpr uint8_t kBevResetWindows = 0x88;    // 0: both windows off
constexpr uint8_t kBevEnd = 0xFF;

// The light: a circle of yellow light over the fighters, which opens from
// radius 8 to 38 while it fades. Every frame it is put on the action's
// target (tracked point 0: where the target stands, at its feet) and
// lifted to the middle of its figure, so that it follows the target
// wherever on the battle screen the fighters are; the centre it is set up
// with (the middle of the screen) is never drawn. Its colour is added to
// what it covers (the figures and the street show through it, lit), at 15
// of 31 when it opens and one less every frame, so that it is gone as it
// reaches its widest.
constexpr uint8_t kBevCircleX = 0x80;
constexpr uint8_t kBevCircleY = 0x60;
constexpr uint8_t kBevCircleRadius = 0x06;   // grown before its first draw
constexpr uint8_t kBevTargetPoint = 0x00;
constexpr uint8_t kBevLift = 0xF4;           // 12 rows up: half a figure's height
constexpr uint8_t kBevCircleGrowth = 0x02;   // radius added every frame
constexpr uint8_t kBevCircleFrames = 0x0F;   // 16 frames of growth
constexpr uint8_t kBevLightStart = 15;       // intensity, of 31
constexpr uint8_t kBevFadeStep = 0xFF;       // intensity - 1 every frame

EventBytes bevScript() {
    return {kBevStepEveryFrame,
            kBevColourWindow, kBevColourFromByte,
            kBevColourMath, kBevMathAdd,
            kBevSetColour, kBevYellow | kBevLightStart, 0x00,
            kBevSetCircle, 0x00, kBevCircleX, kBevCircleY, kBevCircleRadius,
            kBevLoopStart, kBevCircleFrames,
            kBevPlaceCircle, kBevTargetPoint,
            kBevShiftCircle, 0x00, 0x00, kBevLift, kBevCircleGrowth,
            kBevDrawCircle, 0x00,
            kBevSetColour, 0x00, kBevFadeStep,
            kBevWait,
            kBevLoopEnd,
            kBevResetWindows, 0x00,
            kBevColourWindow, 0x00,
            kBevEnd};
}

// The effect colour file: 8-byte entries of four BGR555 words, of which
// words 1 to 3 recolour the battle's saved background row while an event
// plays (the event's first entry colours 9 to 11, its second 13 to 15).
// Lantern Row, where the mite is met, paints its dark cobble edges, bricks
// and mortar and its leaves, dark leaves and awning in those colours, so
// event 0's two entries are those colours as the light lights them: a
// little brighter and warmer, each keeping its place among the street's
// colours (the edges stay darker than the cobbles, the mortar than the
// bricks); without them the event would paint those colours black. Entry
// 0, which an event naming none takes, is the first glow too.
struct BevGlow {
    uint8_t red, green, blue;  // 5-bit levels
};
constexpr uint8_t kBevStreetGlow = 1;  // cobble edges, bricks, mortar
constexpr uint8_t kBevLeafGlow = 2;    // leaves, dark leaves, awning
constexpr BevGlow kBevEffectEntries[][3] = {
    {{14, 12, 9}, {25, 14, 8}, {16, 13, 9}},
    {{14, 12, 9}, {25, 14, 8}, {16, 13, 9}},
    {{9, 19, 7}, {6, 12, 4}, {29, 9, 5}},
};

EventBytes bevEffectColours() {
    EventBytes out;
    for (const auto& entry : kBevEffectEntries) {
        out.push_back(0);  // word 0 is not used
        out.push_back(0);
        for (const BevGlow& c : entry) {
            const uint32_t word = c.red | c.green << 5 | c.blue << 10;
            out.push_back(static_cast<uint8_t>(word & 0xFF));
            out.push_back(static_cast<uint8_t>(word >> 8));
        }
    }
    return out;
}

void bevPut(EventBytes& image, uint32_t address, const EventBytes& bytes) {
    demoPutBytes(image, address - kBevImageBase, bytes);
}

// The party's sequence and the animation index, at the start of bank 4.
constexpr uint32_t kBevSequenceBank = 0x40000;

// How a results figure moves, a step in pixels a frame (the MP table, for
// the figures whose popup flag is raised, is the same here): it hops up and
// lands again, then stays for about a second; 0x80 ends the display.
constexpr uint8_t kBevPopupEnd = 0x80;
constexpr size_t kBevPopupHoldFrames = 51;
EventBytes bevPopupSteps() {
    EventBytes steps = {0xFC, 0xFD, 0xFE, 0xFF, 0, 1, 2, 3, 4};  // -4 .. 4
    steps.insert(steps.end(), kBevPopupHoldFrames, 0);
    steps.push_back(kBevPopupEnd);
    std::vector<std::pair<size_t, std::vector<uint8_t>>> rows;
    for (size_t i = 0; i < steps.size(); ++i) rows.push_back({i, {steps[i]}});
    return demoCountedRows(steps.size(), 1, rows);
}

// The battle data image up to the last byte the demo sets; the rest of it
// reads as zero (no other event, sequence or table is written).
EventBytes bevBattleImage() {
    EventBytes image;
    bevPut(image, kBevEventTable, {0x00, kBevNoScript, kBevStreetGlow, kBevLeafGlow});
    bevPut(image, kBevScriptStarts, {kBevScriptAddress & 0xFF, kBevScriptAddress >> 8});
    bevPut(image, kBevScriptBank + kBevScriptAddress, bevScript());
    bevPut(image, kBevEventParameters, EventBytes(kBevEventParameterBytes, 0));
    bevPut(image, kBevMessageTimes, kBevMessageFrames);
    bevPut(image, kBevMessageSounds, EventBytes(kBevMessageSoundCount, kBevNoSound));
    bevPut(image, kBevSequenceBank, demobattle::demoPartySequenceBank());
    return image;
}

}  // namespace

bool writeBattleEventDemoData(const fs::path& root, std::string* error) {
    const fs::path battle = root / "Game/battle";
    return writeDemoBytes(battle / "TORVAK6.BIN", bevBattleImage(), error) &&
           writeDemoBytes(battle / "BgEffectColor.bin", bevEffectColours(), error) &&
           writeDemoBytes(battle / "tblb/DamageDispDataHpTable.dat", bevPopupSteps(), error) &&
           writeDemoBytes(battle / "tblb/DamageDispDataMpTable.dat", bevPopupSteps(), error);
}
