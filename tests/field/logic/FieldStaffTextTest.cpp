// The staff-text screen from script to stage on the recording back end: the
// staff-text opcodes start credit blocks, place them and clear the screen,
// the stage built afterwards leaves the third layer out, and a painted frame
// writes each shown block's credit lines into "RT" with the staff font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/tables/StaticTables.h"
#include "engine/2d/RenderTexture.h"
#include "field/render/FieldStageLayout.h"
#include "field/script/AtelInterpreter.h"
#include "tests/field/AtelScriptFixture.h"
#include "tests/field/FieldStageFixture.h"
#include "field/logic/FieldEntry.h"

namespace {

constexpr int kFontWidth = 128;  // the test's staff font picture: 16 glyphs of 8 pixels a row

class FieldStaffTextTest : public stagetest::FieldStageTest {
protected:
    void SetUp() override {
        FieldStageTest::SetUp();
        cocos2d::Texture2D* font = blankTexture(kFontWidth, 16);
        font->retain();  // the context releases its staff font
        context->staffFont = font;
    }

    // Loads a one-object script of .db rows and runs it to its halt.
    void runScript(const std::string& rows) {
        const std::string source = ateltest::objectRow({"start"}) + "start: ret\n" + rows + " halt\n";
        scriptasm::Script script = scriptasm::assemble(ateltest::opcodes(), source);
        ASSERT_TRUE(script.ok()) << script.error;
        std::vector<uint8_t> file{1};
        file.insert(file.end(), script.bytes.begin(), script.bytes.end());
        atelscript::copyScript(*state->image, file.data(), file.size());
        AtelInterpreter& in = context->atel();
        ASSERT_EQ(in.initObjects(), kAtelRun);
        for (int turn = 0; turn < 32; ++turn) {
            work->playData.opcodeBudget = AtelInterpreter::kDefaultBudget;
            in.runObject(0);
        }
    }

    // The glyphs drawn into "RT" in the last frame.
    std::vector<const cocos2d::RenderRecord*> glyphs() {
        auto* rt = dynamic_cast<cocos2d::RenderTexture*>(map->stage.effect->getChildByName(fieldstage::kEffectTargetName));
        std::vector<const cocos2d::RenderRecord*> out;
        if (rt == nullptr) return out;
        for (const cocos2d::RenderRecord* d : recorder()->draws(rt->getTargetId())) {
            if (d->textureWidth == kFontWidth) out.push_back(d);
        }
        return out;
    }

    // The number of glyphs of credit page `page` as the screen shows it.
    static size_t pageGlyphs(int page) {
        size_t n = 0;
        for (int j = 0; j < staffCreditLineCounts[page]; ++j) {
            n += std::strlen(staffCreditsTable[kStaffCreditLines * page + j]);
        }
        return n;
    }

    static float left(const cocos2d::RenderRecord* d) {
        float x = d->positions().empty() ? 0.0f : d->positions()[0].x;
        for (const cocos2d::Vec2& p : d->positions()) x = std::min(x, p.x);
        return x;
    }
    static float top(const cocos2d::RenderRecord* d) {
        float y = d->positions().empty() ? 0.0f : d->positions()[0].y;
        for (const cocos2d::Vec2& p : d->positions()) y = std::max(y, p.y);
        return y;
    }
};

TEST_F(FieldStaffTextTest, ScriptBlocksShowTheirCreditPagesOnTheStage) {
    buildMap(10, 16, 12);
    map->layerSet.layer2Present = 1;
    // Two blocks: one at tile (4, 6), the next placed relative to the last
    // line before it (20 tiles right, 10 down).
    runScript(" .db 0x29 5 0x2F 4 6 0x32 0x2F 4 7 0x32\n"
              " .db 0x29 3 0x2F 120 110 0x32\n");
    const FieldEffectState& e = context->effects;
    ASSERT_EQ(e.staffText, 1);
    EXPECT_EQ(e.textBlockCount, 2);
    EXPECT_EQ(e.blockX[1], 24);
    EXPECT_EQ(e.blockY[1], 17);

    // The stage built after the start-up scripts leaves the third layer out.
    map->createRenderTargets();
    EXPECT_EQ(map->stage.thirdLayer, nullptr);

    recorder()->clearRecords();
    map->paintFrame(0.0f);
    const std::vector<const cocos2d::RenderRecord*> drawn = glyphs();
    ASSERT_EQ(drawn.size(), pageGlyphs(0) + pageGlyphs(1));
    // The first glyph of page 0: "RT" puts the view's left edge at 384 and
    // its top line at 256 - 32; tile (4, 6) is 32 right and 48 down.
    EXPECT_FLOAT_EQ(left(drawn[0]), 384.0f + 32.0f);
    EXPECT_FLOAT_EQ(top(drawn[0]), 224.0f - 48.0f);

    // Clearing the screen hides both; the next block is page 2.
    runScript(" .db 0x2A 0x29 4 0x2F 2 3 0x32\n");
    EXPECT_EQ(e.textBlockBase, 2);
    recorder()->clearRecords();
    map->paintFrame(0.0f);
    const std::vector<const cocos2d::RenderRecord*> next = glyphs();
    ASSERT_EQ(next.size(), pageGlyphs(2));
    EXPECT_FLOAT_EQ(left(next[0]), 384.0f + 16.0f);

    // A new map starts without the screen and goes on from page 3.
    fieldentry::resetMapState(*context);
    EXPECT_EQ(e.staffText, 0);
    EXPECT_EQ(e.textBlockBase, 3);
    recorder()->clearRecords();
    map->paintFrame(0.0f);
    EXPECT_TRUE(glyphs().empty());
}

}  // namespace
