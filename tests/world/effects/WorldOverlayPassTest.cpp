// The overlay passes on the recording back end: their order into the map
// layer's targets, the silhouette's kept target between the sprite passes,
// its grey picture pieces, the dissolving picture, the exclamation marks
// and the perspective view's kept texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/files/UiTextureCache.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/renderer/GLConstants.h"
#include "engine/renderer/Texture2D.h"
#include "tests/ui/UiFixtures.h"
#include "tests/world/WorldMapFixture.h"
#include "world/effects/WorldOverlayPainter.h"
#include "world/effects/WorldScreenOverlays.h"

namespace worldtest {
namespace {

std::vector<int> targetBegins(cocos2d::RecordingBackend* recorder) {
    std::vector<int> order;
    for (const cocos2d::RenderRecord& r : recorder->records()) {
        if (r.type == cocos2d::RenderRecord::Type::TargetBegin) order.push_back(r.target);
    }
    return order;
}

TEST_F(WorldMapTest, OverlayPassesRunInOrder) {
    makeMap(0);
    map->setupLayers();
    WorldImpl& w = *state->world;
    w.worldMap = map;
    w.overlay.silhouetteState = 1;
    w.overlay.shapeOn = 1;
    w.overlay.shapeLayerA = 0;
    w.overlay.shapeLayerB = 1;
    w.overlay.shapeSize = 8;
    w.overlay.overlayColour[0] = w.overlay.overlayColour[3] = 1.0f;
    w.overlay.barsOn = 1;
    w.overlay.bars[1] = {4, 0, 6, 20, 1};
    map->displayState = 2;
    state->image->write16(0x2E942, 0x7FFF);  // the grid's colour

    for (int frame = 0; frame < 2; ++frame) {
        recorder()->clearRecords();
        worldoverlay::updateScreenOverlays(w, 1.0f / 60.0f);
        ASSERT_NE(w.overlay.overlayPainter, nullptr);
        cocos2d::RenderTexture* silhouette = w.overlay.overlayPainter->silhouetteTarget;
        ASSERT_NE(silhouette, nullptr);
        const std::vector<int> expected = {
            map->overlayTargets[0]->getTargetId(),      // underlay
            map->overlayTargets[1]->getTargetId(),      // sprites
            silhouette->getTargetId(),                  // the silhouette between them
            map->overlayTargets[1]->getTargetId(),      // sprites again: wave, grid
            map->getOverlayTarget(0)->getTargetId(),    // shapes and bars, layer 0
            map->getOverlayTarget(1)->getTargetId(),    // layer 1
        };
        EXPECT_EQ(targetBegins(recorder()), expected) << frame;
        EXPECT_EQ(w.overlay.overlayPainter->targetCreations, 1) << "the silhouette's target is kept";
        // The wave's 129 slices and the grid's lines land in the sprite target.
        EXPECT_GE(drawsInto(map->overlayTargets[1]), 129u);
        EXPECT_GT(drawsInto(map->getOverlayTarget(0)), 0u);
    }
    EXPECT_EQ(w.overlay.silhouetteCounter, 2);
    EXPECT_EQ(w.overlay.bars[1].width, 0) << "a one-frame bar is gone";

    // The minimap stops the passes before the shapes.
    w.minimapOpen = 1;
    recorder()->clearRecords();
    worldoverlay::updateScreenOverlays(w, 1.0f / 60.0f);
    EXPECT_EQ(targetBegins(recorder()).size(), 4u);
}

TEST_F(WorldMapTest, PerspectiveViewDrawsOnlyTheSpriteTargetWithAKeptTexture) {
    makeMap(0);
    map->setupLayers();
    WorldImpl& w = *state->world;
    w.worldMap = map;
    w.perspectiveOn = 1;
    w.overlay.silhouetteState = 1;
    recorder()->clearRecords();
    worldoverlay::updateScreenOverlays(w, 1.0f / 60.0f);
    const std::vector<int> expected = {map->overlayTargets[1]->getTargetId()};
    EXPECT_EQ(targetBegins(recorder()), expected);
    cocos2d::Texture2D* texture = w.overlay.overlayPainter->perspectiveTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), WorldOverlayPainter::kPictureWidth);
    worldoverlay::updateScreenOverlays(w, 1.0f / 60.0f);
    EXPECT_EQ(w.overlay.overlayPainter->perspectiveTexture, texture) << "updated in place";
    EXPECT_EQ(w.overlay.overlayPainter->textureUploads, 2);
    EXPECT_EQ(w.overlay.silhouetteCounter, 0) << "no silhouette in the perspective view";
}

