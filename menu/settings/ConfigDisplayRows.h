// The display rows of the classic settings screen opened from the title: the
// screen mode and the resolution, kept in the key-value store and used at the
// next launch, and the rules that compare them with their values at entry.
#pragma once

#include <string>
#include <vector>

#include "menu/settings/ConfigAccessors.h"
#include "shell/ScreenSettings.h"

namespace nsMenu {

// "Full Screen", "Borderless", "Window", by stored mode; built once per run.
const std::vector<std::string>& screenModeCaptions();

// The stored mode (0 when outside 0-2); set stores and flushes.
ConfigAccessor screenModeAccessor();
// The position in sorted of the (last) entry whose id is the stored index of
// the current mode; 0 when none matches.
int getResolutionRowIndex(const std::vector<ResolutionEntry>& sorted);
// get: getResolutionRowIndex; set(p): stores the id of sorted entry p under
// the current mode's key (a position outside the list stores nothing).
ConfigAccessor resolutionAccessor(std::vector<ResolutionEntry> sorted);

// format with its %d conversions replaced by the values in order ("%%" is a
// percent sign); any other conversion, or a %d beyond the values, is copied
// as it stands. Message files supply the format, so it is never handed to
// printf.
std::string formatIntegers(const std::string& format, const std::vector<int>& values);
// The caption of one resolution entry: format with width, height and the two
// numbers of its aspect ratio.
std::string resolutionCaption(const std::string& format, const ResolutionEntry& entry);

// The display settings when the title's settings screen opened.
struct DisplaySettingsAtOpen {
    int screenMode = kScreenFull;
    int resolution[3] = {0, 0, 0};  // by ScreenMode: 0 for full screen, then borderless, window
};
DisplaySettingsAtOpen readDisplaySettingsAtOpen();
// The stored mode, or the stored resolution of that mode (full screen counts
// as 0), differs from its value at entry: the program must restart.
bool displaySettingsChanged(const DisplaySettingsAtOpen& atOpen);
// After the mode changed away from modeLeft: its resolution goes back to its
// value at entry (full screen keeps nothing).
void restoreResolutionOfModeLeft(int modeLeft, const DisplaySettingsAtOpen& atOpen);
// The title's display category shows the resolution row only in borderless
// and window mode.
bool showsResolutionRow(int screenMode);

}  // namespace nsMenu
