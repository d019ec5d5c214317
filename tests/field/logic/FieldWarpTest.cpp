// The warp routines: phases, radii and the end of each kind, the object
// colours cycling once per display step, the background pulse, the kind-3
// brightness pulse and the block restore; the warp pictures' loading.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "field/context/FieldImageAddresses.h"
#include "field/logic/FieldWarpTables.h"
#include "field/map/FieldMapRoutines.h"
#include "tests/field/AtelScriptFixture.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/FileLayerSandbox.h"
#include "field/logic/FieldWarp.h"

namespace {

using namespace fieldwarp;

// Drives the warp routine one logic frame per call and checks what it leaves in the image, the
// picture palettes and the context's mode. SetUp puts the context in warp mode, starts the warp
// and fills the palettes, then a test calls runWarpRoutine with a kind. Phase, radius and console
// colours live in the shared image, so a check depends on the calls made before it in the same
// test. One test covers loading the pictures instead.
class FieldWarpTest : public ateltest::AtelFixture {
protected:
    void SetUp() override {
        AtelFixture::SetUp();
        context->mode = FieldContext::kModeWarp;
        fieldwarp::setupWarp(*context);
        // Entry k holds the value k, so after a rotation the number found in an entry names the
        // entry it came from.
        for (WarpPicture& picture : context->warpPictures) {
            picture.palette.clear();
            for (uint32_t k = 0; k < 256; ++k) picture.palette.push_back(k);
        }
    }
    int phase() { return state->image->read8(kWarpPhase); }
    int radius() { return state->image->read8(kWarpRadius); }
};

// The rows pin the first and last frame of each stage: phase 3 in frames 1 to 31, phase 0 to 63,
// phase 2 to 95, then phase 8 until call 159 ends the warp.
TEST_F(FieldWarpTest, KindTwoOpensRunsClosesAndEndsInFrame159) {
    struct Seen {
        int frame, phase, radius;
    } expected[] = {
        {1, 3, 3}, {31, 3, 150}, {32, 0, 0}, {63, 0, 0}, {64, 2, 2}, {95, 2, 150}, {96, 8, 0}, {158, 8, 0},
    };
    size_t next = 0;
    for (int frame = 1; frame <= 158; ++frame) {
        context->warpStepped = 1;
        fieldwarp::runWarpRoutine(*context, 2);
        ASSERT_EQ(context->mode, FieldContext::kModeWarp) << frame;
        if (next < std::size(expected) && expected[next].frame == frame) {
            EXPECT_EQ(phase(), expected[next].phase) << frame;
            EXPECT_EQ(radius(), expected[next].radius) << frame;
            ++next;
        }
    }
    // A row that never matched would leave next short, so skipped rows cannot pass unnoticed.
    EXPECT_EQ(next, std::size(expected));
    // The marker enters the saved block just before call 159, so finding it at the same offset
    // from 0x10000 shows that this last call does the copy.
    state->image->write8(0x174B3 + 5, 0x77);
    fieldwarp::runWarpRoutine(*context, 2);
    EXPECT_EQ(phase(), 8);
    EXPECT_EQ(context->mode, FieldContext::kModeEntry);
    EXPECT_EQ(context->rebuildPending, 1);
    EXPECT_EQ(state->image->read8(fieldimage::kBrightnessShadow), 0x80);
    EXPECT_EQ(state->image->read8(0x10000 + 5), 0x77);  // the block came back
    // A kind above 3 runs as kind 3.
    fieldwarp::setupWarp(*context);
    context->mode = FieldContext::kModeWarp;
    // Kind 2 ended after 159 calls, so 200 calls would have left warp mode if kind 9 ran as kind
    // 2.
    for (int frame = 0; frame < 200; ++frame) fieldwarp::runWarpRoutine(*context, 9);
    EXPECT_EQ(context->mode, FieldContext::kModeWarp);
}

// Entry 0 stays while entries 1 to 15 turn by two places: entry 1 takes 3, entry 13 takes 15, and
// entries 14 and 15 wrap round to 1 and 2. The console colours turn in step, colour 129 matching
// entry 1.
TEST_F(FieldWarpTest, ObjectColoursCycleOncePerDisplayStep) {
    state->image->write16(kWarpObjectColours, 0x1111);      // colour 129
    state->image->write16(kWarpObjectColours + 4, 0x3333);  // colour 131
    context->warpStepped = 0;
    fieldwarp::runWarpRoutine(*context, 0);
    const std::vector<uint32_t>& palette = context->warpPictures[1].palette;
    EXPECT_EQ(palette[0], 0u);
    EXPECT_EQ(palette[1], 3u);
    EXPECT_EQ(palette[13], 15u);
    EXPECT_EQ(palette[14], 1u);
    EXPECT_EQ(palette[15], 2u);
    EXPECT_EQ(state->image->read16(kWarpObjectColours), 0x3333);
    EXPECT_EQ(state->image->read16(kWarpObjectColours + 26), 0x1111);  // colour 142 takes 129
    // Later logic frames of the same display step leave the colours.
    context->warpStepped = 1;
    fieldwarp::runWarpRoutine(*context, 0);
    EXPECT_EQ(palette[1], 3u);
}

TEST_F(FieldWarpTest, BackgroundPulseKeepsBlueAndWeighsRedAndGreen) {
    state->image->write16(kWarpBackgroundColours + 2 * 15, 0x7C00 | 0x3FF);  // blue 31
    fieldwarp::runWarpRoutine(*context, 0);  // counter 1
    const int b = 1;
    // The sine peaks at 127 and bottoms at -127, so the sum runs from 1 to 255 and the weight 22
    // gives 0 to 21 (255 * 22 >> 8), which fits a five-bit channel.
    const int r = ((128 + warpSine(b)) * 22) >> 8;
    const int g = ((128 + warpSine(255 - b)) * 22) >> 8;
    EXPECT_EQ(state->image->read16(kWarpBackgroundColours + 2 * 15), 0x7C00 | (g << 5) | r);
    const uint32_t colour = context->warpPictures[0].palette[16 + 15];
    EXPECT_EQ(colour & 0xFF, static_cast<uint32_t>(r * 255 / 31));
    EXPECT_EQ((colour >> 16) & 0xFF, 255u);
    EXPECT_EQ(context->warpPictures[0].palette[16], 0xFF000000u);  // weight 0: black
    EXPECT_EQ(warpSine(64), 127);
    EXPECT_EQ(warpSine(192), -127);
}

// The pictures load once, with their palettes in opaque colours; each
// picture holds the only reference to its texture and palette program, so
// they go with the field. A missing picture is passed over.
TEST_F(FieldWarpTest, PicturesLoadOnceAndAreHeldOnlyByTheField) {
    testsupport::FileLayerSandbox files;
    files.folder.write("Shaders/example_Simple.vsh", std::string("void main() {}\n"));
    files.folder.write("Shaders/ShaderDrawPalettedTexture.fsh", std::string("void main() {}\n"));
    std::vector<uint32_t> colours(256);
    // Greys read the same in either channel order, so 0xFF020202 for entry 2 tests the added alpha
    // alone.
    for (uint32_t k = 0; k < colours.size(); ++k) colours[k] = k * 0x010101;
    files.folder.write("Game/common/warp_bg.bmp",
                       testsupport::makePalettedBmp(4, 2, 8, colours, {1, 2, 3, 4, 5, 6, 7, 8}, 256));
    maproutine::loadCommonFiles(*context);
    fieldwarp::loadWarpPictures(*context);
    WarpPicture& background = context->warpPictures[0];
    cocos2d::Texture2D* const loaded = background.texture;
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(background.state, nullptr);
    fieldwarp::loadWarpPictures(*context);
    EXPECT_EQ(background.texture, loaded) << "a loaded picture is kept";
    // An autoreleased object keeps an extra reference until the pool is cleared, so the counts
    // show ownership only after this.
    cocos2d::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(background.texture->getReferenceCount(), 1u);
    EXPECT_EQ(background.state->getReferenceCount(), 1u);
    ASSERT_EQ(background.palette.size(), 256u);
    EXPECT_EQ(background.palette[2], 0xFF020202u);
    EXPECT_EQ(context->warpPictures[1].texture, nullptr) << "no object picture in the folder";
    EXPECT_EQ(context->warpPictures[1].state, nullptr);
}

TEST_F(FieldWarpTest, KindThreePulsesTheBrightnessFromTheTop) {
    state->image->write16(fieldimage::kWarpWord, 0);
    std::vector<int> seen;
    // The word gains 152 per call. Call 55 brings it to 8360, 168 past a full cycle of 8192, so
    // seen[54] is back at 15, and 60 calls are enough to include the low point.
    for (int frame = 0; frame < 60; ++frame) {
        fieldwarp::runWarpRoutine(*context, 3);
        seen.push_back(state->image->read8(fieldimage::kBrightnessShadow));
    }
    EXPECT_EQ(seen[0], 15);
    EXPECT_EQ(seen[1], 14);  // 304: high byte 1
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 1);
    EXPECT_EQ(seen[54], 15);  // one cycle takes 8192 / 152 frames
}

}  // namespace
