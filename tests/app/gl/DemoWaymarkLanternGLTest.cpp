// The waymark's lantern as a player finds it on the world map, walked with
// the pad alone and looked at on the picture. Holding right from Lantern
// Row's gate, the party passes beside the lamp post (never over it), sees it
// light and goes on to the ford. From the gate up to the road and east
// along it, never pressing the decide button: the lamp post between the
// road and the milestone is drawn dark, lights as the party passes it (the
// party stands a moment while it does) and stays lit;
// walking on past it and back again does not stop the party a second time.
// Saved on the world into a slot, the party goes back through the gate
// place onto Lantern Row and out through the gate again: the lantern is
// drawn lit before the party comes near it, and passing it does not stop
// the party. Back on Lantern Row, Save and
// Quit goes to the title, whose Load brings the slot back: the world, with
// the lantern lit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "app/title/TitleMenuMode.h"
#include "core/runtime/Bgr555.h"
#include "core/runtime/MemoryImage.h"
#include "core/save/SaveFiles.h"
#include "engine/renderer/Image.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/saveload/SaveLoadHost.h"
#include "menu/saveload/SaveLoadPage.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/WorldChipShot.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/world/DemoWorldChips.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "ui/input/PadButton.h"
#include "world/WorldModes.h"
#include "world/WorldScene.h"
#include "world/map/WorldMap.h"
#include "world/objects/WorldObject.h"
#include "world/party/WorldPartyAddresses.h"

