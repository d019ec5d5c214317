// The sprite frames a status bar and its buttons look up, each a plain
// picture of a size of its own, and a menu test with them, a sandboxed file
// layer (labels in the system font) and a fresh game-work object.
#pragma once

#include <memory>

#include "core/state/GameWork.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/PagerFrames.h"

namespace statusbartest {

inline void addStatusBarFrames() {
    pagertest::addFrame("menu/Win2", 100, 34);
    pagertest::addFrame("menu/BackFrame", 50, 34);
    pagertest::addFrame("menu/GWin2", 20, 34);
    pagertest::addFrame("menu/Return", 25, 27);
    pagertest::addFrame("menu/ReturnPressed", 25, 27);
    pagertest::addFrame("menu/Close", 11, 18);
    pagertest::addFrame("menu/ClosePressed", 11, 18);
    pagertest::addFrame("menu/BtnA", 16, 16);
    pagertest::addFrame("menu/BtnB", 16, 16);
    pagertest::addFrame("menu/BtnY", 16, 16);
    pagertest::addFrame("menu/BtnX", 16, 16);
    // Japanese icons 12 points wide, the others 16.
    for (int n = 0; n < 8; ++n) {
        const int size = n < 4 ? 12 : 16;
        pagertest::addFrame("menu/AttrIcon" + std::to_string(n), size, size);
    }
}

class StatusBarTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        cocos2d::Label::purgeFontCaches();
        addStatusBarFrames();
        savedWork = gameWork;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        setAssignments(0x80, 0x08, 0x01, 0x40);
    }
    void TearDown() override {
        gameWork = savedWork;
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        cocos2d::Label::purgeFontCaches();
        MenuTest::TearDown();
    }
    void setAssignments(int32_t a, int32_t b, int32_t y, int32_t x) {
        int32_t* slots = gameWork->commonData.configData.padAssignments;
        slots[0] = a;
        slots[1] = b;
        slots[2] = y;
        slots[3] = x;
    }

    testsupport::FileLayerSandbox files;
    std::unique_ptr<GameWork> work;
    GameWork* savedWork = nullptr;
};

}  // namespace statusbartest
