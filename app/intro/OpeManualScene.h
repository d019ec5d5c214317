// The operation manual (scene id 7): one page of controls, 25 texts of
// message file opemanual beside 13 button and key glyphs, under a title bar,
// with one button to go on. Decide and cancel both report 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/2d/Layer.h"

namespace cocos2d {
class ClippingRectangleNode;
class Label;
}  // namespace cocos2d

class OpeManualScene : public cocos2d::Layer {
public:
    static constexpr int kGlyphRows = 13;

    static OpeManualScene* create();

    bool init() override;
    // The page: labels, glyphs and the button with its input manager.
    cocos2d::Node* buildPage();

    cocos2d::Node* contentNode = nullptr;
    cocos2d::Label* titleLabel = nullptr;
    cocos2d::ClippingRectangleNode* clippingNode = nullptr;
    cocos2d::Node* pageNode = nullptr;
};

// Registers the 28 frames of the manual's glyph sheet under "ope/", read from
// the Japanese language folder whatever the language.
void registerManualFrames();
// The "menu/" glyph of the face button assigned to mask: A, B, Y or X by the
// first of the four assignments equal to mask; A when none is.
std::string assignedButtonGlyph(const int32_t* padAssignments, uint32_t mask);
// The frames of the 13 glyph rows for the given assignments.
std::array<std::string, OpeManualScene::kGlyphRows> manualGlyphFrames(const int32_t* padAssignments);
