// The window emulation's two mask blends on a real GL target: the eraser
// clears where it is drawn, keep-inside keeps only where the mask is opaque.
#include <gtest/gtest.h>

#include "battle/BattleScreenMath.h"
#include "engine/Sprite.h"
#include "tests/engine/gl/GLFixture.h"

namespace {

class BattleMaskGLTest : public enginetest::GLTest {
protected:
    // A 4 x 4 target filled with opaque red, then a 4 x 4 mask sprite drawn
    // over it with `blend`; the mask's left half is opaque, its right half
    // clear.
    cocos2d::RenderTexture* masked(const cocos2d::BlendFunc& blend) {
        cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(4, 4);
        target->beginWithClear(1.0f, 0.0f, 0.0f, 1.0f);
        std::vector<unsigned char> px(8 * 8 * 4, 0);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 4; ++x) {
                unsigned char* p = &px[static_cast<size_t>((y * 8 + x) * 4)];
                p[1] = 255;
                p[2] = 255;
                p[3] = 255;
            }
        }
        auto* texture = new cocos2d::Texture2D();
        texture->initWithData(px.data(), static_cast<ssize_t>(px.size()), cocos2d::Texture2D::PixelFormat::RGBA8888, 8, 8,
                              cocos2d::Size(4.0f, 4.0f));
        texture->autorelease();
        cocos2d::Sprite* mask = cocos2d::Sprite::createWithTexture(texture);
        mask->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        mask->setBlendFunc(blend);
        mask->visit();
        target->end();
        return target;
    }
};

TEST_F(BattleMaskGLTest, EraserClearsUnderItsCoverAndKeepInsideKeepsOnlyThere) {
    cocos2d::RenderTexture* erased = masked(battlescreen::kBlendErase);
    expectNear(targetAt(erased, 1.0f, 2.0f), {0, 0, 0, 0}, 2, "erased under the cover");
    expectNear(targetAt(erased, 3.0f, 2.0f), {255, 0, 0, 255}, 2, "kept beside it");

    cocos2d::RenderTexture* kept = masked(battlescreen::kBlendKeepInside);
    expectNear(targetAt(kept, 1.0f, 2.0f), {255, 0, 0, 255}, 2, "kept inside");
    expectNear(targetAt(kept, 3.0f, 2.0f), {0, 0, 0, 0}, 2, "cleared outside");
}

}  // namespace
