#pragma once

// The party panels of the field menus and the shop: face, icon or
// sub-character pictures of the members with their name, level, HP and MP.
// Every builder reads the current game data when it is called and returns a
// finished node (or adds to the node it is given); nothing updates itself, so
// a page rebuilds a panel when the values change. Positions are in the
// coordinates of the node returned or received, y growing upwards.
//
// A character number outside 0-6 (or a missing game-work object) gives a
// row without values and an empty name; a missing picture is left out.

#include <string>

#include "engine/base/Types.h"

namespace cocos2d {
class Layer;
class Node;
}  // namespace cocos2d

struct CharaData;

// Face portraits by character ("menu/Face0" to "menu/Face7").
extern const char* const faceFrameNames[8];
// Small standing pictures by character ("menu/SubChara0" to
// "menu/SubChara7"; the atlas has no "menu/SubChara7").
extern const char* const subCharaFrameNames[8];

// The record of character c, or null when c is outside 0-6 or there is no
// game-work object.
CharaData* charaRecordOf(int c);

// Status values blocks: each adds the three row nodes "lv", "hp" and "mp" to
// parent. A row's labels are placed in parent's coordinates while the row
// node stays at (0, 0), so moving a row node shifts its labels.
// Rows at position, position + (0, -16) and position + (0, -32).
void addCharaStatusValues(cocos2d::Node* parent, const cocos2d::Vec2& position, const CharaData& chara);
// Two columns: level at position + (100, 16), HP at position, MP at
// position + (100, 0).
void addCharaStatusValuesWide(cocos2d::Node* parent, const cocos2d::Vec2& position, const CharaData& chara);
// Rows at (67, -25), (67, -41) and (67, -57).
void addRowStatusValues(cocos2d::Node* parent, const CharaData& chara);

// A node at (0, -84 x row - 34) holding "menu/CharaStatusFrame" anchored
// top-left at its origin.
cocos2d::Node* createStatusRowFrame(int row);
// Face c at (11, -9), the name at (67, -9) and the values at (67, -25).
void addFaceStatus(cocos2d::Node* node, int c, const CharaData& chara, const std::string& name);
// Icon c (linear filtering, scale 1.5) at (11, -10), the name at (47, -8)
// and the two-column values at (47, -24).
void addIconStatus(cocos2d::Node* node, int c, const CharaData& chara, const std::string& name);
// A layer holding sub-character c anchored middle-top at (12, 0); with
// showName the name at (35, 16) and the values at (35, 0), without it only
// the values, at (35, 8).
cocos2d::Layer* createSubCharaCell(int c, bool showName);
// A node at (area.x, area.y - row x area.height) holding a bar of
// "menu/CharaStatusFrame" area.width x area.height (caps 24, scaled
// vertically by area.height / 84), anchored bottom-left.
cocos2d::Node* createStatusRowBar(int row, const cocos2d::Rect& area);
// With withIcon sub-character c (nearest filtering, 1.5 times its size)
// anchored middle-top at (36, -14); the name at (67, -9); the row values.
void addRowStatus(cocos2d::Node* node, int c, const CharaData& chara, const std::string& name, bool withIcon);
// Frame "menu/chricon<c>" anchored middle-top at (22, -24) in icon mode,
// otherwise "menu/CharaStatusFrame" 142 x 70 anchored top-left; then the
// values of character c at (45, -8).
cocos2d::Node* createCharaStatusPanel(int c, bool iconMode);
// A node at (x, -73.3 x row) holding a 240 x 36 bar of
// "menu/CharaStatusFrame" (caps 24) scaled vertically by 0.8738095.
cocos2d::Node* createListStatusBar(int row, float x);
// A node at (x, -84 x row - 34); with withFrame holding
// "menu/CharaStatusFrame" anchored top-left, 1.6 times as wide.
cocos2d::Node* createDetailRowFrame(int row, bool withFrame, float x);
// createDetailRowFrame at (0, -84 x row) with the name of character c at
// (67, -17) and its values: level at (167, -17), HP at (67, -33), MP at
// (67, -49).
cocos2d::Node* createCharaStatusDetail(int row, int c, bool withFrame);

// The front party's panels: three rows, the first getActivePartyCount()
// filled with party members 0, 1, 2 in order; the other rows show only their
// frame or bar (as does a row whose member number is not a character).
// Frames with face, name and values.
cocos2d::Node* createPartyStatusColumn();
// Bars at the area (120, -35, 180, 93) with the sub-character pictures when
// wide, else (0, -34, 150, 93) without them.
cocos2d::Node* createPartyStatusBars(bool wide);
// List bars with the name at (67, -10), the level at (167, -10), HP at
// (67, -26) and MP at (67, -42).
cocos2d::Node* createPartyStatusList();
