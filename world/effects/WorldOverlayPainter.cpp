// The passes of the world's screen overlays, in order: the underlay
// sprites; the sprite target with the object sprites, the silhouette, the
// dissolving pixels, the grid and the exclamation mark (or, in the
// perspective view, the sky, the tilted picture and the object sprites
// alone); then the shapes and bars into the map's two overlay targets.
#include "world/effects/WorldOverlayPainter.h"

#include <cmath>
#include <numbers>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/Bgr555.h"
#include "core/state/GameWork.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/GLConstants.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "field/EventIconMark.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldOverlayMath.h"
#include "world/map/WorldMap.h"
#include "world/party/WorldCarrierAddresses.h"
#include "world/party/WorldLocation.h"
#include "world/party/WorldPartyAddresses.h"

namespace {

// Play variable 497: bit 0x40 hides the object sprites.
constexpr int kOpSpriteVariable = 497;
constexpr int32_t kOpHideSprites = 0x40;
constexpr int kOpGridState = 2;
// The perspective view's sky, top to bottom.
const cocos2d::Color4B kOpSkyTop(160, 120, 112, 255);
const cocos2d::Color4B kOpSkyBottom(104, 88, 248, 255);
// The tilted picture sits left of the screen by 96 points and is drawn at
// twice its size.
constexpr float kOpPictureX = 96.0f;
constexpr float kOpPictureScale = 2.0f;
// One 32-bit value per screen line is read from the scanline buffer, so the loop in draw needs 224
// * 4 = 896 bytes there.
constexpr int kOpScreenLines = 224;

using namespace worldoverlaypainterplaces;  // the places of this file, in core/map/

// The grid: half transparent, between these columns.
constexpr uint8_t kOpGridAlpha = 128;
constexpr float kOpGridLeft = 96.0f;
constexpr float kOpGridRight = 608.0f;
// Rows fall at 17, 49 and so on up to 241, the last one below the height of 256.
constexpr int kOpGridFirstRow = 17;
constexpr int kOpGridFirstColumn = 30;
constexpr int kOpGridPitch = 32;
constexpr int kOpGridHeight = 256;
constexpr int kOpGridColumnsEnd = 1612;
// Shapes and bars: overlay nodes sit at (32, 32), the cut-out at (192, 32);
// the console's y runs down from 192.
constexpr float kOpOverlayNodeX = 32.0f;
constexpr float kOpOverlayNodeY = 32.0f;
constexpr float kOpCutOutNodeX = 192.0f;
constexpr int kOpShapeCentreX = 160;
constexpr int kOpShapeBase = 192;
// Seventeen points at steps of pi / 16 run from angle 0 to pi inclusive, so both ends of the half
// disc's straight edge are there.
constexpr int kOpHalfDiscPoints = 17;
constexpr int kOpEllipsePoints = 32;
constexpr int kOpBarSteps = 4;
constexpr int kOpBarRestartStep = 3;

// The exclamation marks, at console pixels: the talk mark (frame 1) over
// the walking leader; the action mark (frame 2) over the flying carrier,
// lower while the party stays aboard, and then beside the carrier's nose
// when it faces left or right.
constexpr int kOpTalkMarkFrame = 1;
constexpr int kOpTalkMarkX = 320;
constexpr int kOpTalkMarkY = 80;
constexpr int kOpActionMarkFrame = 2;
constexpr int kOpActionMarkX = 320;
constexpr int kOpActionMarkY = 56;
constexpr int kOpAboardMarkY = 76;
constexpr int32_t kOpCarrierFacingLeft = 29;   // standing animation on the carrier, facing left
constexpr int32_t kOpCarrierFacingRight = 30;  // ... facing right
constexpr int kOpAboardMarkLeftX = 312;
constexpr int kOpAboardMarkRightX = 328;

// The source colour adds nothing and the target is scaled by one minus the source alpha, so a
// shape drawn with alpha 1 leaves full transparency behind.
const cocos2d::BlendFunc kOpErase = {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};

}  // namespace

// Drops the references this object holds: the perspective texture comes from new, while the nodes,
// the gradient and the picture sprite were retained after create. The macro skips null members, so
// passes that never ran need no special case.
WorldOverlayPainter::~WorldOverlayPainter() {
    CC_SAFE_RELEASE_NULL(silhouetteTarget);
    CC_SAFE_RELEASE_NULL(pictureSprite_);
    CC_SAFE_RELEASE_NULL(perspectiveTexture);
    CC_SAFE_RELEASE_NULL(slice_);
    CC_SAFE_RELEASE_NULL(cell_);
    CC_SAFE_RELEASE_NULL(gradient_);
    for (cocos2d::DrawNode*& node : nodes_) CC_SAFE_RELEASE_NULL(node);
}

