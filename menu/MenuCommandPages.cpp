/*
 * Builds the settings, party-order and save pages for both menu hosts and hands them over in one
 * common form. Each function allocates without throwing, runs the page's set-up and returns the
 * page autoreleased, or null after deleting it.
 */
#include "menu/MenuCommandPages.h"

#include <new>

#include "menu/pages/classic/ClassicMenuNodeFormation.h"
#include "menu/saveload/SaveLoadPage.h"
#include "menu/settings/MenuNodeConfig.h"
#include "menu/settings/MenuNodeConfigSteam.h"

namespace nsMenu {

namespace {

// The settings page knows whether the title or the in-game menu opened it.
constexpr int kOpenedFromMenu = 0;

}  // namespace

MenuNodeBase* createMenuSettingsPage(bool classic) {
    MenuNodeBase* page = nullptr;
    if (classic) {
        page = new (std::nothrow) MenuNodeConfigSteam(kOpenedFromMenu);
    } else {
        page = new (std::nothrow) MenuNodeConfig();
    }
    if (page == nullptr || !page->init()) {
        // This also covers a failed allocation, as deleting null does nothing.
        delete page;
        return nullptr;
    }
    // From here the pool holds the only reference made here, so the caller must add the page to a
    // parent before the pool is drained.
    page->autorelease();
    return page;
}

MenuNodeBase* createMenuPartyOrderPage(bool classic) {
    MenuNodeFormation* page = nullptr;
    if (classic) {
        page = new (std::nothrow) ClassicMenuNodeFormation();
    } else {
        page = new (std::nothrow) MenuNodeFormation();
    }
    if (page == nullptr || !page->setup(true)) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

MenuNodeBase* setUpMenuSavePage(SaveLoadPage* page, int mode) {
    // This takes ownership of page: on failure the caller's pointer is no longer valid.
    if (page == nullptr || !page->init(mode, true)) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

}  // namespace nsMenu
