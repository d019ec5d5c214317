// The load fix-ups: a saved game keeps the story variables but not the
// patched map, so after a load the patches that belong to the saved place
// and story are applied again, and the music that the map's scripts would
// have chosen is set.
#include <cstdint>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldSoundPort.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "field/map/FieldMapRoutines.h"

namespace {

constexpr int kFixResumeFlag = 1;  // flag entry 1 bit 0: the entry restores a saved game
constexpr int32_t kFixResumeBit = 0x01;
constexpr int kFixSavedX = 0;  // fieldMarks: the saved position, tile in the high byte
constexpr int kFixSavedY = 1;
constexpr int kFixStory = 0;              // story progress
constexpr int kFixMusicChosen = 493;      // a script chose the music
constexpr uint8_t kFixPortMusic = 0x10;
constexpr uint8_t kFixPortEffect = 0x18;
constexpr uint8_t kFixEffectLevel = 0x80;
constexpr uint8_t kFixArrivalEffect = 80;  // the sound maps 230 and 235 start with
constexpr int kFixWallTargets = 0x3B;      // layers 0 and 1 and the three attribute grids
constexpr int kFixBridgeTargets = 0x71;    // layer 0, grid C and layer 0's page bit
constexpr int kFixBridgeEdgeTargets = 0xB2;  // layer 1, grid B, grid C and layer 1's page bit

// The map whose fix-up runs before the map is loaded.
constexpr int kFixBeforeLoadMap = 412;

// Both ends of a range count: columns 60 to 63 by rows 50 to 52 are a block of 4 by 3 cells, and
// 62 to 62 by 53 to 53 is a single cell. The members run column pair, then row pair, an order that
// patch() rearranges.
struct FixPatch {
    int firstColumn, lastColumn, firstRow, lastRow, toColumn, toRow, targets;
};

// The doors of map 71 and 72 and the bridges of maps 216, 217, 430, 440.
constexpr FixPatch kFixMap71Wall = {60, 63, 50, 52, 18, 35, kFixWallTargets};
constexpr FixPatch kFixMap71GateA = {60, 63, 50, 52, 40, 11, kFixWallTargets};
constexpr FixPatch kFixMap71GateAEdge = {62, 62, 53, 53, 45, 12, kFixWallTargets};
constexpr FixPatch kFixMap71GateB = {60, 63, 50, 52, 27, 50, kFixWallTargets};
constexpr FixPatch kFixMap71GateBEdge = {62, 62, 53, 53, 25, 51, kFixWallTargets};
constexpr FixPatch kFixMap72DoorA = {60, 63, 26, 28, 40, 14, kFixWallTargets};
constexpr FixPatch kFixMap72DoorAEdge = {62, 62, 29, 29, 38, 15, kFixWallTargets};
constexpr FixPatch kFixMap72DoorB = {60, 63, 26, 28, 38, 2, kFixWallTargets};
constexpr FixPatch kFixMap72DoorBEdge = {62, 62, 29, 29, 43, 3, kFixWallTargets};
// Bridges A and B take the same source cells and differ in where they are put, (37, 35) or (40,
// 35). The edge is a patch of its own because it goes to other targets than the span.
constexpr FixPatch kFixMap216BridgeA = {15, 17, 46, 47, 37, 35, kFixBridgeTargets};
constexpr FixPatch kFixMap216BridgeAEdge = {11, 12, 46, 47, 35, 37, kFixBridgeEdgeTargets};
constexpr FixPatch kFixMap216BridgeB = {15, 17, 46, 47, 40, 35, kFixBridgeTargets};
constexpr FixPatch kFixMap216BridgeBEdge = {11, 12, 46, 47, 43, 37, kFixBridgeEdgeTargets};
constexpr FixPatch kFixMap217Bridge = {42, 44, 43, 44, 21, 5, kFixBridgeTargets};
constexpr FixPatch kFixMap217BridgeEdge = {38, 39, 43, 44, 25, 6, kFixWallTargets};
constexpr FixPatch kFixMap430Passage = {59, 61, 60, 63, 17, 38, kFixWallTargets};
constexpr FixPatch kFixMap440Passage = {3, 5, 61, 63, 51, 23, kFixWallTargets};

bool fixIn(int value, int low, int high) { return value >= low && value <= high; }

// Lives for one call of applyLoadFixups. The saved tile and the story value are copied once by the
// constructor, while var() writes straight into the play data. The context is held by reference,
// so it has to outlive the object.
class LoadFixups {
public:
    LoadFixups(FieldContext& field) : field_(field), play_(*field.playData) {
        // A mark of 0x1207 gives tile 0x12, which is 18; the low byte is dropped, so the position
        // tests below compare whole tiles.
        x_ = (field.commonData->fieldMarks[kFixSavedX] >> 8) & 0xFF;
        y_ = (field.commonData->fieldMarks[kFixSavedY] >> 8) & 0xFF;
        story_ = play_.vars[kFixStory];
    }

