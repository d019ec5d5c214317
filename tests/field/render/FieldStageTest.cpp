// The field's stage and its frame picture on the recording back end: the
// stage nodes and their order for the stage order and render flags, the
// blend of the layer targets, one painted frame, the battle's draws, and
// the palette textures kept from frame to frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/2d/DrawNode.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "field/FieldBattleLayer.h"
#include "field/render/PalettedProgram.h"
#include "tests/field/FieldStageFixture.h"
#include "field/render/effects/FieldScreenEffects.h"

namespace {

using stagetest::FieldStageTest;

// The stage's nodes back to front, by name.
std::vector<std::string> stageLabels(FieldMap* map) {
    cocos2d::Node* stageNode = map->getChildByName("fieldmap");
    std::vector<std::string> labels;
    if (stageNode == nullptr) return labels;
    std::vector<cocos2d::Node*> nodes(stageNode->getChildren().begin(), stageNode->getChildren().end());
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](cocos2d::Node* a, cocos2d::Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    const FieldMap::StageNodes& s = map->stage;
    for (cocos2d::Node* n : nodes) {
        std::string label = "?";
        if (n == s.thirdLayer) label = "third";
        if (n == map->thirdLayerAgain) label = "third2";
        if (n == s.highTarget) label = "high";
        if (n == s.rect) label = "rect";
        if (n == s.layer0Strip) label = "strip";
        if (n == s.layer0Target) label = "layer0";
        if (n == s.layer1Target) label = "layer1";
        if (n == s.lowSprites) label = "low";
        if (n == s.highSprites) label = "highSprites";
        if (n == s.colorFlash) label = "flash";
        if (n == s.tail) label = "tail";
        if (n == s.effect) label = "effect";
        labels.push_back(label);
    }
    return labels;
}

TEST_F(FieldStageTest, StageNodesFollowTheStageOrderAndRenderFlags) {
    using Labels = std::vector<std::string>;
    struct Case {
        int mapId;
        uint8_t priority[4];
        int renderFlags;
        int layerMode;
        Labels nodes;
    };
    const Case cases[] = {
        // stage order 0, 1, 4, 2, 5, 3
        {10, {3, 2, 1, 0}, 0, 0,
         {"third", "high", "rect", "low", "strip", "layer0", "highSprites", "flash", "layer1", "tail", "effect"}},
        // layer 0 blends: no entry 0; entry 10 comes before the entry after layer 0
        {10, {3, 2, 1, 0}, 0x01, 0,
         {"high", "rect", "low", "strip", "layer0", "third", "highSprites", "flash", "layer1", "tail", "effect"}},
        // layer 1 blends but is the last entry: nothing follows it
        {10, {3, 2, 1, 0}, 0x02, 0,
         {"high", "rect", "low", "strip", "layer0", "highSprites", "flash", "layer1", "tail", "effect"}},
        // layer mode bit 1: entry 10 once, just before layer 1
        {10, {3, 2, 1, 0}, 0, 2,
         {"third", "high", "rect", "low", "strip", "layer0", "highSprites", "flash", "third2", "layer1", "tail",
          "effect"}},
        // on map 166 the first insertion is skipped
        {166, {3, 2, 1, 0}, 0, 2,
         {"third", "high", "rect", "low", "strip", "layer0", "highSprites", "flash", "layer1", "tail", "effect"}},
        // stage order 4, 5, 3, 2, 1, 0 with both blends: two insertions;
        // the first creates and the second is skipped...
        {10, {0, 0, 0, 0}, 0x03, 0,
         {"low", "highSprites", "flash", "layer1", "third", "strip", "layer0", "high", "rect", "tail", "effect"}},
        // ...and on map 166 the other way round.
        {166, {0, 0, 0, 0}, 0x03, 0,
         {"low", "highSprites", "flash", "layer1", "strip", "layer0", "third", "high", "rect", "tail", "effect"}},
    };
    for (const Case& c : cases) {
        buildMap(c.mapId, 16, 12);
        map->layerSet.layer2Present = 1;
        map->layerSet.renderFlags = static_cast<uint8_t>(c.renderFlags);
        map->layerSet.layerMode = c.layerMode;
        std::copy(std::begin(c.priority), std::end(c.priority), map->layerPriority);
        map->sortLayers();
        map->createRenderTargets();
        EXPECT_EQ(stageLabels(map), c.nodes) << "map " << c.mapId << " flags " << c.renderFlags;
    }
}

TEST_F(FieldStageTest, StageNodesKeepTheirSizesPlacesAndTags) {
    buildMap(10, 40, 12);  // 640 pixels wide: the sprite targets widen to it
    map->createRenderTargets();
    cocos2d::Node* stageNode = map->getChildByName("fieldmap");
    ASSERT_NE(stageNode, nullptr);
    EXPECT_FLOAT_EQ(stageNode->getScaleX(), 1.875f);
    EXPECT_NEAR(stageNode->getScaleY(), 1.6666666f, 1e-6f);
    auto* layer0 = dynamic_cast<cocos2d::RenderTexture*>(map->stage.layer0Target);
    ASSERT_NE(layer0, nullptr);
    EXPECT_EQ(layer0->getPosition(), cocos2d::Vec2(128, 112));
    EXPECT_EQ(layer0->getSprite()->getContentSize(), cocos2d::Size(432, 224));
    for (cocos2d::Node* sprites : {map->stage.lowSprites, map->stage.highSprites}) {
        ASSERT_NE(sprites, nullptr);
        for (int tag : {100, 101}) {
            auto* target = dynamic_cast<cocos2d::RenderTexture*>(sprites->getChildByTag(tag));
            ASSERT_NE(target, nullptr) << tag;
            EXPECT_EQ(target->getSprite()->getContentSize(), cocos2d::Size(640, 256));
            EXPECT_EQ(target->getPosition(), cocos2d::Vec2(640 / 2 - 64, 160));
        }
    }
    ASSERT_NE(map->stage.tail, nullptr);
    auto* gauges = dynamic_cast<cocos2d::RenderTexture*>(map->stage.tail->getChildByTag(103));
    ASSERT_NE(gauges, nullptr);
    EXPECT_EQ(gauges->getSprite()->getContentSize(), cocos2d::Size(256, 192));
    EXPECT_NE(map->stage.tail->getChildByTag(102), nullptr);
    ASSERT_NE(map->stage.effect, nullptr);
    EXPECT_NE(map->stage.effect->getChildByName("DN"), nullptr);
    EXPECT_NE(map->stage.effect->getChildByName("RT"), nullptr);
    ASSERT_NE(map->stage.colorFlash, nullptr);
    EXPECT_FALSE(map->stage.colorFlash->isVisible());
    EXPECT_NE(map->mapTargets[1], nullptr);  // layer 0's full-colour picture
}

// The untextured draws into the window in the backdrop's dark colour, and
// whether each came before the window's first textured draw (the stage's
// picture).
struct BackdropDraws {
    int count = 0;
    bool behindTheStage = true;
};
BackdropDraws backdropDraws(const cocos2d::RecordingBackend& recorder) {
    const cocos2d::Color4B dark(8, 8, 8, 255);
    BackdropDraws seen;
    bool stageDrawn = false;
    for (const cocos2d::RenderRecord* draw : recorder.draws(0)) {
        if (draw->textureId != 0) {
            stageDrawn = true;
            continue;
        }
        const auto colors = draw->colors();
        if (colors.size() == 0 || !std::all_of(colors.begin(), colors.end(), [&](cocos2d::Color4B c) { return c == dark; })) {
            continue;
        }
        ++seen.count;
        if (stageDrawn) seen.behindTheStage = false;
    }
    return seen;
}

// A field map may build its stage more than once: an event script that
// changes the map in place has the same field map load the next map and
// build its stage again. Each frame then shows the backdrop of the map
// built last, once and behind the stage, and none on a map without one.
TEST_F(FieldStageTest, AStageBuiltAgainShowsOnlyItsOwnMapsBackdrop) {
    scene->addChild(map);
    const struct {
        int mapId;
        int backdrops;
    } builds[] = {{71, 1}, {72, 1}, {72, 1}, {10, 0}, {635, 1}, {10, 0}};
    for (const auto& build : builds) {
        buildMap(build.mapId, 16, 12);
        map->createRenderTargets();
        recorder()->clearRecords();
        frame();
        const BackdropDraws seen = backdropDraws(*recorder());
        EXPECT_EQ(seen.count, build.backdrops) << "map " << build.mapId;
        EXPECT_TRUE(seen.behindTheStage) << "map " << build.mapId;
    }
    map->removeFromParent();
}

TEST_F(FieldStageTest, LayerTargetBlendsFollowTheRenderFlags) {
    using cocos2d::BlendFunc;
    struct Want {
        BlendFunc blend;
        int opacity;
        bool modifiesColour;
    };
    const Want plain{BlendFunc::ALPHA_PREMULTIPLIED, 255, true};
    struct Case {
        int renderFlags;
        int layerMode;
        Want third, high, layer0;
    };
    const Case cases[] = {
        {0x00, 0, plain, plain, plain},
        {0x04, 0, {BlendFunc::ADDITIVE, 255, false}, plain, plain},
        {0xC4, 0, {BlendFunc::ADDITIVE, 128, true}, plain, plain},
        {0x44, 0, {BlendFunc::ALPHA_NON_PREMULTIPLIED, 128, false}, plain, plain},
        {0x08, 0, plain, {BlendFunc::ADDITIVE, 255, false}, plain},
        {0xC8, 0, plain, {BlendFunc::ADDITIVE, 128, true}, plain},
        // Layer 0 blending makes the third layer entry 10's target, which
        // always blends; in layer mode 0 layer 0 itself keeps its blend.
        {0x01, 0, {BlendFunc::ADDITIVE, 255, false}, plain, plain},
        {0x01, 1, {BlendFunc::ADDITIVE, 255, false}, plain, {BlendFunc::ADDITIVE, 255, false}},
    };
    for (const Case& c : cases) {
        buildMap(10, 16, 12);
        map->layerSet.layer2Present = 1;
        map->layerSet.renderFlags = static_cast<uint8_t>(c.renderFlags);
        map->layerSet.layerMode = c.layerMode;
        map->createRenderTargets();
        auto check = [&](cocos2d::Node* node, const Want& want, const char* what) {
            auto* target = dynamic_cast<cocos2d::RenderTexture*>(node);
            ASSERT_NE(target, nullptr) << what << " flags " << c.renderFlags;
            cocos2d::Sprite* sprite = target->getSprite();
            EXPECT_EQ(sprite->getBlendFunc(), want.blend) << what << " flags " << c.renderFlags;
            EXPECT_EQ(sprite->getOpacity(), want.opacity) << what << " flags " << c.renderFlags;
            EXPECT_EQ(sprite->isOpacityModifyRGB(), want.modifiesColour) << what << " flags " << c.renderFlags;
        };
        // With layer 0 blending, the third layer is entry 10's target.
        check(map->stage.thirdLayer, c.third, "third");
        check(map->stage.highTarget, c.high, "high");
        check(map->stage.layer0Target, c.layer0, "layer 0");
    }
}

int targetIdOf(cocos2d::Node* node) {
    auto* target = dynamic_cast<cocos2d::RenderTexture*>(node);
    return target != nullptr ? target->getTargetId() : -1;
}

TEST_F(FieldStageTest, OneFrameRepaintsEveryTargetInOrder) {
    work->optionData.graphicMode = 0;  // full-colour pictures with the changed colours over them
    buildMap(10, 16, 12);
    map->layerSet.layer2Present = 1;
    map->layerSet.buildLayerTextures(*map->chipStore, 10);
    map->createRenderTargets();
    recorder()->clearRecords();
    map->paintFrame(1.0f / 60.0f);

    std::vector<int> begun;
    for (const cocos2d::RenderRecord& r : recorder()->records()) {
        if (r.type == cocos2d::RenderRecord::Type::TargetBegin &&
            std::find(begun.begin(), begun.end(), r.target) == begun.end()) {
            begun.push_back(r.target);
        }
    }
    const FieldMap::StageNodes& s = map->stage;
    const std::vector<int> order = {
        targetIdOf(s.lowSprites->getChildByTag(101)), targetIdOf(s.highSprites->getChildByTag(101)),
        targetIdOf(s.layer1Target), targetIdOf(s.layer0Target), targetIdOf(s.highTarget),
        targetIdOf(s.tail->getChildByTag(103)), targetIdOf(s.effect->getChildByName("RT")), targetIdOf(s.thirdLayer)};
    EXPECT_EQ(begun, order);

    // Layer 0: its full-colour picture, then the paletted layer over it,
    // cut to the whole 432 x 224 target with the palette texture bound.
    const auto draws = recorder()->draws(targetIdOf(s.layer0Target));
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->programId, 0u);
    EXPECT_NE(draws[0]->textureId, 0u);  // the map's picture
    const cocos2d::RenderRecord& layer = *draws[1];
    EXPECT_NE(layer.programId, 0u);
    const bool hasPalette = std::ranges::any_of(layer.uniforms(),
                                                [](const cocos2d::RenderRecord::Uniform& u) { return u.name == "u_texture1"; });
    EXPECT_TRUE(hasPalette);
    ASSERT_EQ(layer.positions().size(), 4u);
    EXPECT_EQ(layer.positions()[0], cocos2d::Vec2(0, 0));
    EXPECT_EQ(layer.positions()[3], cocos2d::Vec2(432, 224));

