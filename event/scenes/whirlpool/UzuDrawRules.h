// The whirlpool's drawing rules that do not need a screen: the field
// palette held at 256 colours, the party cel from the object cel table, the row
// a wave line samples and the coarse copy's zoom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

struct AtelObject;

namespace uzudraw {

constexpr int kPaletteColours = 256;
constexpr int kWaveLines = 192;

// The field palette's colours (FieldPalette::load) as the whirlpool holds
// them: always 256 entries, a short or missing file padded with transparent
// black, colours past the 256th dropped.
std::vector<cocos2d::Color4B> paddedPalette(std::vector<cocos2d::Color4B> colours);

// The cel a field object shows: its fixed cel in cel mode 3, else the cel
// table's byte at (facing & 3) x stride + animation x 4 + frame + cel base;
// 255 and an index outside the table give cel 0.
int partyCel(const AtelObject& record, const std::vector<uint8_t>& celTable);

// The source row of wave line k with offset a: k + a brought into 0..191.
int waveLineRow(int k, int a);

// The coarse copy's zoom from the zoom word: word x 8 / 256, at least 1.
float copyZoom(uint32_t zoomWord);

}  // namespace uzudraw
