// The overlay passes on the recording back end: their order into the map
// layer's targets, the silhouette's kept target between the sprite passes,
// and the perspective view's kept texture.
#include <gtest/gtest.h>

#include <vector>

#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"
#include "tests/world/WorldMapFixture.h"
#include "world/WorldOverlayPainter.h"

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
        w.updateScreenOverlays(1.0f / 60.0f);
        ASSERT_NE(w.overlayPainter, nullptr);
        cocos2d::RenderTexture* silhouette = w.overlayPainter->silhouetteTarget;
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
        EXPECT_EQ(w.overlayPainter->targetCreations, 1) << "the silhouette's target is kept";
        // The wave's 129 slices and the grid's lines land in the sprite target.
        EXPECT_GE(drawsInto(map->overlayTargets[1]), 129u);
        EXPECT_GT(drawsInto(map->getOverlayTarget(0)), 0u);
    }
    EXPECT_EQ(w.overlay.silhouetteCounter, 2);
    EXPECT_EQ(w.overlay.bars[1].width, 0) << "a one-frame bar is gone";

    // The minimap stops the passes before the shapes.
    w.minimapOpen = 1;
    recorder()->clearRecords();
    w.updateScreenOverlays(1.0f / 60.0f);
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
    w.updateScreenOverlays(1.0f / 60.0f);
    const std::vector<int> expected = {map->overlayTargets[1]->getTargetId()};
    EXPECT_EQ(targetBegins(recorder()), expected);
    cocos2d::Texture2D* texture = w.overlayPainter->perspectiveTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), WorldOverlayPainter::kPictureWidth);
    w.updateScreenOverlays(1.0f / 60.0f);
    EXPECT_EQ(w.overlayPainter->perspectiveTexture, texture) << "updated in place";
    EXPECT_EQ(w.overlayPainter->textureUploads, 2);
    EXPECT_EQ(w.overlay.silhouetteCounter, 0) << "no silhouette in the perspective view";
}

}  // namespace
}  // namespace worldtest
