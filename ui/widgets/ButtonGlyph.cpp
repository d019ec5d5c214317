/*
 * Picks a glyph picture from a table indexed by key event and hangs it as a child sprite on a
 * button. The name lookup stands apart from the sprite creation, so a caller can ask for the frame
 * name alone.
 */
#include "ui/widgets/ButtonGlyph.h"

#include "engine/2d/Sprite.h"
#include "ui/input/VirtualController.h"

namespace {

struct GlyphFrames {
    const char* pad;
    const char* keyboard;
};

// By key event 5 (decide) to 10 (the X button); fixed, whatever the player's
// assignments are.
constexpr GlyphFrames buttonGlyphFrames[] = {
    {"menu/BtnA", "menu/KeyX"}, {"menu/BtnB", "menu/KeyC"}, {"menu/BtnL", "menu/KeyG"},
    {"menu/BtnR", "menu/KeyH"}, {"menu/BtnY", "menu/KeyV"}, {"menu/BtnX", "menu/KeyB"},
};

constexpr int kFirstGlyphEvent = 5;
constexpr int kLastGlyphEvent = 10;

}  // namespace

const char* buttonGlyphFrame(int keyEvent, bool pad) {
    if (keyEvent < kFirstGlyphEvent || keyEvent > kLastGlyphEvent) return nullptr;
    // Event 5 reads row 0 and event 10 row 5; the range check above keeps the index inside the six
    // rows.
    const GlyphFrames& frames = buttonGlyphFrames[keyEvent - kFirstGlyphEvent];
    return pad ? frames.pad : frames.keyboard;
}

cocos2d::Sprite* addButtonGlyph(cocos2d::Node* node, int keyEvent, bool forcePad) {
    if (node == nullptr) return nullptr;
    // Decided once, at creation: this sprite keeps its picture when a controller is connected or
    // removed later.
    const bool pad = forcePad || currentVirtualController().isConnected();
    const char* frame = buttonGlyphFrame(keyEvent, pad);
    if (frame == nullptr) return nullptr;
    cocos2d::Sprite* glyph = cocos2d::Sprite::createWithSpriteFrameName(frame);
    if (glyph == nullptr) return nullptr;
    const cocos2d::Size& size = node->getContentSize();
    glyph->setPosition(size.width * 0.5f, size.height);
    glyph->setTag(keyEvent);
    node->addChild(glyph);
    return glyph;
}
