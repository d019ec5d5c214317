/*
 * Holds the panel tables and the lookups over them. A map number gives a layout number, which
 * selects both a preset row of masks and a list of buttons; a button's id then indexes that row,
 * its slot gives the corner and its key event the icon. Numbers outside the tables fall back to a
 * default instead of failing.
 */
#include "ui/input/PadLayoutPreset.h"

#include "core/state/GameWork.h"
#include "ui/message/MsgMarkup.h"

// Indexed by layout number.
const PadLayoutPreset padLayoutPresets[kPadLayoutCount] = {
    {{0, 0, 0, 0, 0, 0, 0x80, 0x08, 0x40, 0x01, 0x20, 0x10}},
    {{0x40, 0x01, 0, 0x08, 0x80, 0, 0x08, 0, 0, 0x01, 0x40, 0x80}},
    {{0x40, 0x01, 0, 0x20, 0x10, 0, 0, 0, 0x20, 0x01, 0x40, 0x10}},
    {{0x40, 0x01, 0x20, 0x08, 0x80, 0, 0x08, 0, 0x40, 0x20, 0x80, 0x01}},
    {{0x40, 0x01, 0, 0x08, 0x80, 0, 0x08, 0x01, 0x80, 0x40, 0, 0}},
    {{0x40, 0x01, 0, 0x08, 0x80, 0, 0x08, 0x01, 0x80, 0x40, 0, 0}},
    {{0x40, 0x01, 0x20, 0x08, 0x10, 0x80, 0x80, 0x20, 0x08, 0x01, 0x40, 0x10}},
    {{0x40, 0x01, 0x20, 0x08, 0x80, 0, 0x20, 0x01, 0x80, 0x40, 0x08, 0}},
};

namespace {

struct MapLayout {
    int map;
    int layout;
};

// By map number; every other map has layout 0.
constexpr MapLayout kMapLayouts[] = {
    {7, 2}, {216, 3}, {217, 3}, {643, 3}, {231, 4}, {235, 5}, {280, 6}, {377, 7}, {434, 1},
};

// Neither of these maps is listed in kMapLayouts, so padLayoutForMap gives them layout 0, no
// panel, and only the special grid applies.
constexpr int kTenButtonMap = 4;
constexpr int kFiveButtonMap = 620;

// The buttons of each standard layout, in creation order.
constexpr PadPanelButton kLayout1Buttons[] = {{0, 10, 0}, {2, 5, 4}, {3, 9, 1}, {4, 6, 3}};
constexpr PadPanelButton kLayout2Buttons[] = {{3, 10, 0}, {2, 8, 4}, {4, 9, 1}, {0, 7, 3}};
constexpr PadPanelButton kLayout3Buttons[] = {{1, 8, 0}, {2, 10, 2}, {3, 5, 4}, {0, 9, 1}, {4, 6, 3}};
constexpr PadPanelButton kLayout4Buttons[] = {{0, 10, 0}, {4, 5, 4}, {3, 9, 1}, {2, 6, 3}};
constexpr PadPanelButton kLayout6Buttons[] = {{4, 10, 0}, {0, 7, 2}, {2, 8, 4},
                                              {1, 9, 1},  {3, 6, 3}, {kPadReturnSlot, 0, 5}};
constexpr PadPanelButton kLayout7Buttons[] = {{2, 10, 0}, {3, 9, 2}, {4, 5, 4}, {1, 6, 1}, {0, 7, 3}};

// Top-left corners by slot.
constexpr PadSlotCorner kSlotCorners[kPadSlotCount] = {{97, 130}, {225, 130}, {353, 130}, {161, 76}, {289, 76}};

// Icon x on the "button" picture by icon index.
constexpr float kIconX[5] = {0, 52, 26, 78, 104};

struct FunctionKey {
    int keyEvent;
    uint32_t mask;
};
// The face-button functions, in the order of the assignment slots A, B, Y, X.
constexpr FunctionKey kFaceFunctions[4] = {{5, 0x80}, {6, 0x08}, {9, 0x01}, {10, 0x40}};

}  // namespace

const PadLayoutPreset& padLayoutPreset(int layout) {
    return padLayoutPresets[layout >= 0 && layout < kPadLayoutCount ? layout : 0];
}

int padLayoutForMap(int map) {
    for (const MapLayout& entry : kMapLayouts) {
        if (entry.map == map) return entry.layout;
    }
    return 0;
}

PadSpecialGrid padSpecialGridForMap(int map) {
    if (map == kTenButtonMap) return PadSpecialGrid::TenButtons;
    if (map == kFiveButtonMap) return PadSpecialGrid::FiveButtons;
    return PadSpecialGrid::None;
}

// Each id must be read against the preset of the same layout. In layout 1 the button {2, 5, 4}
// stands in slot 2 at (353, 130), shows key event 5 and latches entry 4, 0x80. Layout 5 can share
// layout 1's list because the first six entries of their presets are equal.
std::span<const PadPanelButton> padLayoutButtons(int layout) {
    switch (layout) {
    case 1:
    case 5:
        return kLayout1Buttons;
    case 2:
        return kLayout2Buttons;
    case 3:
        return kLayout3Buttons;
    case 4:
        return kLayout4Buttons;
    case 6:
        return kLayout6Buttons;
    case 7:
        return kLayout7Buttons;
    default:
        return {};
    }
}

// The return button's slot, kPadReturnSlot, is past the table and also gets (0, 0).
PadSlotCorner padSlotCorner(int slot) {
    return slot >= 0 && slot < kPadSlotCount ? kSlotCorners[slot] : PadSlotCorner{0, 0};
}

int padKeyEventForFunction(int keyEvent, const int32_t* padAssignments) {
    for (const FunctionKey& function : kFaceFunctions) {
        if (function.keyEvent == keyEvent) {
            // The index found is used unchecked, so it must be 0 to 3. With assignments 0x08,
            // 0x80, 0x01, 0x40, key event 5 looks up 0x80, finds it in slot 1 and returns 6.
            return kFaceFunctions[faceButtonIndex(padAssignments, function.mask)].keyEvent;
        }
    }
    return keyEvent;
}

int padKeyEventForFunction(int keyEvent) {
    return padKeyEventForFunction(keyEvent,
                                  gameWork != nullptr ? gameWork->commonData.configData.padAssignments : nullptr);
}

int padIconForKeyEvent(int keyEvent) {
    switch (keyEvent) {
    case 5:
        return 0;
    case 6:
        return 4;
    case 9:
        return 3;
    case 10:
        return 2;
    default:
        return 1;
    }
}

// Icon order is not left-to-right order: icon 1 is at 52 and icon 2 at 26, so key event 10 (icon
// 2) gives 26.
float padIconX(int icon) { return kIconX[icon >= 0 && icon < 5 ? icon : 0]; }
