#pragma once

// Custom events the engine dispatches itself.

namespace cocos2d {

// The window was minimised or hidden (after the application's
// applicationDidEnterBackground) and shown again (after
// applicationWillEnterForeground).
inline constexpr const char* EVENT_COME_TO_BACKGROUND = "event_come_to_background";
inline constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";

}  // namespace cocos2d
