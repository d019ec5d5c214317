// The focus navigation of a standard settings page, as data: widget k of row
// r has the focus id 4r + k (row button 0, value buttons 1 and 2, stepper
// arrows 2 and 3), the reset and quit buttons under the page 1001 and 1002.
// Targets that depend on a row's value are computed when the key is pressed.
#pragma once

#include <vector>

#include "menu/settings/ConfigOptionEntry.h"
#include "menu/settings/ConfigOptionRow.h"

namespace nsMenu {

inline constexpr int kConfigWidgetsPerRow = 4;
inline constexpr int kConfigBottomButtonIds = 1000;  // ids from here on are the buttons under the page
inline constexpr int kConfigResetButtonId = 1001;
inline constexpr int kConfigQuitButtonId = 1002;

// The direction keys of the focus graph, with the input manager's event numbers.
enum class ConfigFocusKey : int { Up = 1, Down = 2, Left = 3, Right = 4 };

inline int configFocusId(int row, int widget) { return kConfigWidgetsPerRow * row + widget; }

// The ids a key can land on in row: both value buttons of a two-button row,
// the value button of a stepper row.
std::vector<int> configRowEntryIds(const std::vector<ConfigOptionRow>& page, int row);
// Where key leads from id with the rows' current values; -1 nowhere.
int configFocusTarget(const std::vector<ConfigOptionRow>& page, int id, ConfigFocusKey key);
// The page's first focus: the button of row 0's value when it is a
// two-button row, else its first entry; the reset button on an empty page.
int configFirstFocus(const std::vector<ConfigOptionRow>& page);
// A click on the widget moves the focus there (not for stepper arrows and
// the buttons under the page).
bool configClickMovesFocus(const std::vector<ConfigOptionRow>& page, int id);

// The page shown after the pager asked for index: wraps both ways, for any
// number of presses.
int wrapConfigPage(int index, int count);

// index held to the row's values; false when that is the value shown, else
// stores it (current and setValue) and returns true.
bool setOptionValue(ConfigOptionRow& row, int index);
// The classic stepper: one step left (delta -1) or right (+1) within the
// values, read with getValue and stored with setValue; false at either end.
bool stepEntryValue(ConfigOptionEntry& entry, int delta);

}  // namespace nsMenu
