// A running scene with a game, a sandboxed save folder, message files whose
// lines name themselves ("start 16") and a scene flow that only records, for
// the tests of the save and load pages, their scenes and the menu hosts.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/state/GameWork.h"
#include "menu/saveload/SaveLoadPage.h"
#include "tests/app/ExtrasScenesFixture.h"
#include "ui/input/PadButton.h"

namespace savetest {

class SaveLoadPageTest : public extrastest::ExtrasSceneTest {
protected:
    void SetUp() override {
        ExtrasSceneTest::SetUp();
        for (const char* name : {"start", "menu", "small", "ev_title", "map"}) writeNumberedMessages(name, name, 160);
        loadMessages();
        work = std::make_unique<GameWork>();
        savedWork = gameWork;
        gameWork = work.get();
        resetFlow(kSceneSave);
    }
    // The flow as after sceneId was pushed over from.
    void flowAfterPush(int from, int sceneId, int argument) {
        resetFlow(from);
        SceneFlow::pushScene(sceneId, argument);
        flowDirector.pending = false;
        flowDirector.ops.clear();
        activeVirtualController = &pad;  // the push built the real controller
    }
    void TearDown() override {
        gameWork = savedWork;
        work.reset();
        ExtrasSceneTest::TearDown();
    }

    // A page of type T set up in mode, shown in the scene, its results kept.
    template <class T>
    T* openPage(int mode, bool withClose = false) {
        auto* page = new T();
        EXPECT_TRUE(page->init(mode, withClose));
        page->autorelease();
        page->resultCallback = [this](int result) { results.push_back(result); };
        scene->addChild(page);
        step();
        return page;
    }
    // Writes slot with a save of that gold and story progress.
    static void writeSlot(int slot, int32_t money, int32_t progress = 20, int32_t menuSlot = 0) {
        auto record = std::make_unique<SaveData>();
        record->names.money() = money;
        record->vars[512] = progress;  // play variable 0
        record->names.w[0] = 1;
        for (int k = 1; k < 9; ++k) record->names.w[k] = 0x80;
        record->menuSlot() = menuSlot;
        ASSERT_EQ(writeSaveSlot(slot, *record), 0);
    }
    // A folder in the place of the slot's file: its write fails.
    void blockSlot(int slot) const {
        ::mkdir((files->folder.path() + getSaveFileName(slot)).c_str(), 0755);
    }
    void tap(uint32_t key) {
        press(key);
        release(key);
    }
    // Frames for at least seconds.
    void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1; ++i) step();
    }

    std::unique_ptr<GameWork> work;
    GameWork* savedWork = nullptr;
    std::vector<int> results;
};

}  // namespace savetest
