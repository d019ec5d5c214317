/*
 * Checks the loading of pictures from a sandboxed folder into textures, and the cache that serves
 * user interface textures by short name. Each test writes its own files, loads them by relative
 * path and tells the results apart by their pixel size. A file that is missing or cannot be
 * decoded must give a null texture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/files/TextureLoader.h"
#include "core/files/UiTextureCache.h"
#include "engine/base/Director.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/PngBuilder.h"

namespace {

// Every channel byte is 200, so only the width and height distinguish one picture from another.
std::vector<uint8_t> smallPng(int w, int h) { return testsupport::makeRgbaPng(w, h, std::vector<uint8_t>(w * h * 4, 200)); }

class TextureLoaderTest : public ::testing::Test {
protected:
    // Destroying the director on both sides keeps engine state from passing between tests. The
    // sandbox is a member, so it still exists when TearDown runs.
    void SetUp() override { cocos2d::Director::destroyInstance(); }
    void TearDown() override { cocos2d::Director::destroyInstance(); }
    testsupport::FileLayerSandbox sandbox;
};

TEST_F(TextureLoaderTest, PicturesAndPalettedPictures) {
    sandbox.folder.write("Extension/a.png", smallPng(4, 2));
    sandbox.folder.write("Extension/broken.png", std::string("not a picture"));
    cocos2d::Image image;
    cocos2d::Texture2D* texture = loadTextureWithImage("Extension/a.png", image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    // The caller's image is filled as well as the texture, so its size can be read after the load.
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_NE(loadTexture("Extension/a.png"), nullptr);
    EXPECT_EQ(loadTexture("Extension/broken.png"), nullptr);
    EXPECT_EQ(loadTexture("Extension/missing.png"), nullptr);

    sandbox.folder.write("Game/pic.bmp", testsupport::makePalettedBmp(8, 2, 4, {0x102030}, std::vector<uint8_t>(8, 0x3A), 1));
    std::vector<cocos2d::Color4B> palette;
    cocos2d::Texture2D* indices = loadPalettedBmpTexture("Game/pic.bmp", palette);
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(indices->getPixelsWide(), 8);
    EXPECT_EQ(indices->getPixelFormat(), cocos2d::Texture2D::PixelFormat::RGBA8888);
    // The texels are palette indices, so filtering must not blend neighbours: halfway between
    // indices 2 and 4 lies 3, an unrelated colour.
    EXPECT_EQ(indices->getTexParameters().minFilter, static_cast<cocos2d::GLuint>(GL_NEAREST));
    EXPECT_EQ(palette.size(), 16u);
    sandbox.folder.write("Game/bad.bmp", std::string("BM"));
    EXPECT_EQ(loadPalettedBmpTexture("Game/bad.bmp", palette), nullptr);
    EXPECT_EQ(loadPalettedBmpTexture("Game/none.bmp", palette), nullptr);
}

TEST_F(TextureLoaderTest, UiTextureCacheLoadsByShortName) {
    sandbox.folder.write("Extension/waza_ninzuu.png", smallPng(2, 2));
    sandbox.folder.write("Extension/waza_ninzuu_battle.png", smallPng(6, 2));
    sandbox.folder.write("Localize/ja/png/button.png", smallPng(3, 3));
    sandbox.folder.write("Localize/en/png/button.png", smallPng(5, 5));
    // Language 0 must pick the ja button, 3 pixels wide; the en one would show up as 5.
    languageIndex = 0;
    preloadUiTextures();
    cocos2d::Director::getInstance()->mainLoop();  // the pool drains: the cache keeps its own reference
    ASSERT_NE(getUiTexture("imgTech"), nullptr);
    EXPECT_EQ(getUiTexture("imgTech")->getPixelsWide(), 2);
    EXPECT_EQ(getUiTexture("waza")->getPixelsWide(), 6);
    ASSERT_NE(getUiTexture("button"), nullptr);
    EXPECT_EQ(getUiTexture("button")->getPixelsWide(), 3);
    EXPECT_EQ(getUiTexture("menu_win"), nullptr);  // missing picture: stored as null
    EXPECT_TRUE(uiTextureCache.count("menu_win"));
    // Names whose picture is missing count too: only four of the looked-up pictures were written,
    // yet all 18 entries are there.
    EXPECT_EQ(uiTextureCache.size(), 18u);
    EXPECT_EQ(getUiTexture("no_such_name"), nullptr);
}

}  // namespace
