// The menu sound kinds the pages and windows play.
#pragma once

namespace nsMenu {

// A cursor step or a page change.
inline constexpr int kMenuCursorSound = 0;
// A refused choice (an item that cannot be used, a locked row).
inline constexpr int kMenuRefuseSound = 3;

}  // namespace nsMenu
