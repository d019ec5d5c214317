// Windows the player can choose, of each shape and several sizes a shape,
// for display tests parametrised over them: each window's size and the
// settings' index for it (which widens the design area of a wide window).
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>

namespace testsupport {

struct PlayerWindow {
    const char* name;
    int resolution;
    int width, height;
};

inline constexpr PlayerWindow kPlayerWindows[] = {
    {"FourByThreeAt800", 7, 800, 600},        {"FourByThreeAt1024", 6, 1024, 768},
    {"SixteenByNineAt1280", 5, 1280, 720},    {"SixteenByNineAt1920", 1, 1920, 1080},
    {"TwentyOneByNineAt1920", 10, 1920, 864}, {"TwentyOneByNineAt2560", 13, 2560, 1080},
    {"TwentyOneByNineAt3440", 15, 3440, 1440},
};

// The windows of one shape, the largest window apart (a suite each keeps
// each suite short).
inline auto fourByThreeWindows() { return ::testing::ValuesIn(kPlayerWindows, kPlayerWindows + 2); }
inline auto sixteenByNineWindows() { return ::testing::ValuesIn(kPlayerWindows + 2, kPlayerWindows + 4); }
inline auto twentyOneByNineWindows() { return ::testing::ValuesIn(kPlayerWindows + 4, kPlayerWindows + 6); }
inline auto largestWindow() { return ::testing::ValuesIn(kPlayerWindows + 6, std::end(kPlayerWindows)); }

inline void PrintTo(const PlayerWindow& window, std::ostream* out) { *out << window.name; }

inline std::string playerWindowName(const ::testing::TestParamInfo<PlayerWindow>& info) { return info.param.name; }

}  // namespace testsupport