// Bounds of a recorded quad in target points (y up), and its top-left corner.
cocos2d::Rect quadBounds(const cocos2d::RenderRecord& r) {
    const auto byX = [](const cocos2d::Vec2& a, const cocos2d::Vec2& b) { return a.x < b.x; };
    const auto byY = [](const cocos2d::Vec2& a, const cocos2d::Vec2& b) { return a.y < b.y; };
    const auto [left, right] = std::ranges::minmax_element(r.positions(), byX);
    const auto [bottom, top] = std::ranges::minmax_element(r.positions(), byY);
    return cocos2d::Rect(left->x, bottom->y, right->x - left->x, top->y - bottom->y);
}

cocos2d::Vec2 quadTopLeft(const cocos2d::RenderRecord& r) {
    const cocos2d::Rect b = quadBounds(r);
    return {b.getMinX(), b.getMaxY()};
}

unsigned int paletteOf(const cocos2d::RenderRecord& r) {
    for (const cocos2d::RenderRecord::Uniform& u : r.uniforms()) {
        if (u.name == "u_texture1") return u.textureId;
    }
    return 0;
}

// A fortress picture of 8 x 2 cells of 16 pixels in the sandbox; the map
// loads it as picture list 2 when it sets up its layers.
class WorldSilhouetteTest : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        sandbox.folder.write("Game/common/skyfortress.png", solidPng(128, 32, 90, 90, 160));
        makeMap(0);
        map->setupLayers();
        state->world->worldMap = map;
        ASSERT_EQ(map->charaImages.frameCount(2), 16);
        picture = map->charaImages.lists[2][0]->getTexture()->getSerial();
    }
    // The draws of the fortress picture into target, in order.
    std::vector<const cocos2d::RenderRecord*> pieceDraws(int target) {
        std::vector<const cocos2d::RenderRecord*> out;
        for (const cocos2d::RenderRecord* d : recorder()->draws(target)) {
            if (d->textureId == picture) out.push_back(d);
        }
        return out;
    }
    unsigned int picture = 0;
};

// Pieces 0, 1, 4, 17, 30 and 31: row, place in the row, picture cell, mirror.
struct PieceCase {
    int piece;
    int x;  // first x of the row + 16 x place
    int row;
    int cellCol, cellRow;
    bool mirrored;
};
constexpr PieceCase kPieceCases[] = {
    {0, 112, 0, 0, 0, false}, {1, 128, 0, 0, 0, true},   {4, 96, 2, 2, 0, false},
    {17, 160, 4, 6, 0, true}, {30, 112, 7, 7, 1, false}, {31, 128, 7, 7, 1, true},
};