    // The classic look draws the paletted layer alone.
    work->optionData.graphicMode = 1;
    recorder()->clearRecords();
    map->paintFrame(1.0f / 60.0f);
    EXPECT_EQ(recorder()->draws(targetIdOf(s.layer0Target)).size(), 1u);
}

TEST_F(FieldStageTest, MapPicturesLineUpWithTheLayerTexture) {
    // Column 0 of the map starts at the view's left edge (target x 88) in
    // both the full-colour picture and the paletted layer.
    work->optionData.graphicMode = 0;
    buildMap(10, 16, 12);
    map->createRenderTargets();
    recorder()->clearRecords();
    map->paintFrame(1.0f / 60.0f);
    const auto draws = recorder()->draws(targetIdOf(map->stage.layer0Target));
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(draws[0]->positions()[0].x, 88.0f);  // the picture's left edge
    // The layer sprite starts 88 pixels before the texture's column 0: the
    // cut's x is -88 pixels, -44 texture points.
    EXPECT_FLOAT_EQ(draws[1]->sourceRect.origin.x, -44.0f);
}

// Draws of one target that use a texture of the given pixel width.
size_t drawsWithWidth(cocos2d::RecordingBackend* recorder, int target, int width) {
    size_t n = 0;
    for (const cocos2d::RenderRecord* d : recorder->draws(target)) n += d->textureWidth == width ? 1 : 0;
    return n;
}

