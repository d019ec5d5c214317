#pragma once

// Floating numbers that show parameter gains next to the party rows: each
// positive change rises into place beside its row, stays a moment and
// removes itself after 0.93 s.

#include <vector>

namespace cocos2d {
class Node;
}

// For every index i with deltas[i] > 0 (and a row position rowYs[i]), an
// outlined number on parent at local z order z, centred on x 32 and settling
// at y -rowYs[i]. Blue when kind has any of 0x04, 0x08, 0x10 and neither
// 0x01 nor 0x02, otherwise green. Entries beyond the end of rowYs draw
// nothing.
void drawParameterDeltas(int kind, const std::vector<int>& deltas, cocos2d::Node* parent, int z,
                         const std::vector<int>& rowYs);
// drawParameterDeltas at z 76 for the three party rows (rowYs 60, 144, 228).
void drawParameterDeltasAt3(int kind, const std::vector<int>& deltas, cocos2d::Node* parent);