    void beforeLoad(int mapId);
    void afterLoad(int mapId);

private:
    int32_t& var(int n) { return play_.vars[n]; }
    bool at(int x, int y) const { return x_ == x && y_ == y; }
    void patch(const FixPatch& p) {
        MemoryImage& image = *field_.image;
        // The image wants first column and first row, then last column and last row, unlike the
        // order of FixPatch. Swapping entries here would patch a different rectangle without any
        // error.
        const uint8_t bytes[serviceimage::kTilePatchParamCount] = {
            static_cast<uint8_t>(p.firstColumn), static_cast<uint8_t>(p.firstRow), static_cast<uint8_t>(p.lastColumn),
            static_cast<uint8_t>(p.lastRow),     static_cast<uint8_t>(p.toColumn), static_cast<uint8_t>(p.toRow),
            static_cast<uint8_t>(p.targets)};
        image.writeBytes(serviceimage::kTilePatchParams, bytes, sizeof(bytes));
        // The low three bits of the targets are stored a second time by themselves: 0x3B gives 3,
        // 0x71 gives 1 and 0xB2 gives 2. Both writes come before applyTilePatch, which receives
        // only the context and no patch argument.
        image.write8(serviceimage::kTilePatchTargetsLow, static_cast<uint8_t>(p.targets & 7));
        maproutine::applyTilePatch(field_);
    }
    // Records the number in the image as well as sending it to the sound port, so the two agree.
    // With marked false, variable 493 keeps whatever value the save had.
    void music(int m, bool marked) {
        field_.image->write8(serviceimage::kCurrentMusic, static_cast<uint8_t>(m));
        sendFieldPortCommand(*field_.image, kFixPortMusic, static_cast<uint8_t>(m), 0, 0);
        if (marked) var(kFixMusicChosen) = 1;
    }
    // The story must match exactly: with 46 asked for, a save at 45 or 47 leaves the music alone.
    void storyMusic(int story, int m) {
        if (story_ == story) music(m, true);
    }
    void map71();
    void map72();
    void map216();
    void map217();