// Hands out the node kept for this index, made on first use and emptied on each call. Visit a node
// before asking for the same index again, because the grid and both layer overlays share
// kNodeShapes. Returns null when creation fails, and callers check for that.
cocos2d::DrawNode* WorldOverlayPainter::freshNode(int index) {
    cocos2d::DrawNode*& node = nodes_[index];
    if (node == nullptr) {
        node = cocos2d::DrawNode::create();
        if (node == nullptr) return nullptr;
        // create returns an autoreleased node; without this retain the pointer kept in nodes_
        // would dangle once the pool is drained.
        node->retain();
    }
    node->clear();
    node->setLineWidth(2.0f);
    // Blend and position are put back each time because users change them: the layer overlay moves
    // its nodes, and the cut-out switches to the erasing blend. Otherwise the next grid would be
    // drawn shifted by (32, 32).
    node->setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    node->setPosition(0.0f, 0.0f);
    return node;
}

void WorldOverlayPainter::draw(WorldImpl& world, WorldMap& map, float dt) {
    cocos2d::RenderTexture* underlay = map.overlayTargets[0];
    cocos2d::RenderTexture* sprites = map.overlayTargets[1];
    // This branch returns before the icon mark, the layer overlays and the place label, so none of
    // them is updated while the perspective view is on.
    if (world.perspectiveOn) {
        if (sprites == nullptr) return;
        sprites->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        if (gradient_ == nullptr && (gradient_ = cocos2d::LayerGradient::create(kOpSkyTop, kOpSkyBottom)) != nullptr) {
            gradient_->retain();
        }
        if (gradient_ != nullptr) gradient_->visit();
        drawPerspectivePicture(world);
        map.spriteSlots.visitSprites();
        sprites->end();
        return;
    }
    if (underlay != nullptr) {
        underlay->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        map.spriteSlots.visitUnderlaySprites();
        underlay->end();
    }
    if (sprites != nullptr) {
        sprites->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        const bool hide = world.gameWork != nullptr &&
                          (world.gameWork->playData.vars[kOpSpriteVariable] & kOpHideSprites) != 0;
        if (!hide) map.spriteSlots.visitSprites();
        if (world.overlay.silhouetteState == 1) drawSilhouette(world, map, sprites);
        if (world.overlay.silhouetteState == 2) drawSilhouettePixels(world, map);
        if (map.displayState == kOpGridState) drawGrid(world);
        if (world.hdmaOn) {
            int lines[kOpScreenLines];
            for (int i = 0; i < kOpScreenLines; ++i) {
                const uint8_t* b = world.scanlineBuffer + 4 * i;
                // Little-endian bytes become a signed value: FE FF FF FF gives -2. Each byte is
                // widened to unsigned first, so shifting the top byte by 24 does not go through a
                // signed int.
                lines[i] = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
            }
            map.drawScanlineShift(lines);
        }
        drawIconMark(world);
        sprites->end();
    }
    (void)dt;
    // With the minimap open, the two overlay targets are neither cleared nor redrawn here, and the
    // bars do not advance, since their state changes only while they are drawn.
    if (world.minimapOpen) return;
    drawLayerOverlay(world, map.getOverlayTarget(0), 0);
    drawLayerOverlay(world, map.getOverlayTarget(1), 1);
    // Last, the label naming the place the party stands on.
    worldplace::updatePlaceLabel(world);
}

// Rebuilds the whole picture on the CPU on each call, one sampled line per record, then uploads it
// into a single texture that the sprite keeps using.
void WorldOverlayPainter::drawPerspectivePicture(WorldImpl& world) {
    const cocos2d::Image* picture = world.perspectivePicture;
    pictureBuffer_.resize(static_cast<size_t>(kPictureWidth) * kPictureHeight * 4);
    // 24 bits per pixel give 3 bytes and 32 give 4. Without a picture the value does not matter,
    // as the sampler then writes transparent pixels, which also wipes the previous frame's picture
    // from the buffer.
    const int bytesPerPixel = picture != nullptr ? picture->getBitPerPixel() / 8 : 4;
    for (int j = 0; j < kPictureHeight; ++j) {
        // Line j of the buffer is the picture's row j from the bottom.
        uint8_t* row = pictureBuffer_.data() + static_cast<size_t>(kPictureHeight - 1 - j) * kPictureWidth * 4;
        worldoverlay::samplePerspectiveLine(world.perspective.perspectiveLines[j].v, picture != nullptr ? picture->getData() : nullptr,
                                            picture != nullptr ? picture->getWidth() : 0,
                                            picture != nullptr ? picture->getHeight() : 0, bytesPerPixel, row,
                                            kPictureWidth);
    }
    if (perspectiveTexture == nullptr) {
        // The reference from new belongs to this object, so there is no retain here, and the
        // destructor releases it.
        perspectiveTexture = new cocos2d::Texture2D();
    }
    // The same texture object is filled again instead of being replaced, because the sprite below
    // is bound to it once, at creation.
    perspectiveTexture->initWithData(pictureBuffer_.data(), static_cast<ssize_t>(pictureBuffer_.size()),
                                     cocos2d::Texture2D::PixelFormat::RGBA8888, kPictureWidth, kPictureHeight,
                                     cocos2d::Size(kPictureWidth, kPictureHeight));
    ++textureUploads;
    if (pictureSprite_ == nullptr) {
        pictureSprite_ = cocos2d::Sprite::createWithTexture(perspectiveTexture);
        if (pictureSprite_ == nullptr) return;
        pictureSprite_->retain();
        // With the anchor at the bottom left, the scale grows the picture right and up from (96,
        // 0): buffer column 10 starts at 96 + 2 * 10 = 116.
        pictureSprite_->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        pictureSprite_->setPosition(kOpPictureX, 0.0f);
        pictureSprite_->setScale(kOpPictureScale);
    }
    pictureSprite_->visit();
}

