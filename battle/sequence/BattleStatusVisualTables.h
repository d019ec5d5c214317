// The tables of the units' status-effect visuals: which status bit shows
// which visual, scanned in priority order, and the frames of each status
// icon kind.
#pragma once

#include <cstdint>

namespace statusvisual {

// One status: the unit byte (offset in the unit record), its mask, the
// visual it shows (bit 7: none) and the parameter the timer events read
// (255: 3 while no command is locked, else the entry is passed over).
struct StatusVisualEntry {
    uint8_t unitByte;
    uint8_t mask;
    uint8_t visual;
    uint8_t parameter;
};

// Indexed by priority: the first entry whose bit is set wins.
inline constexpr StatusVisualEntry kStatusVisualTable[] = {
    {29, 0x80, 129, 8},  {30, 0x80, 2, 0},   {30, 0x04, 4, 26},  {30, 0x02, 5, 8},
    {30, 0x08, 8, 255},  {30, 0x20, 13, 3},  {30, 0x01, 9, 3},   {30, 0x40, 14, 3},
    {33, 0x80, 3, 3},    {38, 0x80, 3, 3},   {33, 0x40, 6, 3},   {38, 0x40, 6, 3},
    {33, 0x04, 7, 35},   {38, 0x04, 7, 35},  {32, 0x80, 12, 3},  {37, 0x80, 12, 3},
};

// What applying a visual does: a reset of the unit's last effect first or
// not, then an icon of a kind and period, the tint (an icon as well), or
// the blink.
enum class VisualEffect : uint8_t { kNone, kIcon, kTint, kBlink };

struct VisualApply {
    bool resetFirst;
    VisualEffect effect;
    uint8_t iconKind;
    uint8_t iconPeriod;  // frames each icon frame shows
};

// Indexed by visual 0-14 (0 also stands for the visuals with bit 7 set);
// visuals from 15 on do nothing.
inline constexpr VisualApply kVisualApplyTable[] = {
    {true, VisualEffect::kNone, 0, 0},    // 0
    {false, VisualEffect::kIcon, 1, 14},  // 1
    {false, VisualEffect::kIcon, 1, 14},  // 2
    {true, VisualEffect::kTint, 2, 7},    // 3
    {true, VisualEffect::kIcon, 3, 10},   // 4
    {true, VisualEffect::kIcon, 4, 16},   // 5
    {true, VisualEffect::kBlink, 0, 0},   // 6
    {true, VisualEffect::kBlink, 0, 0},   // 7
    {true, VisualEffect::kIcon, 5, 14},   // 8
    {true, VisualEffect::kIcon, 6, 10},   // 9
    {false, VisualEffect::kIcon, 1, 14},  // 10
    {true, VisualEffect::kBlink, 0, 0},   // 11
    {true, VisualEffect::kBlink, 0, 0},   // 12
    {true, VisualEffect::kBlink, 0, 0},   // 13
    {true, VisualEffect::kIcon, 7, 14},   // 14
};
constexpr int kAppliedVisuals = static_cast<int>(sizeof(kVisualApplyTable) / sizeof(kVisualApplyTable[0]));

// One frame of a status icon: offset from the unit and the marker's sprite
// (255 shows nothing).
struct StatusIconFrame {
    int8_t dx;
    int8_t dy;
    uint8_t sprite;
};

constexpr int kStatusIconKinds = 8;
constexpr int kStatusIconFrames = 4;
constexpr uint8_t kNoIconSprite = 255;

// Indexed by icon kind, then frame (frames 0 and 2 alike, 1 and 3 alike).
inline constexpr StatusIconFrame kStatusIconTable[kStatusIconKinds][kStatusIconFrames] = {
    {{-24, -40, 19}, {8, -40, 20}, {-24, -40, 19}, {8, -40, 20}},
    {{-8, -48, 31}, {-8, -48, 32}, {-8, -48, 31}, {-8, -48, 32}},
    {{-24, -40, 255}, {8, -40, 255}, {-24, -40, 255}, {8, -40, 255}},
    {{-8, -48, 23}, {-8, -48, 24}, {-8, -48, 23}, {-8, -48, 24}},
    {{-16, -16, 21}, {-20, -20, 22}, {-16, -16, 21}, {-20, -20, 22}},
    {{-8, -48, 25}, {-8, -48, 26}, {-8, -48, 25}, {-8, -48, 26}},
    {{-8, -32, 29}, {-8, -32, 30}, {-8, -32, 29}, {-8, -32, 30}},
    {{-8, -48, 27}, {-8, -48, 28}, {-8, -48, 27}, {-8, -48, 28}},
};

}  // namespace statusvisual
