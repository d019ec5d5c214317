// The battle start's display set-up and the selection of a battle event:
// the reset list, the music, the saved colours, the target family of event
// 136, the per-map display rules, ordinary and display-keeping events, the
// tile maps, the effect colours, and ids that would read past the image.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/BattleEventStart.h"
#include "core/map/Work20000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleWork.h"
#include "core/state/SharedStateData.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using battletest::PortCommand;
namespace ev = evimage;

// The fixture drives the real start and event code on a BattleHarness and checks the bytes left in
// its memory image. GoogleTest builds a new fixture for each TEST_F, so image, palettes, recorded
// port commands and call log start afresh in each test. Within one test they carry over, which is
// why loops clear the image by hand.
class BattleEventStartTest : public ::testing::Test {
protected:
    // Both readers return 32 bits, so a byte can be shifted left by 24 and compared with unsigned
    // literals without signed arithmetic.
    uint32_t byte(uint32_t at) const { return h.image().read8(at); }
    uint32_t word(uint32_t at) const { return h.image().read16(at); }
    void set(uint32_t at, uint32_t v) const { h.image().write8(at, v); }

    BattleHarness h;
};

// Runs the start twice on one harness: first with a chosen music id, then with the set-up flag
// that keeps the field's music.
TEST_F(BattleEventStartTest, StartResetsTheDisplayBytesAndStartsTheMusic) {
    struct Expect {
        uint32_t address;
        uint32_t value;
    };
    // Bytes the start clears or sets, each first made 0x5A.
    const Expect expects[] = {
        {0x2AA16, 0}, {0x2AA17, 0}, {0x2E07F, 0}, {0x2AD23, 0}, {0x2ACB0, 0}, {0x2ACB8, 0}, {0x2ACC0, 0}, {0x2ACA4, 0},
        {0x2ACAF, 0}, {0x2AD29, 0}, {0x2ACEA, 0}, {0x2AD02, 0}, {0x279D2, 0}, {0x279D3, 0}, {0x29B04, 0}, {0x2AD1E, 0},
        {0x2E07D, 0}, {0x2AD45, 0}, {0x2ADC8, 0}, {0x2AE12, 0}, {0x2AE0C, 8}, {0x2AD06, 0xFF}, {0x2AE17, 0xFF},
        {0x2AA25, 8}, {0x2AFFF, 0}, {0x2AD46, 0xFF}, {0x2AA1E, 0}, {0x23D9B, 0}, {0x2AA32, 0}, {0x2A865, 0},
        {0x2AE13, 7}, {0x2A861, 0}, {0x2A151, 0x00}, {0x2A152, 0xFF}, {0x2A160, 0xFF},
        // Empty windows on every line of both edge tables, no line colours.
        {0x2A161, 0xFF}, {0x2A162, 0x00}, {0x2A4E0, 0x00}, {0x2A4E1, 0xFF}, {0x2A860, 0x00}, {0x29B05, 0}, {0x29C84, 0},
    };
    // 0x5A is none of the expected values, so a byte the start leaves alone fails its check
    // instead of passing by chance.
    for (const Expect& e : expects) set(e.address, 0x5A);
    set(0x29C85, 0x5A);  // just past the line colour words
    h.game().battleData.battleMusicId = 0x23;
    h.game().battleData.paletteRowMap[1] = 2;
    // Row map entry 1 is 2, so the saved colours come from bank 0, indices 40 to 47. Each red
    // value equals its position, so savedRowColors[5].r must be 5, read from index 45.
    for (int i = 0; i < 8; ++i) h.common().paletteBanks[0][2 * 16 + 8 + i] = cocos2d::Color4B(static_cast<uint8_t>(i), 0, 0, 255);
    bevent::battleStartInit(*h.battle);
    for (const Expect& e : expects) EXPECT_EQ(byte(e.address), e.value) << std::hex << e.address;
    // The neighbour keeps its 0x5A, which proves that the clearing of the line colour words stops
    // at 0x29C84.
    EXPECT_EQ(byte(0x29C85), 0x5Au);
    EXPECT_EQ(h.game().battleData.savedRowColors[5].r, 5);
    EXPECT_EQ(byte(0x2FE10), 0xFFu);
    // Comparing the whole list also proves that no second command was sent; the music id travels
    // as the second value.
    EXPECT_EQ(h.battle->portCommands, (std::vector<PortCommand>{{0x14, 0x23, 0}}));
    EXPECT_EQ(h.calls.front(), "scrollFieldLayers");

    // The field's music goes on when the set-up asks for it; the second
    // half of the palette table masks layer 1 out.
    h.battle->portCommands.clear();
    // battleMusicId is still 0x23 here, so the flag 0x40 alone has to turn the 0x14 command into
    // 0x70. The command list was emptied first because the harness appends to it.
    h.game().sharedStateData.battleSetup = 0x40;
    h.game().sharedStateData.mapDisplayFlags = 1;
    bevent::battleStartInit(*h.battle);
    EXPECT_EQ(h.battle->portCommands, (std::vector<PortCommand>{{0x70, 1, 0}}));
    // 0xFD is every bit except bit 1.
    EXPECT_EQ(byte(ev::kLayerMask), 0xFDu);
}

