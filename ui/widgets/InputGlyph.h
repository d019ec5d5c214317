// The sign of the control that works one of the game's buttons, drawn for
// the hand the player last played with: the pad's glyph after pad input,
// the cap of the key bound to the same function after keyboard input. It
// follows the player from frame to frame when they change hands.
#pragma once

#include <cstdint>

#include "engine/2d/Node.h"

class InputGlyph : public cocos2d::Node {
public:
    // button: the button-word bit whose function the sign stands for (its
    // bound key is named); keyEvent: the pad glyph's key event (5 to 10,
    // see buttonGlyphFrame). The sign is centred on the node's origin.
    static InputGlyph* create(uint32_t button, int keyEvent);
    using cocos2d::Node::init;
    bool init(uint32_t button, int keyEvent);
    void update(float dt) override;

    // Whether the key cap is shown (else the pad's glyph).
    bool showsKeyCap() const { return keyCapShown; }
    // The glyph sprite or the key cap now shown; null when the glyph's
    // picture is missing.
    cocos2d::Node* sign() const { return shown; }

private:
    void show(bool keyCap);

    uint32_t button = 0;
    int keyEvent = 0;
    bool keyCapShown = false;
    cocos2d::Node* shown = nullptr;
};

// An InputGlyph centred on the node's top edge, as addButtonGlyph places a
// glyph, tagged with keyEvent; null (nothing added) without a node.
InputGlyph* addInputGlyph(cocos2d::Node* node, uint32_t button, int keyEvent);
