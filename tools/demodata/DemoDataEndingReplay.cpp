// The ending watched again from the gallery ("Watch again" on the ending's
// page): the gallery sets up a game at the ending's story point and opens
// the field map of the ending's visit (593), which the demo data draws as the river bank
// at Cinder Ford on the night of the bell: the far bank and the dark water
// under the stars, the four cold lamps and the ferry's lit one on the near
// bank, the bell post on the grass. Its script stands Pell and Dov on the
// bank facing the river, holds the party still, rings the bell and lights
// the lamps one by one from the ferry's, west to east, as the bell's keeper
// does at the ford, then sets the ending word and starts the high-speed
// ending. When the ending has been confirmed the scene flow goes back to
// the gallery.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "app/extras/GalleryEndingVisit.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/DemoEnding.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoScript.h"

namespace demoreplay {
namespace {

constexpr int kReplaySide = 16;  // 16 x 16 chips
constexpr int kReplaySet = 5;
// The palette animation set every demo map names: it turns the flame
// colours, so the lit lamps flicker.
constexpr int kReplayPaletteAnimation = 0;

// Pixel values of the map's palette row above the flame colours (1-7).
constexpr int kNightGrass = 8;
constexpr int kNightGrassDark = 9;
constexpr int kNightWater = 10;
constexpr int kNightWaterDeep = 11;
constexpr int kNightStone = 12;
constexpr int kNightIron = 13;
constexpr int kStarlight = 14;
constexpr int kNightLeaf = 15;

enum ReplayChip : uint8_t {
    kReplayNone = 0,
    kReplayGrass,
    kReplayWater,
    kReplayBank,
    kReplayColdLamp,
    kReplayLitLamp,
    kReplayBell,
    kReplayHedge,
    kReplayChips,
};

// The river's rows, the near bank below them, the lamps on it (lit west to
// east from the ferry's at the east end) and the bell post on the grass.
constexpr int kRiverTop = 3;
constexpr int kRiverBottom = 5;
constexpr int kBankRow = 6;
constexpr int kLampColumns[] = {2, 5, 8, 11};
constexpr int kFerryLampColumn = 13;
constexpr int kBellColumn = 10;
constexpr int kBellRow = 9;

// Where the party stands: on the grass below the middle of the bank,
// facing the river (field facing 0, up).
constexpr uint8_t kPartyColumn = 7;
constexpr uint8_t kPartyRow = 8;
constexpr uint8_t kFacingRiver = 0;

// The script's objects: the party's bodies first, then the night's own
// object (no figure), which rings the bell and lights the lamps: the
// field draws the leader in front of a follower on its spot only when the
// last object is no party body.
constexpr int kPellBodyObject = 0;
constexpr int kDovBodyObject = 1;
constexpr int kNightObject = 2;
constexpr int kReplayObjects = 3;

// Field service opcodes the night's object uses (as the bell's keeper at
// the ford): a sound effect, a tile patch (source first and last column
// and row, destination column and row, the layers it touches), a wait of
// 32 steps and a common flag entry set to a value.
constexpr uint8_t kSoundEffectOp = 0xE8;
constexpr uint8_t kTilePatchOp = 0xE5;
constexpr uint8_t kPatchLayer0 = 0x01;
constexpr uint8_t kWait32Op = 0xBD;
constexpr uint8_t kSetFlagOp = 0x3A;
// The party stands a second on the dark bank before the bell; the first
// lamp lights a second after it, each other half a second after the one
// before, and the last burns a second before the ending starts.
constexpr int kStandWaits = 2;
constexpr int kBellWaits = 2;
constexpr int kLampWaits = 1;
constexpr int kLastLampWaits = 2;

bool isLampColumn(int column) {
    return std::find(std::begin(kLampColumns), std::end(kLampColumns), column) != std::end(kLampColumns);
}

// The 4-bit pixel (x, y) of a chip's 8 x 8 sheet tile.
int replayTilePixel(int chip, int x, int y) {
    switch (chip) {
    case kReplayGrass:
        return (3 * x + y) % 5 == 0 ? kNightGrassDark : kNightGrass;
    case kReplayWater:  // dark water with a star's glint here and there
        if (x == 5 && y == 2) return kStarlight;
        return (x + 3 * y) % 8 < 3 ? kNightWater : kNightWaterDeep;
    case kReplayBank:
        return (y == 3 || y == 7 || x == (y < 4 ? 1 : 5)) ? kNightIron : kNightStone;
    case kReplayColdLamp:
    case kReplayLitLamp: {
        // A post with a round head: cold glass, or a flame's rings.
        if (y >= 5) return (x == 3 || x == 4) ? kNightIron : kNightStone;
        const int dx = 2 * x - 7;
        const int dy = 2 * y - 4;
        const int ring = dx * dx + dy * dy;
        if (ring > 20) return kNightStone;
        if (chip == kReplayColdLamp) return ring > 12 ? kNightIron : kNightStone;
        return demofield::kFlameFirst + std::min(demofield::kFlameColours - 1, ring / 3);
    }
    case kReplayBell:  // a bronze bell under its beam, in the flame's warm colours
        if (y == 0) return kNightIron;
        if (y == 1) return (x == 0 || x == 7) ? kNightIron : kNightGrass;
        return (x >= 2 && x <= 5) || (y == 7 && x >= 1 && x <= 6) ? demofield::kFlameFirst + 5 : kNightGrass;
    case kReplayHedge:
        return (x * 3 + y * 5) % 4 == 0 ? kNightGrassDark : kNightLeaf;
    default:
        return 0;
    }
}

int replayChip(int column, int row) {
    const int last = kReplaySide - 1;
    if (column == 0 || row == 0 || column == last || row == last) return kReplayHedge;
    if (row >= kRiverTop && row <= kRiverBottom) return kReplayWater;
    if (row == kBankRow) {
        if (column == kFerryLampColumn) return kReplayLitLamp;
        return isLampColumn(column) ? kReplayColdLamp : kReplayBank;
    }
    if (row == kBellRow && column == kBellColumn) return kReplayBell;
    return kReplayGrass;
}

// Beyond the side hedges, more hedge: the night's place is closed in
// however wide the window.
int replayBeyond(int, int) { return kReplayHedge; }

demofield::DemoFieldMap replayMap(int number) {
    demofield::DemoFieldMap map;
    map.map = number;
    map.set = kReplaySet;
    map.music = demoford::kFordMusic;  // the ford's tune, as on the night itself
    map.paletteAnimation = kReplayPaletteAnimation;
    map.width = kReplaySide;
    map.height = kReplaySide;
    map.chips = kReplayChips;
    map.tilePixel = replayTilePixel;
    demofield::setFlameColours(map);
    map.colours[kNightGrass] = {3, 8, 6};
    map.colours[kNightGrassDark] = {2, 5, 4};
    map.colours[kNightWater] = {5, 8, 17};
    map.colours[kNightWaterDeep] = {1, 3, 10};
    map.colours[kNightStone] = {9, 9, 12};
    map.colours[kNightIron] = {3, 3, 5};
    map.colours[kStarlight] = {28, 28, 31};
    map.colours[kNightLeaf] = {1, 6, 3};
    map.highChips = {kReplayHedge};
    map.beyond = replayBeyond;
    // The grass and the bank's stones are walking level 1; the river, the
    // far bank, the lamps, the bell and the hedges level 0.
    constexpr uint8_t kWalkLevel = 1;
    demofield::fillLayer0(map, replayChip, [](int, int row, int chip) -> uint8_t {
        return row > kRiverBottom && (chip == kReplayGrass || chip == kReplayBank) ? kWalkLevel : 0;
    });
    return map;
}

void wait32(demoscript::DemoScript& script, int times) {
    for (int k = 0; k < times; ++k) script.raw({kWait32Op});
}

// A party member's body on the bank, facing the river: the leader when the
// party order puts the member first, else a follower on the leader's spot.
void bodyStartUp(demoscript::DemoScript& script, int object, uint8_t character) {
    script.setFunction(object, demoscript::kStartUp, script.here());
    script.becomePartyBody(character);
    script.placeOnTile(kPartyColumn, kPartyRow);
    script.face(kFacingRiver);
    script.end();
}

std::vector<uint8_t> replayScript(std::string* error) {
    demoscript::DemoScript script(kReplayObjects);
    // Object 0's second function is the map's start-up list, with nothing
    // to do here.
    constexpr int kStartUpList = 1;
    bodyStartUp(script, kPellBodyObject, demofield::kPellCharacter);
    script.setFunction(kPellBodyObject, kStartUpList, script.here());
    script.end();
    script.partyBodyTurns();
    bodyStartUp(script, kDovBodyObject, demofield::kDovCharacter);
    script.partyBodyTurns();

    // The night: the party held still from the start, the bell, the lamps,
    // then the ending; its turns go on waiting until the field leaves.
    script.setFunction(kNightObject, demoscript::kStartUp, script.here());
    script.runEveryStep();
    script.playerControl(false);
    script.end();
    wait32(script, kStandWaits);
    script.raw({kSoundEffectOp, static_cast<uint8_t>(demoford::kBellEffect)});
    wait32(script, kBellWaits);
    const size_t lamps = std::size(kLampColumns);
    for (size_t k = 0; k < lamps; ++k) {
        constexpr auto from = static_cast<uint8_t>(kFerryLampColumn);
        constexpr auto row = static_cast<uint8_t>(kBankRow);
        script.raw({kTilePatchOp, from, row, from, row, static_cast<uint8_t>(kLampColumns[k]), row, kPatchLayer0});
        wait32(script, k + 1 < lamps ? kLampWaits : kLastLampWaits);
    }
    script.raw({kSetFlagOp, demoending::kEndingNumber, demoending::kEndingWordEntry});
    script.specialEvent(demoending::kHighSpeedKind);
    const demoscript::Label still = script.here();
    script.yield();
    script.jump(still);
    return script.assemble(error);
}

}  // namespace
}  // namespace demoreplay

bool writeEndingReplayDemoData(const std::filesystem::path& root, std::string* error) {
    // The map the gallery's visit of the demo's ending opens.
    const GalleryEndingVisit* visit = findGalleryEndingVisit(demoending::kEndingTitleLine);
    if (visit == nullptr) {
        if (error != nullptr) *error = "the gallery has no visit for the demo's ending";
        return false;
    }
    if (!demofield::writeDemoFieldMap(root, demoreplay::replayMap(visit->mapId), error)) return false;
    const std::vector<uint8_t> file = demoreplay::replayScript(error);
    if (file.empty()) return false;
    char name[32];
    std::snprintf(name, sizeof name, "Atel_%04d.dat", visit->mapId);
    return writeDemoBytes(root / "Game/field/atel" / name, file, error);
}