// A battle whose hand-over chose no music plays the ordinary battle music
// instead of stopping the field's and fighting in silence.
TEST_F(BattleEventStartTest, StartWithoutAChosenMusicPlaysTheOrdinaryOne) {
    h.game().battleData.battleMusicId = 0;
    bevent::battleStartInit(*h.battle);
    EXPECT_EQ(byte(0x2FE10), 0xFFu);
    // The fallback uses the same command, 0x14, as a chosen music and differs only in the id.
    EXPECT_EQ(h.battle->portCommands, (std::vector<PortCommand>{{0x14, bevent::kOrdinaryBattleMusic, 0}}));
}

TEST_F(BattleEventStartTest, StartCopiesTheFieldScrollIntoEveryLineGroup) {
    const uint8_t scroll[4] = {0x12, 0x34, 0x56, 0x78};
    h.image().writeBytes(0x20C78, scroll, 4);
    bevent::battleStartInit(*h.battle);
    // The four bytes are two little-endian words, 0x3412 and 0x7856, read here as one value.
    // read24 supplies 0x563412 and the fourth byte is shifted in on top. Groups 0, 17 and 31
    // sample the first, an inner and the last group.
    for (uint32_t g : {0u, 17u, 31u}) EXPECT_EQ(h.image().read24(0x29D89 + 4 * g) | byte(0x29D89 + 4 * g + 3) << 24, 0x78563412u) << g;
    // Group 32 would be the first past the end, so it has to stay zero.
    EXPECT_EQ(byte(0x29D89 + 4 * 32), 0u);
}

TEST_F(BattleEventStartTest, StartFindsTheColourCyclePosition) {
    h.game().battleData.paletteRowMap[5] = 3;
    // Colour 1 + 4 of row 3 is BGR555 0x1234 widened; level colour word 4 matches it.
    const uint16_t w = 0x1234;
    // 0x1234 splits into red 20, green 17 and blue 4, which become 160, 136 and 32 after the shift
    // by 3. The start has to narrow the palette colour back to 5 bits a channel to find the same
    // word.
    h.common().paletteBanks[0][3 * 16 + 5] =
        cocos2d::Color4B(static_cast<uint8_t>((w & 31) << 3), static_cast<uint8_t>(((w >> 5) & 31) << 3), static_cast<uint8_t>(((w >> 10) & 31) << 3), 255);
    // Filling all 14 level words with another colour leaves word 4, at byte offset 8, as the only
    // possible match.
    for (uint32_t i = 0; i < 14; ++i) h.image().write16(battleimage::kLevelColours + 2 * i, 0x7FFF);
    h.image().write16(battleimage::kLevelColours + 8, w);
    bevent::battleStartInit(*h.battle);
    EXPECT_EQ(byte(battleimage::kCyclePosition), 4u);
    // 0x1235 differs only in the lowest red bit, 21 against 20, so the comparison must be exact.
    // The second start must also replace the 4 found before.
    h.image().write16(battleimage::kLevelColours + 8, 0x1235);
    bevent::battleStartInit(*h.battle);
    EXPECT_EQ(byte(battleimage::kCyclePosition), 0u) << "no match";
}

