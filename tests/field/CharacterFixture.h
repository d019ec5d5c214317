// Characters for the drawing tests: a sheet parsed from built bytes and
// texture pages made in memory, drawn into a begun target of the recording
// back end.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/base/Director.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "field/objects/Character.h"
#include "tests/field/CelSheetBuilder.h"
#include "tests/field/FieldTestWork.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/ui/EngineScene.h"

namespace fieldtest {

// An RGBA8888 texture of w x h pixels, autoreleased.
inline cocos2d::Texture2D* makeTexture(int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0x40);
    auto* texture = new cocos2d::Texture2D();
    EXPECT_TRUE(texture->initWithData(px.data(), static_cast<ssize_t>(px.size()),
                                      cocos2d::Texture2D::PixelFormat::RGBA8888, w, h,
                                      cocos2d::Size(static_cast<float>(w), static_cast<float>(h))));
    texture->autorelease();
    return texture;
}

// Gives the character the sheet and `pageCount` pages (and, with bitmaps,
// one palette bitmap a page and a 16-colour own palette), as a load would.
inline void giveSheet(Character& c, const std::vector<uint8_t>& cel, bool bitmaps) {
    ASSERT_EQ(c.sheet.parse(cel.data(), cel.size()), CelData::LoadResult::kLoaded);
    for (int i = 0; i < c.sheet.pageCount; ++i) {
        cocos2d::Texture2D* page = makeTexture(256, 256);
        page->retain();
        c.pages.push_back(page);
        if (!bitmaps) continue;
        cocos2d::Texture2D* bitmap = makeTexture(128, 128);
        bitmap->retain();
        c.paletteBitmaps.push_back(bitmap);
        c.hasPaletteBitmaps = true;
    }
    if (bitmaps) {
        for (int i = 0; i < Character::kPaletteColours; ++i) {
            c.ownPalette.emplace_back(static_cast<GLubyte>(10 * i), 20, 30, i == 0 ? 0 : 255);
        }
    }
    c.unloaded = false;
}

// The engine, the game state, a sandbox with the shader files, and a 432 x
// 224 target begun for drawing.
class CharacterScene : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        state = std::make_unique<FieldTestWork>();
        files = std::make_unique<testsupport::FileLayerSandbox>();
        files->folder.write("Shaders/example_Simple.vsh", std::string("void main() {}\n"));
        files->folder.write("Shaders/ShaderDrawPalettedTexture.fsh", std::string("void main() {}\n"));
        target = cocos2d::RenderTexture::create(432, 224);
        ASSERT_NE(target, nullptr);
        target->retain();
    }
    void TearDown() override {
        target->release();
        files.reset();
        state.reset();
        EngineScene::TearDown();
    }
    cocos2d::RecordingBackend* recorder() {
        return static_cast<cocos2d::RecordingBackend*>(director()->getRenderer()->getBackend());
    }
    // The draws made by `draw` inside the begun target.
    template <class F>
    std::vector<cocos2d::RenderRecord> drawsOf(F draw) {
        target->begin();
        recorder()->clearRecords();
        draw();
        std::vector<cocos2d::RenderRecord> out;
        for (const cocos2d::RenderRecord* r : recorder()->draws()) out.push_back(*r);
        target->end();
        return out;
    }

    std::unique_ptr<FieldTestWork> state;
    std::unique_ptr<testsupport::FileLayerSandbox> files;
    cocos2d::RenderTexture* target = nullptr;
};

// Top-left corner of a recorded quad in target points (y up).
inline cocos2d::Vec2 topLeft(const cocos2d::RenderRecord& r) {
    float left = r.positions()[0].x;
    float top = r.positions()[0].y;
    for (const cocos2d::Vec2& p : r.positions()) {
        left = std::min(left, p.x);
        top = std::max(top, p.y);
    }
    return {left, top};
}

inline cocos2d::Size quadSize(const cocos2d::RenderRecord& r) {
    float left = r.positions()[0].x, right = left, bottom = r.positions()[0].y, top = bottom;
    for (const cocos2d::Vec2& p : r.positions()) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return {right - left, top - bottom};
}

}  // namespace fieldtest
