// The endings' drawing steps on the recording back end: a frame drawn again
// draws the same picture into the same targets with the same textures (the
// draw kit keeps them), and its globe is still copied line by line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/2d/RenderTexture.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "event/scenes/EndingDraw.h"
#include "event/scenes/EndingShared.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/LogLines.h"
#include "tests/ui/EngineScene.h"

namespace {

constexpr int kEdtScreenWidth = 256;
constexpr int kEdtScreenHeight = 192;

class EndingDrawTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        globe = picture(64, 0x60);
        backdrop = picture(256, 0x30);
        screen = cocos2d::RenderTexture::create(kEdtScreenWidth, kEdtScreenHeight);
        screen->retain();
        for (int i = 0; i < ending::kShadeLines; ++i) shade[i] = i % 3;
        pixels.assign(static_cast<size_t>(kEdtScreenWidth) * kEdtScreenHeight * 4, 0x7F);
    }
    void TearDown() override {
        screen->release();
        for (cocos2d::Texture2D* t : {globe, backdrop}) t->release();
        EngineScene::TearDown();
    }

    static cocos2d::Texture2D* picture(int side, uint8_t grey) {
        std::vector<uint8_t> px(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, grey);
        auto* texture = new cocos2d::Texture2D();
        EXPECT_TRUE(texture->initWithData(px.data(), static_cast<ssize_t>(px.size()),
                                          cocos2d::Texture2D::PixelFormat::RGBA8888, side, side,
                                          cocos2d::Size(static_cast<float>(side), static_cast<float>(side))));
        return texture;
    }
    cocos2d::RecordingBackend* recorder() {
        return static_cast<cocos2d::RecordingBackend*>(director()->getRenderer()->getBackend());
    }

    // A record with its own copy of its vertices: the back end keeps them
    // only until its records are emptied for the next frame.
    struct KeptRecord {
        cocos2d::RenderRecord record;
        std::vector<cocos2d::Vec2> positions;
        std::vector<cocos2d::Color4B> colors;
        std::vector<cocos2d::Vec2> texCoords;
    };

    // One ending frame of every step that makes targets, textures or many
    // sprites; the records it left.
    std::vector<KeptRecord> drawFrame() {
        recorder()->clearRecords();
        const int polygon[4][2] = {{40, 20}, {220, 30}, {200, 170}, {60, 150}};
        screen->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
        ending::drawWidenedGlobe(kit, globe, 0.5f, 0.5f, 30.0f, 200.0f, -8.0f);
        ending::drawRecordsLayer(kit, nullptr, 0, 255, true);
        ending::drawPolygonWindow(kit, backdrop, polygon, 16, 40);
        ending::drawPixelBuffer(kit, pixels, kEdtScreenHeight);
        ending::drawShadeLines(kit, shade, ending::kShadeLines);
        ending::drawPictureAt(kit, backdrop, 10.0f, 100.0f, 128);
        screen->end();
        frame();
        std::vector<KeptRecord> kept;
        for (const cocos2d::RenderRecord& r : recorder()->records()) {
            kept.push_back({r, {r.positions().begin(), r.positions().end()}, {r.colors().begin(), r.colors().end()},
                            {r.texCoords().begin(), r.texCoords().end()}});
        }
        return kept;
    }

    cocos2d::Texture2D* globe = nullptr;
    cocos2d::Texture2D* backdrop = nullptr;
    cocos2d::RenderTexture* screen = nullptr;
    int shade[ending::kShadeLines] = {};
    std::vector<uint8_t> pixels;
    ending::DrawKit kit;
};

TEST_F(EndingDrawTest, AFrameDrawnAgainUsesTheSameTargetsTexturesAndPicture) {
    const std::vector<KeptRecord> first = drawFrame();
    const std::vector<KeptRecord> second = drawFrame();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const cocos2d::RenderRecord& a = first[i].record;
        const cocos2d::RenderRecord& b = second[i].record;
        EXPECT_EQ(a.type, b.type) << i;
        EXPECT_EQ(a.target, b.target) << "record " << i << " goes to the same target";
        EXPECT_EQ(a.textureId, b.textureId) << "record " << i << " samples the same texture";
        EXPECT_EQ(a.blend, b.blend) << i;
        EXPECT_EQ(first[i].positions, second[i].positions) << i;
        EXPECT_EQ(first[i].colors, second[i].colors) << i;
        EXPECT_EQ(first[i].texCoords, second[i].texCoords) << i;
    }
    // The widened globe: one draw per line of the 192-line target, each from
    // one row of the globe's copy.
    int globeLines = 0;
    for (const KeptRecord& kept : second) {
        const cocos2d::RenderRecord& r = kept.record;
        const bool line = r.type == cocos2d::RenderRecord::Type::Draw && r.sourceRect.size.height == 1.0f &&
                          r.sourceRect.size.width == 128.0f;
        globeLines += line ? 1 : 0;
    }
    EXPECT_EQ(globeLines, kEdtScreenHeight);
}

// The ending loads its pictures each time it starts: a missing one is logged
// the first time only, and each missing picture once.
TEST_F(EndingDrawTest, AMissingPictureIsLoggedOncePerPicture) {
    testsupport::freshLogOnce();
    cocos2d::Texture2D* held = nullptr;
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    testing::internal::CaptureStderr();
    for (int load = 0; load < 5; ++load) {
        ending::replaceTexture(held, "ending/no_cloud.png");
        ending::replaceTextureAndImage(held, rgba, width, height, "ending/no_globe.png");
    }
    ending::replaceTexture(held, "ending/no_glow.png", true);
    const std::vector<std::string> expected = {
        "ending: picture ending/no_cloud.png not found; it is not drawn",
        "ending: picture ending/no_globe.png not found; the globe is not drawn",
        "ending: picture ending/no_glow.png not found; it is not drawn",
    };
    EXPECT_EQ(testsupport::logLines(testing::internal::GetCapturedStderr()), expected);
    EXPECT_EQ(held, nullptr);
}

}  // namespace
