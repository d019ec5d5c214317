/*
 * Plays the name entry scene for slot 2 as if pushed over the field, once per key, and checks that
 * decide and cancel each pop the flow back to the field.
 */
#include "menu/NameInputScene.h"

#include <gtest/gtest.h>

#include "tests/app/ExtrasScenesFixture.h"
#include "ui/PadButton.h"

namespace {

using NameInputSceneTest = extrastest::ExtrasSceneTest;

TEST_F(NameInputSceneTest, DecideAndCancelGoBackToTheField) {
    for (uint32_t key : {PadButton::kDecide, PadButton::kCancel}) {
        resetFlow(kSceneField);
        SceneFlow::pushScene(kSceneNameEntry, 2);
        flowDirector.pending = false;
        // The push above builds the real controller, so the test's pad has to be put in place
        // after it.
        activeVirtualController = &pad;
        cocos2d::Scene* entry = NameInputScene::createScene(2);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->getChildrenCount(), 1);
        auto* layer = dynamic_cast<NameInputScene*>(entry->getChildren().at(0));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->slot, 2);
        scene->addChild(entry);
        step();
        step();
        press(key);
        release(key);
        EXPECT_EQ(flowOps(), "push 11, pop 11") << key;
        EXPECT_EQ(currentSceneId, kSceneField);
        entry->removeFromParent();
    }
}

}  // namespace
