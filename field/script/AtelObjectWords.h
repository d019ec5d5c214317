// Words of an event-script object record (AtelObject) that the field frame
// reads or writes by meaning.
#pragma once

namespace atelword {

constexpr int kDrawWord = 2;      // sprite draw state
constexpr int kRunClass = 16;     // 0 head of the queue, 1-0x7F tail, bit 7 not run
constexpr int kCharaNumber = 17;  // character sprite number, 0 none
constexpr int kScriptPos = 18;    // current script position
constexpr int kDirection = 24;    // facing 0 up, 1 down, 2 left, 3 right
constexpr int kXFraction = 31;    // x = tileX * 256 + xFrac
constexpr int kTileX = 32;
constexpr int kPosX = 33;
constexpr int kYFraction = 34;
constexpr int kTileY = 35;
constexpr int kPosY = 36;
constexpr int kVisible = 52;      // 1 shown, 0 hidden, 0x80 removed
constexpr int kAnimPhase = 53;    // cleared by the object reset after a pushed scene
constexpr int kScreenX = 76;      // screen x (low byte)
constexpr int kScreenY = 79;      // screen y (low byte)

}  // namespace atelword