    FieldContext& field_;
    PlayData& play_;
    int x_ = 0;
    int y_ = 0;
    int32_t story_ = 0;
};

// Story steps and the music the scripts choose at them.
constexpr int kFixStoryTownMusic = 46;
constexpr int kFixStoryForestMusic = 54;
constexpr int kFixStoryRuinsMusic = 63;
constexpr int kFixStoryTowerMusic = 174;
constexpr int kFixStoryHomeMusic = 12;

// Sets or clears the bit from the saved row, so the old value of the bit does not matter: row 9
// sets it, row 10 clears it.
void LoadFixups::beforeLoad(int mapId) {
    constexpr int kFixVar346 = 346;
    constexpr int kFixMap412UpperRows = 9;
    if (mapId != kFixBeforeLoadMap) return;
    if (y_ <= kFixMap412UpperRows) {
        var(kFixVar346) |= 0x08;
    } else {
        var(kFixVar346) &= ~0x08;
    }
}

// The three areas do not overlap, so at most one block runs per load. Each patch goes with a bit
// of variable 402 that is tested first and set afterwards, so a second pass with the same
// variables would skip it. The first block also needs bit 0x04 of variable 400.
void LoadFixups::map71() {
    constexpr int kFixVar400 = 400;
    constexpr int kFixVar402 = 402;
    if (fixIn(x_, 17, 23) && fixIn(y_, 28, 33) && (var(kFixVar400) & 0x04) != 0 && (var(kFixVar402) & 0x08) == 0) {
        patch(kFixMap71Wall);
        var(kFixVar402) |= 0x08;
    }
    if (fixIn(x_, 39, 44) && fixIn(y_, 3, 7) && (var(kFixVar402) & 0x10) == 0) {
        patch(kFixMap71GateA);
        patch(kFixMap71GateAEdge);
        var(kFixVar402) |= 0x10;
    }
    if (fixIn(x_, 27, 31) && fixIn(y_, 50, 53) && (var(kFixVar402) & 0x01) == 0) {
        patch(kFixMap71GateB);
        patch(kFixMap71GateBEdge);
        var(kFixVar402) |= 0x01;
    }
    storyMusic(kFixStoryTownMusic, 22);
}

// One area serves both doors, but each has its own bit, so a load may patch neither, one or both.
void LoadFixups::map72() {
    constexpr int kFixVar401 = 401;
    if (fixIn(x_, 37, 45) && fixIn(y_, 2, 9)) {
        if ((var(kFixVar401) & 0x40) == 0) {
            patch(kFixMap72DoorA);
            patch(kFixMap72DoorAEdge);
            var(kFixVar401) |= 0x40;
        }
        if ((var(kFixVar401) & 0x80) == 0) {
            patch(kFixMap72DoorB);
            patch(kFixMap72DoorBEdge);
            var(kFixVar401) |= 0x80;
        }
    }
    storyMusic(kFixStoryTownMusic, 22);
}

void LoadFixups::map216() {
    constexpr int kFixVar236 = 236;
    constexpr int kFixVar164 = 164;
    // Bit 0x40 of variable 236 gates both bridges but not the music below. The two bits of
    // variable 164 work in opposite senses: bridge A is patched while 0x20 is set and then clears
    // it, bridge B while 0x40 is clear and then sets it.
    if ((var(kFixVar236) & 0x40) != 0) {
        if (at(34, 35) && (var(kFixVar164) & 0x20) != 0) {
            patch(kFixMap216BridgeA);
            patch(kFixMap216BridgeAEdge);
            var(kFixVar164) &= ~0x20;
        }
        if (at(46, 37) && (var(kFixVar164) & 0x40) == 0) {
            patch(kFixMap216BridgeB);
            patch(kFixMap216BridgeBEdge);
            var(kFixVar164) |= 0x40;
        }
    }
    storyMusic(kFixStoryForestMusic, 24);
}

void LoadFixups::map217() {
    constexpr int kFixVar164 = 164;
    // Variable 164 is shared with map216(), which owns bits 0x20 and 0x40, so only bit 0x80 may be
    // changed here.
    if (at(26, 4) && (var(kFixVar164) & 0x80) == 0) {
        patch(kFixMap217Bridge);
        patch(kFixMap217BridgeEdge);
        var(kFixVar164) |= 0x80;
    }
    storyMusic(kFixStoryForestMusic, 24);
}

// A map without a case gets no fix-up. Cases that pass false to music() set the music at any story
// step and leave variable 493 as it is.
void LoadFixups::afterLoad(int mapId) {
    constexpr int kFixVar423 = 423;
    constexpr int kFixVar186 = 186;
    constexpr int kFixVar222 = 222;
    switch (mapId) {
    case 8: storyMusic(kFixStoryHomeMusic, 31); break;
    case 21: case 25: case 28: case 29: case 30: case 75: case 489: storyMusic(kFixStoryTownMusic, 22); break;
    case 71: map71(); break;
    case 72: map72(); break;
    // Maps 97, 98, 320 and 321 each have their own bit in variable 423, set only when the save was
    // made on one exact tile.
    case 97: if (at(8, 6)) var(kFixVar423) |= 0x20; break;
    case 98: if (at(24, 22)) var(kFixVar423) |= 0x10; break;
    case 215: case 218: case 219: case 221: storyMusic(kFixStoryForestMusic, 24); break;
    case 216: map216(); break;
    case 217: map217(); break;
    case 230: case 235:
        // The effect follows the music and is sent only at story step 63; at other steps both maps
        // stay untouched.
        if (story_ == kFixStoryRuinsMusic) {
            music(22, true);
            sendFieldPortCommand(*field_.image, kFixPortEffect, kFixArrivalEffect, kFixEffectLevel, 0);
        }
        break;
    case 273: music(56, false); break;
    case 320: if (at(24, 38)) var(kFixVar423) |= 0x80; break;
    case 321: if (at(24, 26)) var(kFixVar423) |= 0x40; break;
    // Unlike storyMusic(), this holds from step 174 onwards, so a save at 200 still gets music 9.
    case 333: case 334: if (story_ >= kFixStoryTowerMusic) music(9, true); break;
    case 371: if (at(22, 4)) var(kFixVar186) |= 0x10; break;
    // Here only the column decides, and for map 440 only the row. Neither patch has a guard bit,
    // so it is applied on every call that meets the test.
    case 430: if (fixIn(x_, 15, 28)) patch(kFixMap430Passage); break;
    case 440: if (y_ <= 17) patch(kFixMap440Passage); break;
    case 466: music(52, false); break;
    case 467:
        if (var(kFixVar222) < 10) {
            music(24, true);
        } else {
            music(13, false);
        }
        break;
    case 474: music(0, false); break;
    default: break;
    }
}

}  // namespace

// Meant to be called twice around a load, with beforeLoad nonzero first and zero after it. The
// resume flag is tested but not cleared here, so an ordinary map entry returns at once.
void maproutine::applyLoadFixups(FieldContext& c, int mapId, int beforeLoad) {
    if ((c.commonData->flagEntry(kFixResumeFlag) & kFixResumeBit) == 0) return;
    LoadFixups fixups(c);
    // Map 412 is handled in the first call alone and the other maps in the second, so a case for
    // 412 in afterLoad() would never be reached.
    if (beforeLoad != 0) {
        fixups.beforeLoad(mapId);
    } else if (mapId != kFixBeforeLoadMap) {
        fixups.afterLoad(mapId);
    }
}
