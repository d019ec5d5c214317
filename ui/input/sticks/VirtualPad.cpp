/*
 * Combines the eight-way stick with button panels whose presses become bits in the pad's button
 * word. A press runs through a manager's callback into pendingBits, update copies that to
 * panelBits, and getButtons mixes it with the stick and touch bits. init picks either a special
 * grid, built once and then paused or resumed, or a standard layout, whose panel is built when
 * shown and loses its manager when hidden. Both kinds sit on panelLayer, so replacing that layer
 * drops the manager it held.
 */
#include "ui/input/sticks/VirtualPad.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/files/UiTextureCache.h"
#include "core/state/ConfigData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/ui/Layout.h"
#include "ui/input/sticks/PersistentTouchHandler.h"
#include "ui/menu/FocusableState.h"
#include "ui/menu/InputManager.h"
#include "ui/widgets/ButtonGlyph.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace {

using cocos2d::Rect;
using cocos2d::Vec2;
using nsMenu::CustomButton;
using nsMenu::nsInput::EventType;
using nsMenu::nsInput::KeyEvent;
using nsMenu::nsInput::Manager;

constexpr uint8_t kDimOpacity = 128;
constexpr float kContentWidth = 480.0f;

// The button base and the icons on the "button" picture.
const Rect kBaseRegion(0, 28, 30, 32);
constexpr float kIconWidth = 26.0f;
constexpr float kIconHeight = 28.0f;

// The return button on the "return" picture.
const Rect kReturnNormalRegion(103, 27, 32, 32);
const Rect kReturnPressedRegion(103, 61, 32, 32);
constexpr PadSlotCorner kReturnCorner{327, 46};

// The ten-button grid: latched mask by button.
constexpr int32_t kTenButtonMasks[10] = {0x40, 0x10, 0x40, 0x40, 0x40, 0x80, 0x40, 0x40, 0x20, 0x40};
constexpr int kTenButtonColumns = 5;
constexpr float kTenButtonWidth = 64.0f;
constexpr float kTenButtonHeight = 32.0f;
constexpr float kTenButtonIconSize = 21.0f;

// The five-button grid: top-left corners and latched masks by button.
constexpr PadSlotCorner kFiveButtonCorners[5] = {{157, 100}, {225, 100}, {293, 100}, {191, 46}, {259, 46}};
constexpr int32_t kFiveButtonMasks[5] = {0x40, 0x20, 0x80, 0x01, 0x08};

// The x of the centred 480-point content area.
float padContentOffsetX() {
    // On a view 568 points wide with its origin at 0 the area starts at (568 - 480) * 0.5 = 44; a
    // view narrower than 480 gives a negative margin.
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    return (director->getVisibleSize().width - kContentWidth) * 0.5f + director->getVisibleOrigin().x;
}

Vec2 cornerPosition(const PadSlotCorner& corner) { return Vec2(corner.x + padContentOffsetX(), corner.y); }

// A region of a UI picture; a sized empty sprite when the picture is missing,
// so the button keeps its size and still takes touches.
cocos2d::Sprite* pictureRegion(const char* texture, const Rect& region) {
    return cocos2d::Sprite::createWithTexture(getUiTexture(texture), region);
}

Rect iconRegion(int icon) { return Rect(padIconX(icon), 0, kIconWidth, kIconHeight); }

// The base region with icon on its centre at opacity; its own origin at the
// bottom-left corner.
cocos2d::Sprite* iconOnBase(int icon, uint8_t opacity) {
    cocos2d::Sprite* base = pictureRegion("button", kBaseRegion);
    cocos2d::Sprite* mark = pictureRegion("button", iconRegion(icon));
    if (base == nullptr || mark == nullptr) return nullptr;
    base->setAnchorPoint(Vec2(0, 0));
    // The 26 by 28 icon centred at (15, 16) leaves 2 points of the 30 by 32 base on each side.
    // Only the icon takes the opacity.
    mark->setPosition(Vec2(kBaseRegion.size.width / 2, kBaseRegion.size.height / 2));
    mark->setOpacity(opacity);
    base->addChild(mark);
    return base;
}

cocos2d::ui::Layout* solidLayout(const cocos2d::Color3B& colour) {
    cocos2d::ui::Layout* layout = cocos2d::ui::Layout::create();
    if (layout == nullptr) return nullptr;
    layout->setContentSize(cocos2d::Size(kTenButtonWidth, kTenButtonHeight));
    layout->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(colour);
    layout->setBackGroundColorOpacity(kDimOpacity);
    return layout;
}

void addTransition(nsStateMachine::State& state, KeyEvent event, int target) {
    state.addTransition(std::make_unique<nsStateMachine::Trans>(nsMenu::nsInput::keyOf(event), target));
}

