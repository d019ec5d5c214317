// The object sprite sync and the two sprite passes: the draw order by
// sprite pass and depth, the split of objects between the low and the high
// pass, silhouettes of overlapped objects, and the exclamation mark.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/files/UiTextureCache.h"
#include "core/state/GameWork.h"
#include "engine/renderer/GLConstants.h"
#include "field/context/FieldContext.h"
#include "field/objects/CelDataLayout.h"
#include "field/objects/FieldObjectSprites.h"
#include "field/script/AtelObjectFields.h"
#include "tests/field/CharacterFixture.h"
#include "field/render/FieldSpritePasses.h"

using fieldtest::makeCelSheet;

namespace {

constexpr int kNormalKind = 0x80;  // a draw priority without a rule of its own

class FieldObjectSpritesTest : public fieldtest::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        context = std::make_unique<FieldContext>(state->image, state->work.get());
        for (int& entry : context->depthList) entry = -1;
    }
    void TearDown() override {
        context.reset();
        CharacterScene::TearDown();
    }
    AtelObject& object(int i) { return state->work->commonData.fieldObjects[i]; }
    // Object i with a character of one cel: an upper part (y -32) and a
    // lower part (y -16), on a texture of its own.
    Character* place(int i, int32_t drawWord, int pass = 1) {
        auto* c = new Character();
        fieldtest::giveSheet(*c, makeCelSheet(true, 128, {{{0, 0, -32, 0}, {1, 0, -16, 0}}, {{2, 0, -16, 0}}}, 1),
                             false);
        context->npcCharacters[i] = c;
        AtelObject& o = object(i);
        o.v[atelword::kVisible] = 1;
        o.v[atelword::kDrawWord] = drawWord;
        o.v[atelword::kDrawPriority] = kNormalKind;
        o.v[objectsprite::kSpritePass] = pass;
        o.v[objectsprite::kCelShown] = objectsprite::kKeepCel;
        o.v[atelword::kPosX] = 0x800 + 0x100 * i;
        o.v[atelword::kPosY] = 0x900;
        return c;
    }
    void depth(std::vector<int> order) {
        for (size_t k = 0; k < order.size(); ++k) context->depthList[k] = order[k];
        context->listCount = static_cast<int>(order.size());
    }
    // Draws per texture (one texture per character) and the source rows
    // drawn, by pass.
    std::vector<cocos2d::RenderRecord> lowPass() {
        return drawsOf([&] { spritepass::drawLowSpritePass(*context); });
    }
    std::vector<cocos2d::RenderRecord> highPass() {
        return drawsOf([&] { spritepass::drawHighSpritePass(*context); });
    }
    unsigned texture(int i) { return context->npcCharacters[i]->pages[0]->getSerial(); }

    std::unique_ptr<FieldContext> context;
};

}  // namespace

