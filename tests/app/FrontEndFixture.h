// A running engine with a scripted pad, a sandboxed file layer, a game-work
// object and a message store of the test's own lines, and the scene flow
// building the front-end scenes the test names for real (every other id
// gets an empty scene whose id is recorded).
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/SceneGroups.h"
#include "core/MsgData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "shell/PersistentServiceNode.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"
#include "tools/demodata/DemoData.h"
#include "ui/input/VirtualController.h"

namespace frontendtest {

class FrontEndTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        // The service node installs the game controller; the scripted pad
        // takes its place.
        getPersistentServiceNode();
        activeVirtualController = &pad;
        padNavigationActive = 0;
        savedWork = gameWork;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        savedStore = msgData;
        msgData = &store;
        SceneFlow::reset();
        SceneFlow::setSceneBuilder([this](int id, int argument) -> cocos2d::Scene* {
            if (realIds.count(id) != 0) return buildFrontEndScene(id, argument);
            built.push_back(id);
            if (onBuild) onBuild(id);
            return cocos2d::Scene::create();
        });
    }
    void TearDown() override {
        freeAllSoundFiles();  // the effects the pages played
        SceneFlow::reset();
        cocos2d::Director::destroyInstance();
        SceneFlow::setSceneBuilder(nullptr);
        releasePersistentServiceNode();
        msgData = savedStore;
        gameWork = savedWork;
        activeVirtualController = nullptr;
        padNavigationActive = 0;
        MenuToolkitTest::TearDown();
    }

    // Replaces a message file of the English folder with lines (line n is
    // lines[n]) and reloads the store.
    void writeMessages(const std::string& file, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        files.folder.write("Localize/en/msg/" + file, text);
        store.load();
    }

    // Builds scene id through the flow and shows it; null when it was not
    // built. real: the front-end builder makes it (else an empty scene).
    cocos2d::Scene* start(int id, bool real = true) {
        if (real) realIds.insert(id);
        cocos2d::Scene* shown = SceneFlow::createScene(id, 0);
        if (shown == nullptr) return nullptr;
        director()->replaceScene(shown);
        frame();
        return shown;
    }
    // start() and one more frame, in which the page's input manager sees
    // nothing held (a button held when a page appears does not count).
    cocos2d::Scene* startPage(int id) {
        cocos2d::Scene* shown = start(id);
        frame();
        return shown;
    }
    // The layer the front-end builder put into scene (the first child that
    // is not the service node).
    template <class T>
    T* layerOf(cocos2d::Scene* shown) {
        for (cocos2d::Node* child : shown->getChildren()) {
            if (T* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }

    // Pad steps: one frame each, the words cleared afterwards.
    void press(uint32_t bits) {
        pad.held |= bits;
        pad.pressed = bits;
        pad.repeated = bits;
        step();
    }
    void release(uint32_t bits) {
        pad.held &= ~bits;
        pad.released = bits;
        step();
    }
    void tap(uint32_t bits) {
        press(bits);
        release(bits);
    }
    void step() {
        frame();
        pad.pressed = pad.released = pad.repeated = 0;
    }
    void tapAt(float x, float y) {
        touchBegan(0, x, y);
        touchEnded(0, x, y);
    }
    // Lends the menu pictures (plain textures) so that the menu frames exist,
    // and writes the mode pages' picture.
    void provideMenuPictures() {
        lendUiTexture("menu_win", uitest::makeTexture(512, 512));
        lendUiTexture("return", uitest::makeTexture(128, 64));
        lendUiTexture("yazirushi", uitest::makeTexture(256, 128));
        lendUiTexture("button", uitest::makeTexture(512, 128));
        lendUiTexture("cursor", uitest::makeTexture(96, 32));
        files.folder.write("Extension/battle_mode.png", placeholderPng(512, 384, 7));
    }
    // The middle of node in world coordinates.
    static cocos2d::Vec2 centreOf(const cocos2d::Node* node) {
        const cocos2d::Size size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::Vec2(size.width / 2, size.height / 2));
    }
    void tapNode(const cocos2d::Node* node) {
        const cocos2d::Vec2 at = centreOf(node);
        tapAt(at.x, at.y);
    }

    // Sound commands processed since the last call.
    int takeSoundCount() {
        const int count = soundPort()->soundPortState.commandCount - soundMark;
        soundMark = soundPort()->soundPortState.commandCount;
        return count;
    }

    menutest::FakePad pad;
    std::unique_ptr<GameWork> work;
    MsgData store;
    std::set<int> realIds;
    std::vector<int> built;  // ids the flow asked for that are not real here
    std::function<void(int)> onBuild;  // called as each of those is built
    int soundMark = 0;

private:
    GameWork* savedWork = nullptr;
    MsgData* savedStore = nullptr;
};

}  // namespace frontendtest
