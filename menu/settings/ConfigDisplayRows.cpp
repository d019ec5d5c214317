/*
 * Feeds the stored screen mode and resolution to the option rows and tells whether a change made
 * since the settings screen opened needs a restart. Rows work with list positions while the store
 * keeps resolution ids, so the resolution accessor translates both ways. The snapshot of the
 * settings at entry has to be read before the player changes anything, because both the comparison
 * and the restoring of a left mode's resolution measure against it.
 */
#include "menu/settings/ConfigDisplayRows.h"

#include <memory>
#include <utility>

namespace nsMenu {

const std::vector<std::string>& screenModeCaptions() {
    static const std::vector<std::string> captions = {"Full Screen", "Borderless", "Window"};
    return captions;
}

ConfigAccessor screenModeAccessor() {
    return {[]() { return getScreenMode(); }, [](int mode) { setScreenMode(mode); }};
}

int getResolutionRowIndex(const std::vector<ResolutionEntry>& sorted) {
    const int stored = getResolutionIndex();
    int position = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].id == stored) position = static_cast<int>(i);
    }
    return position;
}

ConfigAccessor resolutionAccessor(std::vector<ResolutionEntry> sorted) {
    // Both lambdas share one constant copy of the list, so it outlives the caller's vector and a
    // position means the same entry in get and set.
    auto shared = std::make_shared<const std::vector<ResolutionEntry>>(std::move(sorted));
    return {[shared]() { return getResolutionRowIndex(*shared); },
            [shared](int position) {
                if (position < 0 || static_cast<size_t>(position) >= shared->size()) return;
                setResolutionIndex((*shared)[static_cast<size_t>(position)].id);
            }};
}

std::string formatIntegers(const std::string& format, const std::vector<int>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // With the values 1280, 720, 16 and 9, "%d x %d (%d:%d)" becomes "1280 x 720 (16:9)". A
        // percent sign at the very end has no partner character and is copied as text.
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 'd' && next < values.size()) {
                out += std::to_string(values[next++]);
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

std::string resolutionCaption(const std::string& format, const ResolutionEntry& entry) {
    const cocos2d::Size aspect = getResolutionAspect(entry.id);
    return formatIntegers(format, {static_cast<int>(entry.size.width), static_cast<int>(entry.size.height),
                                   static_cast<int>(aspect.width), static_cast<int>(aspect.height)});
}

DisplaySettingsAtOpen readDisplaySettingsAtOpen() {
    DisplaySettingsAtOpen settings;
    settings.screenMode = getScreenMode();
    settings.resolution[kScreenBorderless] = getBorderlessResolutionIndex();
    settings.resolution[kScreenWindow] = getWindowResolutionIndex();
    return settings;
}

bool displaySettingsChanged(const DisplaySettingsAtOpen& atOpen) {
    const int mode = getScreenMode();
    if (mode != atOpen.screenMode) return true;
    // The modes are equal here, so the current mode's slot is the right one to compare. Full
    // screen yields 0 and its slot was left at 0 on reading, so it reports no change.
    const int resolution = mode == kScreenFull ? 0 : getResolutionIndex();
    return resolution != atOpen.resolution[mode];
}

void restoreResolutionOfModeLeft(int modeLeft, const DisplaySettingsAtOpen& atOpen) {
    if (modeLeft == kScreenBorderless) setBorderlessResolutionIndex(atOpen.resolution[kScreenBorderless]);
    if (modeLeft == kScreenWindow) setWindowResolutionIndex(atOpen.resolution[kScreenWindow]);
}

bool showsResolutionRow(int screenMode) { return screenMode == kScreenBorderless || screenMode == kScreenWindow; }

}  // namespace nsMenu
