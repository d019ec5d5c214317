// Which world menu buttons show: the menu layer only while the party walks;
// with the classic interface no button at all; otherwise the two right
// buttons always and the map button only while riding the carrier when the
// carrier offers it.
#pragma once

#include <cstdint>

struct WorldButtonsShown {
    bool menuLayer = false;
    bool mapButton = false;
    bool rightButtons = false;
};

WorldButtonsShown worldButtonsShown(int worldMode, int ridingState, int carrierFlags, bool classicUi);
