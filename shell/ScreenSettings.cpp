#include "shell/ScreenSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/base/UserDefault.h"

using cocos2d::Size;

namespace {

constexpr const char* kScreenModeKey = "screen_mode";
constexpr const char* kWindowResolutionKey = "resolution";
constexpr const char* kBorderlessResolutionKey = "borderless_resolution";

// Full screen on a desktop wider than this ratio runs in a borderless window
// of the shape of index 16 (21:9), on one narrower than the second in one of
// the shape of index 12 (4:3): the picture is laid out for these shapes, and
// the window fits the desktop, so that all of it is on screen.
constexpr float kUltraWideRatio = 2.3333333f;
constexpr float kNarrowRatio = 1.3333334f;
constexpr int kUltraWideShape = 16;
constexpr int kNarrowShape = 12;

float area(const Size& size) { return size.width * size.height; }

// False for the 0 x 0 of a desktop that could not be measured.
bool isMeasured(const Size& desktop) { return desktop.width > 0.0f && desktop.height > 0.0f; }

int readIndex(const char* key) {
    const int value = cocos2d::UserDefault::getInstance()->getIntegerForKey(key, 0);
    return (value >= 0 && value < kResolutionCount) ? value : 0;
}

void store(const char* key, int value) {
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
    store->setIntegerForKey(key, value);
    store->flush();
}

}  // namespace

// Indexed by resolution index.
const Size resolutionTable[kResolutionCount] = {
    {0, 0},       {1920, 1080}, {1600, 900},  {1360, 768},  {1280, 960},  {1280, 720},
    {1024, 768},  {800, 600},   {1366, 768},  {1600, 1200}, {1920, 864},  {1920, 1440},
    {2048, 1536}, {2560, 1080}, {2560, 1440}, {3440, 1440}, {3840, 1600}, {3840, 2160},
};

// Indexed by resolution index.
const Size resolutionAspectTable[kResolutionCount] = {
    {0, 0},  {16, 9}, {16, 9}, {16, 9}, {4, 3},  {16, 9}, {4, 3}, {4, 3},  {16, 9},
    {4, 3},  {21, 9}, {4, 3},  {4, 3},  {21, 9}, {16, 9}, {21, 9}, {21, 9}, {16, 9},
};

Size desktopSize;

int getScreenMode() {
    const int mode = cocos2d::UserDefault::getInstance()->getIntegerForKey(kScreenModeKey, 0);
    return (mode >= kScreenFull && mode <= kScreenWindow) ? mode : kScreenFull;
}

void setScreenMode(int mode) { store(kScreenModeKey, mode); }

int getResolutionIndex() {
    return readIndex(getScreenMode() == kScreenBorderless ? kBorderlessResolutionKey : kWindowResolutionKey);
}

void setResolutionIndex(int index) {
    store(getScreenMode() == kScreenBorderless ? kBorderlessResolutionKey : kWindowResolutionKey, index);
}

int getWindowResolutionIndex() { return readIndex(kWindowResolutionKey); }
void setWindowResolutionIndex(int index) { store(kWindowResolutionKey, index); }
int getBorderlessResolutionIndex() { return readIndex(kBorderlessResolutionKey); }
void setBorderlessResolutionIndex(int index) { store(kBorderlessResolutionKey, index); }

Size getWindowSizeForMode(int mode, int index) {
    const Size size = (index >= 0 && index < kResolutionCount) ? resolutionTable[index] : Size();
    if (mode == kScreenFull) return Size(-0.0f, -0.0f);
    if (mode == kScreenBorderless) return Size(-size.width, -size.height);
    return size;
}

Size getStoredWindowSize() { return getWindowSizeForMode(getScreenMode(), getResolutionIndex()); }

Size getStartupWindowSize() {
    Size size = getStoredWindowSize();
    if (size.width < 0.0f && size.height < 0.0f) size = Size(-size.width, -size.height);
    return size;
}

std::vector<ResolutionEntry> listResolutions() {
    std::vector<ResolutionEntry> list;
    for (int id = 1; id < kResolutionCount; ++id) list.push_back({id, resolutionTable[id]});
    return list;
}

std::vector<ResolutionEntry> sortResolutionList(std::vector<ResolutionEntry> list) {
    std::stable_sort(list.begin(), list.end(), [](const ResolutionEntry& a, const ResolutionEntry& b) {
        if (a.size.width != b.size.width) return a.size.width < b.size.width;
        return a.size.height < b.size.height;
    });
    return list;
}

std::vector<ResolutionEntry> getSortedResolutionList() { return sortResolutionList(listResolutions()); }

