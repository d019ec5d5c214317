// The world's line wipe on a real GL context: each row's bar lands in the
// target begun for it, from the left or the right edge by wipe type, and a
// wipe that is off draws nothing.
#include <gtest/gtest.h>

#include "engine/2d/RenderTexture.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/world/WorldTestWork.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/map/WorldMap.h"

namespace {

class WorldLineWipeGLTest : public enginetest::GLTest {};

TEST_F(WorldLineWipeGLTest, BarsComeFromTheirEdge) {
    worldtest::WorldTestWork state;
    WorldImpl& w = *state.world;
    cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(768, 256);
    ASSERT_NE(target, nullptr);
    const enginetest::Rgba black{0, 0, 0, 255};
    const enginetest::Rgba clear{0, 0, 0, 0};
    const struct {
        int type;
        float coveredX;
        float openX;
    } cases[] = {{1, 50.5f, 150.5f}, {4, 50.5f, 150.5f}, {2, 700.5f, 600.5f}, {3, 700.5f, 600.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        w.lineWipe.type = c.type;
        for (int32_t& width : w.lineWipe.width) width = 0;
        w.lineWipe.width[10] = 100;
        target->beginWithClear(0, 0, 0, 0);
        worldfx::drawLineWipe(w);
        target->end();
        expectNear(targetAt(target, c.coveredX, 10.5f), black, 2, "covered");
        expectNear(targetAt(target, c.openX, 10.5f), clear, 2, "beyond the bar");
        expectNear(targetAt(target, c.coveredX, 20.5f), clear, 2, "row without a bar");
    }
    worldfx::setLineWipe(w, 0, 0);
    for (int32_t& width : w.lineWipe.width) width = 768;
    target->beginWithClear(0, 0, 0, 0);
    worldfx::drawLineWipe(w);
    target->end();
    expectNear(targetAt(target, 50.5f, 10.5f), clear, 0, "off");

    // A map layer without its targets offers nothing to draw into.
    WorldMap* map = WorldMap::create();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->beginLineWipe());
}

}  // namespace
