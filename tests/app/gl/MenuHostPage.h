// The page the in-game menu shows, for the display walks through the menu.
#pragma once

#include "menu/MenuHost.h"
#include "tests/app/gl/DemoLaunch.h"

namespace apptest {

// The running menu's current page as a T, or null (no menu, or another page).
template <typename T>
T* menuHostPage() {
    auto* host = runningLayer<MenuHost>();
    return host != nullptr ? dynamic_cast<T*>(host->currentPage) : nullptr;
}

}  // namespace apptest
