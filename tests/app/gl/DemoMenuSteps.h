// Steps through the in-game menu for the display walks, with the default
// keys: opening it over the field or the world, a command of its top page,
// back to the top page and out again; the party order's exchange; the
// classic equipment editor's weapon; a slot of the save and load pages and
// the title menu's entries. Each returns false when the walk fails or the
// page it needs is not showing.
#pragma once

#include <cstdint>

#include "app/title/TitleMenuMode.h"
#include "app/title/TitleScene.h"
#include "menu/MenuHost.h"
#include "menu/pages/TopPage.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/saveload/SaveLoadPage.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/MenuHostPage.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"

namespace apptest {

constexpr int kMenuStepLimit = 900;
// Frames for the pages' 1/120 s hand-overs and a confirm's slide.
constexpr int kMenuStepSettle = 20;
// Frames for the classic equipment editor's 0.15 s slides and the
// hand-over after them.
constexpr int kMenuStepSlide = 30;
// Frames for a save: its two half-second texts and the confirm sliding out.
constexpr int kMenuStepSaveFrames = 120;
// Cancels at most from a page (with a window open on it) to the top page.
constexpr int kMenuStepBackTaps = 4;
// Taps at most to move a slot cursor.
constexpr int kMenuStepSlotTaps = 20;

// The menu button opens the menu over the field or the world, and its top
// page settles.
inline bool openGameMenu(PadWalk& walk) {
    return walk.run({tapUntilScene(PadButton::kY, kSceneMenu, kMenuStepLimit), idle(kMenuStepSettle)});
}

// On the top page: down to `command` (the page passes over commands it does
// not offer) and decide: the command's page opens; then `settle` frames.
inline bool openTopCommand(PadWalk& walk, int command, int settle = kMenuStepSettle) {
    for (int taps = 0; taps <= nsMenu::kTopCommandCount; ++taps) {
        auto* top = menuHostPage<nsMenu::TopPage>();
        if (top == nullptr || top->commandManager == nullptr) return false;
        if (top->commandManager->getFocus() == command) {
            return walk.run({tap(PadButton::kDecide), idle(settle)});
        }
        if (!walk.run({tap(PadButton::kDown)})) return false;
    }
    return false;
}

// Cancel until the top page shows again (a window open on the page closes
// first), `settle` frames after each; on the top page, nothing.
inline bool backToTopPage(PadWalk& walk, int settle = kMenuStepSettle) {
    for (int taps = 0; taps < kMenuStepBackTaps && menuHostPage<nsMenu::TopPage>() == nullptr; ++taps) {
        if (!walk.run({tap(PadButton::kCancel), idle(settle)})) return false;
    }
    return menuHostPage<nsMenu::TopPage>() != nullptr;
}

// Cancel until the menu has closed and `scene` (the field or the world)
// shows again.
inline bool closeGameMenu(PadWalk& walk, int scene) {
    return walk.run({tapUntilScene(PadButton::kCancel, scene, kMenuStepLimit)});
}

// On the party-order page: decide picks the member under the cursor,
// `direction` (up or down) moves to the next one and decide exchanges the
// two; the cursor stays on the second.
inline bool exchangeMembers(PadWalk& walk, uint32_t direction) {
    return walk.run({tap(PadButton::kDecide), tap(direction), tap(PadButton::kDecide), idle(kMenuStepSettle)});
}
// From the first member: the first two exchange places.
inline bool swapFirstTwoMembers(PadWalk& walk) { return exchangeMembers(walk, PadButton::kDown); }

// On the classic equipment page: decide on the focused member's row slides
// the editor in; cancel slides it out again.
inline bool openClassicEquipEditor(PadWalk& walk) { return walk.run({tap(PadButton::kDecide), idle(kMenuStepSlide)}); }
inline bool closeClassicEquipEditor(PadWalk& walk) { return walk.run({tap(PadButton::kCancel), idle(kMenuStepSlide)}); }

// In an equipment editor on the weapon slot: decide offers the weapons in
// the bag, decide takes the first.
inline bool takeFirstWeapon(PadWalk& walk) {
    return walk.run({tap(PadButton::kDecide), idle(kMenuStepSettle), tap(PadButton::kDecide), idle(kMenuStepSettle)});
}

// On a save or load page: up or down until the cursor is on `slot`.
inline bool moveSlotCursor(PadWalk& walk, const nsMenu::SaveLoadPage& page, int slot) {
    for (int taps = 0; taps < kMenuStepSlotTaps && page.cursorSlot != slot; ++taps) {
        if (!walk.run({tap(page.cursorSlot < slot ? PadButton::kDown : PadButton::kUp)})) return false;
    }
    return page.cursorSlot == slot;
}

// On a save or load page's confirm, which opens on "No": up to "Yes" and
// decide.
inline bool answerSlotConfirmYes(PadWalk& walk) { return walk.run({tap(PadButton::kUp), tap(PadButton::kDecide)}); }

// On a save or load page: decide on the cursor's slot opens its confirm,
// and "Yes" saves or loads.
inline bool acceptSlot(PadWalk& walk) {
    return walk.run({tap(PadButton::kDecide), idle(kMenuStepSettle)}) && answerSlotConfirmYes(walk);
}

// The title's menu, once open, or null.
inline TitleMenuMode* openTitleMenu() {
    auto* title = runningLayer<TitleScene>();
    if (title == nullptr || title->getModeIndex() != TitleScene::kTitleMenuMode) return nullptr;
    return dynamic_cast<TitleMenuMode*>(title->getMode(TitleScene::kTitleMenuMode));
}

// Decides at most this many times, this many frames apart, for the title's
// menu to open (past the title's opening).
constexpr int kTitleMenuDecideTaps = 60;
constexpr int kTitleMenuDecideFrames = 5;

// On the title: decides until its menu is open; false when it never opens.
inline bool decideUntilTitleMenu(PadWalk& walk, int taps = kTitleMenuDecideTaps,
                                 int frames = kTitleMenuDecideFrames) {
    for (int n = 0; n < taps && openTitleMenu() == nullptr; ++n) {
        if (!walk.run({tap(PadButton::kDecide), idle(frames)})) return false;
    }
    return openTitleMenu() != nullptr;
}

// On the title's open menu: a step at a time (down, or up) to `entry` (its
// kTitleEntry number) and decide.
inline bool pickTitleEntry(PadWalk& walk, int entry, uint32_t step = PadButton::kDown) {
    for (int taps = 0; taps < kMenuStepSlotTaps; ++taps) {
        TitleMenuMode* menu = openTitleMenu();
        if (menu == nullptr || menu->getManager() == nullptr) return false;
        if (menu->getManager()->getFocus() == entry) return walk.run({tap(PadButton::kDecide)});
        if (!walk.run({tap(step)})) return false;
    }
    return false;
}

}  // namespace apptest
