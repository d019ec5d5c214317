// The rows the settings screens show: the standard screen's four pages and
// the classic screen's category list as the in-game menu opens it.
#pragma once

#include <vector>

#include "menu/settings/ConfigOptionEntry.h"
#include "menu/settings/ConfigOptionRow.h"
#include "menu/settings/ConfigTargets.h"

class MsgData;

namespace nsMenu {

// Four pages: battle, cursor and gauge, sound and graphics, interface and
// controls. Captions from msg (empty without one); every current is 0.
std::vector<std::vector<ConfigOptionRow>> buildStandardConfigPages(const MsgData* msg, const ConfigTargets& targets);

struct ClassicConfigList {
    std::vector<ConfigCategory> categories;
    // One per category that has rows; those come first, so page n belongs to
    // category n. The action categories after them have no page.
    std::vector<std::vector<ConfigOptionEntry>> pages;
    int controlsCategory = 0;                           // the category holding the pad and keyboard rows
};

// Six categories: battle, sound, graphics, controls, then the reset and the
// quit categories, which hold no rows (four pages).
ClassicConfigList buildClassicInGameConfigList(const MsgData* msg, const ConfigTargets& targets);

// Four categories: display (screen mode, and the resolution with the
// caption "not set" first, then one per sorted resolution entry), controls,
// licences (one row whose label takes " %d/%d" page numbers) and leave,
// which holds no rows (three pages).
ClassicConfigList buildClassicTitleConfigList(const MsgData* msg);

// Where the classic in-game list's controls rows and action categories sit.
inline constexpr int kClassicPadRow = 2;
inline constexpr int kClassicKeyboardRow = 3;
// The title list's display rows.
inline constexpr int kTitleScreenModeRow = 0;
inline constexpr int kTitleResolutionRow = 1;

}  // namespace nsMenu
