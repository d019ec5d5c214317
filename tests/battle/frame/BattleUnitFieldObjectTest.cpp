// A battle unit and the field object it stands on: a pose change reaches the
// field object and the battle screen, and a unit without a field object
// takes no pose there, no marker, no object entry and no afterimages.
#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/frame/BattleMath.h"
#include "battle/frame/BattleObjectUpdateAddresses.h"
#include "battle/frame/BattleTargetCursor.h"
#include "battle/screen/BattleObjectList.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "field/script/AtelMotionWords.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace bi = battleimage;
namespace ou = objupdate;

constexpr int kActingMarkerSprite = 29;
constexpr int32_t kNoObject = 0x80;

TEST(BattleUnitFieldObjectTest, PoseReachesTheFieldObjectAndTheScreen) {
    const struct {
        int unit;
        int32_t objectWord;  // the unit's field object word
        bool posed;
    } cases[] = {
        {1, 2 * 9, true},        // party slot 1 on field object 9
        {6, 2 * 40, true},       // monster slot 3 on field object 40
        {1, kNoObject, false},   // no field object
        {6, 0xFF, false},
    };
    for (const auto& c : cases) {
        BattleHarness h;
        PlayData& play = h.game().playData;
        if (c.unit < 3) {
            play.partyObjects[c.unit] = c.objectWord;
        } else {
            play.battleMonstersB[c.unit - 3] = c.objectWord;
        }
        h.battle->screen.objectCel[c.unit] = 0;
        h.battle->work->poseUnit = c.unit;
        h.battle->work->poseValue = 12;
        bframe::setUnitPose(*h.battle);
        const int object = (c.objectWord >> 1) & 63;
        EXPECT_EQ(h.common().fieldObjects[object].v[atelmotion::kCelShown], c.posed ? 12 : 0) << "unit " << c.unit;
        EXPECT_EQ(h.battle->screen.objectCel[c.unit], c.posed ? 12 : 0) << "unit " << c.unit;
        EXPECT_EQ(h.image().read8(bi::kPoseChanges), 1u) << "the change counts either way";
    }
}

TEST(BattleUnitFieldObjectTest, UnitWithoutFieldObjectTakesNoMarkerObjectOrAfterimage) {
    for (const bool hasObject : {true, false}) {
        BattleHarness h;
        const int u = 1;
        h.game().playData.partyObjects[u] = hasObject ? 2 * 5 : kNoObject;
        BattleWork& w = *h.battle->work;
        w.actingMember = u;
        bframe::showActingMemberMarker(*h.battle);
        EXPECT_EQ(h.menu->effectSprites[kActingMarkerSprite].visible != 0, hasObject) << "object " << hasObject;

        BattleScreen& screen = h.battle->screen;
        screen.clearObjectList(true);
        bscreen::addUnitObject(*h.battle, u);
        EXPECT_EQ(screen.drawListCount, hasObject ? 1 : 0) << "object " << hasObject;

        h.image().write8(ou::kAfterimageDrawCountdown + u, 1);
        h.image().write8(ou::kAfterimageDrawPeriod + u, 1);
        bscreen::addAfterimages(*h.battle, u);
        EXPECT_EQ(screen.specialCount, hasObject ? 4 : 0) << "object " << hasObject;
    }
}

}  // namespace
