/*
 * Turns the drag of a touch into direction bits and draws a base with a knob for it. Each frame
 * update() polls the PersistentTouchHandler singleton, hands the drag to a free reading function
 * and stores the result in stickBits, stickShown and the knob's position. getButtons() then joins
 * stickBits with the handler's own buttons. When the touch ends or the stick is disabled, the next
 * update clears the bits and hides the base.
 */
#include "ui/input/sticks/VirtualStick4.h"

#include "core/files/UiTextureCache.h"
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "ui/input/sticks/PersistentTouchHandler.h"
#include "ui/input/sticks/StickReading.h"

namespace {

constexpr uint8_t kBaseOpacity = 128;
constexpr uint8_t kKnobOpacity = 204;
// Where the hidden base waits, from the visible area's left edge and the
// bottom.
constexpr float kRestInset = 32.0f;

// Sets shown but never clears it, so the base stays up when the finger drifts back into the dead
// zone. Only update() clears it, once the touch is over.
void applyReading(const StickReading& reading, uint32_t& bits, bool& shown, cocos2d::Sprite* knob,
                  const cocos2d::Vec2& home) {
    bits = reading.bits;
    if (reading.leftDeadZone) {
        shown = true;
    }
    knob->setPosition(home + reading.knobOffset);
}

}  // namespace

VirtualStick4* VirtualStick4::create(int mode) {
    return cocos2d::createWithInit<VirtualStick4>(mode);
}

bool VirtualStick4::init(int mode) {
    if (!Layer::init()) {
        return false;
    }
    stickMode = mode;
    stickBits = 0;
    // A picture that did not load gives an empty sprite: the stick still
    // steers, it only draws nothing.
    baseSprite = cocos2d::Sprite::createWithTexture(getUiTexture("pad_icon_base"));
    stickSprite = cocos2d::Sprite::createWithTexture(getUiTexture("pad_icon_stick"));
    if (baseSprite == nullptr || stickSprite == nullptr) {
        return false;
    }
    baseSprite->setOpacity(kBaseOpacity);
    const cocos2d::Size size = baseSprite->getContentSize();
    stickHome = cocos2d::Vec2(size.width / 2.0f, size.height / 2.0f);
    addChild(baseSprite);
    stickSprite->setOpacity(kKnobOpacity);
    stickSprite->setPosition(stickHome);
    baseSprite->addChild(stickSprite);
    const cocos2d::Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    baseSprite->setPosition(origin.x + kRestInset, kRestInset);
    baseSprite->setVisible(false);
    scheduleUpdate();
    return true;
}

void VirtualStick4::update(float) {
    PersistentTouchHandler* handler = PersistentTouchHandler::getInstance();
    if (enabled && handler != nullptr && handler->isTouching()) {
        if (stickMode == kFourWay) {
            readFourWay();
        } else if (stickMode == kEightWay) {
            readEightWay();
        }
        // The base sits where the touch started, not under the finger; only the knob follows the
        // drag, as an offset from stickHome inside the base.
        if (stickShown) {
            baseSprite->setVisible(true);
            baseSprite->setPosition(handler->getStartPosition());
        }
    } else {
        baseSprite->setVisible(false);
        stickBits = 0;
        stickShown = false;
    }
}

// Needs a live handler, which update() has checked before the call. The leading :: picks the free
// function; without it the name would find this member, which takes no arguments.
void VirtualStick4::readFourWay() {
    const PersistentTouchHandler* handler = PersistentTouchHandler::getInstance();
    applyReading(::readFourWay(handler->getDragVector()), stickBits, stickShown, stickSprite, stickHome);
}

void VirtualStick4::readEightWay() {
    const PersistentTouchHandler* handler = PersistentTouchHandler::getInstance();
    const int moveMode = gameWork != nullptr ? gameWork->optionData.moveMode : 0;
    applyReading(::readEightWay(handler->getDragVector(), moveMode), stickBits, stickShown, stickSprite,
                 stickHome);
}

void VirtualStick4::onEnter() {
    Layer::onEnter();
    inScene = true;
}

void VirtualStick4::onExit() {
    Layer::onExit();
    inScene = false;
}

// Both gates matter because stickBits can be stale: setEnabled(false) leaves it until the next
// update, and a layer that has left the scene gets no updates to clear it.
uint32_t VirtualStick4::getButtons() const {
    if (!enabled || !inScene) {
        return 0;
    }
    const PersistentTouchHandler* handler = PersistentTouchHandler::getInstance();
    return (handler != nullptr ? handler->getButtons() : 0) | stickBits;
}

void VirtualStick4::setEnabled(bool value) {
    enabled = value;
    if (!value) {
        baseSprite->setVisible(false);
    }
}
