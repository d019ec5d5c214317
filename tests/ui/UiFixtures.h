#pragma once

// Shared set-up of the menu toolkit tests: a running scene at content scale
// factor 2, a sandboxed file layer (no font files, so labels use the system
// font), an empty sprite-frame cache and fresh label caches; plus small
// textures and a way to lend textures to the UI texture cache.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "EngineScene.h"
#include "core/files/UiTextureCache.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/renderer/Texture2D.h"
#include "tests/support/FileLayerSandbox.h"

namespace uitest {

inline void expectRect(const cocos2d::Rect& actual, const cocos2d::Rect& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.origin.x, expected.origin.x) << what;
    EXPECT_FLOAT_EQ(actual.origin.y, expected.origin.y) << what;
    EXPECT_FLOAT_EQ(actual.size.width, expected.size.width) << what;
    EXPECT_FLOAT_EQ(actual.size.height, expected.size.height) << what;
}

// A texture of width x height texels (autoreleased).
inline cocos2d::Texture2D* makeTexture(int width, int height) {
    auto* texture = new cocos2d::Texture2D();
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0xFF);
    texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), cocos2d::Texture2D::PixelFormat::RGBA8888,
                          width, height, cocos2d::Size(static_cast<float>(width), static_cast<float>(height)));
    texture->autorelease();
    return texture;
}

class MenuToolkitTest : public EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        director()->setContentScaleFactor(2.0f);
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        cocos2d::Label::purgeFontCaches();
    }
    void TearDown() override {
        for (auto& [name, texture] : lent_) {
            cocos2d::Texture2D*& slot = uiTextureCache[name];
            if (slot != nullptr) slot->release();
            slot = texture;
        }
        lent_.clear();
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        cocos2d::Label::purgeFontCaches();
        EngineScene::TearDown();
    }

    // Puts texture (may be null) in the UI texture cache under name until the
    // end of the test.
    void lendUiTexture(const std::string& name, cocos2d::Texture2D* texture) {
        if (lent_.count(name) == 0) {
            cocos2d::Texture2D*& slot = uiTextureCache[name];
            lent_[name] = slot;
            slot = nullptr;
        }
        cocos2d::Texture2D*& slot = uiTextureCache[name];
        if (texture != nullptr) texture->retain();
        if (slot != nullptr) slot->release();
        slot = texture;
    }

    testsupport::FileLayerSandbox files;

private:
    std::map<std::string, cocos2d::Texture2D*> lent_;  // what the cache held before
};

}  // namespace uitest
