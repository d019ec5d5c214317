// The field's screen effects painted into the stage every frame from the
// state the field logic left: the window quad and half disc, the spot
// circle, the colour flash, the two spotlights and the staff-text screen.
// The render targets and the draw node they paint with are made once and
// kept (the spotlights' targets are never made per frame).
#include <algorithm>
#include <cmath>

#include "core/map/Work2E800.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "core/tables/StaticTables.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "field/context/FieldContext.h"
#include "field/objects/Character.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "field/render/effects/FieldScreenEffects.h"
#include "field/map/FieldMapRoutines.h"

namespace {

constexpr int kFxIntensityMask = 0x1F;
constexpr float kFxIntensityFull = 31.0f;
constexpr int kFxRedBit = 0x20;
constexpr int kFxGreenBit = 0x40;
constexpr int kFxBlueBit = 0x80;
constexpr int kFxLayerModeAdditive = 0x80;  // the layer mode's bit: the quad is drawn on "rect"
constexpr float kFxQuadAdditiveAlpha = 0.4f;
constexpr float kFxQuadTop = 224.0f;        // "rect" counts y up from the 224-line picture
constexpr float kFxShapesTop = 192.0f;      // "DN" counts from the 192-line view
constexpr float kFxSpotTop = 256.0f;
constexpr int kFxHalfDiscPoints = 17;
constexpr float kFxHalfDiscStep = 3.14159265f / 16.0f;
constexpr float kFxSpotNodeShift = 64.0f;
constexpr uint8_t kFxFlashOpacityMode = 0x97;  // the colour-math selector's flash-by-opacity mode
constexpr float kFxFlashScale = 255.0f;

// The spotlights' targets: 256 x 224 for spotlight A; spotlight B draws
// into one target that covers every place its square can take.
constexpr int kFxSpotWidth = 256;
constexpr int kFxSpotHeight = 224;
constexpr int kFxSpotBWidth = 512;
constexpr int kFxSpotBHeight = 256;
constexpr float kFxSpotAShiftX = 64.0f;
constexpr float kFxSpotACutX = 128.0f;
constexpr float kFxSpotACutY = 80.0f;
constexpr float kFxSpotAX = 64.0f;
constexpr float kFxSpotAY = 32.0f;
constexpr float kFxSpotBShiftX = 128.0f;
constexpr int kFxPriorityHidden4 = 4;  // objects of these draw priorities stay out of spotlight B
constexpr int kFxPriorityHidden8 = 8;
// Spotlight B's sprite palette colours 209-211: white, a light blue and blue.
constexpr int kFxSpotBColourFirst = 209;
constexpr int kFxOutputBank = 2;

// Staff text: the vertical offset per chapter and the colours.
constexpr int kFxFlagChapter = 66;
constexpr int kFxChapterBits = 0x3F;
constexpr int kFxChapterCyan = 4;
constexpr int kFxMapCyan = 79;
constexpr int kFxChapterWrap = 7;
constexpr int kFxWrapAbove = 768;
constexpr int kFxWrapBy = 512;
constexpr int kFxWrapHidden = 763;
constexpr int kFxBlockUnit = 8;
constexpr float kFxCoverX = 64.0f;
// The text sits 16 pixels higher in the later chapters, and the credits of
// chapter 6 on three maps sit at their own heights.
constexpr int kFxRaisedFirstChapter = 4;
constexpr int kFxRaisedLastChapter = 12;
constexpr int kFxRaisedBy = -16;
constexpr int kFxOwnHeightChapter = 6;
constexpr int kFxMapRaisedLess1 = 45;
constexpr int kFxMapRaisedLess2 = 38;
constexpr int kFxRaisedLessBy = -8;
constexpr int kFxMapRaisedMore = 46;
constexpr int kFxRaisedMoreBy = -32;
// In chapter 7, with the fifth page first and the third and fourth shown,
// the third gives way once the text has come to this x.
constexpr int kFxWrapBase = 4;
constexpr int kFxWrapGivesWayX = 400;

// The channels whose bits are set share one intensity: 0x3F gives red 31 / 31 = 1.0 with green and
// blue 0, and 0xF0 gives 16 / 31, about 0.52, in all three. The alpha does not scale the channels.
cocos2d::Color4F fxFixedColour(int word, float alpha) {
    const float i = static_cast<float>(word & kFxIntensityMask) / kFxIntensityFull;
    return cocos2d::Color4F((word & kFxRedBit) != 0 ? i : 0.0f, (word & kFxGreenBit) != 0 ? i : 0.0f,
                            (word & kFxBlueBit) != 0 ? i : 0.0f, alpha);
}

}  // namespace

