// The shop on the demo data: from a game saved on Lantern Row the leader
// walks along the street and talks to Vardy, whose script hands the field
// over to her stall (shop 0); a Mint Tonic is bought and sold again and the
// shop is left, first in the standard interface, then in the classic one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "menu/shop/ShopChooseCountNode.h"
#include "menu/shop/ShopChooseItemNode.h"
#include "menu/shop/ShopScene.h"
#include "menu/shop/ShopSteamScene.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoShopSteps.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;

constexpr int kShopWalkLimit = 900;
// The demo stall's Mint Tonic: 8 gold, sold back for 4.
constexpr int32_t kShopWalkTonic = 0x4001;
constexpr int32_t kShopWalkTonicPrice = 8;
constexpr int32_t kShopWalkTonicSale = 4;

// Buys one tonic and sells one back in the open shop of type T, then leaves.
template <class T>
void buyAndSellATonic(apptest::PadWalk& walk, const char* shot) {
    CommonData& common = gameWork->commonData;
    ASSERT_TRUE(apptest::walkToVardy(walk))
        << walk.failure() << " the leader is at " << apptest::fieldLeaderTile(atelword::kTileX) << ","
        << apptest::fieldLeaderTile(atelword::kTileY) << " on map " << gameWork->playData.mapId;
    ASSERT_TRUE(walk.run({idle(apptest::kShopStepSettle)})) << walk.failure();
    T* shop = apptest::runningLayer<T>();
    ASSERT_NE(shop, nullptr);
    const int32_t gold = common.names.money();
    const int held = common.getItemCount(kShopWalkTonic);

    // Buy: the tonic is the first entry; the count page starts at 1.
    ASSERT_TRUE(apptest::openShopCount(walk, apptest::kShopBuy, 0)) << walk.failure();
    ASSERT_NE(shop->countPage, nullptr);
    apptest::sceneShot(shot, "MERIDIAN_SHOTS");
    const std::vector<apptest::LabelOutside> outside = apptest::labelsOutsideTheirWindows();
    EXPECT_TRUE(outside.empty()) << shot << ": labels past their window's edge:\n"
                                 << apptest::describeLabelsOutside(outside);
    // The classic shop writes every text on a window (the standard one
    // writes its prices on a picture).
    if (std::string(shot).find("classic") != std::string::npos) {
        EXPECT_EQ(apptest::labelsOnNoWindow(), std::vector<std::string>{}) << shot;
    }
    ASSERT_TRUE(apptest::confirmShopCount(walk)) << walk.failure();
    EXPECT_EQ(common.names.money(), gold - kShopWalkTonicPrice);
    EXPECT_EQ(common.getItemCount(kShopWalkTonic), held + 1);

    // Back to the actions, then sell one tonic.
    ASSERT_TRUE(apptest::backToShopActions(walk) && apptest::openShopCount(walk, apptest::kShopSell, 0) &&
                apptest::confirmShopCount(walk))
        << walk.failure();
    EXPECT_EQ(common.names.money(), gold - kShopWalkTonicPrice + kShopWalkTonicSale);
    EXPECT_EQ(common.getItemCount(kShopWalkTonic), held);

    ASSERT_TRUE(apptest::leaveShop(walk)) << walk.failure();
}

TEST(DemoWalkShopGLTest, VardyOpensHerStallAndATonicIsBoughtAndSoldInBothInterfaces) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kShopWalkLimit)) << walk.failure();
        ASSERT_NE(gameWork, nullptr);
        gameWork->optionData.classicUi = 0;
        buyAndSellATonic<ShopScene>(walk, "shop-standard-count");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(walk.run({idle(apptest::kShopStepSettle)})) << walk.failure();
        gameWork->optionData.classicUi = 1;
        buyAndSellATonic<ShopSteamScene>(walk, "shop-classic-count");
    }
    apptest::DemoLaunch::finish();
}

}  // namespace
