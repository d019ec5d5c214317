// An engine on the recording back end with a battle screen over a test
// game state, and helpers to read the draws it makes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/screen/BattleScreen.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "tests/battle/BattleFixture.h"
#include "tests/engine/EngineFixture.h"

namespace battletest {

// The top-left corner of a drawn quad (target points, y up).
struct Corner {
    float x;
    float y;
};

inline Corner topLeft(const cocos2d::RenderRecord& r) {
    Corner c{1e9f, -1e9f};
    for (const cocos2d::Vec2& p : r.positions()) {
        c.x = std::min(c.x, p.x);
        c.y = std::max(c.y, p.y);
    }
    return c;
}

class BattleScreenTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = std::make_unique<BattleScreen>(w.image, w.work.get());
    }
    void TearDown() override {
        screen.reset();
        cocos2d::AutoreleasePool::getInstance()->clear();
        EngineTest::TearDown();
    }
    cocos2d::RecordingBackend* recorder() {
        return static_cast<cocos2d::RecordingBackend*>(director()->getRenderer()->getBackend());
    }
    // A w x h texture of zeros (autoreleased).
    static cocos2d::Texture2D* blankTexture(int width, int height) {
        std::vector<unsigned char> px(static_cast<size_t>(width * height * 4), 0);
        auto* t = new cocos2d::Texture2D();
        t->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, width,
                        height, cocos2d::Size(static_cast<float>(width), static_cast<float>(height)));
        t->autorelease();
        return t;
    }
    // Runs draw() into a fresh 640 x 256 target and returns its draw records.
    template <typename Draw>
    std::vector<cocos2d::RenderRecord> drawsOf(Draw&& draw) {
        cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(640, 256);
        recorder()->clearRecords();
        screen->pushRenderTarget(target, false);
        draw();
        screen->popRenderTarget();
        std::vector<cocos2d::RenderRecord> out;
        for (const cocos2d::RenderRecord* r : recorder()->draws(target->getTargetId())) out.push_back(*r);
        return out;
    }

    BattleTestWork w;
    std::unique_ptr<BattleScreen> screen;
};

}  // namespace battletest