// The effects here share this one node, and a call wipes its shapes, position and blend: visit the
// node before asking for it again. Null when it cannot be made; the next call tries again.
cocos2d::DrawNode* screeneffect::effectDrawNode(FieldContext& c) {
    if (c.effectNodes.dot == nullptr) {
        c.effectNodes.dot = cocos2d::DrawNode::create();
        if (c.effectNodes.dot != nullptr) c.effectNodes.dot->retain();
    }
    if (c.effectNodes.dot != nullptr) {
        c.effectNodes.dot->clear();
        c.effectNodes.dot->setPosition(cocos2d::Vec2::ZERO);
        c.effectNodes.dot->setBlendFunc(cocos2d::BlendFunc::ALPHA_PREMULTIPLIED);
    }
    return c.effectNodes.dot;
}

// The size counts only when the slot is first filled; a later call with another size gets the old
// target back, so each slot must be asked for with one size. A failed creation leaves the slot
// null and is tried again by the next call.
cocos2d::RenderTexture* screeneffect::effectTarget(FieldContext& c, int which, int width, int height) {
    cocos2d::RenderTexture*& target = c.effectNodes.targets[which];
    if (target == nullptr) {
        target = cocos2d::RenderTexture::create(width, height);
        if (target != nullptr) {
            target->retain();
            ++c.effectNodes.targetsMade;
        }
    }
    return target;
}

// Each pointer is nulled after its release, so a second call does nothing and effectDrawNode and
// effectTarget build their objects anew when next asked.
void screeneffect::releaseEffectNodes(FieldContext& c) {
    if (c.effectNodes.dot != nullptr) c.effectNodes.dot->release();
    c.effectNodes.dot = nullptr;
    if (c.effectNodes.sprite != nullptr) c.effectNodes.sprite->release();
    c.effectNodes.sprite = nullptr;
    for (cocos2d::RenderTexture*& target : c.effectNodes.targets) {
        if (target != nullptr) target->release();
        target = nullptr;
    }
}

// Takes the window quad when the layer mode has bit 0x80; drawWindowShapes takes it when the bit
// is clear, so one mode never draws it in both. The shape is only added to the caller's node,
// which the caller has to visit.
void screeneffect::drawWindowQuadAdditive(FieldContext& c, cocos2d::DrawNode* node, int layerMode) {
    if (node == nullptr || c.effects.windowQuad == 0 || (layerMode & kFxLayerModeAdditive) == 0) return;
    const int colour = c.playData->fixedColour;
    if ((colour & kFxIntensityMask) == 0) return;
    cocos2d::Vec2 corners[4];
    for (int k = 0; k < 4; ++k) {
        corners[k] = cocos2d::Vec2(static_cast<float>(c.effects.quadX[k]),
                                   kFxQuadTop - static_cast<float>(c.effects.quadY[k]));
    }
    node->drawSolidPoly(corners, 4, fxFixedColour(colour, kFxQuadAdditiveAlpha));
}

void screeneffect::drawWindowShapes(FieldContext& c, cocos2d::DrawNode* node, int layerMode) {
    if (node == nullptr) return;
    const int colour = c.playData->fixedColour;
    if ((colour & kFxIntensityMask) == 0) return;
    const cocos2d::Color4F fill = fxFixedColour(colour, 1.0f);
    if (c.effects.windowQuad != 0 && (layerMode & kFxLayerModeAdditive) == 0) {
        cocos2d::Vec2 corners[4];
        for (int k = 0; k < 4; ++k) {
            corners[k] = cocos2d::Vec2(static_cast<float>(c.effects.quadX[k]),
                                       kFxShapesTop - static_cast<float>(c.effects.quadY[k]));
        }
        node->drawSolidPoly(corners, 4, fill);
    }
    if (c.effects.halfDisc != 0) {
        const float cx = static_cast<float>(c.playData->spotX);
        const float cy = kFxShapesTop - static_cast<float>(c.playData->spotY);
        const float r = static_cast<float>(c.playData->spotRadius);
        cocos2d::Vec2 upper[kFxHalfDiscPoints];
        cocos2d::Vec2 lower[kFxHalfDiscPoints];
        // The two halves meet on the line y = cy. The upper is a true half circle, the lower is
        // squashed to half the height: radius 40 reaches cy + 40 above and cy - 20 below.
        for (int k = 0; k < kFxHalfDiscPoints; ++k) {
            const float a = kFxHalfDiscStep * static_cast<float>(k);
            upper[k] = cocos2d::Vec2(cx + r * std::cos(a), cy + r * std::sin(a));
            lower[k] = cocos2d::Vec2(cx + r * std::cos(-a), cy + r / 2.0f * std::sin(-a));
        }
        node->drawSolidPoly(upper, kFxHalfDiscPoints, fill);
        node->drawSolidPoly(lower, kFxHalfDiscPoints, fill);
    }
    // The blend holds for the whole node, so it covers both shapes and replaces the one set by
    // effectDrawNode. The fill's alpha is 1, so its full colour is added to the picture.
    node->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
}

