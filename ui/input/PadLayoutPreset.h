// The fixed data of the field's on-screen button panels: which masks a
// panel's buttons latch and which masks the field's wait-for-button
// operations test, chosen by a layout number picked from the map number; the
// buttons each layout shows and where they stand.
#pragma once

#include <cstdint>
#include <span>

// Entries 0..5: the mask latched by the panel button with id 0..5. Entries
// 6..11: the mask the field's wait operation 0..5 tests against the pad.
struct PadLayoutPreset {
    static constexpr int kWaitBase = 6;

    int32_t entries[12];

    int32_t buttonMask(int id) const { return id >= 0 && id < kWaitBase ? entries[id] : 0; }
    int32_t waitMask(int n) const { return n >= 0 && n < kWaitBase ? entries[kWaitBase + n] : 0; }
};

static_assert(sizeof(PadLayoutPreset) == 48, "PadLayoutPreset is 12 ints");

inline constexpr int kPadLayoutCount = 8;

// The presets of layouts 0..7.
extern const PadLayoutPreset padLayoutPresets[kPadLayoutCount];

// The preset of layout; layout 0's for a number outside 0..7.
const PadLayoutPreset& padLayoutPreset(int layout);

// The special grids that take the pad's place on two maps.
enum class PadSpecialGrid { None, TenButtons, FiveButtons };

// The panel layout of map (0: no panel).
int padLayoutForMap(int map);
// The special grid of map; None for every map but two.
PadSpecialGrid padSpecialGridForMap(int map);

// One button of a standard layout. slot is 0..4, or kPadReturnSlot for the
// return button; keyEvent is the menu framework's key event (5 decide,
// 6 cancel, 7 L, 8 R, 9 Y, 10 X) and chooses the icon and glyph; id selects
// the latched mask.
struct PadPanelButton {
    int slot;
    int keyEvent;
    int id;
};

inline constexpr int kPadSlotCount = 5;
inline constexpr int kPadReturnSlot = kPadSlotCount;

// The buttons of layout in creation order; empty for layout 0 and numbers
// outside 1..7.
std::span<const PadPanelButton> padLayoutButtons(int layout);

// The top-left corner of slot 0..4 before the content offset is added;
// (0, 0) for any other slot.
struct PadSlotCorner {
    float x;
    float y;
};
PadSlotCorner padSlotCorner(int slot);

// The key event of the physical face button that carries the function of
// keyEvent under the face-button assignments (A, B, Y, X): for 5, 6, 9 and 10
// the function masks 0x80, 0x08, 0x01 and 0x40 are looked up and the slot
// found gives 5, 6, 9 or 10. When no assignment holds the mask (they can be
// edited in the settings) the function is shown on button A, key event 5.
// Other key events come back unchanged.
int padKeyEventForFunction(int keyEvent, const int32_t* padAssignments);
// The same with the assignments of the running game's settings record.
int padKeyEventForFunction(int keyEvent);

// The icon of a key event on the "button" picture: 0 for 5, 4 for 6, 3 for
// 9, 2 for 10, 1 for any other.
int padIconForKeyEvent(int keyEvent);
// The x of icon 0..4 on the "button" picture; icon 0's for any other.
float padIconX(int icon);
