// The two operations over every settings row: re-reading the stored values
// and resetting every setting to its default.
#pragma once

#include <vector>

#include "menu/settings/ConfigOptionEntry.h"
#include "menu/settings/ConfigOptionRow.h"
#include "menu/settings/ConfigTargets.h"

namespace nsMenu {

// current = getValue() held to 0..values-1; a row without values gets -1.
void reloadOptionValue(ConfigOptionRow& row);
void reloadOptionValue(ConfigOptionEntry& entry);
void reloadOptionValues(std::vector<std::vector<ConfigOptionRow>>& pages);
void reloadOptionValues(std::vector<std::vector<ConfigOptionEntry>>& pages);

// What resetConfigToDefaults reports besides ConfigData::save's own results.
inline constexpr int kConfigResetNoRecord = -1;  // no common record: nothing reset

// Resets, in this order: the option defaults; the default pad, key and mouse
// bindings; writes "common.bin"; the language flag (1 for Japanese); the
// mouse bindings once more; both volumes to 100 %, applied to the sound.
// Returns the result of ConfigData::save (0 written); a failed write is
// logged, and the settings stay reset for this run.
int resetConfigToDefaults(const ConfigTargets& targets);

}  // namespace nsMenu
