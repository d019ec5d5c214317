// Characters a terminal draws as nothing, or that change a line's layout
// without being drawn: a name holding one can hide bytes, or hide or
// reverse what follows it. Log text writes them escaped (escapeLogText).
#pragma once

namespace cocos2d {

// Whether cp is one of them: Unicode's Default_Ignorable_Code_Point set
// whole, the characters that break or reorder a line (the line and
// paragraph separators), the interlinear annotation marks and the blank
// fillers drawn as an empty cell (see the table in LogTextUnseen.cpp).
bool isUnseenInLog(char32_t cp);

// A variation selector changes how the character before it is drawn; after
// one it can change (see escapeLogText) it is kept. The standardized and
// emoji ones (U+FE00-U+FE0F) follow any drawn character.
bool isVariationSelector(char32_t cp);
// The ideographic ones (U+E0100-U+E01EF) follow an ideograph only.
bool isIdeographicVariationSelector(char32_t cp);
// The ideographs: the CJK unified ideographs, their extension A, the
// compatibility ideographs and the ideographic planes 2 and 3.
bool isIdeograph(char32_t cp);

}  // namespace cocos2d
