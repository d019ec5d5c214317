// Builds focus states (transitions, skip flags, decide refusals) and a run of
// pad frames from the input and feeds them to an input manager: every key
// sequence must end, whatever cycles the states form.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/Director.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/InputManager.h"

namespace {

// Reports whatever four words the frame loop last stored. The empty reset() means a reset call
// cannot change the script in mid-run.
class ScriptedPad : public VirtualController {
public:
    uint32_t getHeld() const override { return held; }
    uint32_t getPressed() const override { return pressed; }
    uint32_t getReleased() const override { return released; }
    uint32_t getRepeated() const override { return repeated; }
    void reset() override {}

    uint32_t held = 0, pressed = 0, released = 0, repeated = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t pos = 0;
    // Yields 0 once the input runs out, so a short input still builds every state it announced.
    auto next = [&]() -> uint8_t { return pos < size ? data[pos++] : 0; };

    const int count = next() % 8 + 1;
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    for (int id = 0; id < count; ++id) {
        auto state = std::make_unique<nsStateMachine::State>();
        const uint8_t flags = next();
        state->skip = (flags & 1) != 0;
        state->focusable = (flags & 2) != 0;
        // The six bits above the two switches give 0 to 5 transitions: flags 0x1E is focusable,
        // not skipped, with 7 % 6 = 1.
        const int transitions = (flags >> 2) % 6;
        for (int t = 0; t < transitions; ++t) {
            const uint8_t spec = next();
            const int event = (spec & 0x0F) % 11;
            // Targets run from -4 to 11 while ids stop at 7 at most: spec 0x2C gives event 12 % 11
            // = 1 and target -2.
            const int target = static_cast<int>(spec >> 4) - 4;  // some ids have no state
            state->addTransition(std::make_unique<nsStateMachine::Trans>(nsStateMachine::Key{0, event}, target));
        }
        states->emplace(id, std::move(state));
    }

    cocos2d::Director::destroyInstance();
    ScriptedPad pad;
    activeVirtualController = &pad;
    nsMenu::nsInput::Manager* manager = nsMenu::nsInput::Manager::create();
    // Holds a reference of the harness's own until the release() after the last frame.
    manager->retain();
    manager->setStates(std::move(states));
    manager->setFocus(0);
    manager->releaseDirections = (next() & 0x0F) << 8;
    int events = 0;
    manager->setCallback([&events](nsMenu::nsInput::EventType, int) { ++events; });
    // A frame takes two bytes; a lone last byte is dropped.
    while (pos + 1 < size) {
        const uint32_t word = static_cast<uint32_t>(next()) << 8 | next();
        const uint32_t before = pad.held;
        pad.held = word;
        // Edges against the previous frame: held 0x0100 then 0x0300 gives pressed 0x0200 and
        // released 0.
        pad.pressed = word & ~before;
        pad.released = before & ~word;
        // Bit 15 also makes every held bit repeat; without it only new presses do.
        pad.repeated = (word & 0x8000) != 0 ? word : pad.pressed;
        manager->update(1.0f / 60);
    }
    manager->deactivate();
    manager->release();
    // The pad lives on this stack frame, so the global pointer must not outlast it.
    activeVirtualController = nullptr;
    cocos2d::Director::destroyInstance();
    return 0;
}
