// The parts of the world layer that move by themselves: the weather layers,
// world 5's drifting clouds and their wave, and the line-shift drawing of
// the world's overlays.
#include <cmath>
#include <cstdio>

#include "core/files/TextureLoader.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "world/effects/WorldWeatherMotion.h"
#include "world/map/WorldBlockPlacement.h"
#include "world/map/WorldMap.h"
#include "world/map/WorldMapNodes.h"

namespace {

constexpr const char* kWeatherPicturePathA = "Game/world/worldchipScr3_%d_2.png";
// The second picture holds the right half of the layer: columns 0 and 1 come from the first,
// columns 2 and 3 from this one.
constexpr const char* kWeatherPicturePathB = "Game/world/worldchipScr3_%d_3.png";
// Layer variants 1 and 2 draw weather picture 2, pinned in place; variant 7
// has no weather at all.
constexpr int kNoWeatherVariant = 7;
constexpr int kPinnedPicture = 2;
constexpr float kPinnedWeatherX = 52.0f;
constexpr int kWeatherRows = 32;
constexpr int kWeatherColumns = 4;
constexpr float kWeatherStripUnits = 256.0f;
constexpr float kWeatherColumnWidth = 128.0f;
// Picture 1 is narrower and drawn wider across.
constexpr int kWidePicture = 1;
// This is 1.25 times the usual kMapScaleX of 1.875.
constexpr float kWidePictureScaleX = 2.34375f;
constexpr int kCloudWorld = 5;
// The wave phase turns once a second; the second weather layer sways a
// quarter as fast, 256 units either way.
constexpr float kWaveDegreesPerSecond = 360.0f;
constexpr float kSwayDegreesPerSecond = 90.0f;
constexpr float kWeatherFullTurn = 360.0f;
constexpr double kSwayUnits = 256.0;
constexpr double kWeatherDegreesToRadians = 3.14159265358979323846 / 180.0;
// The cloud wave: two columns of lines from the clouds' left block, each
// line shifted by up to 4 units, three degrees per line.
constexpr float kCloudColumnX[2] = {264.0f, 520.0f};
constexpr float kCloudLineTop = 288.0f;
constexpr int kCloudLines = 1024;
constexpr float kCloudVisibleTop = 256.0f;
constexpr float kCloudWaveUnits = 4.0f;
// At three degrees a line the wave repeats every 120 lines.
constexpr float kCloudDegreesPerLine = 3.0f;
constexpr int kCloudLineBias = 8;
constexpr int kCloudTexelRows = 512;
// A block's 512 lines are half a unit high each in its texture; the brush's scale of 2 draws them
// one unit high.
constexpr float kCloudTexelRowUnits = 0.5f;
constexpr float kCloudLineWidth = 256.0f;
constexpr float kCloudLineScale = 2.0f;
// The line shift: the two upper-left background blocks, their texture
// rows from the bottom up, each shifted by the line's value / 256.
constexpr float kShiftLeftAt[2] = {-290.0f, 199.0f};
constexpr float kShiftRightAt[2] = {31.0f, 71.0f};
constexpr float kShiftMargin = 64.0f;
constexpr float kShiftTop = 288.0f;
constexpr int kShiftRows = 512;
constexpr double kShiftUnit = 256.0;
constexpr float kShiftScaleX = 1.2f;
constexpr float kShiftWidth = 512.0f;

// Direction of the line shift, kept from one call to the next.
bool worldShiftRight = false;

float visibleHeight() { return cocos2d::Director::getInstance()->getVisibleSize().height; }

WeatherPoint toWeatherPoint(const cocos2d::Vec2& v) { return {v.x, v.y}; }

// Takes off one turn at most, so a step must not exceed a full turn: 350 + 15 gives 5. Exactly 360
// is left as it is, which is the same to the sine.
float turnAngle(float angle, float degrees) {
    angle += degrees;
    if (angle > kWeatherFullTurn) angle -= kWeatherFullTurn;
    return angle;
}

}  // namespace