TEST_F(BattleEventStartTest, EventFamilyFollowsTheTargetedUnit) {
    struct Case {
        int first, other;
        uint32_t id;
    };
    // The same id, 136, is requested each time, and the stored id depends on the two target
    // fields. Swapping 2 and 7 changes the result from 136 to 137, so the fields are not
    // interchangeable.
    const Case cases[] = {{7, 7, 136}, {2, 7, 136}, {7, 2, 137}, {4, 5, 138}};
    for (const Case& c : cases) {
        h.battle->work->firstTarget() = c.first;
        h.battle->work->otherTargets()[0] = c.other;
        h.battle->setBattleEvent(136);
        EXPECT_EQ(word(battleimage::kBattleEventId), c.id) << c.first << " " << c.other;
    }
}

TEST_F(BattleEventStartTest, DisplayRegistersByMapAndEvent) {
    struct Case {
        const char* name;
        int map;
        int id;
        uint8_t fieldLayers;  // field main layers
        uint32_t main, control, mathLayers, mask;
    };
    // Maps 479 and 422 appear with two events each, because there the result depends on map and
    // event together: on 479 only the family member 137 gets 0x01 in the math layers.
    const Case cases[] = {
        {"ordinary", 100, 5, 0x00, 0x13, 0x00, 0x00, 0xFF},
        {"map 160", 160, 5, 0x00, 0x13, 0x00, 0x40, 0xFF},
        {"map 479 family", 479, 137, 0x00, 0x13, 0x00, 0x01, 0xFF},
        {"map 479 other", 479, 5, 0x00, 0x13, 0x00, 0x00, 0xFF},
        {"map 422 event 64", 422, 64, 0x00, 0x20, 0x00, 0x00, 0xFF},
        {"map 422 other", 422, 65, 0x00, 0x12, 0x00, 0x00, 0xFE},
    };
    for (const Case& c : cases) {
        // The clear must come before the seeds, which it would wipe. The seeds 0x21, 0x03 and 0xFF
        // show which registers the event rewrites.
        h.image().clear();
        set(ev::kMainLayers, 0x21);
        set(ev::kSubLayers, 0x03);
        set(ev::kLayerMask, 0xFF);
        set(battleimage::kFieldMainLayers, c.fieldLayers);
        h.game().playData.mapId = c.map;
        h.battle->setBattleEvent(c.id);
        EXPECT_EQ(byte(ev::kMainLayers), c.main) << c.name;
        EXPECT_EQ(byte(ev::kColourMathControl), c.control) << c.name;
        EXPECT_EQ(byte(ev::kColourMathLayers), c.mathLayers) << c.name;
        EXPECT_EQ(byte(ev::kLayerMask), c.mask) << c.name;
        if (c.map == 422) {
            // Bit 0 is dropped from the seeded 0x03.
            EXPECT_EQ(byte(ev::kSubLayers), 0x02u) << c.name;
        }
    }
}

