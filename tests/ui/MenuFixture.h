// A running scene with a scripted pad: each frame() the manager reads the
// words set before it, which are then cleared (held stays until changed).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/ui/Layout.h"
#include "tests/ui/EngineScene.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/InputManager.h"
#include "ui/widgets/CustomButton.h"

namespace menutest {

class FakePad : public VirtualController {
public:
    uint32_t getHeld() const override { return held; }
    uint32_t getPressed() const override { return pressed; }
    uint32_t getReleased() const override { return released; }
    uint32_t getRepeated() const override { return repeated; }
    void reset() override { held = pressed = released = repeated = 0; }
    bool isConnected() const override { return connected; }
    bool keyboardLastUsed() const override { return keyboard; }

    uint32_t held = 0;
    uint32_t pressed = 0;
    uint32_t released = 0;
    uint32_t repeated = 0;
    bool connected = true;
    bool keyboard = false;  // the latest press came from the keyboard
};

class MenuTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        activeVirtualController = &pad;
        padNavigationActive = 0;
    }
    void TearDown() override {
        EngineScene::TearDown();
        activeVirtualController = nullptr;
        padNavigationActive = 0;
    }

    // One frame in which the buttons go down (pressed, repeated, held).
    void press(uint32_t bits) {
        pad.held |= bits;
        pad.pressed = bits;
        pad.repeated = bits;
        step();
    }
    // One frame in which the buttons come up.
    void release(uint32_t bits) {
        pad.held &= ~bits;
        pad.released = bits;
        step();
    }
    // One frame with an auto-repeat tick of everything held.
    void repeat() {
        pad.repeated = pad.held;
        step();
    }
    void step() {
        frame();
        pad.pressed = pad.released = pad.repeated = 0;
    }
    void tapAt(float x, float y) {
        touchBegan(0, x, y);
        touchEnded(0, x, y);
    }

    // A button of w x h with its bottom-left corner at (x, y) in the scene.
    nsMenu::CustomButton* addButton(float x, float y, float w = 40, float h = 20) {
        auto* normal = cocos2d::ui::Layout::create();
        normal->setContentSize(cocos2d::Size(w, h));
        nsMenu::CustomButton* button = nsMenu::CustomButton::create(normal, nullptr, nullptr);
        button->setAnchorPoint(cocos2d::Vec2(0, 0));
        button->setPosition(x, y);
        scene->addChild(button);
        return button;
    }

    // A callback that records "type:value" events.
    nsMenu::nsInput::Manager::Callback recorder() {
        return [this](nsMenu::nsInput::EventType type, int value) {
            events.push_back(std::to_string(static_cast<int>(type)) + ":" + std::to_string(value));
        };
    }
    std::string takeEvents() {
        std::string out;
        for (const std::string& e : events) out += e + ";";
        events.clear();
        return out;
    }

    FakePad pad;
    std::vector<std::string> events;
};

}  // namespace menutest
