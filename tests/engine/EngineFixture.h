#pragma once

// Puts the engine back to a fresh state around each test (the lines logged
// once per run included), with the design size a program would set at
// start-up (568 x 320 points), and steps frames with a fixed dt of 1/60 s.

#include <gtest/gtest.h>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/LogOnce.h"
#include "tests/support/FreshLogOnce.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::Director::destroyInstance();
        cocos2d::Director::getInstance()->setFixedFrameStep(true);
        cocos2d::Director::getInstance()->setDesignSize(cocos2d::Size(568, 320));
        testsupport::freshLogOnce();  // lines logged once per run come again in each test
    }
    void TearDown() override { cocos2d::Director::destroyInstance(); }

    static cocos2d::Director* director() { return cocos2d::Director::getInstance(); }
    static void frame(int count = 1) {
        for (int i = 0; i < count; ++i) director()->mainLoop();
    }
    // A running scene (entered after one frame).
    cocos2d::Scene* runScene() {
        cocos2d::Scene* scene = cocos2d::Scene::create();
        director()->runWithScene(scene);
        frame();
        return scene;
    }
};

}  // namespace enginetest
