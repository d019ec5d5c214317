// The colours a party member is drawn with: its sprite's own colours, its
// colour set, and the colours its status effects take from its palette slot.
#include <gtest/gtest.h>

#include "battle/SceneBattle.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "field/objects/Character.h"
#include "tests/battle/BattleScreenFixture.h"

namespace {

using battletest::BattleScreenTest;
using cocos2d::Color4B;

constexpr uint32_t kPaletteNumber = 0x2793C;  // + unit: console palette number x 2
constexpr uint32_t kTintCounter = 0x28478;    // + unit
constexpr int kSlot = 5;

class BattleMemberPaletteTest : public BattleScreenTest {
protected:
    // A sprite with 16 colours of its own, (i, 0, 0, 255) for colour i.
    void ownColours(Character& c) const {
        c.hasPaletteBitmaps = true;
        c.ownPalette.clear();
        for (int i = 0; i < 16; ++i) c.ownPalette.push_back(Color4B(static_cast<uint8_t>(i), 0, 0, 255));
    }
    Color4B slotColour(int i) const { return Color4B(0, static_cast<uint8_t>(100 + i), 0, 255); }
    void fillSlot() const {
        for (int i = 0; i < 16; ++i) w.work->commonData.paletteBanks[2][256 + 16 * kSlot + i] = slotColour(i);
    }
};

// Colours 3 and 4 come from the member's slot only while its tint counter
// runs and its status icon is of kind 2.
TEST_F(BattleMemberPaletteTest, TintTakesColoursThreeAndFourFromTheSlot) {
    Character sprite;
    ownColours(sprite);
    fillSlot();
    w.work->battleData.paletteSlots[3] = kSlot;
    const int n = 1;
    w.image->write8(kPaletteNumber + n, 3 << 1);
    const struct {
        uint8_t tintCounter;
        int32_t iconKind;
        bool fromSlot;
    } cases[] = {{1, 2, true}, {0, 2, false}, {1, 1, false}, {3, 2, true}};
    for (const auto& c : cases) {
        w.image->write8(kTintCounter + n, c.tintCounter);
        w.work->battleData.work.statusIconKind[n] = c.iconKind;
        Color4B colours[16];
        screen->memberPalette(n, sprite, colours);
        for (int i : {3, 4}) {
            EXPECT_EQ(colours[i], c.fromSlot ? slotColour(i) : Color4B(static_cast<uint8_t>(i), 0, 0, 255))
                << "counter " << int(c.tintCounter) << " icon " << c.iconKind << " colour " << i;
        }
        EXPECT_EQ(colours[2], Color4B(2, 0, 0, 255));
    }
}

// The battle start builds each member's colour set from its sprite's own
// colours and the three colours of its weapon.
TEST_F(BattleMemberPaletteTest, StartTakesTheMembersOwnColours) {
    Character withBitmap;
    ownColours(withBitmap);
    Character plain;
    PlayData& play = w.work->playData;
    play.partyOrder[0] = 0;
    play.partyOrder[1] = 1;
    BattleData& data = w.work->battleData;
    data.participantCharacters[0] = &withBitmap;
    data.participantCharacters[1] = &plain;
    SceneBattle battle(w.image, w.work.get());
    battle.resetBattle();
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(battle.screen.memberColours[0][i], Color4B(static_cast<uint8_t>(i), 0, 0, 255)) << i;
        EXPECT_EQ(battle.screen.memberColours[1][i], Color4B(0, 0, 0, 0)) << "no bitmap: colour " << i;
    }
    data.participantCharacters[0] = data.participantCharacters[1] = nullptr;
}

}  // namespace
