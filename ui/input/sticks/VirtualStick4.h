// The on-screen stick of the world map and the special events: wherever a
// finger goes down a stick base appears, and dragging steers in four or
// eight directions. A short eight-way push can also give Cancel.
#pragma once

#include <cstdint>

#include "engine/2d/Layer.h"
#include "ui/input/sticks/VirtualStick.h"

namespace cocos2d {
class Sprite;
}

class VirtualStick4 : public cocos2d::Layer, public VirtualStick {
public:
    static constexpr int kFourWay = 0;
    static constexpr int kEightWay = 1;

    // mode: kFourWay or kEightWay; any other mode gives no direction but
    // still passes the touch handler's Decide.
    static VirtualStick4* create(int mode);

    using Layer::init;
    bool init(int mode);
    // Reads the touch handler's drag each frame and places the stick.
    void update(float dt) override;

    void onEnter() override;
    void onExit() override;

    // VirtualStick: the touch handler's Decide and the direction bits, while
    // enabled and in a running scene.
    uint32_t getButtons() const override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override { return enabled; }

    uint32_t getStickBits() const { return stickBits; }
    bool isStickShown() const { return stickShown; }
    cocos2d::Sprite* getBaseSprite() const { return baseSprite; }
    cocos2d::Sprite* getStickSprite() const { return stickSprite; }
    const cocos2d::Vec2& getStickHome() const { return stickHome; }

protected:
    void readFourWay();
    void readEightWay();

    int stickMode = kFourWay;
    cocos2d::Sprite* baseSprite = nullptr;  // child of this layer
    cocos2d::Vec2 stickHome;                // centre of the base in its own coordinates
    cocos2d::Sprite* stickSprite = nullptr;  // the knob, child of the base
    bool enabled = true;
    bool inScene = false;
    uint32_t stickBits = 0;
    // Set once the current touch has left the dead zone; the base is shown
    // only then.
    bool stickShown = false;
};