TEST_F(WorldSilhouetteTest, PiecesAreDrawnGreyIntoTheKeptTarget) {
    WorldImpl& w = *state->world;
    w.overlay.silhouetteState = 1;
    w.overlay.silhouetteCounter = 240;  // the next frames are the second and third of a pulse
    const uint32_t pulseGreys[2] = {32, 24};
    const cocos2d::Rect cell = map->charaImages.lists[2][0]->getRect();
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        recorder()->clearRecords();
        worldoverlay::updateScreenOverlays(w, 1.0f / 60.0f);
        const int target = w.overlay.overlayPainter->silhouetteTarget->getTargetId();
        const std::vector<const cocos2d::RenderRecord*> pieces = pieceDraws(target);
        ASSERT_EQ(pieces.size(), 32u);
        for (const PieceCase& c : kPieceCases) {
            SCOPED_TRACE(c.piece);
            const cocos2d::RenderRecord& d = *pieces[static_cast<size_t>(c.piece)];
            EXPECT_EQ(quadTopLeft(d), cocos2d::Vec2(static_cast<float>(c.x + 32), static_cast<float>(169 - 16 * c.row)));
            EXPECT_EQ(d.flippedX, c.mirrored);
            EXPECT_FLOAT_EQ(quadBounds(d).size.width, 2.0f * cell.size.width) << "paletted: twice its size";
            EXPECT_FLOAT_EQ(d.sourceRect.origin.x, cell.size.width * static_cast<float>(c.cellCol));
            EXPECT_FLOAT_EQ(d.sourceRect.origin.y, cell.size.height * static_cast<float>(c.cellRow));
        }
        // Every piece through one palette: all 15 colours the pulse's grey.
        const int made = map->spriteSlots.palettes.creations;
        const uint32_t g = pulseGreys[frame];
        uint32_t grey[16];
        std::fill(grey, grey + 16, g | g << 8 | g << 16 | 0xFF000000u);
        cocos2d::Texture2D* greyTexture = map->spriteSlots.palettes.textureFor(grey);
        ASSERT_NE(greyTexture, nullptr);
        EXPECT_EQ(map->spriteSlots.palettes.creations, made) << "the grey palette was already in use";
        for (const cocos2d::RenderRecord* d : pieces) EXPECT_EQ(paletteOf(*d), greyTexture->getSerial());
        // The slots drew at once: none is left for the object passes.
        EXPECT_EQ(map->spriteSlots.activeCount(), 0);
        EXPECT_TRUE(pieceDraws(map->overlayTargets[1]->getTargetId()).empty());
    }
    EXPECT_EQ(w.overlay.overlayPainter->targetCreations, 1);
}

TEST_F(WorldSilhouetteTest, DissolvingPictureDrawsItsCellsUnderTheErasedPixels) {
    WorldImpl& w = *state->world;
    w.overlay.silhouetteState = 2;
    w.overlay.silhouetteShift = 5;
    w.overlay.silhouettePixels[0][0] = 0x01;   // cell 0 (pieces 0 and 1), top-left quarter, first pixel
    w.overlay.silhouettePixels[61][2] = 0x80;  // cell 60 (pieces 30 and 31), top-right quarter, line 2, pixel 7
    recorder()->clearRecords();
    worldoverlay::updateScreenOverlays(w, 1.0f / 60.0f);
    const int target = map->overlayTargets[1]->getTargetId();
    const std::vector<const cocos2d::RenderRecord*> pieces = pieceDraws(target);
    const cocos2d::Rect cell = map->charaImages.lists[2][0]->getRect();
    ASSERT_EQ(pieces.size(), 32u);
    for (const PieceCase& c : kPieceCases) {
        SCOPED_TRACE(c.piece);
        const cocos2d::RenderRecord& d = *pieces[static_cast<size_t>(c.piece)];
        EXPECT_EQ(quadTopLeft(d), cocos2d::Vec2(static_cast<float>(c.x + 192), static_cast<float>(224 - 16 * c.row - 5)));
        EXPECT_EQ(d.flippedX, c.mirrored);
        EXPECT_EQ(paletteOf(d), 0u) << "the picture as it is";
        EXPECT_FLOAT_EQ(quadBounds(d).size.width, cell.size.width);
    }
    EXPECT_EQ(w.overlay.overlayPainter->silhouetteTarget, nullptr);
    // The erasing pixels come after the last cell, in the erase blend.
    const std::vector<cocos2d::RenderRecord>& records = recorder()->records();
    const auto lastCell = std::find_if(records.begin(), records.end(),
                                       [&](const cocos2d::RenderRecord& r) { return &r == pieces.back(); });
    ASSERT_NE(lastCell, records.end());
    std::vector<cocos2d::Vec2> erased;
    bool eraseBlend = false;
    for (auto it = lastCell + 1; it != records.end() && it->type != cocos2d::RenderRecord::Type::TargetEnd; ++it) {
        if (it->type == cocos2d::RenderRecord::Type::Blend) eraseBlend = it->blend.src == GL_ZERO;
        if (it->type == cocos2d::RenderRecord::Type::Draw && it->textureId == 0 && eraseBlend) {
            const auto positions = it->positions();
            erased.insert(erased.end(), positions.begin(), positions.end());
        }
    }
    // Each pixel's top-left corner: 160 + 32 points right of the piece's x,
    // 224 - its line, sunk by 5.
    const cocos2d::Vec2 pixels[] = {{112 + 192, 224 - 5}, {128 + 192, 224 - 5},
                                    {112 + 8 + 7 + 192, 224 - 112 - 2 - 5}, {128 + 8 + 7 + 192, 224 - 112 - 2 - 5}};
    for (const cocos2d::Vec2& p : pixels) {
        EXPECT_NE(std::find(erased.begin(), erased.end(), p), erased.end()) << p.x << "," << p.y;
    }
}

