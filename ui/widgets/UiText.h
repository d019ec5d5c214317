#pragma once

// The label factory of the interface and the small string functions of the
// message and menu code. Every label gets the font of the run's language:
// a sealed TrueType file from the game data, handed to the engine through a
// loader, or the system font for traditional Chinese.

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {
class Data;
class Label;
class Node;
}  // namespace cocos2d

// The 12-character font file name of a language; any index other than 0, 6,
// 7 and 8 gives the shared Western font.
std::string getFontFileName(int language);
// The font loader handed to the engine: the file from the resource archive,
// or else from disk, opened from its sealed form. Empty data when the file is
// missing or does not open (the engine then falls back to the system font).
cocos2d::Data loadFontData(const std::string& fileName);

// A new label (autoreleased) in the font of languageIndex, left and top
// aligned, without fixed dimensions.
cocos2d::Label* createLabel(const std::string& text, float fontSize);
// createLabel with the anchor and position set, optionally with a black
// shadow at (1, -1); added to parent at z 1, or to the running scene when
// parent is null.
cocos2d::Label* addTextLabel(const std::string& text, const cocos2d::Vec2& position, const cocos2d::Vec2& anchor,
                             cocos2d::Node* parent, float fontSize, bool shadow);

// Shows `longest` once and then the label's own text again: the label keeps
// the glyphs and the room that text needed, so a text that later grows up to
// it (a line shown a letter at a time, a number that changes) is drawn
// without a heap allocation while frames run.
void prepareLabelFor(cocos2d::Label* label, const std::string& longest);

// Splits at every backslash and drops empty pieces at the end. A text
// without a backslash gives itself (also when empty).
std::vector<std::string> splitAtBackslash(const std::string& text);
// Every backslash becomes a line feed.
void backslashToNewline(std::string& text);
// The decimal text of value.
std::string intToString(int value);