TEST_F(FieldStageTest, HighTargetHidesTheHiddenAnimatedChips) {
    buildMap(10, 16, 12);
    map->createRenderTargets();
    cocos2d::Texture2D* frames = blankTexture(64, 32);
    for (int i = 0; i < 4; ++i) {
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrame::createWithTexture(frames, cocos2d::Rect(8.0f * i, 0, 8, 8));
        frame->retain();
        map->animChipFrames.push_back(frame);
    }
    map->bgAnimeTimers.resize(1);
    map->animPlacements[0].assign(22, AnimChipPlacement{0, 0, 0});
    struct Case {
        int hidden;
        size_t drawn;
    };
    for (const Case& c : {Case{-1, 22}, Case{4, 21}, Case{13, 16}}) {
        work->commonData.hiddenAnimChip = c.hidden;
        recorder()->clearRecords();
        map->paintFrame(1.0f / 60.0f);
        EXPECT_EQ(drawsWithWidth(recorder(), targetIdOf(map->stage.highTarget), 64), c.drawn) << c.hidden;
    }
}

// Each background animation's phase advances by the rate of the frame it
// shows; a long frame that carries it past several turns keeps the
// remainder, so it stays below 4.
TEST_F(FieldStageTest, AnimationPhaseKeepsTheRemainderOfALongFrame) {
    buildMap(10, 16, 12);
    map->createRenderTargets();
    map->bgAnimeTimers.resize(1);
    struct Case {
        float phase;
        float rate[4];  // frames per second while frame 0, 1, 2, 3 shows
        float dt;
        float after;
    };
    const Case cases[] = {
        {1.0f, {0.0f, 10.0f, 0.0f, 0.0f}, 0.1f, 2.0f},
        {0.5f, {25.0f, 0.0f, 0.0f, 0.0f}, 0.2f, 1.5f},    // 5.5: one turn
        {3.0f, {0.0f, 0.0f, 0.0f, 50.0f}, 0.2f, 1.0f},    // 13: three turns
        {0.25f, {60.0f, 0.0f, 0.0f, 0.0f}, 0.2f, 0.25f},  // 12.25
        {3.5f, {0.0f, 0.0f, 0.0f, 5.0f}, 0.1f, 0.0f},     // exactly one turn
    };
    for (const Case& c : cases) {
        BgAnimeTimer& timer = map->bgAnimeTimers[0];
        timer.phase = c.phase;
        std::copy(std::begin(c.rate), std::end(c.rate), std::begin(timer.rate));
        map->paintFrame(c.dt);
        EXPECT_NEAR(timer.phase, c.after, 1e-4f) << c.phase << " + " << c.dt;
    }
}

