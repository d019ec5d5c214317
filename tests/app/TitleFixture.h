// A running headless scene with the game state the title and the era select
// read: a game-work object, the memory image, message texts from a sandboxed
// data folder, a scripted pad, and a scene flow whose scene changes are only
// recorded ("replace 17", "push 29", "pop").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "shell/PersistentServiceNode.h"
#include "shell/SceneDirector.h"
#include "shell/SceneFlow.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"
#include "ui/input/VirtualController.h"

namespace titletest {

class RecordingDirector : public SceneDirector {
public:
    bool isNextScenePending() override { return false; }
    cocos2d::Scene* getRunningScene() override { return nullptr; }
    void replaceScene(cocos2d::Scene* scene) override { log.push_back("replace " + std::to_string(scene->getTag())); }
    void pushScene(cocos2d::Scene* scene) override { log.push_back("push " + std::to_string(scene->getTag())); }
    void popScene() override { log.push_back("pop"); }

    std::vector<std::string> log;
};

class TitleTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        getPersistentServiceNode();
        activeVirtualController = &pad;
        work = std::make_unique<GameWork>();
        savedWork = gameWork;
        gameWork = work.get();
        createMemoryImage();
        memoryImage->fill(0, 0, 0x30000);
        savedStore = msgData;
        msgData = &store;
        setSceneDirector(&flow);
        SceneFlow::setSceneBuilder([](int id, int) {
            cocos2d::Scene* scene = cocos2d::Scene::create();
            scene->setTag(id);
            return scene;
        });
    }
    void TearDown() override {
        SceneFlow::setSceneBuilder(nullptr);
        SceneFlow::reset();
        setSceneDirector(nullptr);
        msgData = savedStore;
        activeVirtualController = nullptr;
        MenuToolkitTest::TearDown();
        releasePersistentServiceNode();
        gameWork = savedWork;
        work.reset();
    }

    // Writes message lines (slot -> line -> text) and loads them.
    void setMessages(const std::map<int, std::map<int, std::string>>& slots) {
        for (const auto& [slot, lines] : slots) {
            std::string text;
            int next = 0;
            for (const auto& [line, value] : lines) {
                for (; next < line; ++next) text += "\n";
                text += value + "\n";
                ++next;
            }
            files.folder.write(getLocalizeFolder() + MsgData::fileNameOfSlot(slot), text);
        }
        store.load();
    }

    // One frame in which the buttons are pressed (and repeated).
    void press(uint32_t bits) {
        pad.pressed = pad.repeated = bits;
        frame();
        pad.pressed = pad.repeated = 0;
    }
    // One frame in which the buttons are released.
    void release(uint32_t bits) {
        pad.released = bits;
        frame();
        pad.released = 0;
    }
    std::string takeLog() {
        std::string out;
        for (const std::string& entry : flow.log) out += entry + ";";
        flow.log.clear();
        return out;
    }

    menutest::FakePad pad;
    RecordingDirector flow;
    std::unique_ptr<GameWork> work;
    GameWork* savedWork = nullptr;
    MsgData store;
    MsgData* savedStore = nullptr;
};

}  // namespace titletest