namespace {

using apptest::idle;
using apptest::tap;
using apptest::waitForScene;

constexpr int kWaymarkSceneLimit = 900;
// The chip layer that holds the land.
constexpr int kWaymarkLandLayer = 0;
// The location probe's state: 1 while a location event (the waymark's)
// holds the party.
constexpr uint32_t kWaymarkProbeState = worldparty::kProbeState;
// Frames the waymark's event holds the party at most: a second before the
// lantern lights, half a second after.
constexpr int kWaymarkEventFrames = 180;
// Where the party stops to look at the lantern: this many chips west of
// it (the lantern is then in sight, east of the party, well before its
// cells), and where it stands on after passing it, this many chips east.
constexpr int kWaymarkLookBack = 4;
constexpr int kWaymarkWalkOn = 3;
// The slot the world's menu saves into (the first).
constexpr int kWaymarkSaveSlot = 0;
// Frames for the title's menu to take its keys.
constexpr int kWaymarkTitleMenuFrames = 10;

// The colours of the world's palette row as the world shows them, and how
// far a shown pixel may be from them.
enum WaymarkColour { kWaymarkGlow = 14, kWaymarkIron = 15 };
constexpr int kWaymarkColourTolerance = 8;
bool waymarkShows(const unsigned char* p, WaymarkColour colour) {
    int r = 0;
    int g = 0;
    int b = 0;
    bgr555ToRgb(demoworld::kWorldColours[colour], r, g, b);
    return std::abs(p[0] - r) <= kWaymarkColourTolerance && std::abs(p[1] - g) <= kWaymarkColourTolerance &&
           std::abs(p[2] - b) <= kWaymarkColourTolerance;
}

// Pixels of the lantern's chip on the picture in a colour.
int waymarkLanternPixels(const cocos2d::Image& shot, WaymarkColour colour) {
    const apptest::PictureBox box = apptest::worldChipBox(shot, demoworld::kLanternColumn, demoworld::kLanternRow);
    int count = 0;
    for (int y = std::max(box.top, 0); y <= std::min(box.bottom, shot.getHeight() - 1); ++y) {
        for (int x = std::max(box.left, 0); x <= std::min(box.right, shot.getWidth() - 1); ++x) {
            if (waymarkShows(shot.getData() + (static_cast<size_t>(y) * shot.getWidth() + x) * 4, colour)) ++count;
        }
    }
    return count;
}

// A lantern post fills its chip with this many iron pixels at least, lit
// or dark (32 of the chip's 256 pixels, each drawn over about 3.75 x 3.3
// of the picture's at the tests' window size), and a lit one's glass this
// many glowing ones (12 pixels); the dark one's glass shows none.
constexpr int kWaymarkIronPixels = 200;
constexpr int kWaymarkGlowPixels = 80;

// The picture (kept as shotName) shows the lantern's post, its glass lit
// or dark.
void expectWaymarkLantern(const char* shotName, bool lit) {
    cocos2d::Image* shot = apptest::sceneShot(shotName, "MERIDIAN_SHOT_DIR");
    ASSERT_NE(shot, nullptr);
    EXPECT_GE(waymarkLanternPixels(*shot, kWaymarkIron), kWaymarkIronPixels) << shotName << ": no lantern post in sight";
    const int glow = waymarkLanternPixels(*shot, kWaymarkGlow);
    if (lit) {
        EXPECT_GE(glow, kWaymarkGlowPixels) << shotName << ": the lantern is drawn dark";
    } else {
        EXPECT_EQ(glow, 0) << shotName << ": the lantern is drawn lit";
    }
    auto* world = apptest::runningLayer<WorldScene>();
    ASSERT_TRUE(world != nullptr && world->worldMap != nullptr);
    EXPECT_EQ(world->worldMap->layoutCellAt(kWaymarkLandLayer, demoworld::kLanternRow, demoworld::kLanternColumn),
              lit ? demoworld::kLandLitLantern : demoworld::kLandDarkLantern)
        << shotName;
}

uint32_t waymarkProbeState() { return memoryImage->read8(kWaymarkProbeState); }

// A figure of the party fills the 16 x 16 map pixels above its feet, centred
// on its position: this far left of it and up from it.
constexpr int kWaymarkFigureHalfWidth = 8;
constexpr int kWaymarkFigureHeight = 16;

// Whether a figure of the party (the leader's or a follower's) is drawn over
// the lantern's chip.
bool partyFigureOnLantern() {
    constexpr int kChip = demoworld::kChipPixels;
    const int postLeft = demoworld::kLanternColumn * kChip;
    const int postTop = demoworld::kLanternRow * kChip;
    for (int k = 0; k < worldobj::kRecordCount; ++k) {
        const uint32_t x = worldobj::recordOffset(k);
        const uint32_t routine = memoryImage->read16(worldobj::fieldAddress(x, worldobj::kRoutine));
        if (routine != apptest::kRoadPlayerRoutine && routine != kFollowerRoutine) continue;
        const int feetX = static_cast<int>(memoryImage->read16(worldobj::fieldAddress(x, worldobj::kPosX)));
        const int feetY = static_cast<int>(memoryImage->read16(worldobj::fieldAddress(x, worldobj::kPosY)));
        const int left = feetX - kWaymarkFigureHalfWidth;
        const int top = feetY - kWaymarkFigureHeight;
        if (left < postLeft + kChip && left + 2 * kWaymarkFigureHalfWidth > postLeft && top < postTop + kChip &&
            feetY > postTop) {
            return true;
        }
    }
    return false;
}

// East or west along the leader's row until he stands in column `column`;
// false when the waymark's event holds the party on the way.
bool walkRoadQuietlyTo(apptest::PadWalk& walk, int column) {
    const uint32_t step = apptest::roadLeaderColumn() < column ? PadButton::kRight : PadButton::kLeft;
    bool quiet = true;
    const bool reached = apptest::nudgeUntil(walk, step, [column, &quiet] {
        quiet = quiet && waymarkProbeState() == 0;
        return !quiet || apptest::roadLeaderColumn() == column;
    });
    return reached && quiet;
}

// From the world, back west along the road to the Lantern Row Gate place
// and in: Lantern Row opens.
bool leaveWorldForLanternRow(apptest::PadWalk& walk) {
    return apptest::nudgeUntil(walk, PadButton::kLeft,
                               [] { return apptest::roadLeaderColumn() <= demoworld::kWestPlaceColumn; }) &&
           apptest::walkUpToGatePlace(walk) &&
           walk.run({idle(apptest::kFieldReturnFrames), tap(PadButton::kDecide),
                     waitForScene(kSceneField, kWaymarkSceneLimit), idle(apptest::kFieldReturnFrames)});
}

// On the world, on foot: the menu saves into the slot and closes again.
bool saveFromWaymarkWorld(apptest::PadWalk& walk, int slot) {
    if (!apptest::openGameMenu(walk) || !apptest::openTopCommand(walk, nsMenu::kCommandSave)) return false;
    auto* page = apptest::menuHostPage<nsMenu::SaveLoadPage>();
    return page != nullptr && apptest::moveSlotCursor(walk, *page, slot) && apptest::acceptSlot(walk) &&
           walk.run({idle(apptest::kMenuStepSaveFrames)}) && existsSaveFile(slot) && apptest::backToTopPage(walk) &&
           apptest::closeGameMenu(walk, kSceneWorld);
}

// On a field map: Save and Quit goes to the title, whose Load brings the
// slot back; the world opens where the slot was saved.
bool quitAndLoadWaymarkSlot(apptest::PadWalk& walk, int slot) {
    if (!apptest::openGameMenu(walk) || !apptest::openTopCommand(walk, nsMenu::kCommandSaveAndQuit) ||
        !apptest::answerSlotConfirmYes(walk) || !walk.run({idle(apptest::kMenuStepSaveFrames)}) ||
        !walk.run({apptest::tapUntilScene(PadButton::kDecide, kSceneTitle, kWaymarkSceneLimit)}) ||
        !apptest::decideUntilTitleMenu(walk) || !walk.run({idle(kWaymarkTitleMenuFrames)}) ||
        !apptest::pickTitleEntry(walk, kTitleEntryLoad) ||
        !walk.run({waitForScene(kSceneLoadFromTitle, kWaymarkSceneLimit), idle(apptest::kMenuStepSettle)})) {
        return false;
    }
    auto* host = apptest::runningLayer<SaveLoadHost>();
    auto* page = host != nullptr ? dynamic_cast<nsMenu::SaveLoadPage*>(host->page) : nullptr;
    return page != nullptr && apptest::moveSlotCursor(walk, *page, slot) && apptest::acceptSlot(walk) &&
           walk.run({waitForScene(kSceneWorld, kWaymarkSceneLimit), idle(apptest::kRoadWorldSettleFrames)});
}

// A long walk of its own (tests/app/CMakeLists.txt gives it its limit).
TEST(DemoWaymarkLanternGLTest, WalkingTheRoadLightsTheLanternForGoodThroughAVisitAndASave) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::enterWorldAtGate(walk, true)) << walk.failure();
        ASSERT_TRUE(apptest::walkUpToGatePlace(walk)) << walk.failure();
        const int roadRow = apptest::roadLeaderRow();

        // East along the road: the lantern comes in sight, dark.
        ASSERT_TRUE(walkRoadQuietlyTo(walk, demoworld::kLanternColumn - kWaymarkLookBack))
            << "the party was held short of the waymark " << walk.failure();
        expectWaymarkLantern("waymark-dark", false);

        // On along the road, no button but the pad's: passing the lantern
        // holds the party while it lights, on the road.
        ASSERT_TRUE(apptest::nudgeUntil(walk, PadButton::kRight, [] {
            return waymarkProbeState() != 0 || apptest::roadLeaderColumn() > demoworld::kLanternColumn;
        })) << walk.failure();
        ASSERT_NE(waymarkProbeState(), 0u) << "the party walked the road past the lantern and it did not light";
        EXPECT_LE(apptest::roadLeaderColumn(), demoworld::kLanternColumn);
        EXPECT_EQ(apptest::roadLeaderRow(), roadRow) << "the party left the road";
        ASSERT_TRUE(apptest::idleUntil(walk, [] { return waymarkProbeState() == 0; }, kWaymarkEventFrames))
            << "the waymark's event did not end";
        expectWaymarkLantern("waymark-lit", true);

        // On past it and back to where it is in sight: nothing holds the
        // party again, and the lantern stays lit.
        ASSERT_TRUE(walkRoadQuietlyTo(walk, demoworld::kLanternColumn + kWaymarkWalkOn))
            << "the waymark held the party a second time " << walk.failure();
        ASSERT_TRUE(walkRoadQuietlyTo(walk, demoworld::kLanternColumn - kWaymarkLookBack))
            << "the waymark held the party a second time " << walk.failure();

        // Saved on the world into a slot, from the same visit.
        ASSERT_TRUE(saveFromWaymarkWorld(walk, kWaymarkSaveSlot)) << "the world's menu did not save " << walk.failure();
        const int savedColumn = apptest::roadLeaderColumn();
        expectWaymarkLantern("waymark-saved", true);

        // Onto Lantern Row and out through its gate again: the world starts
        // with the lantern lit, seen from the road before the party nears it.
        ASSERT_TRUE(leaveWorldForLanternRow(walk)) << walk.failure();
        ASSERT_TRUE(apptest::walkToGate(walk) && walk.run({idle(apptest::kRoadWorldSettleFrames)})) << walk.failure();
        ASSERT_TRUE(walkRoadQuietlyTo(walk, demoworld::kLanternColumn - kWaymarkLookBack)) << walk.failure();
        expectWaymarkLantern("waymark-visit-again", true);
        ASSERT_TRUE(walkRoadQuietlyTo(walk, demoworld::kLanternColumn + kWaymarkWalkOn))
            << "the waymark held the party on a later visit " << walk.failure();

        // Loaded back from the slot through the title: lit.
        ASSERT_TRUE(leaveWorldForLanternRow(walk)) << walk.failure();
        ASSERT_TRUE(quitAndLoadWaymarkSlot(walk, kWaymarkSaveSlot)) << walk.failure();
        EXPECT_EQ(apptest::roadLeaderColumn(), savedColumn) << "the slot did not bring the world back";
        expectWaymarkLantern("waymark-loaded", true);
    });
}

