// A memory-window write with a side effect on the field picture: on one map
// the pair of console bytes at 0x2EBD7 shows or hides the field map's extra
// effect node.
#include <gtest/gtest.h>

#include "core/state/GameWork.h"
#include "engine/2d/Node.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelMemoryWindows.h"
#include "tests/field/FieldTestWork.h"
#include "tests/ui/EngineScene.h"

namespace {

class AtelWindowEffectTest : public uitest::EngineScene {};

TEST_F(AtelWindowEffectTest, EffectNodeFollowsTheFirstByteOfItsPairOnItsMapOnly) {
    fieldtest::FieldTestWork state;
    FieldContext context(state.image, state.work.get());
    FieldMap* map = FieldMap::create();
    ASSERT_NE(map, nullptr);
    map->retain();
    context.fieldMap = map;
    cocos2d::Node* effect = cocos2d::Node::create();
    effect->retain();
    effect->setVisible(false);
    map->stage.effect = effect;
    AtelInterpreter& in = context.atel();
    using atelwindow::Access;
    constexpr int kFirstByteWindow = 48;   // console 0x2EBD7
    constexpr int kSecondByteWindow = 49;  // console 0x2EBD8

    state.work->playData.mapId = 290;
    atelwindow::write(in, kFirstByteWindow, 0, false, 1, Access::kByteWrite4A);
    EXPECT_FALSE(effect->isVisible());

    state.work->playData.mapId = 291;
    atelwindow::write(in, kFirstByteWindow, 0, false, 1, Access::kByteWrite4A);
    EXPECT_TRUE(effect->isVisible());
    atelwindow::write(in, kFirstByteWindow, 0, false, 0, Access::kByteWrite4A);
    EXPECT_FALSE(effect->isVisible());
    // The second byte only makes the node look at the first again.
    atelwindow::write(in, kSecondByteWindow, 0, false, 5, Access::kByteWrite4A);
    EXPECT_FALSE(effect->isVisible());
    // Other opcodes write the byte without touching the node.
    atelwindow::write(in, kFirstByteWindow, 0, false, 1, Access::kByteWrite4C);
    EXPECT_FALSE(effect->isVisible());

    map->stage.effect = nullptr;
    effect->release();
    context.fieldMap = nullptr;
    map->release();
}

}  // namespace