void WorldOverlayPainter::drawIconMark(WorldImpl& world) {
    if (world.gameWork == nullptr) return;
    const CommonData& common = world.gameWork->commonData;
    // The talk mark wins: when both icons are set, the action mark is not drawn.
    if (common.worldTalkIcon() != 0) {
        drawEventIconMark(kOpTalkMarkX, kOpTalkMarkY, kOpTalkMarkFrame);
        return;
    }
    if (common.worldActionIcon() == 0) return;
    int x = kOpActionMarkX;
    int y = kOpActionMarkY;
    if ((world.rd8(worldparty::kCarrierStatus) & worldcarrier::kCarrierAboard) != 0) {
        y = kOpAboardMarkY;
        // Only these two animations move the mark sideways; with any other one it stays at 320.
        if (common.lastFacingAnimation == kOpCarrierFacingLeft) x = kOpAboardMarkLeftX;
        if (common.lastFacingAnimation == kOpCarrierFacingRight) x = kOpAboardMarkRightX;
    }
    drawEventIconMark(x, y, kOpActionMarkFrame);
}

void WorldOverlayPainter::drawGrid(WorldImpl& world) {
    const cocos2d::Color4B grid = bgr555ToColor4B(static_cast<uint16_t>(world.rd16(kOpGridColour)), kOpGridAlpha);
    // Black means no grid. The test leaves alpha out because that is always the 128 passed in
    // above.
    if (grid.r == 0 && grid.g == 0 && grid.b == 0) return;
    const cocos2d::Color4F colour(grid);
    cocos2d::DrawNode* node = freshNode(kNodeShapes);
    if (node == nullptr) return;
    for (int y = kOpGridFirstRow; y < kOpGridHeight; y += kOpGridPitch) {
        node->drawLine(cocos2d::Vec2(kOpGridLeft, static_cast<float>(y)), cocos2d::Vec2(kOpGridRight, static_cast<float>(y)), colour);
    }
    for (int x = kOpGridFirstColumn; x < kOpGridColumnsEnd; x += kOpGridPitch) {
        const float at = kOpGridLeft + static_cast<float>(x);
        node->drawLine(cocos2d::Vec2(at, 0.0f), cocos2d::Vec2(at, static_cast<float>(kOpGridHeight)), colour);
    }
    node->visit();
}

// Redraws one of the map's overlays from scratch, so a layer with no shape or bar ends up
// transparent. It also changes state, through drawBars and the cut-out flag, so call it once per
// layer and frame.
void WorldOverlayPainter::drawLayerOverlay(WorldImpl& world, cocos2d::RenderTexture* target, int layer) {
    if (target == nullptr) return;
    WorldOverlayState& o = world.overlay;
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    cocos2d::DrawNode* node = freshNode(kNodeShapes);
    if (node != nullptr) {
        if (!(o.cutOutOn && layer == 1)) drawShape(world, node, layer, o.shapeX + kOpShapeCentreX, o.shapeY, o.shapeSize, o.overlayColour);
        drawBars(world, node, layer);
        node->setPosition(kOpOverlayNodeX, kOpOverlayNodeY);
        node->visit();
    }
    if (o.cutOutOn && layer == 0) {
        cocos2d::DrawNode* cut = freshNode(kNodeCutOut);
        if (cut != nullptr) {
            const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            // The cut-out's x goes in without the 160 added to the shape's, because its node sits
            // 160 further right. An x of 10 lands at 10 + 192 = 202 here, and at 10 + 160 + 32 =
            // 202 for the shape.
            drawShape(world, cut, 0, o.cutOutX, o.cutOutY, o.cutOutSize, white);
            cut->setBlendFunc(kOpErase);
            cut->setPosition(kOpCutOutNodeX, kOpOverlayNodeY);
            cut->visit();
        }
        // A cut-out lasts for one drawing. The flag is cleared even if no node could be made, so
        // it has to be set again for each frame that needs it.
        o.cutOutOn = 0;
    }
    target->end();
}

