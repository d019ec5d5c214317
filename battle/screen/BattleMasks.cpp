// The console's two windows and colour math rebuilt from render targets,
// draw nodes and blend functions, and the per-layer entry points the field
// draw calls for screen layers 0-3.
#include <algorithm>
#include <cmath>

#include "battle/screen/BattleScreen.h"
#include "battle/screen/BattleScreenMath.h"
#include "core/map/Work29000.h"
#include "core/state/GameWork.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "field/objects/Character.h"

namespace {

using namespace battlescreen;

constexpr int kMaskWindowOutputTag = 100;
constexpr int kMaskObjectsTag = 101;
constexpr int kMaskLayer2OutputTag = 102;
constexpr int kMaskObjectHeight = 224;
constexpr int kMaskFullHeight = 256;
constexpr int kMaskShortHeight = 224;
constexpr int kMaskTallOffsetY = 32;       // shapes move down when the composite is 256 lines high
constexpr int kMaskColourLayerWidth = 640;
constexpr int kMaskCutTarget = 448;        // scratch targets of the mask modes
constexpr int kMaskLineTarget = 384;
constexpr float kMaskShapeCutX = 32.0f;
constexpr float kMaskSilhouetteX = 192.0f;  // the 384-point silhouette targets' centre
constexpr float kMaskSilhouetteY = 128.0f;
constexpr float kMaskLayer1SilhouetteY = 96.0f;
constexpr int kMaskHalfOpacity = 127;
constexpr int kMaskFullOpacity = 255;
constexpr float kMaskBrightnessStep = 0.0625f;  // brightness 16 is full white
constexpr float kMaskLineColourWidth = 480.0f;
constexpr int kMaskLineColourRepeat = 96;
constexpr int kMaskLineColourTail = 64;     // the third repeat covers 64 lines
constexpr float kMaskDefaultLineWidth = 2.0f;
constexpr int kMaskEffectObjShift = 64;
constexpr int kMaskBackgroundFlags = 0x03;   // drawn this frame or the last
constexpr int kMaskScreenEffectBit = 0x04;   // of image bytes 0x29E89 and 0x29E8A
using namespace battlemasksplaces;  // the places of this file, in core/map/
constexpr int kMaskDomePoints = 17;
// Also the size of the point array in drawWindowShape's ellipse helper, so no outline may ask for
// more points than this.
constexpr int kMaskEllipsePoints = 32;
// Room the mask node keeps for its shapes: the line window, a two-triangle
// quad on each of the screen's lines, is the most one node draws.
constexpr size_t kMaskNodeVertices = static_cast<size_t>(BattleScreen::kScreenLines) * 6;
// Battle events whose colour layer is 256 lines high.
constexpr int kMaskTallEvents[] = {0, 0x21, 0x42, 0x56};

bool maskTallEvent(int e) { return std::find(std::begin(kMaskTallEvents), std::end(kMaskTallEvents), e) != std::end(kMaskTallEvents); }

}  // namespace

// One retained node is shared by the mask drawing. Each call wipes it, so a caller has to fill and
// visit the node before makeMaskNode runs again, or its geometry is lost. A failed creation gives
// null and is tried again on the next call.
cocos2d::DrawNode* BattleScreen::makeMaskNode() {
    if (maskNode_ == nullptr) {
        maskNode_ = cocos2d::DrawNode::create(kMaskDefaultLineWidth);
        if (maskNode_ == nullptr) return nullptr;
        maskNode_->retain();
        maskNode_->setPosition(cocos2d::Vec2(0.0f, 0.0f));
        maskNode_->reserveVertices(kMaskNodeVertices);
    }
    maskNode_->clear();
    // An earlier user may have left kBlendErase on the shared node, which would turn the next
    // plain shape into a hole.
    maskNode_->setBlendFunc(cocos2d::BlendFunc::ALPHA_NON_PREMULTIPLIED);  // a new node's
    return maskNode_;
}

