// The demo data's leader sprite loads as the field loads party character 0
// and draws its two parts, page sprite and palette bitmap.
#include "tools/demodata/DemoDataGroups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "field/objects/CelDataLayout.h"
#include "field/objects/Character.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/ui/EngineScene.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/field/DemoPeople.h"

namespace {

class DemoDataFieldSpritesTest : public uitest::EngineScene {};

// The opaque colour 0xRRGGBB as the field's palettes hold it.
cocos2d::Color4B shownRgb(uint32_t rgb) {
    const DemoColour c = demoRgb(rgb);
    return cocos2d::Color4B(c.r, c.g, c.b, c.a);
}

}  // namespace

TEST_F(DemoDataFieldSpritesTest, TheLeaderWalksInTwelveCels) {
    testsupport::FileLayerSandbox files;
    std::string error;
    ASSERT_TRUE(writeFieldSpriteDemoData(files.folder.path(), &error)) << error;
    files.folder.write("Shaders/example_Simple.vsh", std::string("void main() {}\n"));
    files.folder.write("Shaders/ShaderDrawPalettedTexture.fsh", std::string("void main() {}\n"));
    auto work = std::make_unique<GameWork>();
    GameWork* const saved = gameWork;
    gameWork = work.get();

    Character leader;
    leader.mode = kCelModeShortDat;  // a party sprite
    ASSERT_TRUE(leader.loadChara(0));
    EXPECT_FALSE(leader.unloaded);
    EXPECT_EQ(leader.sheet.cellCount, 12);
    EXPECT_EQ(leader.sheet.maxPartCount, 2);
    ASSERT_EQ(leader.pages.size(), 1u);
    ASSERT_TRUE(leader.hasPaletteBitmaps);
    ASSERT_GE(leader.ownPalette.size(), 7u);
    EXPECT_EQ(leader.ownPalette[4], shownRgb(demofield::kPellColours.tunic));

    leader.applyPaletteToSlot(0);
    leader.setPaletteFromSlot(0);
    leader.currentCel = 4;  // facing down, first step
    auto* target = cocos2d::RenderTexture::create(432, 224);
    ASSERT_NE(target, nullptr);
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(director()->getRenderer()->getBackend());
    target->begin();
    recorder->clearRecords();
    leader.drawCel(0, 224, true, false, nullptr, 255, false);
    const auto draws = recorder->draws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0]->sourceRect, cocos2d::Rect(64 + 16, 0, 16, 16));
    EXPECT_EQ(draws[2]->sourceRect, cocos2d::Rect(64 + 16, 16, 16, 16));
    EXPECT_EQ(draws[3]->sourceRect, cocos2d::Rect(40, 8, 8, 8));
    target->end();
    leader.unload();
    gameWork = saved;
}


// Every field figure the demo writes loads as the field loads a character
// file: twelve cels of the figure's parts, one page, its palette bitmap and
// colours of its own. Each person wears their own hair and tunic, and no
// one but Pell his (a player looks for him among the people he meets).
TEST_F(DemoDataFieldSpritesTest, EveryFigureWalksInTwelveCelsOfItsOwnColours) {
    constexpr size_t kHair = 3;
    constexpr size_t kTunic = 4;
    struct Figure {
        int number;
        int partsPerCel;
        size_t colour;
        cocos2d::Color4B rgba;
        std::string who;
    };
    std::vector<Figure> figures = {
        {100, 4, 3, cocos2d::Color4B(0x60, 0xA8, 0x48, 255), "the mite's highlight"},
    };
    for (const demofield::DemoPerson& person : demofield::kDemoPeople) {
        figures.push_back({person.charaFile, 2, kHair, shownRgb(person.colours.hair), std::string(person.who) + "'s hair"});
        figures.push_back({person.charaFile, 2, kTunic, shownRgb(person.colours.tunic), std::string(person.who) + "'s tunic"});
    }
    testsupport::FileLayerSandbox files;
    std::string error;
    ASSERT_TRUE(writeFieldSpriteDemoData(files.folder.path(), &error)) << error;
    auto work = std::make_unique<GameWork>();
    GameWork* const saved = gameWork;
    gameWork = work.get();
    for (const Figure& f : figures) {
        Character figure;
        figure.mode = kCelModeShortDat;
        ASSERT_TRUE(figure.loadChara(f.number)) << f.who;
        EXPECT_EQ(figure.sheet.cellCount, 12) << f.who;
        EXPECT_EQ(figure.sheet.maxPartCount, f.partsPerCel) << f.who;
        EXPECT_EQ(figure.pages.size(), 1u) << f.who;
        ASSERT_GT(figure.ownPalette.size(), f.colour) << f.who;
        EXPECT_EQ(figure.ownPalette[f.colour], f.rgba) << f.who;
        figure.unload();
    }
    gameWork = saved;

    const demofield::WalkerColours& pell = demofield::kPellColours;
    for (const demofield::DemoPerson& a : demofield::kDemoPeople) {
        if (a.charaFile != demofield::kPellCharacter) {
            EXPECT_NE(a.colours.tunic, pell.tunic) << a.who << " wears Pell's tunic";
            EXPECT_NE(a.colours.hair, pell.hair) << a.who << " has Pell's hair";
        }
        for (const demofield::DemoPerson& b : demofield::kDemoPeople) {
            if (&a == &b) continue;
            EXPECT_NE(a.charaFile, b.charaFile) << a.who << " and " << b.who << " share a figure";
            EXPECT_FALSE(a.colours.tunic == b.colours.tunic && a.colours.hair == b.colours.hair)
                << a.who << " and " << b.who << " look alike";
        }
    }
}
