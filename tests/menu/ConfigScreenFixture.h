// A running scene with a game, message files whose lines name themselves
// ("menu 36"), a sandboxed writable folder and key-value store, for the
// tests of the two settings screens.
#pragma once

#include <string>

#include "engine/base/UserDefault.h"
#include "tests/menu/SaveLoadPageFixture.h"

namespace configtest {

class ConfigScreenTest : public savetest::SaveLoadPageTest {
protected:
    void SetUp() override {
        SaveLoadPageTest::SetUp();
        for (const char* name : {"resolution", "system", "opemanual"}) writeNumberedMessages(name, name, 240);
        writeNumberedMessages("menu", "menu", 240);
        loadMessages();
        // The pager's dots (without them the sheets have no pager).
        addFrame("menu/dotWhite", 8, 8);
        addFrame("menu/dotBlack", 8, 8);
    }
    void TearDown() override {
        SaveLoadPageTest::TearDown();
    }

    // page (new) initialised and shown, its results kept.
    template <class T>
    T* show(T* page) {
        EXPECT_TRUE(page->init());
        page->autorelease();
        page->resultCallback = [this](int result) { results.push_back(result); };
        scene->addChild(page);
        // The input managers start on the next frame and take a release
        // only after a frame with the button up.
        step();
        step();
        return page;
    }
    static void put(const char* key, int value) { cocos2d::UserDefault::getInstance()->setIntegerForKey(key, value); }
    static int stored(const char* key) { return cocos2d::UserDefault::getInstance()->getIntegerForKey(key, -1); }
};

}  // namespace configtest