// Cuts two pictures into a grid of strips, four across, under one named node. moveWeather and
// moveWeather2 find the node by that name and the strips by their tags, so names, tags and row
// count must agree with theirs.
void WorldMap::buildWeatherLayer(int pictureId, const std::string& name, GLubyte opacity) {
    if (layerVariant == kNoWeatherVariant) return;
    // The replaced id also decides the scale at the end, so a pinned layer always gets the normal
    // width.
    if (layerVariant == 1 || layerVariant == 2) pictureId = kPinnedPicture;
    char pathA[64];
    char pathB[64];
    std::snprintf(pathA, sizeof pathA, kWeatherPicturePathA, pictureId);
    std::snprintf(pathB, sizeof pathB, kWeatherPicturePathB, pictureId);
    cocos2d::Image imageA;
    cocos2d::Image imageB;
    cocos2d::Texture2D* pictureA = loadTextureWithImage(pathA, imageA);
    cocos2d::Texture2D* pictureB = loadTextureWithImage(pathB, imageB);
    // Both halves are needed. Without the node, the move methods find no child of this name and
    // return.
    if (pictureA == nullptr || pictureB == nullptr) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "world: weather pictures %s / %s not found; no %s layer", pathA, pathB, name.c_str()));
        return;
    }
    cocos2d::Node* node = cocos2d::Node::create();
    if (node == nullptr) return;
    const int rows = waveRows ? waveRowCount : kWeatherRows;
    // The strips share the 256 units evenly: 32 rows are 8 units high each.
    const float h = kWeatherStripUnits / static_cast<float>(rows);
    for (int r = 0; r < rows; ++r) {
        for (int j = 0; j < kWeatherColumns; ++j) {
            cocos2d::Sprite* sprite = cocos2d::Sprite::createWithTexture(
                j < 2 ? pictureA : pictureB,
                cocos2d::Rect(static_cast<float>(j % 2) * kWeatherColumnWidth, static_cast<float>(r) * h,
                              kWeatherColumnWidth, h));
            if (sprite == nullptr) continue;
            sprite->setOpacity(opacity);
            sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
            // Picture rows count downwards and node positions upwards, so the order is turned
            // round: of 32 rows, row 0 stands at y = 248 and row 31 at 0.
            sprite->setPosition(cocos2d::Vec2(kWeatherColumnWidth * static_cast<float>(j),
                                              static_cast<float>(rows - 1 - r) * h));
            // Row 2, column 3 has tag 4 * 2 + 3 = 11.
            node->addChild(sprite, 0, kWeatherColumns * r + j);
        }
    }
    addChild(node, worldnodes::kWeatherZ, name);
    node->setScale(pictureId == kWidePicture ? kWidePictureScaleX : worldnodes::kMapScaleX, worldnodes::kMapScaleY);
}

// Until the wave starts, world 5's clouds drift by moving their render targets. After that the
// targets stay where the drift left them, as far as this method goes, and the clouds are redrawn
// line by line instead.
void WorldMap::moveClouds(float dt) {
    if (worldIndex == kCloudWorld && !cloudWaveOn) {
        WeatherPoint d = toWeatherPoint(drift);
        advanceCloudDrift(d, dt);
        drift = cocos2d::Vec2(d.x, d.y);
        for (int k = 0; k < kBlocks; ++k) {
            if (foreTargets[k] != nullptr) foreTargets[k]->setPosition(worldBlockCentre(k, scroll + drift, true));
        }
    }
    if (waveRows || cloudWaveOn) {
        // The phase is advanced before drawing, and also for wave rows without a cloud wave, since
        // moveWeather passes the same angle to the strip positions.
        angle = turnAngle(angle, kWaveDegreesPerSecond * dt);
        if (cloudWaveOn) drawCloudWave();
    }
}

// Drift advances even while the layer is hidden, so it reappears further along rather than where
// it vanished. Without the first layer the method returns early, and the second is not moved
// either.
void WorldMap::moveWeather(float dt, bool weatherVisible) {
    cocos2d::Node* layer = getChildByName(worldnodes::kWeatherName);
    if (layer == nullptr) return;
    layer->setVisible(weatherVisible);
    WeatherPoint d = toWeatherPoint(drift);
    advanceWeatherDrift(d, worldIndex, dt);
    drift = cocos2d::Vec2(d.x, d.y);
    WeatherPoint base = toWeatherPoint(scroll + drift);
    if (layerVariant == 1 || layerVariant == 2) {
        // Visible height beyond 320 points is turned into console units, because the node's scale
        // enlarges it again: at 360 points y is 40 * 192 / 320 = 24.
        base = {kPinnedWeatherX, (visibleHeight() - worldnodes::kDesignHeight) * worldnodes::kConsoleViewHeight /
                                     worldnodes::kDesignHeight};
    }
    const int rows = waveRows ? waveRowCount : kWeatherRows;
    for (int r = 0; r < rows; ++r) {
        for (int j = 0; j < kWeatherColumns; ++j) {
            cocos2d::Node* sprite = layer->getChildByTag(kWeatherColumns * r + j);
            if (sprite == nullptr) continue;
            const WeatherPoint p = weatherSpritePosition(base, worldIndex, rows, r, j, waveRows, angle);
            sprite->setPosition(cocos2d::Vec2(p.x, p.y));
        }
    }
    // Comes after the drift step, so both layers use the same drift in a frame.
    moveWeather2(dt, weatherVisible);
}

