/*
 * Hands the result of processJoysticks to one long-lived TriggerReporter, whose sink forwards axis
 * values to the engine as controller events. While discovery is disabled, the reporter is reset
 * and joysticks are not processed here.
 */
#include "platform/ControllerDiscovery.h"

#include <string>

#include "engine/Controller.h"
#include "platform/Joysticks.h"
#include "platform/TriggerReporter.h"

namespace platform::joystick {

void reportDiscoveredTriggers() {
    static TriggerReporter reporter;
    if (!cocos2d::Controller::isDiscoveryEnabled()) {
        reporter.reset();
        return;
    }
    static const TriggerReporter::AxisSink sink = [](int slot, int keyCode, float value) {
        cocos2d::win32_nativeControllerAxisEvent("pad" + std::to_string(slot), slot, keyCode, value, true);
    };
    reporter.report(processJoysticks(), sink);
}

}  // namespace platform::joystick