TEST_F(BattleEventStartTest, OrdinaryEventSetsTablesTileMapsAndColours) {
    const uint8_t table[4] = {0x11, 0x22, 0x01, 0x02};
    // Event 40's row is four bytes long: the first two reach the channel scripts, the last two
    // pick effect colour entries 1 and 2.
    h.image().writeBytes(ev::kEventTable + 4 * 40, table, 4);
    const uint8_t parameters[6] = {0x40, 0x33, 3, 4, 5, 6};
    h.image().writeBytes(ev::kEventParameters + 6 * 40, parameters, 6);
    // Effect colour entries 1 and 2: words 1-3 are the colours.
    h.battle->bgEffectColors.assign(24, 0);
    // An entry is 8 bytes, four little-endian words. Offset 8 + 2 is the low byte of entry 1's
    // word 1, giving 0x001F; offset 16 + 7 is the high byte of entry 2's word 3, giving 0x7C00.
    h.battle->bgEffectColors[8 + 2] = 0x1F;                       // entry 1 word 1: red
    h.battle->bgEffectColors[16 + 7] = 0x7C;                      // entry 2 word 3: blue
    h.game().battleData.paletteRowMap[1] = 4;
    set(ev::kMainLayers, 0x20);
    h.battle->setBattleEvent(40);
    EXPECT_EQ(byte(ev::kChannelScripts), 0x11u);
    EXPECT_EQ(byte(ev::kChannelScripts + 1), 0x22u);
    EXPECT_EQ(byte(ev::kEventParameterBytes + 5), 6u);
    // Parameters 0x40 and 0x33 alone would give 0x0133, as the display-keeping events show.
    EXPECT_EQ(word(ev::kScratchWord), 0x0400u) << "an ordinary event overwrites the parameter word";
    EXPECT_EQ(byte(ev::kEventColourLimit), 31u);
    EXPECT_EQ(byte(ev::kShownPage + 3), 0xFFu);
    EXPECT_EQ(byte(ev::kDisplayShadow), 0x49u);
    EXPECT_EQ(byte(ev::kEventDisplayCount), 4u);
    EXPECT_EQ(h.battle->eventDisplayActive, 1);
    EXPECT_EQ(h.battle->events.eventFlashPending, 1);
    for (uint32_t at : {0x2B000u, 0x2B7FEu, 0x2C800u, 0x2DFFEu}) EXPECT_EQ(word(at), 0x00EEu) << std::hex << at;
    // Row map entry 1 selects row 4. Entry 1's word 1 lands in column 9 of bank 2, and entry 2's
    // word 3 in column 15 of bank 0. A full 5-bit channel, 31, becomes 255 here, not 248.
    const cocos2d::Color4B red = h.common().paletteBanks[2][4 * 16 + 9];
    const cocos2d::Color4B blue = h.common().paletteBanks[0][4 * 16 + 15];
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(blue.b, 255);
    EXPECT_EQ(blue.r, 0);
}

TEST_F(BattleEventStartTest, DisplayKeepingEventsTouchOnlyTheTables) {
    const uint8_t parameters[6] = {0x40, 0x33, 0, 0, 0, 0};
    for (int id : {123, 127, 134}) {
        h.image().clear();
        h.image().writeBytes(ev::kEventParameters + 6 * static_cast<uint32_t>(id), parameters, 6);
        set(ev::kMainLayers, 0x21);
        // This flag is a battle member outside the image, so clearing the image does not reset it.
        h.battle->eventDisplayActive = 0;
        h.battle->setBattleEvent(id);
        EXPECT_EQ(word(ev::kScratchWord), 0x0133u) << id << ": parameter 1 with bit 6 of parameter 0 as the high byte";
        EXPECT_EQ(byte(ev::kEventColourLimit), 31u) << id;
        EXPECT_EQ(byte(ev::kMainLayers), 0x21u) << id;
        // The tile maps keep the zeros of the clear, where an ordinary event writes 0x00EE.
        EXPECT_EQ(word(0x2B000), 0u) << id;
        EXPECT_EQ(byte(ev::kDisplayShadow), 0u) << id;
        EXPECT_EQ(h.battle->eventDisplayActive, 0) << id;
    }
}

TEST_F(BattleEventStartTest, IdsPastTheTablesReadNoBytesOutsideTheImage) {
    // 0x56240 + 4 id and 0x5A233 + 6 id leave the image for large ids.
    for (int id : {0x7FFF, 0xFFFF, 40000}) {
        // For id 0xFFFF the two rows would start at 0x56240 + 0x3FFFC = 0x9623C and 0x5A233 +
        // 0x5FFFA = 0xBA22D.
        h.image().clear();
        h.battle->setBattleEvent(id);
        // The image was just cleared, so 0xFF was written on purpose. startEventScripts below must
        // read it as nothing to start and leave the channel's first byte at 0.
        EXPECT_EQ(byte(ev::kChannelScripts), 0xFFu) << id << ": no scripts";
        EXPECT_EQ(byte(ev::kEventParameterBytes), 0u) << id;
        bevent::startEventScripts(*h.battle);
        EXPECT_EQ(byte(ev::kChannels), 0u) << id;
    }
    // Calls the channel start directly, so the 0xFF marker cannot stop it and its own range check
    // has to.
    bevent::startEventChannel(*h.battle, 0x7FFF, 0);
    EXPECT_EQ(byte(ev::kChannels), 0u) << "a start entry past the image leaves the channel idle";
}

}  // namespace
