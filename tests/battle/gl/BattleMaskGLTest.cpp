// The window emulation's two mask blends on a real GL target: the eraser
// clears where it is drawn, keep-inside clears where the mask is clear.
#include <gtest/gtest.h>

#include "battle/screen/BattleScreenMath.h"
#include "engine/2d/Sprite.h"
#include "tests/engine/gl/GLFixture.h"

namespace {

class BattleMaskGLTest : public enginetest::GLTest {
protected:
    // A 4 x 4 target filled with opaque red, then a 2 x 4 sprite of `colour`
    // over its half from x = left, drawn with `blend`.
    cocos2d::RenderTexture* masked(const cocos2d::BlendFunc& blend, enginetest::Rgba colour, float left) {
        cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(4, 4);
        target->beginWithClear(1.0f, 0.0f, 0.0f, 1.0f);
        cocos2d::Sprite* mask = cocos2d::Sprite::createWithTexture(solidTexture(2, 4, colour));
        mask->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        mask->setContentSize(cocos2d::Size(2.0f, 4.0f));
        mask->setPosition(cocos2d::Vec2(left, 0.0f));
        mask->setBlendFunc(blend);
        mask->visit();
        target->end();
        return target;
    }
};

TEST_F(BattleMaskGLTest, EraserClearsUnderItsCoverAndKeepInsideKeepsOnlyThere) {
    // The eraser (opaque cyan) over the left half.
    cocos2d::RenderTexture* erased = masked(battlescreen::kBlendErase, {0, 255, 255, 255}, 0.0f);
    expectNear(targetAt(erased, 1.0f, 2.0f), {0, 0, 0, 0}, 2, "erased under the cover");
    expectNear(targetAt(erased, 3.0f, 2.0f), {255, 0, 0, 255}, 2, "kept beside it");

    // A clear mask over the right half: keep-inside clears under it.
    cocos2d::RenderTexture* kept = masked(battlescreen::kBlendKeepInside, {0, 0, 0, 0}, 2.0f);
    expectNear(targetAt(kept, 1.0f, 2.0f), {255, 0, 0, 255}, 2, "kept inside");
    expectNear(targetAt(kept, 3.0f, 2.0f), {0, 0, 0, 0}, 2, "cleared outside");
}

}  // namespace