TEST_F(FieldObjectSpritesTest, SyncOrdersByPassThenFromTheBackOfTheDepthList) {
    FieldScrollData& scroll = state->work->fieldScrollData;
    scroll.fineX[0] = 13;
    scroll.viewLeft = 3;
    scroll.fineY[0] = 10;
    scroll.viewTop = 2;
    place(0, 0x2020, 1);
    place(1, 0x2020, 2);
    place(2, 0x2020, 1);
    place(3, 0x2020, 0);
    place(4, 0x2020, 2);
    object(4).v[atelword::kVisible] = 0x81;  // removed
    place(5, 0x2020, 1);
    context->npcCharacters[5]->visible = false;
    object(2).v[objectsprite::kCelShown] = 1;
    object(2).v[atelword::kDrawPriority] = objectsprite::kKindCutOut;
    depth({0, 1, 2, 3, 4, 5, 6});
    objectsprite::syncObjectSprites(*context);

    EXPECT_EQ(context->listCount, 4);
    EXPECT_EQ((std::vector<int>(context->drawList, context->drawList + 4)), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(context->listKind8Count, 1);
    EXPECT_EQ(context->listHasKind8, 1);
    const Character& c0 = *context->npcCharacters[0];
    EXPECT_EQ(c0.x, (0x800 >> 4) + 64 - 5 - 24);
    EXPECT_EQ(c0.y, (0x900 >> 4) - 2 - 16);
    EXPECT_EQ(c0.currentCel, 0);  // 255 keeps the cel
    EXPECT_EQ(context->npcCharacters[2]->currentCel, 1);

    // An empty depth list draws nothing and leaves the counters cleared.
    context->listCount = 0;
    objectsprite::syncObjectSprites(*context);
    EXPECT_EQ(context->listCount, 0);
    EXPECT_EQ(context->listKind8Count, 0);
    EXPECT_TRUE(lowPass().empty());
}

TEST_F(FieldObjectSpritesTest, DrawWordsSplitObjectsBetweenThePasses) {
    struct Case {
        int32_t drawWord;
        std::vector<int> lowRows;  // source rows of the parts each pass draws
        std::vector<int> highRows;
    };
    // Chip 0 (the upper part) lies at row 0, chip 1 (the lower) at column 8.
    const Case cases[] = {
        {0x2020, {0, 8}, {}},
        {0x3030, {}, {0, 8}},
        {0x2030, {0}, {8}},  // upper half low, lower half high: drawn twice
        {0x3020, {8}, {0}},
        {0x1010, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.drawWord);
        if (Character* old = context->npcCharacters[0]) {
            old->unload();
            delete old;
        }
        place(0, c.drawWord);
        depth({0});
        objectsprite::syncObjectSprites(*context);
        for (int pass = 0; pass < 2; ++pass) {
            const auto draws = pass == 0 ? lowPass() : highPass();
            std::vector<int> columns;
            for (const auto& d : draws) columns.push_back(static_cast<int>(d.sourceRect.origin.x));
            EXPECT_EQ(columns, pass == 0 ? c.lowRows : c.highRows) << "pass " << pass;
        }
    }
}

TEST_F(FieldObjectSpritesTest, KindsAndTheTitleDemo) {
    place(0, 0x2020);
    place(1, 0x2020);
    place(2, 0x3030);
    place(3, 0x3030);
    object(0).v[atelword::kDrawPriority] = objectsprite::kKindHidden;
    object(1).v[atelword::kDrawPriority] = objectsprite::kKindCutOut;
    depth({0, 1, 2, 3});
    objectsprite::syncObjectSprites(*context);
    // Hidden: never; cut-out: a silhouette in both passes whatever its word.
    auto low = lowPass();
    ASSERT_EQ(low.size(), 2u);
    for (const auto& d : low) {
        EXPECT_EQ(d.textureId, texture(1));
        EXPECT_EQ(d.blend, (cocos2d::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}));
    }
    EXPECT_EQ(highPass().size(), 2u + 2u + 2u);

    // The title's demo on map 432 brings depth positions 2 and 3 forward
    // with their upper halves.
    state->work->commonData.demoActive = 1;
    state->work->playData.mapId = 432;
    objectsprite::syncObjectSprites(*context);
    EXPECT_EQ(object(2).v[atelword::kDrawWord], 0x3020);
    EXPECT_EQ(object(3).v[atelword::kDrawWord], 0x3020);
    EXPECT_EQ(object(1).v[atelword::kDrawWord], 0x2020);
}

