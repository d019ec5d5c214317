// A character on a real GL context: the demo leader's page sprite with its
// palette bitmap drawn over it through the character's own paletted
// program, in the whole-palette mode and with only a changed colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/platform/FileUtils.h"
#include "field/objects/CelDataLayout.h"
#include "field/objects/Character.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/DemoDataCopy.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/field/DemoFieldFigure.h"
#include "tools/demodata/field/DemoPeople.h"

namespace {

class CharacterGLTest : public enginetest::GLTest {};

// The demo leader's (Pell's) colours.
constexpr enginetest::Rgba rgba(uint32_t rgb) {
    const DemoColour c = demoRgb(rgb);
    return {c.r, c.g, c.b, c.a};
}
constexpr enginetest::Rgba kTunic = rgba(demofield::kPellColours.tunic);
constexpr enginetest::Rgba kSkin = rgba(demofield::kPellColours.skin);
constexpr enginetest::Rgba kClear{0, 0, 0, 0};
constexpr float kCelHeight = 32.0f;  // the leader's cel, standing on its origin

}  // namespace

TEST_F(CharacterGLTest, BitmapPassShowsThePaletteOverThePage) {
    // The game state comes first, before the demo data's sound configuration
    // can be found: the test draws and needs no sound engine (whose audio
    // thread, failing to open a device under Xvfb, leaves a buffer of the
    // system library behind).
    auto work = std::make_unique<GameWork>();
    GameWork* const saved = gameWork;
    gameWork = work.get();
    testsupport::ScratchFolder data;
    std::string error;
    ASSERT_TRUE(testsupport::copyDemoData(data.path(), &error)) << error;
    cocos2d::FileUtils::getInstance()->setSearchPaths({data.path()});

    {
        Character leader;
        leader.mode = kCelModeShortDat;
        ASSERT_TRUE(leader.loadChara(0));
        ASSERT_NE(leader.programState, nullptr);
        leader.applyPaletteToSlot(0);
        leader.currentCel = 4;  // facing down
        leader.x = 100;
        leader.y = 100;
        cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(432, 224);
        ASSERT_NE(target, nullptr);
        auto draw = [&] {
            target->beginWithClear(0, 0, 0, 0);
            leader.drawCel(0, 224, true, false, nullptr, 255, true);
            target->end();
        };
        // The cel's top is 32 pixels above its origin: 224 - 100 + 32. The
        // walker stands kWalkerHeight pixels tall on the origin: under the
        // outline's top row its hair, its face, then its tunic.
        const float celTop = 156.0f;
        const float figureTop = celTop - (kCelHeight - demofield::kWalkerHeight);
        const float faceY = figureTop - 5.5f;
        const float tunicY = figureTop - 13.5f;

        work->optionData.graphicMode = 1;
        leader.setPaletteFromSlot(0);
        draw();
        expectNear(targetAt(target, 100.5f, tunicY), kTunic, 2, "tunic, whole palette");
        expectNear(targetAt(target, 100.5f, faceY), kSkin, 2, "face, whole palette");
        expectNear(targetAt(target, 88.5f, tunicY), kClear, 0, "beside the figure");

        // A palette effect turns the tunic red; outside the whole-palette
        // mode only that colour covers the page's art.
        work->commonData.paletteBanks[2][256 + 4] = cocos2d::Color4B(255, 0, 0, 255);
        work->optionData.graphicMode = 0;
        leader.setPaletteFromSlot(0);
        draw();
        expectNear(targetAt(target, 100.5f, tunicY), {255, 0, 0, 255}, 2, "tunic, changed colour");
        expectNear(targetAt(target, 100.5f, faceY), kSkin, 2, "face, page art");
        leader.unload();
    }
    gameWork = saved;
}
