// The display settings kept in the key-value store ("screen_mode",
// "resolution", "borderless_resolution"), the table of window sizes, and the
// size of the window the launch opens. A change made by the display settings
// takes effect at the next launch.
#pragma once

#include <vector>

#include "engine/base/Types.h"

// Screen modes in stored order.
enum ScreenMode : int { kScreenFull = 0, kScreenBorderless = 1, kScreenWindow = 2 };

constexpr int kResolutionCount = 18;     // index 0 = not set
constexpr int kFallbackResolution = 7;   // 800 x 600

struct ResolutionEntry {
    int id = 0;
    cocos2d::Size size;
};

// Window sizes and their aspect ratios by index 0-17.
extern const cocos2d::Size resolutionTable[kResolutionCount];
extern const cocos2d::Size resolutionAspectTable[kResolutionCount];

// The desktop size stored by normalizeScreenSettings.
extern cocos2d::Size desktopSize;

// The stored mode; anything outside 0-2 reads as 0 (full screen).
int getScreenMode();
void setScreenMode(int mode);
// The index stored under "borderless_resolution" in borderless mode, else
// under "resolution"; outside 0-17 reads as 0.
int getResolutionIndex();
void setResolutionIndex(int index);
int getWindowResolutionIndex();
void setWindowResolutionIndex(int index);
int getBorderlessResolutionIndex();
void setBorderlessResolutionIndex(int index);

// Mode 0: (-0, -0) full screen; mode 1: minus the table size (borderless);
// any other mode: the table size (window).
cocos2d::Size getWindowSizeForMode(int mode, int index);
cocos2d::Size getStoredWindowSize();
// getStoredWindowSize with a size whose two sides are negative made positive.
cocos2d::Size getStartupWindowSize();

std::vector<ResolutionEntry> listResolutions();
std::vector<ResolutionEntry> sortResolutionList(std::vector<ResolutionEntry> list);
std::vector<ResolutionEntry> getSortedResolutionList();
// Entries that fit the desktop, in table order; {7, 800 x 600} when none does.
std::vector<ResolutionEntry> getFittingResolutionList();
cocos2d::Size getResolutionAspect(int index);
// How a window fits the desktop: a borderless one may fill it; a framed one
// is strictly smaller in both sides (the rule of the stored default size),
// leaving room for its frame.
enum class WindowFit { kFill, kInside };
bool fitsDesktop(const cocos2d::Size& size, const cocos2d::Size& desktop, WindowFit fit);
// Of the listed sizes with the aspect of index `shape`, the largest that fits
// the desktop; when none does, the smallest of them scaled down to fit it,
// its proportions kept (under its own id). {0, 0 x 0} for an index outside
// 1-17.
ResolutionEntry fitShapeToDesktop(int shape, const cocos2d::Size& desktop, WindowFit fit = WindowFit::kFill);

// Launch only, before the window exists: repairs the mode against the stored
// indices, stores the desktop size and fills in missing indices with the
// largest listed size strictly smaller than the desktop (7 when none is). A
// desktop of 0 x 0 (not measured) fills in nothing.
void normalizeScreenSettings(const cocos2d::Size& desktop);

// What the launch opens: the mode and index it runs with and the encoded
// window size for GLViewImpl::createWithRect. For this run only (the stored
// keys stay), on a measured desktop:
// - full screen on a desktop narrower than 4:3 or wider than 7:3 runs in a
//   borderless window of the 4:3 or the 21:9 shape that fits the desktop;
// - a stored window or borderless size that does not fit the desktop runs
//   at the size of its shape that does;
// both as fitShapeToDesktop gives them.
struct LaunchWindow {
    int mode = kScreenFull;
    int index = 0;
    cocos2d::Size size;
};
// mode and index as read before normalisation; runs normalizeScreenSettings.
LaunchWindow prepareLaunchWindow(int storedMode, int storedIndex, const cocos2d::Size& desktop);
