/*
 * Stateless arithmetic for the whirlpool's picture: each function works from its arguments alone,
 * so the calls need no set order.
 */
#include "event/scenes/whirlpool/UzuDrawRules.h"

#include <algorithm>

#include "core/state/AtelObject.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectWords.h"

namespace uzudraw {

namespace {
constexpr int kUdFixedCelMode = 3;
constexpr int kUdNoCel = 255;
constexpr int kUdFramesPerPattern = 4;
constexpr float kUdZoomScale = 8.0f / 256.0f;
}  // namespace

std::vector<cocos2d::Color4B> paddedPalette(std::vector<cocos2d::Color4B> colours) {
    colours.resize(kPaletteColours, cocos2d::Color4B(0, 0, 0, 0));
    return colours;
}

int partyCel(const AtelObject& record, const std::vector<uint8_t>& celTable) {
    const int32_t* v = record.v;
    if (v[atelmotion::kAnimMode] == kUdFixedCelMode) return v[atelmotion::kFixedCel];
    // The sum is taken in 64 bits so that large record words cannot overflow before the range
    // check. Direction 2, stride 16, pattern 1, frame 3 and first cel 32 give 32 + 4 + 3 + 32 =
    // 71.
    const int64_t index = static_cast<int64_t>(v[atelword::kDirection] & 3) * v[atelmotion::kCelsPerDirection] +
                          static_cast<int64_t>(v[atelmotion::kPattern]) * kUdFramesPerPattern +
                          v[atelmotion::kFrameIndex] + v[atelmotion::kFirstCel];
    // Odd records can point anywhere: outside the table is cel 0.
    if (index < 0 || index >= static_cast<int64_t>(celTable.size())) return 0;
    const int cel = celTable[static_cast<size_t>(index)];
    return cel == kUdNoCel ? 0 : cel;
}

int waveLineRow(int k, int a) {
    // One wrap is enough only while k + a lies in -192..383: 190 + 5 = 195 becomes row 3, and -1
    // becomes 191.
    int row = k + a;
    if (row < 0) row += kWaveLines;
    else if (row >= kWaveLines) row -= kWaveLines;
    return row;
}

float copyZoom(uint32_t zoomWord) { return std::max(1.0f, static_cast<float>(zoomWord) * kUdZoomScale); }

}  // namespace uzudraw
