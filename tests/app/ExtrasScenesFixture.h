// Shared set-up of the gallery, licence, manual and cloud-save scene tests: a
// running engine scene with a scripted pad, a sandboxed file layer, a
// message store built from files the test writes, and a scene flow whose
// director only records what the scenes report.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "shell/PersistentServiceNode.h"
#include "shell/SceneDirector.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"

namespace extrastest {

// Records the scene changes the scenes ask for; the change never completes, so a
// second result in the same test is ignored as it is in the game.
class RecordingDirector : public SceneDirector {
public:
    bool isNextScenePending() override { return pending; }
    cocos2d::Scene* getRunningScene() override { return nullptr; }
    void replaceScene(cocos2d::Scene*) override { record("replace"); }
    void pushScene(cocos2d::Scene*) override { record("push"); }
    void popScene() override { record("pop"); }
    void record(const std::string& op) {
        ops.push_back(op + " " + std::to_string(currentSceneId));
        pending = true;
    }

    bool pending = false;
    std::vector<std::string> ops;
};

class ExtrasSceneTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        director()->setContentScaleFactor(2.0f);
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        cocos2d::Label::purgeFontCaches();
        files = std::make_unique<testsupport::FileLayerSandbox>();
        resetSoundPort();
        savedMsgData = msgData;
        msgData = nullptr;
        setSceneDirector(&flowDirector);
        SceneFlow::reset();
        SceneFlow::setSceneBuilder([this](int, int) -> cocos2d::Scene* {
            cocos2d::Scene* next = cocos2d::Scene::create();
            next->retain();
            keptScenes.push_back(next);
            return next;
        });
    }
    void TearDown() override {
        scene->removeAllChildren();
        SceneFlow::setSceneBuilder(nullptr);
        SceneFlow::reset();
        setSceneDirector(nullptr);
        releasePersistentServiceNode();
        for (cocos2d::Scene* kept : keptScenes) kept->release();
        delete msgData;
        msgData = savedMsgData;
        files.reset();
        // The interface sounds the scenes played leave sound files behind.
        freeAllSoundFiles();
        resetSoundPort();
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        cocos2d::Label::purgeFontCaches();
        MenuTest::TearDown();
    }

    // Writes message file name ("msg/<name>.txt" of the current language)
    // with the lines given.
    void writeMessages(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        files->folder.write(getLocalizeFolder() + "msg/" + name + ".txt", text);
    }
    // count lines "<prefix> <n>", but for the lines given (number, text).
    void writeNumberedMessages(const std::string& name, const std::string& prefix, int count,
                               const std::vector<std::pair<int, std::string>>& replaced = {}) {
        std::vector<std::string> lines;
        for (int n = 0; n < count; ++n) lines.push_back(prefix + " " + std::to_string(n));
        for (const auto& [line, text] : replaced) lines.at(static_cast<size_t>(line)) = text;
        writeMessages(name, lines);
    }
    // Builds the message store from the files written so far.
    void loadMessages() {
        delete msgData;
        msgData = new MsgData();
        msgData->load();
    }
    // Lets the flow take one more result, as after a scene change. The flow
    // builds the service node with the game controller on its first change;
    // the scripted pad stays the active device.
    void resetFlow(int sceneId) {
        SceneFlow::reset();
        currentSceneId = sceneId;
        flowDirector.pending = false;
        flowDirector.ops.clear();
        activeVirtualController = &pad;
    }
    // A plain picture of w x h points registered as frame name.
    static void addFrame(const std::string& name, int w, int h) {
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrame::createWithTexture(
            uitest::makeTexture(w * 2, h * 2), cocos2d::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
        cocos2d::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }
    // The scene changes asked for, each with the scene id then current.
    std::string flowOps() const {
        std::string out;
        for (const std::string& op : flowDirector.ops) out += (out.empty() ? "" : ", ") + op;
        return out;
    }
    // The labels under node whose text is text.
    static int countLabels(cocos2d::Node* node, const std::string& text) {
        if (node == nullptr) return 0;
        int count = 0;
        if (auto* label = dynamic_cast<cocos2d::Label*>(node); label != nullptr && label->getString() == text) ++count;
        for (cocos2d::Node* child : node->getChildren()) count += countLabels(child, text);
        return count;
    }
    static cocos2d::Label* findLabel(cocos2d::Node* node, const std::string& text) {
        if (node == nullptr) return nullptr;
        if (auto* label = dynamic_cast<cocos2d::Label*>(node); label != nullptr && label->getString() == text) {
            return label;
        }
        for (cocos2d::Node* child : node->getChildren()) {
            if (cocos2d::Label* found = findLabel(child, text)) return found;
        }
        return nullptr;
    }

    std::unique_ptr<testsupport::FileLayerSandbox> files;
    RecordingDirector flowDirector;
    std::vector<cocos2d::Scene*> keptScenes;
    MsgData* savedMsgData = nullptr;
};

}  // namespace extrastest