// The exclamation mark: the talk flag shows frame 1 over the leader, else
// the action flag frame 2 over the carrier, lower and beside its nose
// while the party stays aboard.
TEST_F(WorldMapTest, ExclamationMarkIsTheSpritePassesLastDraw) {
    makeMap(0);
    map->setupLayers();
    WorldImpl& w = *state->world;
    w.worldMap = map;
    map->displayState = 2;
    state->image->write16(0x2E942, 0x7FFF);  // the grid's colour: the mark follows the grid
    cocos2d::Texture2D* icon = uitest::makeTexture(72, 18);
    icon->retain();
    cocos2d::Texture2D* saved = uiTextureCache["exclamation_mark"];
    uiTextureCache["exclamation_mark"] = icon;
    CommonData& common = w.gameWork->commonData;

    struct Case {
        uint8_t talk, action, aboard;
        int32_t facing;
        int frame;  // -1: no mark
        float x, y;
    };
    const Case cases[] = {
        {0, 0, 1, 29, -1, 0, 0},  {1, 0, 0, 0, 1, 320, 80},  {1, 1, 1, 29, 1, 320, 80}, {0, 1, 0, 29, 2, 320, 56},
        {0, 1, 1, 29, 2, 312, 76}, {0, 1, 1, 30, 2, 328, 76}, {0, 1, 1, 28, 2, 320, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.talk) << int(c.action) << int(c.aboard) << " " << c.facing);
        common.worldTalkIcon() = c.talk;
        common.worldActionIcon() = c.action;
        common.lastFacingAnimation = c.facing;
        state->image->write8(0x2E294, c.aboard ? 0x40 : 0);
        recorder()->clearRecords();
        worldoverlay::updateScreenOverlays(w, 1.0f / 60.0f);
        const std::vector<const cocos2d::RenderRecord*> sprites = recorder()->draws(map->overlayTargets[1]->getTargetId());
        std::vector<const cocos2d::RenderRecord*> marks;
        for (const cocos2d::RenderRecord* d : recorder()->draws()) {
            if (d->textureId == icon->getSerial()) marks.push_back(d);
        }
        if (c.frame < 0) {
            EXPECT_TRUE(marks.empty());
            continue;
        }
        ASSERT_EQ(marks.size(), 1u);
        ASSERT_FALSE(sprites.empty());
        EXPECT_EQ(sprites.back(), marks[0]) << "drawn last into the sprite target, after the grid";
        EXPECT_GT(sprites.size(), 1u);
        EXPECT_EQ(marks[0]->sourceRect, cocos2d::Rect(18.0f * static_cast<float>(c.frame), 0, 18, 18));
        const cocos2d::Vec2 corner = quadTopLeft(*marks[0]);
        EXPECT_EQ(cocos2d::Vec2(corner.x + 9, corner.y - 9), cocos2d::Vec2(c.x, 224 - c.y)) << "its centre";
    }

    // Not in the perspective view.
    common.worldTalkIcon() = 1;
    w.perspectiveOn = 1;
    recorder()->clearRecords();
    worldoverlay::updateScreenOverlays(w, 1.0f / 60.0f);
    for (const cocos2d::RenderRecord* d : recorder()->draws()) EXPECT_NE(d->textureId, icon->getSerial());

    uiTextureCache["exclamation_mark"] = saved;
    icon->release();
}

}  // namespace
}  // namespace worldtest
