// The paletted shader pair the demo data ships, on a real GL context: the
// red channel of an index texture picks a colour of a 16 x 1 palette, and
// colour 0 stays transparent.
#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLProgramState.h"
#include "field/render/PalettedProgram.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/DemoDataCopy.h"

namespace {

class PalettedShaderGLTest : public enginetest::GLTest {};

// An RGBA8888 texture from pixels, nearest filtering, autoreleased.
cocos2d::Texture2D* makeTexture(const std::vector<unsigned char>& rgba, int w, int h) {
    auto* t = new cocos2d::Texture2D();
    t->initWithData(rgba.data(), static_cast<ssize_t>(rgba.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, w, h,
                    cocos2d::Size(static_cast<float>(w), static_cast<float>(h)));
    t->setAliasTexParameters();
    t->autorelease();
    return t;
}

TEST_F(PalettedShaderGLTest, IndexTextureLooksUpItsPalette) {
    testsupport::ScratchFolder data;
    std::string error;
    ASSERT_TRUE(testsupport::copyDemoData(data.path(), &error)) << error;
    cocos2d::FileUtils::getInstance()->setSearchPaths({data.path()});
    cocos2d::GLProgramState* state = makePalettedProgramState();
    ASSERT_NE(state, nullptr);
    state->setUniformFloat("offset", 0.0f);

    // A 16-colour palette: colour i = (16i, 255 - 16i, 7i, 255), colour 0 clear.
    std::vector<unsigned char> palette(16 * 4);
    for (int i = 1; i < 16; ++i) {
        palette[static_cast<size_t>(4 * i)] = static_cast<unsigned char>(16 * i);
        palette[static_cast<size_t>(4 * i + 1)] = static_cast<unsigned char>(255 - 16 * i);
        palette[static_cast<size_t>(4 * i + 2)] = static_cast<unsigned char>(7 * i);
        palette[static_cast<size_t>(4 * i + 3)] = 255;
    }
    state->setUniformTexture("u_texture1", makeTexture(palette, 16, 1));
    // Four texels holding 4-bit indexes 0, 1, 9 and 15 (stored times 16).
    const int indexes[4] = {0, 1, 9, 15};
    std::vector<unsigned char> texels(4 * 4, 0);
    for (int k = 0; k < 4; ++k) texels[static_cast<size_t>(4 * k)] = static_cast<unsigned char>(16 * indexes[k]);
    cocos2d::Texture2D* index = makeTexture(texels, 4, 1);

    cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(32, 8);
    ASSERT_NE(target, nullptr);
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithTexture(index);
    sprite->setGLProgramState(state);
    sprite->setAnchorPoint(cocos2d::Vec2(0, 0));
    sprite->setScale(16.0f);  // 4 x 1 texels of 2 x 0.5 points to 32 x 8 points
    target->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    target->end();
    for (int k = 0; k < 4; ++k) {
        const int i = indexes[k];
        const enginetest::Rgba want =
            i == 0 ? enginetest::Rgba{0, 0, 0, 0} : enginetest::Rgba{16 * i, 255 - 16 * i, 7 * i, 255};
        expectNear(targetAt(target, 8.0f * k + 4.0f, 4.0f), want, 2, "texel");
    }
    state->release();
}

}  // namespace
