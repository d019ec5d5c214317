// A one-pixel line of pixel art panned across the window a pixel at a time:
// at each place the line nearest the window's middle blends with its
// ground over at most one window pixel a side, and its ink stays within a
// share of its mean over the pan, the mean within that share of the width
// one pixel of the art spans on the window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/renderer/Image.h"
#include "tests/support/LineInk.h"

namespace testsupport {

// showAt(k) shows the pan's k-th place and returns the window's picture
// (null when it cannot be read). acrossRow: the line stands upright and is
// measured along the middle row; else it lies and is measured up the
// middle column.
inline void expectInkKeptOverPan(int places, bool acrossRow, double lineWidth, double slack,
                                 const InkColours& colours, const std::function<const cocos2d::Image*(int)>& showAt) {
    constexpr int kBlendedPerSide = 1;
    std::vector<LineInk> lines;
    for (int k = 0; k < places; ++k) {
        const cocos2d::Image* shown = showAt(k);
        ASSERT_NE(shown, nullptr) << "no picture of the window";
        const int width = shown->getWidth();
        const int height = shown->getHeight();
        const LineInk line =
            measureLine(shown->getData(), shown->getDataLen(), width, height, acrossRow,
                        acrossRow ? height / 2 : width / 2, acrossRow ? width / 2 : height / 2, colours);
        ASSERT_TRUE(line.found) << "no line near the window's middle at place " << k;
        EXPECT_LE(line.blendedBefore, kBlendedPerSide) << "place " << k << " at " << line.first;
        EXPECT_LE(line.blendedAfter, kBlendedPerSide) << "place " << k << " at " << line.first;
        EXPECT_EQ(line.blendedWithin, 0) << "place " << k << " at " << line.first;
        lines.push_back(line);
    }
    double mean = 0.0;
    for (const LineInk& line : lines) mean += line.ink / places;
    EXPECT_NEAR(mean, lineWidth, lineWidth * slack) << "one pixel of the art spans " << lineWidth;
    for (int k = 0; k < places; ++k) {
        EXPECT_NEAR(lines[k].ink, mean, mean * slack) << "place " << k << " at " << lines[k].first;
    }
}

}  // namespace testsupport
