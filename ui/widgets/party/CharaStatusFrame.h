// The status block of one character on the classic equipment pages: face,
// attribute icon, name, and the level, HP, MP, experience and next-level
// rows.
#pragma once

namespace cocos2d {
class Node;
}

// A new node named "CharaFrame" (autoreleased, no parent) for character c
// (0-6), hanging below its origin. Without showMaxHp the "hp" row ends after
// the current HP and its "/", leaving room for a comparison. Null when no
// node can be made.
cocos2d::Node* createCharaStatusFrame(int c, bool showMaxHp);