TEST_F(FieldStageTest, SecondBackgroundAlternatesItsTwoFrames) {
    buildMap(27, 16, 12);
    map->layerSet.mapchipTextures[4] = blankTexture(96, 96);
    map->layerSet.mapchipTextures[4]->retain();
    map->createRenderTargets();
    // Frame 0 has 52 cells; frame 1 leaves four of the last row out. Over
    // 21 drawn frames frame 0 shows 11 times and frame 1 10 times.
    int frame0 = 0;
    int frame1 = 0;
    for (int k = 0; k < 21; ++k) {
        recorder()->clearRecords();
        map->paintFrame(1.0f / 60.0f);
        const size_t cells = drawsWithWidth(recorder(), targetIdOf(map->stage.highTarget), 96);
        if (cells == 52) ++frame0;
        if (cells == 48) ++frame1;
    }
    EXPECT_EQ(frame0, 11);
    EXPECT_EQ(frame1, 10);
    work->commonData.secondBackgroundStop = 1;
    recorder()->clearRecords();
    map->paintFrame(1.0f / 60.0f);
    EXPECT_EQ(drawsWithWidth(recorder(), targetIdOf(map->stage.highTarget), 96), 0u);
}

// A battle layer that records the field's calls.
class RecordingBattle : public FieldBattleLayer {
public:
    static RecordingBattle* create() {
        auto* b = new RecordingBattle();
        b->init();
        b->autorelease();
        return b;
    }
    void attachFieldMap(FieldMap*) override {}
    bool isRunning() const override { return true; }
    bool isLogicParked() const override { return parked; }
    void getShake(int& x, int& y) const override {
        x = 2;
        y = 1;
    }
    void drawWindowLayer0(cocos2d::Node*) override { ++calls; }
    void drawWindowLayer1(cocos2d::Node*) override { ++calls; }
    void drawWindowLayer3(cocos2d::Node*) override { ++calls; }
    void drawEventOverlay(float, float) override { ++calls; }
    void render(cocos2d::Node*) override { ++calls; }
    void drawScanlineStrips(cocos2d::Texture2D*, cocos2d::GLProgramState*, int, int) override { ++stripDraws; }
    bool specialActive() const override { return strips; }
    bool fieldIntermediate() const override { return wave; }
    bool parked = false;
    bool strips = false;
    bool wave = false;
    int stripDraws = 0;
    int calls = 0;
};