std::vector<ResolutionEntry> getFittingResolutionList() {
    std::vector<ResolutionEntry> list;
    for (const ResolutionEntry& entry : listResolutions()) {
        if (entry.size.width <= desktopSize.width && entry.size.height <= desktopSize.height) list.push_back(entry);
    }
    if (list.empty()) list.push_back({kFallbackResolution, resolutionTable[kFallbackResolution]});
    return list;
}

bool fitsDesktop(const Size& size, const Size& desktop, WindowFit fit) {
    if (fit == WindowFit::kInside) return size.width < desktop.width && size.height < desktop.height;
    return size.width <= desktop.width && size.height <= desktop.height;
}

ResolutionEntry fitShapeToDesktop(int shape, const Size& desktop, WindowFit fit) {
    if (shape <= 0 || shape >= kResolutionCount) return {};
    const Size aspect = resolutionAspectTable[shape];
    ResolutionEntry largestFitting;
    ResolutionEntry smallest;
    for (const ResolutionEntry& entry : listResolutions()) {
        if (resolutionAspectTable[entry.id].width != aspect.width ||
            resolutionAspectTable[entry.id].height != aspect.height) {
            continue;
        }
        if (smallest.id == 0 || area(entry.size) < area(smallest.size)) smallest = entry;
        const bool fits = fitsDesktop(entry.size, desktop, fit);
        if (fits && (largestFitting.id == 0 || area(entry.size) > area(largestFitting.size))) largestFitting = entry;
    }
    if (largestFitting.id != 0) return largestFitting;
    // No listed size of the shape fits: the smallest, scaled down to the desktop.
    const float scale = std::min(desktop.width / smallest.size.width, desktop.height / smallest.size.height);
    smallest.size = Size(std::floor(smallest.size.width * scale), std::floor(smallest.size.height * scale));
    return smallest;
}

Size getResolutionAspect(int index) {
    return (index >= 0 && index < kResolutionCount) ? resolutionAspectTable[index] : Size();
}

void normalizeScreenSettings(const Size& desktop) {
    const int mode = getScreenMode();
    const int windowIndex = getWindowResolutionIndex();
    const int borderlessIndex = getBorderlessResolutionIndex();
    if (borderlessIndex == 0) {
        if (windowIndex == 0 && mode != kScreenFull) setScreenMode(kScreenFull);
        if (windowIndex != 0 && mode == kScreenFull) setScreenMode(kScreenWindow);
    }
    desktopSize = desktop;
    if (windowIndex != 0 && borderlessIndex != 0) return;
    // A desktop that could not be measured sizes nothing: the missing keys
    // stay missing, to be filled by a start that measures it.
    if (!isMeasured(desktop)) return;

    int chosen = kFallbackResolution;
    const std::vector<ResolutionEntry> sorted = getSortedResolutionList();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (it->size.width < desktop.width && it->size.height < desktop.height) {
            chosen = it->id;
            break;
        }
    }
    if (windowIndex == 0) setWindowResolutionIndex(chosen);
    if (borderlessIndex == 0) setBorderlessResolutionIndex(chosen);
}

LaunchWindow prepareLaunchWindow(int storedMode, int storedIndex, const Size& desktop) {
    normalizeScreenSettings(desktop);
    LaunchWindow launch{storedMode, storedIndex, Size()};
    // The index of the size this run asks for: the stored one, read again
    // after normalisation, while the stored mode is the run's.
    const int index = getScreenMode() == launch.mode ? getResolutionIndex() : launch.index;
    launch.size = getWindowSizeForMode(launch.mode, index);
    if (!isMeasured(desktop)) return launch;
    if (launch.mode == kScreenFull) {
        const float ratio = desktop.width / desktop.height;
        const int shape = ratio > kUltraWideRatio ? kUltraWideShape : ratio < kNarrowRatio ? kNarrowShape : 0;
        if (shape != 0) {
            // For this run only: the stored mode stays full screen.
            const ResolutionEntry fitted = fitShapeToDesktop(shape, desktop);
            launch.mode = kScreenBorderless;
            launch.index = fitted.id;
            launch.size = Size(-fitted.size.width, -fitted.size.height);
        }
        return launch;
    }
    // A size kept from a larger desktop (or chosen from the list, which
    // offers every size) opens, for this run only, at the largest listed
    // size of its shape that fits this desktop; the stored keys stay.
    if (index <= 0 || index >= kResolutionCount) return launch;
    const WindowFit fit = launch.mode == kScreenWindow ? WindowFit::kInside : WindowFit::kFill;
    if (fitsDesktop(resolutionTable[index], desktop, fit)) return launch;
    const ResolutionEntry fitted = fitShapeToDesktop(index, desktop, fit);
    launch.index = fitted.id;
    launch.size = launch.mode == kScreenBorderless ? Size(-fitted.size.width, -fitted.size.height) : fitted.size;
    return launch;
}
