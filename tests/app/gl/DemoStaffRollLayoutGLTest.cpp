// The staff roll on the demo data reads as a composed page in windows of
// each shape: in the column right of the pictures, each role stands over
// its names, centred on them, and no name runs up against the pictures'
// edge. The roll's rows are read where the roll lays them out, whatever
// part of them has risen into view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "event/ending/StaffRollScene.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tests/app/gl/WindowShapes.h"
#include "ui/input/PadButton.h"

namespace staffrolllayout_gl {

using apptest::idle;
using apptest::tapUntilScene;
using apptest::waitForScene;

constexpr int kRollSceneLimit = 900;
constexpr int kRollSettle = 10;
// Rows of the roll are 14 of its points apart; a blank row between two
// labels makes a larger gap, which ends a role's group.
constexpr float kRollRow = 14.0f;
// How far, in the roll's points, a name's middle may lie from its role's,
// and the least room between the pictures' right edge and a name.
constexpr float kCentredWithin = 1.0f;
constexpr float kRoomBesideThePictures = 16.0f;

struct RollLabel {
    std::string text;
    cocos2d::Rect box;  // on the screen
};

// The roll's labels on the screen, top row first.
std::vector<RollLabel> rollLabels(cocos2d::Node* container) {
    std::vector<RollLabel> labels;
    for (cocos2d::Node* child : container->getChildren()) {
        for (cocos2d::Node* node : child->getChildren()) {
            auto* label = dynamic_cast<cocos2d::Label*>(node);
            if (label != nullptr && !label->getString().empty()) {
                labels.push_back({label->getString(), apptest::screenBox(label)});
            }
        }
    }
    std::sort(labels.begin(), labels.end(),
              [](const RollLabel& a, const RollLabel& b) { return a.box.getMaxY() > b.box.getMaxY(); });
    return labels;
}

// The right edge of the roll's pictures on the screen.
float picturesRightEdge(cocos2d::Node* container) {
    float right = 0.0f;
    for (cocos2d::Node* child : container->getChildren()) {
        if (dynamic_cast<cocos2d::Sprite*>(child) != nullptr) right = std::max(right, apptest::screenBox(child).getMaxX());
    }
    return right;
}

class DemoStaffRollLayoutGLTest : public ::testing::TestWithParam<apptest::WindowShape> {};

TEST_P(DemoStaffRollLayoutGLTest, EachRoleStandsOverItsNamesClearOfThePictures) {
    const apptest::WindowShape& shape = GetParam();
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    apptest::chooseWindow(shape);
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        ASSERT_TRUE(walk.run({waitForScene(kSceneLogo, kRollSceneLimit),
                              tapUntilScene(PadButton::kDecide, kSceneTitle, kRollSceneLimit)}))
            << walk.failure();
        // The roll as an ending leaves for it.
        cocos2d::Scene* roll = SceneFlow::createScene(kSceneStaffRoll, 0);
        ASSERT_NE(roll, nullptr);
        cocos2d::Director::getInstance()->replaceScene(roll);
        ASSERT_TRUE(walk.run({waitForScene(kSceneStaffRoll, kRollSceneLimit), idle(kRollSettle)})) << walk.failure();
        auto* scene = apptest::runningLayer<StaffRollScene>();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->rollContainer, nullptr);
        const float scale = scene->rollContainer->getParent()->getScale();
        const std::vector<RollLabel> labels = rollLabels(scene->rollContainer);
        ASSERT_GT(labels.size(), 10u);
        const float pictures = picturesRightEdge(scene->rollContainer);
        ASSERT_GT(pictures, 0.0f) << "the roll shows no pictures";

        // Groups of rows without a blank row between them: a role and its
        // names (the title and the closing line stand alone).
        int roles = 0;
        size_t first = 0;
        for (size_t k = 1; k <= labels.size(); ++k) {
            const bool ends = k == labels.size() ||
                              labels[k - 1].box.getMaxY() - labels[k].box.getMaxY() > 1.5f * kRollRow * scale;
            if (!ends) continue;
            const RollLabel& role = labels[first];
            for (size_t n = first + 1; n < k; ++n) {
                const RollLabel& name = labels[n];
                EXPECT_NEAR(name.box.getMidX(), role.box.getMidX(), kCentredWithin * scale)
                    << name.text << " is not under " << role.text;
                EXPECT_LT(name.box.getMaxY(), role.box.getMinY() + scale) << name.text << " is not below " << role.text;
                EXPECT_GE(name.box.getMinX(), pictures + kRoomBesideThePictures * scale)
                    << name.text << " runs up against the pictures";
            }
            if (k - first > 1) ++roles;
            first = k;
        }
        EXPECT_GE(roles, 8) << "the roll's roles";
        apptest::sceneShot((std::string("staff-roll-") + shape.name).c_str(), "STAFF_ROLL_GL_DUMP");
    });
    apptest::DemoLaunch::finish();
}

INSTANTIATE_TEST_SUITE_P(Windows, DemoStaffRollLayoutGLTest, ::testing::ValuesIn(apptest::kWindowShapes),
                         apptest::windowShapeName);

}  // namespace staffrolllayout_gl
