// The message files the settings screens read their captions from, by slot
// of the message store (the menu, small and start files are in
// MenuMessageSlots.h).
#pragma once

namespace nsMenu {

inline constexpr int kOpeManualMessages = 55;   // "opemanual": control names
inline constexpr int kResolutionMessages = 58;  // "resolution": display and quit texts
inline constexpr int kSystemMessages = 66;      // "system": interface style texts

}  // namespace nsMenu
