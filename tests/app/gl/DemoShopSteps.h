// Steps at a shop for the display walks (Vardy's stall on Lantern Row),
// with the default keys: from the shop's actions to a row of the buy or
// sell list and its count page, the trade, back to the actions and out.
#pragma once

#include "shell/SceneFlow.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"

namespace apptest {

constexpr int kShopStepLimit = 900;
// Frames for the pages' 1/120 s hand-overs.
constexpr int kShopStepSettle = 20;
// The shop's actions, top down.
constexpr int kShopBuy = 0;
constexpr int kShopSell = 1;

// From the shop's actions with the cursor on Buy: down to `action`, decide
// opens its list; down to `row` and decide opens the count page, which
// starts at 1.
inline bool openShopCount(PadWalk& walk, int action, int row) {
    for (int i = 0; i < action; ++i) {
        if (!walk.run({tap(PadButton::kDown)})) return false;
    }
    if (!walk.run({tap(PadButton::kDecide), idle(kShopStepSettle)})) return false;
    for (int i = 0; i < row; ++i) {
        if (!walk.run({tap(PadButton::kDown)})) return false;
    }
    return walk.run({tap(PadButton::kDecide), idle(kShopStepSettle)});
}

// On the count page: decide buys or sells the count.
inline bool confirmShopCount(PadWalk& walk) { return walk.run({tap(PadButton::kDecide), idle(kShopStepSettle)}); }

// From a list back to the shop's actions, the cursor where it was.
inline bool backToShopActions(PadWalk& walk) { return walk.run({tap(PadButton::kCancel), idle(kShopStepSettle)}); }

// Out of the shop: cancel until the field shows again.
inline bool leaveShop(PadWalk& walk) {
    return walk.run({tapUntilScene(PadButton::kCancel, kSceneField, kShopStepLimit)});
}

}  // namespace apptest