// While a panel is shown, mouse clicks reach its buttons instead of the
// Cancel binding.
void releaseMouseBindings() {
    if (gameWork != nullptr) gameWork->commonData.configData.setMouseBindings({-1, -1});
}

// Writes the defaults, not values saved earlier, so repeated calls give the same result and any
// other bindings are overwritten.
void restoreMouseBindings() {
    if (gameWork != nullptr) gameWork->commonData.configData.setMouseBindings(makeDefaultMouseBindings());
}

bool classicUi() { return gameWork != nullptr && gameWork->optionData.classicUi != 0; }

// The ten buttons of map 4's grid in two rows of five, into layer and
// states.
void addTenButtons(cocos2d::Node* layer, nsStateMachine::StateContainer& states) {
    cocos2d::SpriteFrameCache* frames = cocos2d::SpriteFrameCache::getInstance();
    const float cap = 16.0f / cocos2d::Director::getInstance()->getContentScaleFactor();
    for (int i = 0; i < 10; ++i) {
        const int row = i / kTenButtonColumns;
        const int column = i % kTenButtonColumns;
        CustomButton* button = CustomButton::create(solidLayout(cocos2d::Color3B(0, 0, 0)),
                                                    solidLayout(cocos2d::Color3B(255, 255, 0)), nullptr);
        if (button == nullptr) continue;
        button->setAnchorPoint(Vec2(0, 1));
        // Buttons step 86 points across and 40 down. Button 7 is row 1, column 2, so it stands at
        // x = 2 * 86 + 36 = 208 plus the content offset and y = 320 - 278 = 42.
        button->setPosition(Vec2(static_cast<float>(column) * 86.0f + 36.0f + padContentOffsetX(),
                                 320.0f - (static_cast<float>(row) * 40.0f + 238.0f)));
        cocos2d::Node* frame = createTiledBarFromFrame(Rect(0, 0, kTenButtonWidth, kTenButtonHeight),
                                                       frames->getSpriteFrameByName("menu/VBtnFrame"), cap, cap);
        if (frame != nullptr) {
            frame->setPosition(Vec2(0, kTenButtonHeight));
            button->addChild(frame);
        }
        const Rect icon(static_cast<float>(column) * kTenButtonIconSize + 130.0f,
                        static_cast<float>(row) * kTenButtonIconSize, kTenButtonIconSize, kTenButtonIconSize);
        if (cocos2d::Sprite* mark = pictureRegion("button", icon)) {
            mark->setPosition(Vec2(kTenButtonWidth / 2, kTenButtonHeight / 2));
            button->addChild(mark);
        }
        if (cocos2d::Sprite* finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger")) {
            finger->setPosition(Vec2(0, kTenButtonHeight / 2));
            button->setFocusHighlight(finger);
        }
        layer->addChild(button);
        auto state = std::make_unique<nsMenu::FocusableState>(button);
        // Moves stop at the grid's edges instead of wrapping: button 7 gets Left to 6, Right to 8
        // and Up to 2, but no Down.
        if (column > 0) addTransition(*state, KeyEvent::Left, i - 1);
        if (column < kTenButtonColumns - 1) addTransition(*state, KeyEvent::Right, i + 1);
        if (row == 1) addTransition(*state, KeyEvent::Up, i - kTenButtonColumns);
        if (row == 0) addTransition(*state, KeyEvent::Down, i + kTenButtonColumns);
        states[i] = std::move(state);
    }
}

// The five buttons of map 620's grid, three above two, into layer and
// states.
void addFiveButtons(cocos2d::Node* layer, nsStateMachine::StateContainer& states) {
    for (int i = 0; i < 5; ++i) {
        cocos2d::Sprite* normal = iconOnBase(i, kDimOpacity);
        cocos2d::Sprite* pressed = pictureRegion("button", iconRegion(i));
        if (normal == nullptr || pressed == nullptr) continue;
        pressed->setPosition(Vec2(kBaseRegion.size.width / 2, kBaseRegion.size.height / 2));
        CustomButton* button = CustomButton::create(normal, pressed, nullptr);
        if (button == nullptr) continue;
        button->setAnchorPoint(Vec2(0, 1));
        button->setPosition(cornerPosition(kFiveButtonCorners[i]));
        if (cocos2d::Sprite* cursor = cocos2d::Sprite::createWithSpriteFrameName("title/Cursor")) {
            cursor->setPosition(Vec2(0, kBaseRegion.size.height / 2));
            button->setFocusHighlight(cursor);
        }
        layer->addChild(button);
        auto state = std::make_unique<nsMenu::FocusableState>(button);
        const bool topRow = i < 3;
        const int first = topRow ? 0 : 3;
        const int last = topRow ? 2 : 4;
        if (i > first) addTransition(*state, KeyEvent::Left, i - 1);
        if (i < last) addTransition(*state, KeyEvent::Right, i + 1);
        // The lower row has only two buttons, so Down from 0, 1, 2 leads to 3, 4, 4, while Up from
        // 3, 4 leads to 0, 1. Going down from 2 and up again therefore ends on 1.
        if (topRow) addTransition(*state, KeyEvent::Down, 3 + std::min(i, 1));
        if (!topRow) addTransition(*state, KeyEvent::Up, std::min(i - 3, 2));
        states[i] = std::move(state);
    }
}

}  // namespace

