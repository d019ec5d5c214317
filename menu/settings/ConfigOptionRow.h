// One option row of the standard settings screen, and the category heading
// of the classic one.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nsMenu {

// How a standard row shows its value.
enum class RowKind : int {
    Buttons = 0,  // two value buttons side by side
    Stepper = 1,  // one value between a left and a right arrow
    SubPage = 2,  // two value buttons; decide opens the sub-page of the value
};

struct ConfigOptionRow {
    RowKind kind = RowKind::Buttons;
    std::string label;
    std::string description;          // status-bar text while the row has the focus
    std::vector<std::string> values;  // the value is an index into these captions
    std::function<int()> getValue;
    std::function<void(int)> setValue;
    int current = 0;
};

// One entry of the classic screen's category list.
struct ConfigCategory {
    std::string title;
    std::string description;
};

}  // namespace nsMenu