// Holding the pad's right from where Lantern Row's gate puts the party, as a
// player heading for the ford does: the party walks past the waymark's lamp
// post, never over it, stands beside it a moment while it lights, sees it
// lit (the picture shows the post and its glowing glass) and goes on along
// the same row to the ford's shallows, where the ford is named.
TEST(DemoWaymarkPassGLTest, HoldingRightFromTheGateThePartyPassesBesideTheLanternAndSeesItLight) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::enterWorldAtGate(walk, true)) << walk.failure();
        const int arrivalRow = apptest::roadLeaderRow();
        bool overPost = false;
        ASSERT_TRUE(apptest::nudgeUntil(walk, PadButton::kRight, [&overPost] {
            overPost = overPost || partyFigureOnLantern();
            return waymarkProbeState() != 0 || apptest::roadLeaderColumn() > demoworld::kLanternColumn;
        })) << walk.failure();
        ASSERT_NE(waymarkProbeState(), 0u) << "the party passed the lantern and it did not light";
        ASSERT_TRUE(apptest::idleUntil(walk, [] { return waymarkProbeState() == 0; }, kWaymarkEventFrames))
            << "the waymark's event did not end";
        EXPECT_FALSE(overPost || partyFigureOnLantern()) << "the party walked over the lamp post";
        expectWaymarkLantern("waymark-passing", true);

        ASSERT_TRUE(apptest::nudgeUntil(walk, PadButton::kRight, [&overPost] {
            overPost = overPost || partyFigureOnLantern();
            return apptest::roadPlaceNumber() == demoworld::kEastPlaceNumber ||
                   apptest::roadLeaderColumn() > demoworld::kEastPlaceColumn;
        })) << walk.failure();
        EXPECT_FALSE(overPost) << "the party walked over the lamp post";
        EXPECT_EQ(apptest::roadPlaceNumber(), static_cast<uint32_t>(demoworld::kEastPlaceNumber))
            << "holding right from the gate did not reach the ford";
        EXPECT_EQ(apptest::roadLeaderColumn(), demoworld::kEastPlaceColumn);
        EXPECT_EQ(apptest::roadLeaderRow(), arrivalRow) << "the party left the row it arrived on";
    });
}

}  // namespace
