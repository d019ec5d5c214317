/*
 * Works out where the focus goes on a settings page and changes option values within their bounds.
 * A focus id packs a row and a widget number counted from 1, and the two bottom buttons have ids
 * above those of the rows. Moves are computed from the page alone, with -1 for a key that leads
 * nowhere; moving the focus is left to the caller.
 */
#include "menu/settings/ConfigFocusGraph.h"

#include <algorithm>

namespace nsMenu {

namespace {

bool hasTwoButtons(const ConfigOptionRow& row) { return row.kind != RowKind::Stepper; }

// The focus id of row when a key moves there from another row.
int arrivalId(const std::vector<ConfigOptionRow>& page, int row) {
    const ConfigOptionRow& target = page[static_cast<size_t>(row)];
    // A Buttons row is entered at its chosen value: current 0 gives widget 1, current 1 gives
    // widget 2. Other kinds are entered at widget 1.
    if (target.kind == RowKind::Buttons) return configFocusId(row, target.current + 1);
    return configFocusId(row, 1);
}

}  // namespace

std::vector<int> configRowEntryIds(const std::vector<ConfigOptionRow>& page, int row) {
    if (row < 0 || static_cast<size_t>(row) >= page.size()) return {};
    if (hasTwoButtons(page[static_cast<size_t>(row)])) return {configFocusId(row, 1), configFocusId(row, 2)};
    return {configFocusId(row, 1)};
}

int configFocusTarget(const std::vector<ConfigOptionRow>& page, int id, ConfigFocusKey key) {
    const int rows = static_cast<int>(page.size());
    if (id == kConfigResetButtonId || id == kConfigQuitButtonId) {
        if (key == ConfigFocusKey::Up) return rows > 0 ? configFocusId(rows - 1, 1) : -1;
        if (key == ConfigFocusKey::Right && id == kConfigResetButtonId) return kConfigQuitButtonId;
        if (key == ConfigFocusKey::Left && id == kConfigQuitButtonId) return kConfigResetButtonId;
        return -1;
    }
    if (id < 0 || id >= kConfigBottomButtonIds) return -1;
    const int row = id / kConfigWidgetsPerRow;
    const std::vector<int> entries = configRowEntryIds(page, row);
    // A row past the end of the page has no entry ids, so this also keeps the page lookups below
    // in range.
    if (std::find(entries.begin(), entries.end(), id) == entries.end()) return -1;
    const int widget = id % kConfigWidgetsPerRow;
    switch (key) {
        case ConfigFocusKey::Up: return row > 0 ? arrivalId(page, row - 1) : -1;
        case ConfigFocusKey::Down: return row + 1 < rows ? arrivalId(page, row + 1) : kConfigResetButtonId;
        case ConfigFocusKey::Right: return hasTwoButtons(page[static_cast<size_t>(row)]) && widget == 1 ? id + 1 : -1;
        case ConfigFocusKey::Left: return hasTwoButtons(page[static_cast<size_t>(row)]) && widget == 2 ? id - 1 : -1;
    }
    return -1;
}

int configFirstFocus(const std::vector<ConfigOptionRow>& page) {
    if (page.empty()) return kConfigResetButtonId;
    return arrivalId(page, 0);
}

bool configClickMovesFocus(const std::vector<ConfigOptionRow>& page, int id) {
    if (id >= kConfigBottomButtonIds || id < 0) return false;
    const size_t row = static_cast<size_t>(id / kConfigWidgetsPerRow);
    if (row >= page.size()) return false;
    const int widget = id % kConfigWidgetsPerRow;
    // A stepper takes the focus only at widget 1, so a click on its higher widgets leaves the
    // focus where it is.
    return !(page[row].kind == RowKind::Stepper && widget >= 2);
}

int wrapConfigPage(int index, int count) {
    if (count <= 0) return 0;
    // The remainder of a negative index is negative in C++, hence the added count: with 3 pages,
    // -1 becomes 2 and 3 becomes 0.
    return ((index % count) + count) % count;
}

bool setOptionValue(ConfigOptionRow& row, int index) {
    if (row.values.empty()) return false;
    index = std::clamp(index, 0, static_cast<int>(row.values.size()) - 1);
    if (index == row.current) return false;
    // Updated before the setter runs, so a callback that reads the row sees the new index.
    row.current = index;
    if (row.setValue) row.setValue(index);
    return true;
}

bool stepEntryValue(ConfigOptionEntry& entry, int delta) {
    if (!entry.getValue || !entry.setValue) return false;
    const int count = static_cast<int>(entry.values.size());
    // Steps from the live value, not from entry.current, which may be out of date. Only the sign
    // of delta counts: with 4 values, delta 5 takes 2 to 3. At either end nothing is stored and
    // there is no wrapping.
    int value = entry.getValue();
    if (delta < 0 && value > 0) {
        --value;
    } else if (delta > 0 && value < count - 1) {
        ++value;
    } else {
        return false;
    }
    entry.current = value;
    entry.setValue(value);
    return true;
}

}  // namespace nsMenu
