/*
 * Paints one small figure in palette indexes, part over part, and builds the palette that gives
 * those indexes a person's colours, so that the same drawing serves everyone.
 */
#include "tools/demodata/field/DemoWalker.h"

namespace demofield {

namespace {

// Palette indexes of a walker.
enum WalkerColour : uint8_t { kClear = 0, kOutline, kSkin, kHair, kTunic, kTrousers, kBoots };

constexpr int kWalkerTop = kWalkerCelHeight - kWalkerHeight;  // the outline's row

}  // namespace

std::array<uint32_t, 16> walkerPalette(const WalkerColours& c) {
    // Indexes without a colour here, the clear one among them, stay 0.
    std::array<uint32_t, 16> palette{};
    palette[kOutline] = kWalkerOutline;
    palette[kSkin] = c.skin;
    palette[kHair] = c.hair;
    palette[kTunic] = c.tunic;
    palette[kTrousers] = c.trousers;
    palette[kBoots] = c.boots;
    return palette;
}

void drawWalker(FigurePose& pose, int facing, int step) {
    const int top = kWalkerTop + 1;  // the hair's first row
    for (int y = top + 1; y < top + 9; ++y) {
        for (int x = 4; x < 12; ++x) {
            // Doubled coordinates put the head's centre between pixels: x runs from -7 to 7 in
            // steps of 2, and a corner, 49 + 49 = 98, falls outside.
            const int dx = 2 * x - 15;
            const int dy = 2 * (y - top + 1) - 11;
            if (dx * dx + dy * dy <= 64) pose.put(x, y, kSkin);
        }
    }
    const int eyes = top + 5;
    pose.fill(4, top, 8, 3, kHair);
    // Hair must follow the skin it covers and precede the eyes.
    if (facing == kFigureUp) pose.fill(4, top, 8, 8, kHair);
    if (facing == kFigureLeft) pose.fill(8, top, 4, 7, kHair);
    if (facing == kFigureRight) pose.fill(4, top, 4, 7, kHair);
    if (facing == kFigureDown) {
        pose.put(6, eyes, kOutline);
        pose.put(9, eyes, kOutline);
    }
    if (facing == kFigureLeft) pose.put(5, eyes, kOutline);
    if (facing == kFigureRight) pose.put(10, eyes, kOutline);
    const int tunic = top + 9;
    pose.fill(4, tunic, 8, 8, kTunic);
    pose.fill(3, tunic + 1, 1, 6, kSkin);
    pose.fill(12, tunic + 1, 1, 6, kSkin);
    const int hips = tunic + 8;
    // Step 1 shortens the left leg by two rows and step 2 the right; otherwise both are 5 long.
    const int leftLeg = step == 1 ? 3 : 5;  // the leg that steps out is longer
    const int rightLeg = step == 2 ? 3 : 5;
    pose.fill(5, hips, 3, leftLeg - 2, kTrousers);
    pose.fill(8, hips, 3, rightLeg - 2, kTrousers);
    pose.fill(5, hips + leftLeg - 2, 3, 2, kBoots);
    pose.fill(8, hips + rightLeg - 2, 3, 2, kBoots);
    // Comes last, since it surrounds what is already drawn.
    pose.outline(kOutline);
}

}  // namespace demofield
