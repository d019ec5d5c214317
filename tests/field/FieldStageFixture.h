// A field map with a small synthetic map of its own on the recording back
// end: two layers with chips, the attribute grid, chip pictures and layer
// textures, and paletted program states made from inline source, so the
// stage can be built and a frame painted without any file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/state/GameWork.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldMap.h"
#include "tests/field/FieldTestWork.h"
#include "tests/ui/EngineScene.h"
#include "tests/ui/MenuFixture.h"
#include "ui/input/VirtualController.h"

namespace stagetest {

class FieldStageTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        state = std::make_unique<fieldtest::FieldTestWork>();
        work = state->work.get();
        activeVirtualController = &pad;
        context = std::make_unique<FieldContext>(state->image, work);
        map = FieldMap::create();
        ASSERT_NE(map, nullptr);
        map->retain();
        map->fieldContext = context.get();
        context->fieldMap = map;
        context->logicFrames = 1;
        map->viewHeight = 192;
    }
    void TearDown() override {
        context->fieldMap = nullptr;
        map->release();
        context.reset();
        activeVirtualController = nullptr;
        state.reset();
        EngineScene::TearDown();
    }

    cocos2d::RecordingBackend* recorder() {
        return static_cast<cocos2d::RecordingBackend*>(director()->getRenderer()->getBackend());
    }

    // A texture of w x h pixels (any content), autoreleased.
    static cocos2d::Texture2D* blankTexture(int w, int h) {
        std::vector<unsigned char> px(static_cast<size_t>(w * h * 4), 0);
        auto* t = new cocos2d::Texture2D();
        t->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, w, h,
                        cocos2d::Size(static_cast<float>(w), static_cast<float>(h)));
        t->autorelease();
        return t;
    }
    static cocos2d::GLProgramState* inlineProgramState() {
        cocos2d::GLProgram* program = cocos2d::GLProgram::createWithByteArrays("void main() {}", "void main() {}");
        cocos2d::GLProgramState* s = cocos2d::GLProgramState::getOrCreateWithGLProgram(program);
        s->retain();
        return s;
    }

    // A w x h-chip map: layer 0 all chip 1, layer 1 all chip 2, the mapchip
    // pictures of pages 0 and 1, the layer textures, and the window over
    // the whole map.
    void buildMap(int mapId, int w, int h) {
        map->mapId = mapId;
        FieldLayerSet& set = map->layerSet;
        for (int layer = 0; layer < 3; ++layer) {
            set.layerWidth[layer] = w;
            set.layerHeight[layer] = h;
            work->commonData.mapLayers[layer].resize(w, h);
            for (uint8_t& cell : work->commonData.mapLayers[layer].cells()) cell = static_cast<uint8_t>(layer + 1);
        }
        work->commonData.attributeGrids[0].resize(w, h);
        FieldScrollData& scroll = work->fieldScrollData;
        scroll.windowLeft = 0;
        scroll.windowRight = w - 1;
        scroll.windowTop = 0;
        scroll.windowBottom = h - 1;
        map->mapWidth = 16 * w;
        map->mapHeight = 16 * h;
        for (int page = 0; page < 2; ++page) {
            if (set.mapchipTextures[page] != nullptr) set.mapchipTextures[page]->release();
            set.mapchipTextures[page] = blankTexture(512, 512);
            set.mapchipTextures[page]->retain();
        }
        set.buildLayerTextures(*map->chipStore, mapId);
        if (map->overlayState == nullptr) map->overlayState = inlineProgramState();
        if (map->fullState == nullptr) map->fullState = inlineProgramState();
        map->tellChangedTexels(true);
        map->updatePaletteTextures();
        for (int k = 0; k < 4; ++k) map->layerPriority[k] = static_cast<uint8_t>(3 - k);
        map->sortLayers();
    }

    std::unique_ptr<fieldtest::FieldTestWork> state;
    GameWork* work = nullptr;
    std::unique_ptr<FieldContext> context;
    FieldMap* map = nullptr;
    menutest::FakePad pad;
};

}  // namespace stagetest