TEST_F(FieldStageTest, BattleDrawsOnlyWhileItsLogicIsParked) {
    buildMap(10, 16, 12);
    map->createRenderTargets();
    RecordingBattle* battle = RecordingBattle::create();
    battle->retain();
    context->battle = battle;
    const int lowTarget = targetIdOf(map->stage.lowSprites->getChildByTag(101));

    recorder()->clearRecords();
    map->paintFrame(1.0f / 60.0f);
    EXPECT_EQ(battle->calls, 0);
    EXPECT_EQ(context->shakeX, 0);  // nor is the battle's shake read
    // The sprite targets keep their last picture.
    for (const cocos2d::RenderRecord& r : recorder()->records()) {
        EXPECT_FALSE(r.type == cocos2d::RenderRecord::Type::TargetBegin && r.target == lowTarget);
    }

    battle->parked = true;
    map->paintFrame(1.0f / 60.0f);
    EXPECT_EQ(battle->calls, 5);  // window layers 3, 0, 1, the event overlay and the battle's own layer
    EXPECT_EQ(map->battleShown, 1);
    EXPECT_EQ(context->shakeX, 2);  // the field picture shakes with the battle

    // Scanline strips replace layer 1; between parked frames the layer-1
    // target keeps its picture.
    battle->strips = true;
    map->paintFrame(1.0f / 60.0f);
    EXPECT_EQ(battle->stripDraws, 1);
    battle->parked = false;
    const int layer1 = targetIdOf(map->stage.layer1Target);
    recorder()->clearRecords();
    map->paintFrame(1.0f / 60.0f);
    EXPECT_EQ(battle->stripDraws, 1);
    for (const cocos2d::RenderRecord& r : recorder()->records()) {
        EXPECT_FALSE(r.type == cocos2d::RenderRecord::Type::TargetBegin && r.target == layer1);
    }
    context->battle = nullptr;
    battle->release();
}