VirtualPad* VirtualPad::create(int mapNumber) { return cocos2d::createWithInit<VirtualPad>(mapNumber); }

// The bindings live in gameWork, not in the pad, so a pad destroyed with its panel still shown
// would otherwise leave the mouse buttons released.
VirtualPad::~VirtualPad() { restoreMouseBindings(); }

bool VirtualPad::init(int mapNumber) {
    if (!VirtualStick4::init(kEightWay)) return false;
    panelLayout = 0;
    panelGlyphs = 1;
    const PadSpecialGrid grid = padSpecialGridForMap(mapNumber);
    // A special grid leaves panelLayout at 0, so a later show builds no standard panel that would
    // replace the grid's layer.
    if (grid != PadSpecialGrid::None) {
        buildSpecialGrid(grid);
    } else {
        panelLayout = padLayoutForMap(mapNumber);
    }
    // specialPanel is set only once the grid has its manager. Layout 0 has no buttons, so this
    // call just selects its preset; a layout with buttons would replace panelLayer and drop the
    // grid.
    if (specialPanel != 0) {
        panelGlyphs = 0;
        buildButtonPanel(0, false);
    }
    return true;
}

void VirtualPad::update(float dt) {
    // The latch is copied, not consumed: pendingBits stays set, and panelBits repeats it on each
    // update until a show or hide clears it.
    panelBits = pendingBits;
    VirtualStick4::update(dt);
}

uint32_t VirtualPad::getButtons() const {
    // Stick and touch bits are withheld while the grid is shown; its own presses are still found
    // in panelBits.
    if (specialPanel != 0 && panelShown != 0) return 0;
    const auto latched = static_cast<uint32_t>(panelBits);
    if (!enabled || !inScene) return latched;
    const PersistentTouchHandler* handler = PersistentTouchHandler::getInstance();
    return (handler != nullptr ? handler->getButtons() : 0) | stickBits | latched;
}

void VirtualPad::showButtonPanel() {
    if (panelShown != 0) return;
    panelShown = 1;
    pendingBits = 0;
    if (panelLayer != nullptr) panelLayer->setVisible(true);
    if (panelManager != nullptr) {
        panelManager->setVisible(true);
    } else {
        // Hiding drops the standard manager, so each later show comes here and glyph buttons pick
        // up the assignment of that moment. The new layer starts hidden, hence the second
        // setVisible below; in classic UI it stays hidden although panelShown is 1. On
        // special-grid maps layout 0 builds nothing and panelManager stays null.
        buildButtonPanel(panelLayout, panelGlyphs != 0);
        if (panelManager != nullptr && !classicUi()) {
            panelManager->setVisible(true);
            panelLayer->setVisible(true);
            releaseMouseBindings();
        }
    }
    if (specialManager != nullptr) {
        specialManager->paused = false;
        releaseMouseBindings();
    }
}

void VirtualPad::hideButtonPanel() {
    // Cleared before the early return, so a caller can discard a press even with no panel shown;
    // panelBits follows at the next update.
    pendingBits = 0;
    if (panelShown == 0) return;
    panelShown = 0;
    if (panelManager != nullptr) {
        restoreMouseBindings();
        // Only the manager goes; the buttons stay on the hidden layer until replacePanelLayer
        // discards them at the next build.
        panelManager->removeFromParentAndCleanup(true);
        panelManager = nullptr;
    }
    if (panelLayer != nullptr) panelLayer->setVisible(false);
    if (specialManager != nullptr) {
        // The grid let go of the mouse buttons while shown; hidden, they work
        // their bindings again.
        specialManager->paused = true;
        restoreMouseBindings();
    }
}

bool VirtualPad::replacePanelLayer() {
    // The new layer is made first, so a failure leaves the old layer and its managers in place.
    cocos2d::Layer* layer = cocos2d::Layer::create();
    if (layer == nullptr) return false;
    if (panelLayer != nullptr) panelLayer->removeFromParentAndCleanup(true);
    // The old layer took its managers with it.
    panelManager = nullptr;
    specialManager = nullptr;
    panelLayer = layer;
    addChild(layer);
    return true;
}