// Adds a sideways sway to the drift that moveWeather has just advanced, and does not advance the
// drift itself.
void WorldMap::moveWeather2(float dt, bool weatherVisible) {
    cocos2d::Node* layer = getChildByName(worldnodes::kWeather2Name);
    if (layer == nullptr) return;
    layer->setVisible(weatherVisible);
    angle = turnAngle(angle, kSwayDegreesPerSecond * dt);
    // One sway takes four seconds: 256 units to one side at 90 degrees, back through 0 at 180, and
    // 256 to the other side at 270.
    const double sway = kSwayUnits * std::sin(static_cast<double>(angle) * kWeatherDegreesToRadians);
    const WeatherPoint base{static_cast<float>(sway + drift.x + scroll.x), drift.y + scroll.y};
    const int rows = waveRows ? waveRowCount : kWeatherRows;
    for (int r = 0; r < rows; ++r) {
        for (int j = 0; j < kWeatherColumns; ++j) {
            cocos2d::Node* sprite = layer->getChildByTag(kWeatherColumns * r + j);
            if (sprite == nullptr) continue;
            const WeatherPoint p = weather2SpritePosition(base, rows, r, j);
            sprite->setPosition(cocos2d::Vec2(p.x, p.y));
        }
    }
}

// May be called again: an existing wave target is kept. If there is no clouds node, the flag is
// still set, but drawCloudWave returns for want of a target.
void WorldMap::startCloudWave() {
    cocos2d::Node* clouds = mapNode != nullptr ? mapNode->getChildByName(worldnodes::kCloudsName) : nullptr;
    if (clouds != nullptr && cloudWaveTarget == nullptr) {
        cloudWaveTarget = cocos2d::RenderTexture::create(worldnodes::kOverlayWidth, worldnodes::kOverlayHeight);
        if (cloudWaveTarget != nullptr) {
            cloudWaveTarget->setPosition(cocos2d::Vec2(worldnodes::kOverlayX, worldnodes::kOverlayY));
            clouds->addChild(cloudWaveTarget);
        }
    }
    // The wave replaces the ordinary cloud blocks, which would show through it. Only their
    // visibility changes; drawCloudWave still reads the first one's position.
    for (cocos2d::RenderTexture* target : foreTargets) {
        if (target != nullptr) target->setVisible(false);
    }
    cloudWaveOn = true;
}

cocos2d::Sprite* WorldMap::lineBrush() {
    if (lineBrush_ == nullptr) {
        lineBrush_ = cocos2d::Sprite::create();
        if (lineBrush_ == nullptr) return nullptr;
        // The brush belongs to no parent node, so this reference keeps it alive from one frame to
        // the next.
        lineBrush_->retain();
        // With the top left corner as anchor, a position names the top of the line and its left
        // end.
        lineBrush_->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        lineBrush_->setScale(kCloudLineScale);
        if (paletteState != nullptr) lineBrush_->setGLProgramState(paletteState);
    }
    return lineBrush_;
}