// The battle wave: the three background layers go into one kept picture,
// which is laid into the layer-0 target line by line with its sine offsets;
// the layer-1 and high targets stay empty.
TEST_F(FieldStageTest, BattleWaveLaysTheLayersIntoLayerZeroLineByLine) {
    buildMap(10, 16, 12);
    map->createRenderTargets();
    RecordingBattle* battle = RecordingBattle::create();
    battle->retain();
    context->battle = battle;
    battle->parked = true;
    battle->wave = true;
    context->effectPhase = 0.0f;
    recorder()->clearRecords();
    map->paintFrame(0.0f);  // no time passes: the phase stays 0

    cocos2d::RenderTexture* wave = screeneffect::waveTarget(*context);
    ASSERT_NE(wave, nullptr);
    EXPECT_GE(recorder()->draws(wave->getTargetId()).size(), 3u);  // the layer pictures went there
    EXPECT_TRUE(recorder()->draws(targetIdOf(map->stage.layer1Target)).empty());
    EXPECT_TRUE(recorder()->draws(targetIdOf(map->stage.highTarget)).empty());

    // Line pieces by the height they are drawn at.
    struct Piece {
        float x, sourceX, width;
    };
    std::vector<std::vector<Piece>> lines(225);
    for (const cocos2d::RenderRecord* d : recorder()->draws(targetIdOf(map->stage.layer0Target))) {
        ASSERT_FLOAT_EQ(d->sourceRect.size.height, 1.0f);
        EXPECT_TRUE(d->flippedY);
        float x = 1e9f, y = 1e9f;
        for (const cocos2d::Vec2& p : d->positions()) {
            x = std::min(x, p.x);
            y = std::min(y, p.y);
        }
        const int n = static_cast<int>(std::lround(y));
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 224);
        EXPECT_FLOAT_EQ(d->sourceRect.origin.y, static_cast<float>(n));  // the same line of the picture
        lines[static_cast<size_t>(n)].push_back({x, d->sourceRect.origin.x, d->sourceRect.size.width});
    }
    // Line 224 (0 degrees) stays; line 209 (90 degrees) moves 16 right and
    // its last 16 pixels wrap to the left edge; line 179 (270 degrees) moves
    // 16 left and its first 16 pixels wrap to the right edge.
    ASSERT_EQ(lines[224].size(), 1u);
    EXPECT_FLOAT_EQ(lines[224][0].x, 0.0f);
    ASSERT_EQ(lines[209].size(), 2u);
    EXPECT_FLOAT_EQ(lines[209][0].x, 16.0f);
    EXPECT_FLOAT_EQ(lines[209][1].x, 0.0f);
    EXPECT_FLOAT_EQ(lines[209][1].sourceX, 416.0f);
    EXPECT_FLOAT_EQ(lines[209][1].width, 16.0f);
    ASSERT_EQ(lines[179].size(), 2u);
    EXPECT_FLOAT_EQ(lines[179][0].x, -16.0f);
    EXPECT_FLOAT_EQ(lines[179][1].x, 416.0f);
    EXPECT_FLOAT_EQ(lines[179][1].sourceX, 0.0f);
    EXPECT_FLOAT_EQ(lines[179][1].width, 16.0f);
    EXPECT_TRUE(lines[0].empty());

    // The picture is kept: a second frame makes no new target.
    const int made = context->effectNodes.targetsMade;
    map->paintFrame(0.0f);
    EXPECT_EQ(context->effectNodes.targetsMade, made);

    // Without the wave the layers draw into their own targets again.
    battle->wave = false;
    recorder()->clearRecords();
    map->paintFrame(0.0f);
    EXPECT_TRUE(recorder()->draws(wave->getTargetId()).empty());
    EXPECT_FALSE(recorder()->draws(targetIdOf(map->stage.layer1Target)).empty());
    context->battle = nullptr;
    battle->release();
}

}  // namespace

