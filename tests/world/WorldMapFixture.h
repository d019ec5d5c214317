// A WorldMap on the recording back end with a small world's files, chip
// pictures, weather and mark pictures and shader text in a sandbox folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/2d/RenderTexture.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/ui/EngineScene.h"
#include "tests/ui/MenuFixture.h"
#include "tests/world/WorldFilesFixture.h"
#include "tests/world/WorldTestWork.h"
#include "ui/input/VirtualController.h"
#include "world/map/WorldMap.h"

namespace worldtest {

class WorldMapTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        state = std::make_unique<WorldTestWork>();
        activeVirtualController = &pad;
        sandbox.folder.write("Shaders/example_Simple.vsh", std::string("void main() {}\n"));
        sandbox.folder.write("Shaders/ShaderDrawPalettedTexture.fsh", std::string("void main() {}\n"));
    }
    void TearDown() override {
        if (map != nullptr) {
            map->removeFromParent();
            map->release();
        }
        map = nullptr;
        activeVirtualController = nullptr;
        state.reset();
        EngineScene::TearDown();
    }
    // A map of world index with its files written; loaded unless told not to.
    void makeMap(int index, bool load = true, int layerVariant = 0) {
        writeSmallWorld(sandbox.folder, index);
        writeWorldPictures(sandbox.folder, index);
        map = WorldMap::create();
        ASSERT_NE(map, nullptr);
        map->retain();
        map->layerVariant = layerVariant;
        if (load) {
            ASSERT_TRUE(map->loadMapSet(index));
        } else {
            map->worldIndex = index;
        }
        scene->addChild(map);
    }
    cocos2d::RecordingBackend* recorder() {
        return static_cast<cocos2d::RecordingBackend*>(director()->getRenderer()->getBackend());
    }
    // Draws into the target of a render texture since the records were cleared.
    size_t drawsInto(cocos2d::RenderTexture* target);

    testsupport::FileLayerSandbox sandbox;
    std::unique_ptr<WorldTestWork> state;
    menutest::FakePad pad;
    WorldMap* map = nullptr;
};

inline size_t WorldMapTest::drawsInto(cocos2d::RenderTexture* target) {
    return target != nullptr ? recorder()->draws(target->getTargetId()).size() : 0;
}

}  // namespace worldtest