void screeneffect::drawSpotCircle(FieldContext& c, float x, float y) {
    if (c.effects.spotCircle == 0 || c.playData->spotRadius <= 0) return;
    cocos2d::DrawNode* node = screeneffect::effectDrawNode(c);
    if (node == nullptr) return;
    // The node carries the layer's offset and the dot the spot's own place: with x and y 0, a spot
    // at (100, 56) is centred on (100 + 64, 256 - 56) = (164, 200).
    node->setPosition(cocos2d::Vec2(x + kFxSpotNodeShift, y));
    node->drawDot(
            cocos2d::Vec2(static_cast<float>(c.playData->spotX), kFxSpotTop - static_cast<float>(c.playData->spotY)),
            static_cast<float>(c.playData->spotRadius), cocos2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    node->visit();
}

void screeneffect::updateColorFlash(FieldContext& c, cocos2d::Sprite* sprite) {
    if (sprite == nullptr) return;
    const int colour = c.playData->fixedColour;
    // Scales intensity 0-31 to 0-255, cut to a whole number: 16 gives 131 and 31 gives 255, so the
    // casts to GLubyte below cannot overflow.
    const int a = static_cast<int>(static_cast<float>(colour & kFxIntensityMask) / kFxIntensityFull * kFxFlashScale);
    if (c.effects.windowQuad != 0 || c.effects.halfDisc != 0 || c.service.colourFlag == 0 || a <= 0) {
        sprite->setVisible(false);
        return;
    }
    // One mode puts the strength into the opacity, the other adds the sprite to the picture; the
    // colour set below carries the strength in both.
    if (c.image->read8(serviceimage::kColourMathSelector) == kFxFlashOpacityMode) {
        sprite->setOpacity(static_cast<GLubyte>(a));
    } else {
        sprite->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
    }
    const auto channel = [a](bool on) { return static_cast<GLubyte>(on ? a : 0); };
    sprite->setColor(cocos2d::Color3B(channel((colour & kFxRedBit) != 0), channel((colour & kFxGreenBit) != 0),
                                      channel((colour & kFxBlueBit) != 0)));
    sprite->setVisible(true);
}

// Builds the spotlight picture and returns the target that holds it, or null when nothing is to be
// shown. The context keeps the target, so the caller must not release it. Spotlight A wins when
// both switches are on and the radius is above 0.
cocos2d::RenderTexture* screeneffect::drawSpotlight(FieldContext& c, int z) {
    const PlayData& play = *c.playData;
    const int r = play.spotRadius;
    const float cx = static_cast<float>(play.spotX);
    const float cy = static_cast<float>(play.spotY);
    if (c.effects.spotlightA != 0 && r > 0) {
        cocos2d::RenderTexture* hole =
                screeneffect::effectTarget(c, FieldContext::kEffectSpotHole, kFxSpotWidth, kFxSpotHeight);
        cocos2d::RenderTexture* picture =
                screeneffect::effectTarget(c, FieldContext::kEffectSpotA, kFxSpotWidth, kFxSpotHeight);
        cocos2d::DrawNode* node = screeneffect::effectDrawNode(c);
        // Checked before the first begin, so a failure leaves no target begun.
        if (hole == nullptr || picture == nullptr || node == nullptr) return nullptr;
        hole->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        node->setPosition(cocos2d::Vec2(kFxSpotAShiftX, 0.0f));
        node->drawDot(cocos2d::Vec2(cx, kFxSpotHeight - cy), static_cast<float>(r), cocos2d::Color4F(0.0f, 1.0f, 0.0f, 1.0f));
        node->visit();
        hole->end();
        // Drawing the hole multiplies what is already there by 1 - alpha: 0 inside the opaque dot,
        // 1 in the cleared rest. The third layer must therefore be drawn before the hole. The
        // green never shows, since the source factor is zero.
        hole->getSprite()->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
        picture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        if (c.fieldMap != nullptr) c.fieldMap->drawThirdLayerWindow();
        // The hole's sprite is still anchored at its centre, so (128, 80) puts it over x 0 to 256
        // and y -32 to 192. The 32 points it sits low are made up by the picture's own y of 32
        // below.
        hole->setPosition(cocos2d::Vec2(kFxSpotACutX, kFxSpotACutY));
        hole->visit();
        picture->end();
        picture->getSprite()->setAnchorPoint(cocos2d::Vec2::ZERO);
        picture->setPosition(cocos2d::Vec2(kFxSpotAX, kFxSpotAY));
        return picture;
    }
    if (c.effects.spotlightB == 0 || r < 1) return nullptr;
    // The square around the spot; nothing shows when it lies wholly off the
    // picture (a centre far below it once made an empty target each frame).
    const float left = std::max(0.0f, cx - static_cast<float>(r) + kFxSpotBShiftX);
    const float bottom = std::max(0.0f, kFxSpotHeight - cy - static_cast<float>(r));
    const float right = std::min(static_cast<float>(kFxSpotBWidth), cx + static_cast<float>(r) + kFxSpotBShiftX);
    const float top = std::min(static_cast<float>(kFxSpotBHeight), kFxSpotHeight - cy + static_cast<float>(r));
    // A spot at (128, 112) with radius 40 gives x 216 to 296 and y 72 to 152. At spotY 300 the top
    // is 224 - 300 + 40 = -36, under the clamped bottom 0, so the result is null.
    if (right <= left || top <= bottom) return nullptr;
    cocos2d::RenderTexture* target =
            screeneffect::effectTarget(c, FieldContext::kEffectSpotB, kFxSpotBWidth, kFxSpotBHeight);
    cocos2d::DrawNode* node = screeneffect::effectDrawNode(c);
    if (target == nullptr || node == nullptr) return nullptr;
    // Nothing here puts the earlier colours back: the three entries stay changed in the bank after
    // the call.
    cocos2d::Color4B* output = c.commonData->paletteBanks[kFxOutputBank];
    output[kFxSpotBColourFirst] = cocos2d::Color4B(255, 255, 255, 255);
    output[kFxSpotBColourFirst + 1] = cocos2d::Color4B(41, 106, 255, 255);
    output[kFxSpotBColourFirst + 2] = cocos2d::Color4B(0, 0, 255, 255);
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    node->drawSolidRect(cocos2d::Vec2(left, bottom), cocos2d::Vec2(right, top), cocos2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    node->visit();
    if (c.fieldMap != nullptr) c.fieldMap->drawThirdLayerWindow();
    for (int i = 0; i < c.listCount; ++i) {
        // The mask keeps the index inside the slots as long as kObjectSlots is a power of two. One
        // index names both the character and its field object.
        const int index = c.drawList[i] & (FieldContext::kObjectSlots - 1);
        Character* chara = c.npcCharacters[index];
        const AtelObject& o = c.commonData->fieldObjects[index];
        const int priority = o.v[atelword::kDrawPriority];
        if (chara == nullptr || chara->unloaded || !chara->visible || priority == kFxPriorityHidden4 ||
            priority == kFxPriorityHidden8) {
            continue;
        }
        chara->clipMode = 0;
        chara->drawCel(z, kFxSpotHeight, true, false, nullptr, 255, false);
    }
    cocos2d::DrawNode* dot = screeneffect::effectDrawNode(c);
    dot->drawDot(cocos2d::Vec2(cx + kFxSpotBShiftX, kFxSpotHeight - cy), static_cast<float>(r),
                 cocos2d::Color4F(1.0f, 1.0f, 0.0f, 1.0f));
    // The picture is multiplied by the dot's alpha. The dot is a quad as large as the black
    // square, with alpha 0 outside the circle, so the inside stays and the square's corners are
    // erased. It has to be drawn last.
    dot->setBlendFunc({GL_ZERO, GL_SRC_ALPHA});
    dot->setLocalZOrder(z);
    dot->visit();
    target->end();
    target->getSprite()->setAnchorPoint(cocos2d::Vec2::ZERO);
    target->setPosition(cocos2d::Vec2::ZERO);
    return target;
}

// The order matters: black cover, then the window cut out of it, then the credit text. x and y
// move the window and the text but not the cover, which fills x 64 to 576 and y 0 to 256.
void screeneffect::drawStaffTextLayer(FieldContext& c, float x, float y) {
    if (c.effects.staffText == 0) return;
    if (c.effects.staffCover != 0) {
        cocos2d::DrawNode* node = screeneffect::effectDrawNode(c);
        if (node != nullptr) {
            node->drawSolidRect(cocos2d::Vec2(kFxCoverX, 0.0f), cocos2d::Vec2(kFxCoverX + kFxSpotBWidth, kFxSpotBHeight),
                                cocos2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
            node->visit();
            cocos2d::DrawNode* window = screeneffect::effectDrawNode(c);
            cocos2d::Vec2 corners[4];
            for (int k = 0; k < 4; ++k) {
                corners[k] = cocos2d::Vec2(static_cast<float>(c.effects.quadX[k]) + x,
                                           y - static_cast<float>(c.effects.quadY[k]) + kFxShapesTop);
            }
            // Alpha 0 with the blend below multiplies the cover by 0, which leaves the quad
            // transparent; its red and blue are never seen.
            window->drawSolidPoly(corners, 4, cocos2d::Color4F(1.0f, 0.0f, 1.0f, 0.0f));
            window->setBlendFunc({GL_ZERO, GL_SRC_ALPHA});
            window->visit();
        }
    }
    const int chapter = c.commonData->flagEntry(kFxFlagChapter) & kFxChapterBits;
    const int map = c.playData->mapId;
    const cocos2d::Color3B colour = chapter == kFxChapterCyan && map == kFxMapCyan ? cocos2d::Color3B(0, 255, 255)
                                                                                   : cocos2d::Color3B(255, 255, 255);
    int d = 0;
    // Chapter 6 starts from the common -16 and is then overridden by map: -8 on maps 45 and 38,
    // -32 on map 46. Outside chapters 4 to 12 the offset stays 0.
    if (chapter >= kFxRaisedFirstChapter && chapter <= kFxRaisedLastChapter) {
        d = kFxRaisedBy;
        if (chapter == kFxOwnHeightChapter && (map == kFxMapRaisedLess1 || map == kFxMapRaisedLess2)) d = kFxRaisedLessBy;
        if (chapter == kFxOwnHeightChapter && map == kFxMapRaisedMore) d = kFxRaisedMoreBy;
    }
    const int base = c.effects.textBlockBase;
    const int count = std::clamp(c.effects.textBlockCount, 0, FieldEffectState::kStaffBlocks);
    // This clears the stored flag, not just this frame's drawing, so the block stays hidden until
    // its flag is set again.
    if (chapter == kFxChapterWrap && base == kFxWrapBase && c.effects.blockShown[2] != 0 &&
        c.effects.blockShown[3] != 0 && static_cast<int>(x) == kFxWrapGivesWayX) {
        c.effects.blockShown[2] = 0;
    }
    for (int b = 0; b < count; ++b) {
        if (c.effects.blockShown[b] == 0) continue;
        // b is the place in the block arrays, block the page in the credits table: place 2 with
        // base 4 is page 6.
        const int block = base + b;
        if (block < 0 || block >= kStaffCreditPages) continue;
        int tx = static_cast<int>(x) + kFxBlockUnit * c.effects.blockX[b];
        if (chapter == kFxChapterWrap) {
            // x 800 wraps to 288 and is drawn; 765 is too small to wrap and is skipped for lying
            // above 763. From 1276 on even the wrapped x is above 763.
            if (tx > kFxWrapAbove) tx -= kFxWrapBy;
            if (tx > kFxWrapHidden) continue;
        }
        const int ty = static_cast<int>(y) + kFxBlockUnit * c.effects.blockY[b] + d;
        // The first limit ends the page at its own line count, the second keeps j from running
        // into the next page's row of the table.
        for (int j = 0; j < staffCreditLineCounts[block] && j < kStaffCreditLines; ++j) {
            maproutine::drawStaffFontText(c, tx, ty + kFxBlockUnit * j, colour,
                                          staffCreditsTable[kStaffCreditLines * block + j]);
        }
    }
}