TEST_F(FieldObjectSpritesTest, HighObjectsTakeTheSilhouetteOfLaterObjectsTheyOverlap) {
    place(0, 0x3030);
    place(1, 0x2030);
    place(2, 0x2020);  // low only: never part of an overlap
    object(1).v[atelword::kPosX] = object(0).v[atelword::kPosX] + 0x40;  // four pixels to the right
    depth({2, 1, 0});
    objectsprite::syncObjectSprites(*context);
    ASSERT_EQ((std::vector<int>(context->drawList, context->drawList + 3)), (std::vector<int>{0, 1, 2}));
    lowPass();  // the frame's low pass leaves every object's bounds
    const auto draws = highPass();
    ASSERT_EQ(draws.size(), 2u + 1u + 1u);
    const cocos2d::BlendFunc cut{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
    EXPECT_EQ(draws[0].textureId, texture(0));
    EXPECT_EQ(draws[1].textureId, texture(0));
    // Object 1's upper half (it lies in the low layer) cut into object 0.
    EXPECT_EQ(draws[2].textureId, texture(1));
    EXPECT_EQ(draws[2].blend, cut);
    EXPECT_EQ(draws[2].sourceRect.origin.x, 0);
    // Then object 1's own lower half.
    EXPECT_EQ(draws[3].textureId, texture(1));
    EXPECT_NE(draws[3].blend, cut);
    EXPECT_EQ(draws[3].sourceRect.origin.x, 8);

    // Apart, each is drawn once and whole for its half.
    object(1).v[atelword::kPosX] = object(0).v[atelword::kPosX] + 0x400;
    depth({2, 1, 0});
    objectsprite::syncObjectSprites(*context);
    lowPass();
    EXPECT_EQ(highPass().size(), 3u);

    // Maps 355, 311 and 308 draw the objects again over the low pass.
    const size_t plain = lowPass().size();
    state->work->playData.mapId = 355;
    // Objects 1 (its upper half, the clip the low pass left) and 2; object 0 is all high.
    EXPECT_EQ(lowPass().size(), plain + 1u + 2u);
    state->work->playData.mapId = 311;  // there only characters with mode bit 0
    context->npcCharacters[2]->mode = kCelModeShortDat;
    EXPECT_EQ(lowPass().size(), plain + 2u);
}

TEST_F(FieldObjectSpritesTest, ExclamationMarkFollowsTheLeadersFacing) {
    cocos2d::Texture2D* icon = fieldtest::makeTexture(72, 36);
    icon->retain();
    cocos2d::Texture2D* saved = uiTextureCache["exclamation_mark"];
    uiTextureCache["exclamation_mark"] = icon;
    CommonData& common = state->work->commonData;
    place(0, 0x2020);
    state->work->playData.partyObjects[0] = 0;
    object(0).v[atelword::kDirection] = 1;
    const int x = (0x800 >> 4) + 64 + 64;
    const int y = (0x900 >> 4) - 44;
    auto markAt = [&]() -> std::vector<cocos2d::Vec2> {
        std::vector<cocos2d::Vec2> at;
        for (const auto& d : highPass()) {
            if (d.textureId != icon->getSerial()) continue;
            EXPECT_EQ(d.sourceRect, cocos2d::Rect(0, 0, 18, 18));
            const cocos2d::Vec2 corner = fieldtest::topLeft(d);
            at.emplace_back(corner.x + 9, corner.y - 9);  // its centre
        }
        return at;
    };

    common.markDirection = 2;
    EXPECT_TRUE(markAt().empty());
    EXPECT_EQ(common.markDirection, -1);  // no mark: no remembered direction

    common.exclamationMark = 1;
    EXPECT_EQ(markAt(), (std::vector<cocos2d::Vec2>{{float(x), float(224 - (y + 4))}}));
    EXPECT_EQ(common.markDirection, 1);
    // The leader turns: one frame without the mark, then the new side.
    object(0).v[atelword::kDirection] = 2;
    EXPECT_TRUE(markAt().empty());
    EXPECT_EQ(common.markDirection, -1);
    EXPECT_EQ(markAt(), (std::vector<cocos2d::Vec2>{{float(x - 9), float(224 - y)}}));
    // Something to examine: straight above, whatever the facing.
    context->examineSpotFound = 1;
    object(0).v[atelword::kWideShift] = 10;
    EXPECT_EQ(markAt(), (std::vector<cocos2d::Vec2>{{float(x - 10), float(224 - y)}}));
    common.demoActive = 1;
    EXPECT_TRUE(markAt().empty());

    uiTextureCache["exclamation_mark"] = saved;
    icon->release();
}