void WorldOverlayPainter::drawShape(WorldImpl& world, cocos2d::DrawNode* node, int layer, int x, int y, int size,
                                    const float* colour) {
    const WorldOverlayState& o = world.overlay;
    // The cut-out passes through this test too, so it erases nothing unless the shape is on and
    // layer 0 is one of the two shape layers.
    if (!o.shapeOn || (layer != o.shapeLayerA && layer != o.shapeLayerB)) return;
    const cocos2d::Color4F c(colour[0], colour[1], colour[2], colour[3]);
    const float fx = static_cast<float>(x);
    const float cy = static_cast<float>(kOpShapeBase - y);
    const float s = static_cast<float>(size);
    if (o.shapeKind == 0) {
        node->drawDot(cocos2d::Vec2(fx, cy), s, c);
    } else if (o.shapeKind == 1) {
        cocos2d::Vec2 upper[kOpHalfDiscPoints];
        cocos2d::Vec2 lower[kOpHalfDiscPoints];
        for (int k = 0; k < kOpHalfDiscPoints; ++k) {
            const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 16.0f;
            upper[k] = cocos2d::Vec2(fx + std::cos(a) * s, cy + std::sin(a) * s);
            // The lower half is squashed to half height: size 20 reaches 20 above the centre line
            // but only 10 below it.
            lower[k] = cocos2d::Vec2(fx + std::cos(-a) * s, cy + std::sin(-a) * s / 2.0f);
        }
        node->drawSolidPoly(upper, kOpHalfDiscPoints, c);
        node->drawSolidPoly(lower, kOpHalfDiscPoints, c);
    } else if (o.shapeKind == 2) {
        cocos2d::Vec2 points[kOpEllipsePoints];
        for (int k = 0; k < kOpEllipsePoints; ++k) {
            const float a = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(kOpEllipsePoints);
            // Twice as wide as high: size 20 gives an ellipse 80 across and 40 high.
            points[k] = cocos2d::Vec2(fx + std::cos(a) * 2.0f * s, cy + std::sin(a) * s);
        }
        node->drawSolidPoly(points, kOpEllipsePoints, c);
    }
}

// Draws the bar that belongs to this layer, bar 0 on layer A and bar 1 on layer B, and moves its
// animation and lifetime on by one step. A width of 0 means the bar is off, and its animation then
// stands still.
void WorldOverlayPainter::drawBars(WorldImpl& world, cocos2d::DrawNode* node, int layer) {
    WorldOverlayState& o = world.overlay;
    if (!o.barsOn) return;
    const cocos2d::Color4F c(o.overlayColour[0], o.overlayColour[1], o.overlayColour[2], o.overlayColour[3]);
    for (int i = 0; i < 2; ++i) {
        WorldOverlayState::Bar& bar = o.bars[i];
        const bool mine = (layer == o.shapeLayerA && i == 0) || (layer == o.shapeLayerB && i == 1);
        if (!mine || bar.width == 0) continue;
        if (o.barAnimation == 1) {
            // While y is not 0 the step is held at 0, width 10. Once y is 0, a single animated bar
            // goes 8, 6, 4, 2 and then alternates 4, 2, because step 5 goes back to 3. Both bars
            // share this one step counter.
            o.barStep = bar.y != 0 ? 0 : static_cast<uint8_t>(o.barStep + 1);
            if (o.barStep > kOpBarSteps) o.barStep = kOpBarRestartStep;
            bar.width = worldoverlay::barWidth(o.barStep);
        }
        const float x = static_cast<float>(bar.x + kOpShapeCentreX);
        const float y = static_cast<float>(kOpShapeBase - bar.y);
        // drawSegment takes a radius, hence half the width. The bar hangs down from y by its
        // length, as y grows upwards in node space.
        node->drawSegment(cocos2d::Vec2(x, y), cocos2d::Vec2(x, y - static_cast<float>(bar.length)),
                          static_cast<float>(bar.width) / 2.0f, c);
        // The mode counts down the drawings left, after the bar is drawn: mode 2 is drawn now and
        // once more as mode 1, which then switches it off. Other modes leave the bar on.
        if (bar.mode == 1) {
            bar.width = 0;
            bar.mode = 0;
        } else if (bar.mode == 2) {
            bar.mode = 1;
        }
    }
}
