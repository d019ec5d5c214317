// One option row of the classic settings page and of the classic new-game
// mode select: a label, one help text per value (or one for the row), one
// caption per value, and the option's getter and setter. An empty getter or
// setter throws std::bad_function_call when called; rows are always built
// with both.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ConfigOptionEntry {
    std::string label;
    std::vector<std::string> descriptions;
    std::vector<std::string> values;
    std::function<int()> getValue;
    std::function<void(int)> setValue;
    int current = 0;
};
