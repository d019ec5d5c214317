// A fresh engine with a headless view of 480 x 320 pixels showing the design
// area one to one (y grows upwards in design points, downwards in pixels),
// and a running scene; frames step with a fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/platform/HeadlessGLView.h"

namespace uitest {

class EngineScene : public ::testing::Test {
protected:
    static constexpr float kHeight = 320.0f;

    void SetUp() override {
        cocos2d::Director::destroyInstance();
        director()->setFixedFrameStep(true);
        view = cocos2d::HeadlessGLView::create(cocos2d::Size(480, kHeight));
        view->setDesignResolutionSize(480, kHeight, cocos2d::ResolutionPolicy::SHOW_ALL);
        director()->setOpenGLView(view);
        scene = cocos2d::Scene::create();
        director()->runWithScene(scene);
        frame();
    }
    void TearDown() override { cocos2d::Director::destroyInstance(); }

    static cocos2d::Director* director() { return cocos2d::Director::getInstance(); }
    static void frame(int count = 1) {
        for (int i = 0; i < count; ++i) director()->mainLoop();
    }

    // Touches at design points (x, y with y up).
    void touchBegan(int id, float x, float y) { view->handleTouchBegan(id, x, kHeight - y); }
    void touchMoved(int id, float x, float y) { view->handleTouchMoved(id, x, kHeight - y); }
    void touchEnded(int id, float x, float y) { view->handleTouchEnded(id, x, kHeight - y); }
    void touchCancelled(int id, float x, float y) { view->handleTouchCancelled(id, x, kHeight - y); }

    cocos2d::HeadlessGLView* view = nullptr;
    cocos2d::Scene* scene = nullptr;
};

}  // namespace uitest