// Keeps two layers for reuse between frames: index 1 for 256 lines, index 0 for any other height.
// The first request fixes the height of index 0, so callers must keep to 224 and 256; a third
// height would get a layer of the wrong size.
cocos2d::RenderTexture* BattleScreen::maskColourLayer(int h) {
    cocos2d::RenderTexture*& layer = maskColourLayers_[h == kMaskFullHeight ? 1 : 0];
    if (layer == nullptr) {
        layer = cocos2d::RenderTexture::create(kMaskColourLayerWidth, h);
        if (layer != nullptr) layer->retain();
    }
    return layer;
}

cocos2d::RenderTexture* BattleScreen::stageTarget(cocos2d::Node* stage, int tag) const {
    if (stage == nullptr) return nullptr;
    return dynamic_cast<cocos2d::RenderTexture*>(stage->getChildByTag(tag));
}

bool BattleScreen::silhouetteShown() const {
    return silhouetteMode != 0 && (imageByte(kMaskScreenEffectB) & kMaskScreenEffectBit) != 0;
}

// The output is pushed first because drawWindowMask draws its colour layer and loose shapes into
// whatever target is current; its output argument serves for the sprite's blend and opacity.
void BattleScreen::drawWindowLayer3(cocos2d::Node* stage) {
    cocos2d::RenderTexture* output = stageTarget(stage, kMaskWindowOutputTag);
    if (output == nullptr) return;
    pushRenderTarget(output, false);
    if (maskEnabled != 0) drawWindowMask(output, 3);
    popRenderTarget();
}

void BattleScreen::drawWindowLayer2(cocos2d::Node* stage) {
    cocos2d::RenderTexture* output = stageTarget(stage, kMaskLayer2OutputTag);
    if (output == nullptr) return;
    pushRenderTarget(output, false);
    if (maskEnabled != 0) drawWindowMask(output, 2);
    popRenderTarget();
}