void VirtualPad::buildButtonPanel(int layout, bool glyphs) {
    std::vector<std::pair<CustomButton*, int>> buttons;
    // Buttons come before the layer is replaced, so an empty layout or a manager that cannot be
    // made leaves the current panel alone, while the preset still changes.
    for (const PadPanelButton& entry : padLayoutButtons(layout)) {
        CustomButton* button = entry.slot == kPadReturnSlot ? createReturnButton()
                                                             : createPadButton(entry.slot, glyphs, entry.keyEvent);
        if (button != nullptr) buttons.emplace_back(button, entry.id);
    }
    const PadLayoutPreset& preset = padLayoutPreset(layout);
    Manager* manager = buttons.empty() ? nullptr : Manager::create();
    if (manager != nullptr && replacePanelLayer()) {
        auto states = std::make_unique<nsStateMachine::StateContainer>();
        for (const auto& [button, id] : buttons) {
            // No transitions: the pad's directions never move between panel
            // buttons.
            (*states)[id] = std::make_unique<nsMenu::FocusableState>(button);
            panelLayer->addChild(button);
        }
        manager->setStates(std::move(states));
        manager->setFocus(-1);
        // The callback keeps the preset by pointer, as panelPreset does, so the preset must
        // outlive the panel. Masks are ORed in, so presses on several buttons add up until the
        // latch is cleared.
        const PadLayoutPreset* masks = &preset;
        manager->setCallback([this, masks](EventType type, int id) {
            if (type == EventType::Decide) pendingBits |= masks->buttonMask(id);
        });
        panelLayer->addChild(manager);
        panelLayer->setVisible(false);
        panelManager = manager;
    }
    panelPreset = &preset;
}

CustomButton* VirtualPad::createPadButton(int slot, bool glyphs, int keyEvent) {
    // With glyphs, keyEvent names a function that is mapped to its current key event, and the icon
    // follows that event. Without glyphs keyEvent does not affect the button, and the icon number
    // is the slot.
    const int event = glyphs ? padKeyEventForFunction(keyEvent) : keyEvent;
    const int icon = glyphs ? padIconForKeyEvent(event) : slot;
    cocos2d::Sprite* normal = iconOnBase(icon, kDimOpacity);
    cocos2d::Sprite* pressed = iconOnBase(icon, 255);
    if (normal == nullptr || pressed == nullptr) return nullptr;
    CustomButton* button = CustomButton::create(normal, pressed, nullptr);
    if (button == nullptr) return nullptr;
    if (glyphs) addButtonGlyph(button, event, false);
    button->setAnchorPoint(Vec2(0, 1));
    button->setPosition(cornerPosition(padSlotCorner(slot)));
    return button;
}

CustomButton* VirtualPad::createReturnButton() {
    cocos2d::Sprite* normal = pictureRegion("return", kReturnNormalRegion);
    cocos2d::Sprite* pressed = pictureRegion("return", kReturnPressedRegion);
    if (normal == nullptr || pressed == nullptr) return nullptr;
    // These pictures have no base under them, so they get the bottom-left origin that iconOnBase
    // gives its base.
    for (cocos2d::Sprite* sprite : {normal, pressed}) sprite->setAnchorPoint(Vec2(0, 0));
    CustomButton* button = CustomButton::create(normal, pressed, nullptr);
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(Vec2(0, 1));
    button->setPosition(cornerPosition(kReturnCorner));
    return button;
}

void VirtualPad::buildSpecialGrid(PadSpecialGrid grid) {
    if (grid == PadSpecialGrid::None || !replacePanelLayer()) return;
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    // Both mask tables are file-level constants, so the span copied into the callback does not
    // outlive its data.
    std::span<const int32_t> masks;
    if (grid == PadSpecialGrid::TenButtons) {
        addTenButtons(panelLayer, *states);
        masks = kTenButtonMasks;
    } else {
        addFiveButtons(panelLayer, *states);
        masks = kFiveButtonMasks;
    }
    Manager* manager = Manager::create();
    if (manager == nullptr) return;
    manager->setStates(std::move(states));
    manager->setCallback([this, masks](EventType type, int id) {
        // The bounds test drops ids outside the grid, such as -1. In the ten-button grid id 5
        // latches 0x80; in the five-button grid id 3 latches 0x01.
        if (type == EventType::Decide && id >= 0 && static_cast<size_t>(id) < masks.size()) {
            pendingBits |= masks[static_cast<size_t>(id)];
        }
    });
    manager->setFocus(0);
    manager->paused = true;
    panelLayer->addChild(manager);
    panelLayer->setVisible(false);
    specialManager = manager;
    specialPanel = 1;
}