// Redraws the clouds as single lines into the wave target, each taken from a slightly displaced
// line of the priority textures.
void WorldMap::drawCloudWave() {
    if (cloudWaveTarget == nullptr || foreTargets[0] == nullptr) return;
    cocos2d::Sprite* brush = lineBrush();
    // Every path from here must reach end() below, so missing textures or a missing brush skip
    // lines instead of returning.
    cloudWaveTarget->beginWithClear(0, 0, 0, 0);
    const cocos2d::Vec2 p = foreTargets[0]->getPosition();
    for (float x0 : kCloudColumnX) {
        cocos2d::Vec2 v(x0 + p.x, p.y + kCloudLineTop);
        for (int i = 0; i < kCloudLines; ++i, v.y -= 1.0f) {
            if (!(v.y > 0.0f && v.y <= kCloudVisibleTop)) continue;
            // The phase follows the height on the target, not the line number, so the wave keeps
            // its place while the clouds scroll. At y = 226 and angle 0 it is 30 * 3 = 90 degrees,
            // a shift of 4.
            const float s = kCloudWaveUnits *
                            std::sin(((kCloudVisibleTop - v.y) * kCloudDegreesPerLine + angle) *
                                     static_cast<float>(kWeatherDegreesToRadians));
            const int d = static_cast<int>(static_cast<float>(i) + s + static_cast<float>(kCloudLineBias));
            // Steps by whole block rows, so both columns read the leftmost block of a row.
            const int block = kBlockColumns * (d / kCloudTexelRows);
            if (d < 0 || block >= kBlocks || mapTexturesPriority[block] == nullptr || brush == nullptr) continue;
            brush->setTexture(mapTexturesPriority[block]);
            brush->setTextureRect(cocos2d::Rect(0.0f, static_cast<float>(d % kCloudTexelRows) * kCloudTexelRowUnits,
                                                kCloudLineWidth, kCloudTexelRowUnits));
            brush->setPosition(v);
            brush->visit();
        }
    }
    // The brush outlives the frame and should not hold on to a map texture.
    if (brush != nullptr) brush->setTexture(nullptr);
    cloudWaveTarget->end();
}

cocos2d::Sprite* WorldMap::shiftBrush() {
    if (shiftBrush_ == nullptr) {
        shiftBrush_ = cocos2d::Sprite::create();
        if (shiftBrush_ == nullptr) return nullptr;
        shiftBrush_->retain();
        shiftBrush_->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        // Render target textures are stored bottom up, so the brush turns them over.
        shiftBrush_->setFlippedY(true);
        shiftBrush_->setScaleX(kShiftScaleX);
    }
    return shiftBrush_;
}

// Draws shifted copies of the background lines straight into whatever target is current. The
// values run from the top of the screen: height kConsoleLines reads lines[0], height 1 the last
// entry.
void WorldMap::drawScanlineShift(const int lines[kConsoleLines]) {
    cocos2d::Sprite* brush = shiftBrush();
    if (brush == nullptr || lines == nullptr) return;
    for (int i = 0; i < 2; ++i) {
        cocos2d::RenderTexture* target = backTargets[i];
        if (target == nullptr || target->getSprite() == nullptr) continue;
        const cocos2d::Vec2 p = target->getPosition();
        // Only the first block decides the direction, and only at these two exact positions;
        // anywhere else the last direction stays in force.
        if (i == 0) {
            if (p.x == kShiftLeftAt[0] && p.y == kShiftLeftAt[1]) worldShiftRight = false;
            if (p.x == kShiftRightAt[0] && p.y == kShiftRightAt[1]) worldShiftRight = true;
        }
        const float x = p.x - kShiftMargin;
        float y = p.y + kShiftTop;
        brush->setTexture(target->getSprite()->getTexture());
        for (int row = kShiftRows - 1; row >= 0; --row, y -= 1.0f) {
            const int yi = static_cast<int>(y);
            // This range also keeps the index into lines within the array.
            if (yi < 1 || yi > kConsoleLines) continue;
            // The fraction is dropped: 1300 / 256 gives 5. Values below 256, negative ones
            // included, draw nothing and leave the line as it was.
            const int c = static_cast<int>(static_cast<double>(lines[kConsoleLines - yi]) / kShiftUnit);
            if (c <= 0) continue;
            // The copy starts c texels in and is shorter by as much: for c = 5 it takes 507
            // texels, drawn 507 * 1.2 = 608.4 units wide.
            brush->setTextureRect(
                cocos2d::Rect(static_cast<float>(c), static_cast<float>(row), kShiftWidth - static_cast<float>(c), 1.0f));
            // Since x already lies one margin left of the block's position, the copy starts at p.x
            // when going right and at p.x - 128 when going left.
            brush->setPosition(cocos2d::Vec2(worldShiftRight ? x + kShiftMargin : x - kShiftMargin, y));
            brush->visit();
        }
    }
    brush->setTexture(nullptr);
}