namespace {

// The palette texture a program state samples, or null.
cocos2d::Texture2D* paletteOf(const cocos2d::GLProgramState* state) {
    if (state == nullptr) return nullptr;
    for (const cocos2d::GLProgramState::Uniform& u : state->getUniforms()) {
        if (u.name == kPaletteSamplerUniform) return u.texture;
    }
    return nullptr;
}

}  // namespace

TEST_F(FieldStageTest, PaletteTexturesAreKeptAndUploadedOnlyWhenTheColoursChange) {
    buildMap(10, 16, 12);
    CommonData& common = work->commonData;
    for (cocos2d::GLProgramState* state : {map->overlayState, map->fullState}) {
        cocos2d::Texture2D* palette = paletteOf(state);
        ASSERT_NE(palette, nullptr);
        const unsigned int serial = palette->getSerial();
        const unsigned int generation = palette->getGeneration();
        // A steady frame: the same texture, nothing uploaded.
        map->updatePaletteTextures();
        ASSERT_EQ(paletteOf(state), palette);
        EXPECT_EQ(palette->getSerial(), serial);
        EXPECT_EQ(palette->getGeneration(), generation);
        // A script changes an output colour: the same texture takes it.
        common.paletteBanks[2][7].r = static_cast<GLubyte>(common.paletteBanks[2][7].r ^ 0x55);
        map->updatePaletteTextures();
        ASSERT_EQ(paletteOf(state), palette);
        EXPECT_EQ(palette->getSerial(), serial);
        EXPECT_EQ(palette->getGeneration(), generation + 1);
    }
}
