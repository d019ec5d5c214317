#include "platform/input/ControllerDiscovery.h"

#include <string>

#include "engine/events/Controller.h"
#include "platform/input/Joysticks.h"
#include "platform/input/TriggerReporter.h"

namespace platform::joystick {

void reportDiscoveredTriggers() {
    static TriggerReporter reporter;
    if (!cocos2d::Controller::isDiscoveryEnabled()) {
        reporter.reset();
        return;
    }
    static const TriggerReporter::AxisSink sink = [](int slot, int keyCode, float value) {
        // A device the game's poll has not reported connected yet is tried again later.
        if (cocos2d::Controller::getControllerByDeviceId(slot) == nullptr) {
            return false;
        }
        cocos2d::win32_nativeControllerAxisEvent("pad" + std::to_string(slot), slot, keyCode, value, true);
        return true;
    };
    reporter.report(processJoysticks(), sink);
}

}  // namespace platform::joystick
