/*
 * Builds save and load scenes and follows a page's result to the scene flow. A built scene wraps
 * one host, which holds the page and the scene type. The page reports through its resultCallback;
 * a custom event then goes out, and after it the flow is asked to pop or replace a scene. The
 * fixture's flow director records these operations, and the tests read them back as text.
 */
#include "menu/saveload/SaveLoadGameScene.h"

#include <gtest/gtest.h>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "menu/saveload/MenuNodeSaveLoad.h"
#include "menu/saveload/MenuNodeSaveLoadSteam.h"
#include "menu/saveload/SaveLoadGameSteamScene.h"
#include "menu/MenuScenes.h"
#include "menu/saveload/SaveLoadSceneRules.h"
#include "shell/SceneFactory.h"
#include "tests/menu/SaveLoadPageFixture.h"

namespace {

using namespace nsMenu;
using savetest::SaveLoadPageTest;

using SaveLoadSceneTest = SaveLoadPageTest;

// Returns null for a missing scene, for a child count other than one, and for a child that is no
// host, so one null check covers these wrong shapes.
SaveLoadHost* hostOf(cocos2d::Scene* built) {
    if (built == nullptr || built->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<SaveLoadHost*>(built->getChildren().at(0));
}

TEST_F(SaveLoadSceneTest, TheTitlesScenesAlwaysUseTheClassicPage) {
    for (int classicUi : {0, 1}) {
        work->optionData.classicUi = classicUi;
        for (int type = 0; type <= 4; ++type) {
            cocos2d::Scene* built = SaveLoadGameScene::createScene(type);
            SaveLoadHost* host = hostOf(built);
            ASSERT_NE(host, nullptr) << type;
            // The standard page needs both conditions: classicUi 0 and one of the two save types.
            // The remaining types get the classic page under either setting.
            const bool standard = classicUi == 0 && (type == kSceneTypeFieldSave || type == kSceneTypeClearResultSave);
            EXPECT_EQ(dynamic_cast<SaveLoadGameScene*>(host) != nullptr, standard) << classicUi << " " << type;
            EXPECT_EQ(dynamic_cast<MenuNodeSaveLoad*>(host->page) != nullptr, standard) << type;
            EXPECT_EQ(host->page->mode, pageModeOfSceneType(type)) << type;
            EXPECT_EQ(host->sceneType, type);
        }
    }
}

TEST_F(SaveLoadSceneTest, TheEventCarriesTheOutcomeAndComesBeforeTheReport) {
    const struct {
        int result, value;
    } cases[] = {{kResultBack, 0}, {kResultClose, 0}, {kResultClearResultSaved, 1}};
    for (const auto& c : cases) {
        // Starting the flow afresh each round leaves its operation list empty, which the count of
        // 0 and the single "pop 15" below depend on.
        flowAfterPush(kSceneClearResultSave, kSceneSave, 1);
        SaveLoadHost* host = hostOf(SaveLoadGameScene::createScene(kSceneTypeClearResultSave));
        ASSERT_NE(host, nullptr);
        scene->addChild(host->getParent());
        // No case expects -1 or 99, so a listener that is never called fails both checks.
        int seen = -1;
        size_t opsWhenSeen = 99;
        auto* dispatcher = host->getEventDispatcher();
        dispatcher->addCustomEventListener(kSaveLoadEventName, [&](cocos2d::EventCustom* event) {
            seen = *static_cast<int*>(event->getUserData());
            opsWhenSeen = flowDirector.ops.size();
        });
        host->page->resultCallback(c.result);
        // The listener captures locals of this round by reference and has to go before they do.
        dispatcher->removeCustomEventListeners(kSaveLoadEventName);
        EXPECT_EQ(seen, c.value) << c.result;
        EXPECT_EQ(opsWhenSeen, 0u) << c.result;
        EXPECT_EQ(flowOps(), "pop 15") << c.result;
        host->getParent()->removeFromParent();
    }
}

TEST_F(SaveLoadSceneTest, NewGamePlusStartsOnMapZeroAndAPlainLoadKeepsTheMap) {
    for (int type : {kSceneTypeLoad, kSceneTypeNewGamePlus}) {
        resetFlow(kSceneLoadFromTitle);
        // 140 differs from 0, so the reset made for a new game plus can be told from a map left
        // alone.
        work->playData.mapId = 140;
        SaveLoadHost* host = hostOf(SaveLoadGameScene::createScene(type));
        ASSERT_NE(host, nullptr);
        host->onPageResult(kResultLoaded);
        EXPECT_EQ(work->playData.mapId, type == kSceneTypeNewGamePlus ? 0 : 140);
        EXPECT_EQ(flowOps(), "replace 19");
    }
    // Results the scenes do not use change nothing.
    resetFlow(kSceneLoadFromTitle);
    hostOf(SaveLoadGameScene::createScene(kSceneTypeLoad))->onPageResult(kResultSavedAndQuit);
    EXPECT_EQ(flowOps(), "");
}

}  // namespace

namespace {

TEST_F(SaveLoadSceneTest, TheMenuFolderRegistersItsScenes) {
    registerMenuScenes();
    for (int id : {kSceneLoadFromTitle, kSceneResumeFromTitle, kSceneSave, kSceneMenu}) {
        EXPECT_TRUE(gameSceneTable().has(id)) << id;
    }
    // The flow's argument of scene 15 picks the clear-result save.
    work->optionData.classicUi = 0;
    // Argument 1 with the standard interface must lead through the registered builder to the
    // clear-result type and its standard page.
    SaveLoadHost* host = hostOf(buildGameScene(kSceneSave, 1));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->sceneType, kSceneTypeClearResultSave);
    EXPECT_NE(dynamic_cast<MenuNodeSaveLoad*>(host->page), nullptr);
}

}  // namespace
