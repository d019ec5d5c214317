#pragma once

// A running scene on a headless 1136 x 640 view (design 568 x 320, 2 pixels
// per point) with touches given in design points.

#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/platform/HeadlessGLView.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {

class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view = cocos2d::HeadlessGLView::create(cocos2d::Size(1136, 640));
        view->setDesignResolutionSize(568, 320, cocos2d::ResolutionPolicy::SHOW_ALL);
        director()->setOpenGLView(view);
        scene = runScene();
    }

    // Touch id at design point (x, y).
    void began(float x, float y, int id = 0) { view->handleTouchBegan(id, x * 2, (320 - y) * 2); }
    void moved(float x, float y, int id = 0) { view->handleTouchMoved(id, x * 2, (320 - y) * 2); }
    void ended(float x, float y, int id = 0) { view->handleTouchEnded(id, x * 2, (320 - y) * 2); }
    void cancelled(float x, float y, int id = 0) { view->handleTouchCancelled(id, x * 2, (320 - y) * 2); }
    void tap(float x, float y) {
        began(x, y);
        ended(x, y);
    }

    std::string takeLog() {
        std::string out;
        for (const std::string& s : log) out += s + ";";
        log.clear();
        return out;
    }

    cocos2d::HeadlessGLView* view = nullptr;
    cocos2d::Scene* scene = nullptr;
    std::vector<std::string> log;
};

}  // namespace enginetest