// Mask and objects are handled separately, so a stage without the output still gets its objects.
// While silhouettes are shown, plane 0 is not drawn here: drawBackgroundInObjects, reached from
// layer 1, draws both planes itself.
void BattleScreen::drawWindowLayer0(cocos2d::Node* stage) {
    if (cocos2d::RenderTexture* output = stageTarget(stage, kMaskWindowOutputTag)) {
        pushRenderTarget(output, false);
        if (maskEnabled != 0) drawWindowMask(output, 0);
        popRenderTarget();
    }
    cocos2d::RenderTexture* objects = stageTarget(stage, kMaskObjectsTag);
    if (objects == nullptr) return;
    if (silhouetteShown()) {
        // Nothing is pushed on this path, so the old objects have to be wiped by hand or they
        // would stay visible.
        objects->clear(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    if (objects->getSprite() != nullptr) objects->getSprite()->setBlendFunc(cocos2d::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    pushRenderTarget(objects, false);
    drawObjectPlane0(objects, kMaskObjectHeight, false);
    popRenderTarget();
}

void BattleScreen::drawWindowLayer1(cocos2d::Node* stage) {
    if (cocos2d::RenderTexture* output = stageTarget(stage, kMaskWindowOutputTag)) {
        pushRenderTarget(output, false);
        if (maskEnabled != 0) drawWindowMask(output, 1);
        popRenderTarget();
    }
    cocos2d::RenderTexture* objects = stageTarget(stage, kMaskObjectsTag);
    if (objects == nullptr) return;
    if (objects->getSprite() != nullptr) objects->getSprite()->setBlendFunc(cocos2d::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    pushRenderTarget(objects, false);
    if (silhouetteShown()) {
        cocos2d::RenderTexture* t = cocos2d::RenderTexture::create(kMaskLineTarget, kMaskFullHeight);
        if (t != nullptr) {
            pushRenderTarget(t, false);
            drawBackgroundInObjects();
            popRenderTarget();
            // A centre at 96 puts the 256-line picture from -32 to 224, so its lowest 32 lines
            // fall below the target; a centre at 192 puts its left edge at 0.
            t->setPosition(cocos2d::Vec2(kMaskSilhouetteX, kMaskLayer1SilhouetteY));
            t->visit();
        }
    } else {
        drawObjectPlane1(objects, kMaskObjectHeight, false);
    }
    popRenderTarget();
}

// Turns the console's colour math setting into a blend or opacity on the sprite. Half has no blend
// of its own: it raises halfOpacity, which drawWindowMask later turns into opacity 127 for the
// colour layer and the background. Without a sprite, halfOpacity is still updated.
void BattleScreen::applyColorMathBlend(cocos2d::Sprite* sprite) {
    halfOpacity = 0;
    switch (colourMathResult(colourMathControl, colourMathAlt, battleEventId())) {
    case ColourMath::kAdditive:
        if (sprite != nullptr) sprite->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
        break;
    case ColourMath::kOpaque:
        if (sprite != nullptr) sprite->setOpacity(kMaskFullOpacity);
        break;
    case ColourMath::kInvert:
        if (sprite != nullptr) sprite->setBlendFunc(kBlendInvert);
        break;
    case ColourMath::kHalf:
        halfOpacity = 1;
        break;
    }
}

// Gathers one window's parts in the shared node so that they share one blend and one visit. Each
// helper checks its own enable flag. The line window is left to the callers.
void BattleScreen::drawWindowParts(int h, int n, const cocos2d::Color4F& colour, const cocos2d::BlendFunc* blend) {
    cocos2d::DrawNode* node = makeMaskNode();
    if (node == nullptr) return;
    if (blend != nullptr) node->setBlendFunc(*blend);
    drawWindowQuads(node, h, n, colour);
    drawWindowShape(node, h, n, colour);
    drawWindowTriangles(node, h, n, colour);
    node->visit();
}

// Paints the mask into the current target, at 256 lines whatever the composite's height. The mode
// flags are tested in turn and the first one set wins; ordinary windows are drawn when none is
// set.
void BattleScreen::drawMaskShapes() {
    auto shapeNode = [&](int n, const cocos2d::Color4F& colour, const cocos2d::BlendFunc* blend) {
        if (cocos2d::DrawNode* node = makeMaskNode()) {
            if (blend != nullptr) node->setBlendFunc(*blend);
            drawWindowShape(node, kMaskFullHeight, n, colour);
            node->visit();
        }
    };
    auto triangleNode = [&](int n, const cocos2d::Color4F& colour, const cocos2d::BlendFunc* blend) {
        if (cocos2d::DrawNode* node = makeMaskNode()) {
            if (blend != nullptr) node->setBlendFunc(*blend);
            drawWindowTriangles(node, kMaskFullHeight, n, colour);
            node->visit();
        }
    };
    auto drawScratch = [](cocos2d::RenderTexture* t, float x, const cocos2d::BlendFunc* blend) {
        cocos2d::Sprite* sprite = t->getSprite();
        if (sprite == nullptr) return;
        sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        sprite->setPosition(cocos2d::Vec2(x, 0.0f));
        if (blend != nullptr) sprite->setBlendFunc(*blend);
        sprite->visit();
    };

    if (fullBackground != 0) {
        drawBackground(kMaskFullHeight, true, true);
    } else if (maskModeCutTriangles != 0) {
        // Each pass paints one window's triangles and erases the other's, so together they cover
        // what lies in one window's triangles but not in both. Each pass needs its own scratch
        // target: erasing straight in the mask would also eat the first pass's result.
        for (int i = 0; i < kWindows; ++i) {
            cocos2d::RenderTexture* t = cocos2d::RenderTexture::create(kMaskCutTarget, kMaskFullHeight);
            if (t == nullptr) continue;
            pushRenderTarget(t, false);
            triangleNode(i, kMaskCover, nullptr);
            triangleNode(1 - i, kMaskEraser, &kBlendErase);
            popRenderTarget();
            drawScratch(t, 0.0f, nullptr);
        }
    } else if (maskModeShapeOverBackground != 0) {
        // The background goes in first. The scratch then holds shape 0 with shape 1 cut out, and
        // drawing it with kBlendKeepInside trims the background to that form.
        drawBackground(kMaskFullHeight, true, false);
        if (cocos2d::RenderTexture* t = cocos2d::RenderTexture::create(kMaskCutTarget, kMaskFullHeight)) {
            pushRenderTarget(t, false);
            shapeNode(0, kMaskCover, nullptr);
            shapeNode(1, kMaskEraser, &kBlendErase);
            popRenderTarget();
            drawScratch(t, kMaskShapeCutX, &kBlendKeepInside);
        }
    } else if (maskModeShapeCutLines != 0) {
        // Shape 0 is laid down whole, then both windows' triangles are collected in a scratch and
        // brought over line by line. They keep the normal blend there, because the scratch must
        // hold them as a picture, not as holes.
        shapeNode(0, kMaskCover, nullptr);
        if (cocos2d::RenderTexture* t = cocos2d::RenderTexture::create(kMaskLineTarget, kMaskFullHeight)) {
            pushRenderTarget(t, false);
            triangleNode(0, kMaskEraser, nullptr);
            triangleNode(1, kMaskEraser, nullptr);
            popRenderTarget();
            drawTextureByLines(kMaskFullHeight, t->getSprite() != nullptr ? t->getSprite()->getTexture() : nullptr, 0, 0,
                               false, false, true);
        }
    } else if (maskModeTwoShapes != 0) {
        shapeNode(0, kMaskCover, nullptr);
        shapeNode(1, kMaskCover, &kBlendErase);
    } else {
        // Window 1 is painted first and window 0 over it; windowSwap turns that round. An inverted
        // window erases what was painted before it: without a swap, an inverted window 0 cuts its
        // form out of window 1, while with a swap window 1 comes later and fills the hole.
        for (int k = 1; k >= 0; --k) {
            const int n = windowSwap != 0 ? 1 - k : k;
            if (windowEnabled[n] == 0) continue;
            const bool eraser = windowInvert[n] != 0;
            drawWindowParts(kMaskFullHeight, n, eraser ? kMaskEraser : kMaskCover, eraser ? &kBlendErase : nullptr);
        }
        // The line window follows window 0's enable and invert switches and comes after both
        // windows, whatever windowSwap says.
        if (windowEnabled[0] != 0) {
            const bool eraser = windowInvert[0] != 0;
            if (cocos2d::DrawNode* node = makeMaskNode()) {
                if (eraser) node->setBlendFunc(kBlendErase);
                drawWindowLines(node, kMaskFullHeight, eraser ? kMaskEraser : kMaskCover);
                node->visit();
            }
        }
    }
}

// Composes the windows into the target the caller has pushed. Enabled windows go into maskTarget,
// which trims the colour layer; windows that are not enabled have their shapes painted straight
// onto the output. A layer other than effectLayer, or a nonzero silhouetteMode, leaves everything
// untouched.
void BattleScreen::drawWindowMask(cocos2d::RenderTexture* output, int layer) {
    if (layer != effectLayer || silhouetteMode != 0 || output == nullptr) return;
    cocos2d::Sprite* outputSprite = output->getSprite();
    if (outputSprite != nullptr) {
        outputSprite->setOpacity(kMaskFullOpacity);
        outputSprite->setBlendFunc(cocos2d::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    const bool tall = maskTallEvent(battleEventId());
    const int h = tall ? kMaskFullHeight : kMaskShortHeight;
    maskOffsetY = tall ? kMaskTallOffsetY : 0;
    // The colour layer, when this frame fills it; a layer left unfilled is
    // not drawn (a new one would be empty).
    cocos2d::RenderTexture* colour = nullptr;
    const bool screenEffect =
        ((imageByte(kMaskScreenEffectA) | imageByte(kMaskScreenEffectB)) & kMaskScreenEffectBit) != 0;
    const bool backgroundFlagged = (backgroundLayerFlags & kMaskBackgroundFlags) != 0;
    const bool conditionB = backgroundFlagged && backgroundOverShapes == 0 && screenEffect;
    const bool anyWindow = windowEnabled[0] != 0 || windowEnabled[1] != 0;

    if (!anyWindow && fullBackground == 0) {
        applyColorMathBlend(outputSprite);
    } else {
        // The mask of earlier frames is built upon unless one of these four asks for a fresh
        // start. maskClearRequest works once: it is reset right after the push.
        const bool keep = maskClearLayers[0] == 0 && fullBackground == 0 && maskModeShapeOverBackground == 0 &&
                          maskClearRequest == 0;
        pushRenderTarget(ensureMaskTarget(), keep);
        maskClearRequest = 0;
        if (maskTarget != nullptr) {
            drawMaskShapes();
            popRenderTarget();
        }
        cocos2d::Sprite* maskSprite = maskTarget != nullptr ? maskTarget->getSprite() : nullptr;
        if (maskSprite != nullptr) {
            maskSprite->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
            maskSprite->setPosition(cocos2d::Vec2(0.0f, static_cast<float>(h - kMaskFullHeight)));
        }
        const bool fixedFill = fixedColourEnabled != 0 && fixedColour.a != 0.0f;
        // Three sources can fill the layer, in this order of preference: line colours, the fixed
        // colour, the background. A fixed colour with alpha 0 counts as absent.
        if (lineColoursEnabled != 0 || fixedFill || conditionB) colour = maskColourLayer(h);
        if (colour != nullptr) {
            if (lineColoursEnabled == 0 && fixedFill) {
                colour->clear(fixedColour.r, fixedColour.g, fixedColour.b, fixedColour.a);
                // Pushed with its contents kept, or the fixed colour just filled in would be lost.
                pushRenderTarget(colour, true);
            } else {
                pushRenderTarget(colour, false);
                if (lineColoursEnabled != 0) {
                    drawLineColours(h);
                } else {
                    drawBackground(h, false, true);
                }
            }
            // Scrolled line colours need the mask applied line by line; otherwise the whole mask
            // sprite is drawn over the layer, and its blend leaves colour where the mask is
            // covered.
            if (lineColoursEnabled != 0 && lineScrollEnabled != 0) {
                drawMaskByLines(h, maskSprite != nullptr ? maskSprite->getTexture() : nullptr);
            } else if (maskSprite != nullptr) {
                maskSprite->setBlendFunc(kBlendKeepInside);
                maskSprite->visit();
            }
            popRenderTarget();
            if (cocos2d::Sprite* sprite = colour->getSprite()) {
                sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
                sprite->setPosition(cocos2d::Vec2(0.0f, 0.0f));
            }
            // Must come before the opacity below, which depends on the halfOpacity it sets.
            applyColorMathBlend(outputSprite);
            if (colourOverShapes == 0 && colour->getSprite() != nullptr) {
                colour->getSprite()->setOpacity(halfOpacity != 0 ? kMaskHalfOpacity : kMaskFullOpacity);
                colour->getSprite()->visit();
            }
        }
    }

    // Has to follow applyColorMathBlend, which would reset halfOpacity. It therefore affects the
    // background and a held-back colour layer below, not a layer already drawn above.
    if (fullBackground != 0) {
        colourMathControl |= kMathOn;
        halfOpacity = 1;
    }
    auto backgroundDirect = [&] {
        background.opacity = halfOpacity != 0 ? kMaskHalfOpacity : kMaskFullOpacity;
        drawBackground(h, false, true);
        background.opacity = BattleBackground::kFullOpacity;
    };
    if (conditionB && !anyWindow) backgroundDirect();

    // Windows that are not enabled took no part in the mask; their parts are painted here in the
    // fixed colour, in the same swap order as in drawMaskShapes.
    for (int k = 1; k >= 0; --k) {
        const int n = windowSwap != 0 ? 1 - k : k;
        if (windowEnabled[n] != 0) continue;
        cocos2d::Color4F c = fixedColour;
        if (n == 0 && brightnessEnabled != 0) {
            // Brightness 4 gives grey 4 x 0.0625 = 0.25, and values above 16 are held at 1. The
            // additive blend set below replaces the one chosen by applyColorMathBlend.
            const float g = std::min(1.0f, static_cast<float>(brightness) * kMaskBrightnessStep);
            c = cocos2d::Color4F(g, g, g, 1.0f);
            if (outputSprite != nullptr) outputSprite->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
        }
        drawWindowParts(h, n, c, nullptr);
    }
    if (windowEnabled[0] == 0) {
        if (cocos2d::DrawNode* node = makeMaskNode()) {
            drawWindowLines(node, h, fixedColour);
            node->visit();
        }
    }
    if (backgroundOverShapes != 0 && backgroundFlagged && screenEffect) backgroundDirect();
    if (colourOverShapes != 0 && colour != nullptr && colour->getSprite() != nullptr) {
        colour->getSprite()->setOpacity(halfOpacity != 0 ? kMaskHalfOpacity : kMaskFullOpacity);
        colour->getSprite()->visit();
    }
    if (effectObjEnabled != 0) {
        effectObj.x = effectObjX - kMaskEffectObjShift + maskOriginX + objectOriginX;
        effectObj.y = effectObjY + objectOriginY;
        effectObj.currentCel = 0;
        if (gameWork != nullptr) effectObj.setPaletteFromSlot(gameWork->battleData.paletteSlots[0]);
        effectObj.drawCel(0, h, true, false, nullptr, kMaskFullOpacity, false);
    }
}

// Shows the background through the objects' outlines: silhouettes are collected in one target, the
// objects are drawn normally, then a background trimmed to the silhouettes is laid over them.
// Objects left out by silhouetteFilter keep their normal look.
void BattleScreen::drawBackgroundInObjects() {
    if (!silhouetteShown()) return;
    cocos2d::RenderTexture* current = renderTargets.empty() ? nullptr : renderTargets.back();
    cocos2d::RenderTexture* shapes = cocos2d::RenderTexture::create(kMaskLineTarget, kMaskFullHeight);
    if (shapes == nullptr) return;
    pushRenderTarget(shapes, false);
    drawObjectPlane0(shapes, kMaskFullHeight, true);
    drawObjectPlane1(shapes, kMaskFullHeight, true);
    popRenderTarget();

    drawObjectPlane0(current, kMaskFullHeight, false);
    drawObjectPlane1(current, kMaskFullHeight, false);

    cocos2d::RenderTexture* picture = cocos2d::RenderTexture::create(kMaskLineTarget, kMaskFullHeight);
    if (picture == nullptr) return;
    pushRenderTarget(picture, false);
    // Sets how the finished picture mixes with the objects when it is visited, not how the
    // background is drawn into it.
    applyColorMathBlend(picture->getSprite());
    drawBackground(kMaskFullHeight, false, true);
    if (shapes->getSprite() != nullptr) shapes->getSprite()->setBlendFunc(kBlendKeepInside);
    shapes->setPosition(cocos2d::Vec2(kMaskSilhouetteX, kMaskSilhouetteY));
    shapes->visit();
    popRenderTarget();
    picture->setPosition(cocos2d::Vec2(kMaskSilhouetteX, kMaskSilhouetteY));
    picture->visit();
}

void BattleScreen::drawWindowTriangles(cocos2d::DrawNode* node, int h, int n, const cocos2d::Color4F& colour) {
    if (node == nullptr || n < 0 || n >= kWindows) return;
    auto triangle = [&](int t) {
        cocos2d::Vec2 v[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = cocos2d::Vec2(static_cast<float>(triangleX[t][k] + maskOriginX + objectOriginX),
                                 static_cast<float>(h - (triangleY[t][k] + objectOriginY)));
        }
        node->drawSolidPoly(v, 3, colour);
    };
    if (triangleEnabled[n] == 0) return;
    triangle(n);
    if (secondTriangleEnabled[n] != 0) triangle(n + 2);
}

void BattleScreen::drawWindowQuads(cocos2d::DrawNode* node, int h, int n, const cocos2d::Color4F& colour) {
    if (node == nullptr || n < 0 || n >= kWindows || quadEnabled[n] == 0) return;
    cocos2d::Vec2 v[4];
    for (int k = 0; k < 4; ++k) {
        v[k] = cocos2d::Vec2(static_cast<float>(quadX[n][k] + maskOriginX + objectOriginX),
                             static_cast<float>(h - (quadY[n][k] + objectOriginY)));
    }
    node->drawSolidPoly(v, 4, colour);
}

// shapeSize is a radius that each kind stretches in its own way around one centre. maskOffsetY is
// added here and not in the triangle, quad or line helpers. An unknown kind draws nothing.
void BattleScreen::drawWindowShape(cocos2d::DrawNode* node, int h, int n, const cocos2d::Color4F& colour) {
    if (node == nullptr || n < 0 || n >= kWindows || shapeEnabled[n] == 0) return;
    const float r = static_cast<float>(shapeSize[n]);
    const float cx = static_cast<float>(shapeX[n] + maskOriginX + objectOriginX);
    const int cy = shapeY[n] + objectOriginY + maskOffsetY;
    const cocos2d::Vec2 centre(cx, static_cast<float>(h - cy));
    constexpr float kPi = 3.14159265358979f;
    auto ellipse = [&](float rx, float ry, int points, float step) {
        cocos2d::Vec2 v[kMaskEllipsePoints];
        // The polygon closes itself, so a half ellipse gets its flat side from the join of the
        // last and first points. A negative step runs through the lower half.
        for (int i = 0; i < points; ++i) {
            const float a = step * static_cast<float>(i);
            v[i] = cocos2d::Vec2(centre.x + rx * std::cos(a), centre.y + ry * std::sin(a));
        }
        node->drawSolidPoly(v, points, colour);
    };
    const float half = kPi / 16.0f;
    switch (shapeKind[n]) {
    case 0:
        node->drawDot(centre, r, colour);
        break;
    case 1:
        // Round above, flattened below: with size 40 it reaches 40 above the centre and 20 below.
        ellipse(r, r, kMaskDomePoints, half);
        ellipse(r, r / 2.0f, kMaskDomePoints, -half);
        break;
    case 2:
        node->drawSolidRect(cocos2d::Vec2(cx - r, static_cast<float>(h)), cocos2d::Vec2(cx + r, static_cast<float>(h - cy)),
                            colour);
        ellipse(r, r / 2.0f, kMaskDomePoints, -half);
        break;
    case 3:
        // Points 0 to 31 at steps of 2 pi / 32 go once round without repeating the first.
        ellipse(r, 2.0f * r, kMaskEllipsePoints, 2.0f * kPi / kMaskEllipsePoints);
        break;
    case 4:
        ellipse(2.0f * r, r, kMaskEllipsePoints, 2.0f * kPi / kMaskEllipsePoints);
        break;
    case 5:
        node->drawDot(centre, 2.0f * r, colour);
        break;
    default:
        break;
    }
}

// Index i is the screen line: with h 224 and no origin shift, entry 10 is drawn at 214. A zero or
// negative length marks a line without a window.
void BattleScreen::drawWindowLines(cocos2d::DrawNode* node, int h, const cocos2d::Color4F& colour) {
    if (node == nullptr || lineWindowEnabled == 0) return;
    for (int i = 0; i < kScreenLines; ++i) {
        if (lineWindowLength[i] <= 0) continue;
        const float x0 = static_cast<float>(lineWindowX[i] + maskOriginX + objectOriginX);
        const float y = static_cast<float>(h - (i + objectOriginY));
        node->drawLine(cocos2d::Vec2(x0, y), cocos2d::Vec2(x0 + static_cast<float>(lineWindowLength[i]), y), colour);
    }
}

// Repeats the colour table down the screen: entry 0 lands at h, h - 96 and h - 192, and entry 63
// ends the third copy at h - 255. It takes over the shared mask node, so earlier shapes must have
// been visited by then.
void BattleScreen::drawLineColours(int h) {
    cocos2d::DrawNode* node = makeMaskNode();
    if (node == nullptr) return;
    auto segment = [&](int y, const cocos2d::Color4F& c) {
        node->drawSegment(cocos2d::Vec2(0.0f, static_cast<float>(y)), cocos2d::Vec2(kMaskLineColourWidth, static_cast<float>(y)),
                          1.0f, c);
    };
    for (int i = 0; i < kLineColours; ++i) {
        segment(h - i, lineColours[i]);
        segment(h - kMaskLineColourRepeat - i, lineColours[i]);
        if (i < kMaskLineColourTail) segment(h - 2 * kMaskLineColourRepeat - i, lineColours[i]);
    }
    node->visit();
}
