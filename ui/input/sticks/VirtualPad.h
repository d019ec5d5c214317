// The on-screen stick of the field: an eight-direction stick that can also
// show a panel of on-screen buttons when the field's event logic asks for
// one. Which panel a map gets is fixed by the map number; two maps get a
// special grid that takes the pad's place while shown. A panel press latches
// a button mask that the pad then reports until the panel is hidden or shown
// again.
#pragma once

#include <cstdint>

#include "ui/input/PadLayoutPreset.h"
#include "ui/input/sticks/VirtualStick4.h"

namespace cocos2d {
class Layer;
}
namespace nsMenu {
class CustomButton;
namespace nsInput {
class Manager;
}
}  // namespace nsMenu

class VirtualPad : public VirtualStick4 {
public:
    // The pad of map mapNumber; null on failure. The field adds it as its
    // child "virtualStick".
    static VirtualPad* create(int mapNumber);
    // Restores the default mouse-button codes.
    ~VirtualPad() override;

    using VirtualStick4::init;
    bool init(int mapNumber);
    // Takes this frame's latch, then reads the stick.
    void update(float dt) override;

    // 0 while a special grid is shown; the latched panel bits alone while
    // disabled or out of the scene; else the touch handler's Decide, the
    // direction bits and the panel bits together.
    uint32_t getButtons() const override;
    void showButtonPanel() override;
    // Clears the latch, and hides the panel when it is shown.
    void hideButtonPanel() override;

    bool isInScene() const { return inScene; }

    // Builds the standard panel of layout (1..7; any other creates no button)
    // and selects the layout's preset. With glyphs the buttons show the icons
    // and glyphs of the current face-button assignment.
    void buildButtonPanel(int layout, bool glyphs);

    // A panel button standing in slot 0..4 for keyEvent; null when the
    // engine fails to make it.
    static nsMenu::CustomButton* createPadButton(int slot, bool glyphs, int keyEvent);
    static nsMenu::CustomButton* createReturnButton();

    // Read by the field's event logic.
    int panelBits = 0;
    int pendingBits = 0;
    nsMenu::nsInput::Manager* panelManager = nullptr;  // the standard panel's; null when none
    int panelLayout = 0;
    uint8_t panelGlyphs = 0;
    cocos2d::Layer* panelLayer = nullptr;  // child of the pad
    nsMenu::nsInput::Manager* specialManager = nullptr;
    uint8_t specialPanel = 0;
    uint8_t panelShown = 0;
    const PadLayoutPreset* panelPreset = &padLayoutPresets[0];

private:
    // Builds the grid that takes the pad's place, hidden and paused.
    void buildSpecialGrid(PadSpecialGrid grid);
    // Replaces panelLayer with a new empty layer; false when none could be made.
    bool replacePanelLayer();
};
