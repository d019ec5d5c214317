// The world map stop of the demo game: from a saved game on the field, the
// field's world result leads through the delay scene to the world scene,
// which starts on a cleared work area. World 0's event script fades the
// picture in from black, lets the party walk, creates the player and counts
// half-seconds in its object. The leader shows on the island, walks one
// grid step at a time in eight directions with the pad and stops where the
// open sea begins, also when walking diagonally along it. The world's menu
// button pushes the menu over it; closing the menu brings the world back
// walking, with its logic and its script running again.
// Once Dov has joined, he follows the leader across the island; the
// milestone east of the entry lights its wayside lantern the first time the
// leader reaches it (DemoWaymarkLanternGLTest walks the road past it), and
// the label names the place where the road fords the
// river, Cinder Ford, which shows the river running past it and whose
// decide button fades the world out and opens the ford's field map.
// Arriving from Lantern Row's gate, the world's music plays, the label
// names the Lantern Row Gate place above the arrival, below the row's last
// cottage, and its decide button leads back to Lantern Row. Walked east
// along the row it arrives on, the party crosses the river on the shallows
// below the stepping stones, where the label names Cinder Ford as well and
// the decide button goes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/MenuItem.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "shell/SceneFlow.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelObjectWords.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/LabelInPicture.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/WorldChipShot.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/field/DemoPeople.h"
#include "tools/demodata/world/DemoWorldChips.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "ui/input/PadButton.h"
#include "ui/input/sticks/VirtualStick.h"
#include "ui/input/sticks/VirtualStick4.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldMenu.h"
#include "world/WorldModes.h"
#include "world/WorldScene.h"
#include "world/map/WorldMap.h"
#include "world/map/WorldMapNodes.h"
#include "world/objects/WorldObject.h"
#include "world/party/WorldPartyAddresses.h"

namespace {

using apptest::hold;
using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;
using apptest::waitForScene;

constexpr int kWorldWalkLimit = 900;
// Frames the world runs before it is looked at.
constexpr int kWorldWalkFrames = 30;
// World 0's event script: an object running bank 1 from 0x400 that counts
// half-seconds in its byte 0x22 (its loop from 0x422 to 0x428) after a
// fade-in of one second; the waymark's event script follows it, and the
// part that lights the lantern follows that.
constexpr uint32_t kWorldWalkScriptRoutine = 0x0F63;
constexpr uint32_t kWorldWalkScriptFirst = 0x0422;
constexpr uint32_t kWorldWalkScriptLast = 0x0428;
constexpr uint32_t kWorldWalkWaymarkFirst = 0x0431;
constexpr uint32_t kWorldWalkWaymarkLast = 0x045F;
// The party stands during a location event with the facing animation of
// the way it faces (the leader faces right when the waymark fires).
constexpr int kWorldWalkStandRight = 49;
constexpr uint32_t kWorldWalkCounter = 0x22;
constexpr int kWorldWalkFadeFrames = 60;
// Where the walks put the party on the world: tile (96, 70), in the middle
// of the island below its road, facing down; the waymark's walk comes out on
// the row Lantern Row's gate puts the party on, just below the road.
constexpr int kWorldWalkEntryColumn = 96;
constexpr int kWorldWalkEntryRow = 70;
constexpr int kWorldWalkGrassRow = demoworld::kGateArrivalRow;
constexpr uint32_t kWorldWalkTilePixels = 8;
// One grid step takes 8 logic steps; a walk holds a little longer and then
// waits for the step under way to end.
constexpr int kWorldWalkHoldFrames = 10;
constexpr int kWorldWalkSettleFrames = 12;
// Long enough to reach the shore from the entry point.
constexpr int kWorldWalkToShoreFrames = 300;
// The leader's (Pell's) and Dov's coat colours in the demo's party
// picture, the leader's face and boots above and below his coat (the
// colours he wears everywhere), and colours of the world's chips: the glow
// of a lit lamp or window, a cottage's wall, the river's water and the
// light on it, the grass in its two shades.
using WorldRgb = std::array<int, 3>;
constexpr WorldRgb worldRgb(uint32_t rgb) {
    const DemoColour c = demoRgb(rgb);
    return {c.r, c.g, c.b};
}
constexpr WorldRgb kWorldWalkCoat = worldRgb(demofield::kPellColours.tunic);
constexpr WorldRgb kWorldWalkFollowerCoat = worldRgb(demofield::kDovColours.tunic);
constexpr WorldRgb kWorldWalkSkin = worldRgb(demofield::kPellColours.skin);
constexpr WorldRgb kWorldWalkBoots = worldRgb(demofield::kPellColours.boots);
constexpr WorldRgb kWorldWalkGlow{0xFF, 0xDE, 0x52};
constexpr WorldRgb kWorldWalkWall{0xEF, 0xDE, 0xB5};
constexpr WorldRgb kWorldWalkWater{0x21, 0x4A, 0xB5};
constexpr WorldRgb kWorldWalkRipple{0x63, 0x9C, 0xE6};
constexpr WorldRgb kWorldWalkGrass{0x4A, 0xA5, 0x3A};
constexpr WorldRgb kWorldWalkGrassDark{0x31, 0x7B, 0x29};
constexpr int kWorldWalkColourTolerance = 8;
constexpr int kWorldWalkFigurePixels = 20;

// The record offset of an object running bank 1 of the world's event script
// between first and last, or 0.
uint32_t worldScriptObject(uint32_t first = kWorldWalkScriptFirst, uint32_t last = kWorldWalkScriptLast) {
    for (int k = 0; k < worldobj::kRecordCount; ++k) {
        const uint32_t x = worldobj::recordOffset(k);
        const uint32_t at = memoryImage->read16(worldobj::fieldAddress(x, worldobj::kScriptAddress));
        if (memoryImage->read16(worldobj::fieldAddress(x, worldobj::kRoutine)) == kWorldWalkScriptRoutine &&
            memoryImage->read8(worldobj::fieldAddress(x, worldobj::kScriptBank)) == 1 && at >= first && at <= last) {
            return x;
        }
    }
    return 0;
}

// The party follower's behaviour key and its party slot byte.
constexpr uint32_t kWorldWalkFollowerRoutine = kFollowerRoutine;
// The location probe's state (1 while a location event runs), the place
// number the label shows and the event-cell table.
constexpr uint32_t kWorldWalkProbeState = worldparty::kProbeState;
constexpr uint32_t kWorldWalkPlaceNumber = worldparty::kPlaceNumber;
constexpr uint32_t kWorldWalkEventCells = worldparty::kEventCellTable;
constexpr uint32_t kWorldWalkActiveBit = 0x80;
constexpr uint32_t kWorldWalkEventCellBytes = 3;

// Whether record `record` of the event-cell table (the waymark's cells,
// DemoWorldIsland.h) still answers the leader's probe.
bool waymarkCellAnswers(int record) {
    return (memoryImage->read8(kWorldWalkEventCells + kWorldWalkEventCellBytes * static_cast<uint32_t>(record)) &
            kWorldWalkActiveBit) != 0;
}
// The record of the lamp post's cell, the one a party walking the row just
// below the road answers.
int waymarkPostRecord() {
    for (int record = 0; record < demoworld::kWaymarkCells; ++record) {
        if (demoworld::kWaymarkCellRows[record] == demoworld::kLanternRow) return record;
    }
    return -1;
}
// A chip cell is 16 pixels; the layout layer that holds the land.
constexpr int kWorldWalkChipPixels = 16;
constexpr int kWorldWalkLandLayer = 0;
// Steps of the walk east: the leader holds the pad this long (five or six
// grid steps, short of the waymark), then the follower catches up.
constexpr int kWorldWalkEastFrames = 40;
constexpr int kWorldWalkCatchUpFrames = 60;
// Short holds that end as soon as what is waited for has happened.
constexpr int kWorldWalkNudgeFrames = 4;
constexpr int kWorldWalkMaxNudges = 60;
// The waymark's event waits a second before the lantern lights and half a
// second after.
constexpr int kWorldWalkEventFrames = 180;
// Two grid steps up from the row below the road reach the road; four back
// west from the place leave it.
constexpr int kWorldWalkToRoadFrames = 16;
constexpr int kWorldWalkOffPlaceFrames = 30;
constexpr int kWorldWalkLanternPixels = 100;
// Above a leader on a place: at least this many pixels of a cottage's wall
// and of its lit windows, or water filling this share of the box.
constexpr int kWorldWalkWallPixels = 150;
constexpr int kWorldWalkWindowPixels = 60;
constexpr int kWorldWalkWaterShare = 2;
// The grass shows both its shades over this many pixels each.
constexpr int kWorldWalkGrassPixels = 2000;

// The record offset of the follower of party slot `slot`, or 0.
uint32_t worldFollowerObject(uint32_t slot) {
    for (int k = 0; k < worldobj::kRecordCount; ++k) {
        const uint32_t x = worldobj::recordOffset(k);
        if (memoryImage->read16(worldobj::fieldAddress(x, worldobj::kRoutine)) == kWorldWalkFollowerRoutine &&
            memoryImage->read8(worldobj::fieldAddress(x, worldobj::kMemberIndex)) == slot) {
            return x;
        }
    }
    return 0;
}

// The record offset of the player's object, or 0.
uint32_t worldPlayerObject() { return apptest::roadLeaderObject(); }

uint32_t scriptCount(uint32_t x) { return memoryImage->read8(worldobj::fieldAddress(x, kWorldWalkCounter)); }

int playerX(uint32_t x) { return static_cast<int>(memoryImage->read16(worldobj::fieldAddress(x, worldobj::kPosX))); }
int playerY(uint32_t x) { return static_cast<int>(memoryImage->read16(worldobj::fieldAddress(x, worldobj::kPosY))); }

// Pixels of the shot in a colour, the mean column of those pixels and the
// box round them (its right and bottom edges inside it).
struct ColourPixels {
    int count = 0;
    double meanX = 0.0;
    int left = 0, top = 0, right = -1, bottom = -1;
};

bool shows(const unsigned char* p, const WorldRgb& rgb) {
    return std::abs(p[0] - rgb[0]) <= kWorldWalkColourTolerance && std::abs(p[1] - rgb[1]) <= kWorldWalkColourTolerance &&
           std::abs(p[2] - rgb[2]) <= kWorldWalkColourTolerance;
}

ColourPixels colourPixels(cocos2d::Image* shot, const WorldRgb& rgb) {
    ColourPixels found;
    if (shot == nullptr) return found;
    const unsigned char* p = shot->getData();
    const int width = shot->getWidth();
    const int height = shot->getHeight();
    found.left = width;
    found.top = height;
    double sumX = 0.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 4) {
            if (!shows(p, rgb)) continue;
            ++found.count;
            sumX += static_cast<double>(x);
            found.left = std::min(found.left, x);
            found.right = std::max(found.right, x);
            found.top = std::min(found.top, y);
            found.bottom = std::max(found.bottom, y);
        }
    }
    if (found.count > 0) found.meanX = sumX / found.count;
    return found;
}

// Pixels of the shot in a colour inside a box (left, top, right, bottom
// inclusive).
int colourPixelsIn(cocos2d::Image* shot, const WorldRgb& rgb, int left, int top, int right, int bottom) {
    if (shot == nullptr) return 0;
    int count = 0;
    for (int y = std::max(top, 0); y <= std::min(bottom, shot->getHeight() - 1); ++y) {
        for (int x = std::max(left, 0); x <= std::min(right, shot->getWidth() - 1); ++x) {
            if (shows(shot->getData() + (static_cast<size_t>(y) * shot->getWidth() + x) * 4, rgb)) ++count;
        }
    }
    return count;
}

// Pixels of the shot in the leader's coat colour.
int coatPixels(cocos2d::Image* shot) { return colourPixels(shot, kWorldWalkCoat).count; }

// The leader's figure from head to foot: the pixels of his face, his coat
// (the party picture's other figure wears its own coat) and his boots.
struct FigureShown {
    int skin = 0;
    int coat = 0;
    int boots = 0;
};
FigureShown figureShown(cocos2d::Image* shot) {
    return {colourPixels(shot, kWorldWalkSkin).count, coatPixels(shot), colourPixels(shot, kWorldWalkBoots).count};
}
// A figure facing up or right shows whole when each of its colours shows
// at least three quarters of the pixels it shows standing on open grass
// (its facing moves its lantern over a little of its face or coat), and its
// coat, a rectangle clear of the lantern, fills its box inside the rim of
// one pixel where its edge blends with the ground under it: nothing drawn
// over it, not even a line.
constexpr int kWorldWalkWholeShare = 4;
constexpr int kWorldWalkWholeParts = 3;
void expectFigureWhole(cocos2d::Image* shot, const FigureShown& onGrass, const char* where) {
    const FigureShown shown = figureShown(shot);
    const auto whole = [](int count, int full) { return kWorldWalkWholeShare * count >= kWorldWalkWholeParts * full; };
    EXPECT_TRUE(whole(shown.skin, onGrass.skin)) << where << ": the face is hidden, " << shown.skin;
    EXPECT_TRUE(whole(shown.coat, onGrass.coat)) << where << ": the coat is hidden, " << shown.coat;
    EXPECT_TRUE(whole(shown.boots, onGrass.boots)) << where << ": the boots are hidden, " << shown.boots;
    const ColourPixels coat = colourPixels(shot, kWorldWalkCoat);
    EXPECT_EQ(colourPixelsIn(shot, kWorldWalkCoat, coat.left + 1, coat.top + 1, coat.right - 1, coat.bottom - 1),
              (coat.right - coat.left - 1) * (coat.bottom - coat.top - 1))
        << where << ": something is drawn over the coat";
}

// The box of the chip row above the leader's head as the shot shows it:
// from his left edge three quarters of a chip wide, from three quarters of
// a chip above the top of his head down to it (the place's label covers the
// chip's top quarter). On a place he stands on the place's chip, so this
// is the chip above the place.
struct ShotBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    int area() const { return (right - left + 1) * (bottom - top + 1); }
};
ShotBox chipAboveLeader(cocos2d::Image* shot) {
    ShotBox box;
    if (shot == nullptr) return box;
    const float scale = static_cast<float>(shot->getHeight()) / cocos2d::Director::getInstance()->getVisibleSize().height;
    const int chipWidth = static_cast<int>(kWorldWalkChipPixels * worldnodes::kMapScaleX * scale);
    const int chipHeight = static_cast<int>(kWorldWalkChipPixels * worldnodes::kMapScaleY * scale);
    const int head = colourPixels(shot, kWorldWalkSkin).top;
    box.left = colourPixels(shot, kWorldWalkCoat).left;
    box.right = box.left + chipWidth * 3 / 4 - 1;
    box.top = head - chipHeight * 3 / 4;
    box.bottom = head - 1;
    return box;
}
int colourPixelsIn(cocos2d::Image* shot, const WorldRgb& rgb, const ShotBox& box) {
    return colourPixelsIn(shot, rgb, box.left, box.top, box.right, box.bottom);
}

// A place's name as the picture shows it where it crosses a lamp post at
// (column, row): the whole name is in the picture, and where it crosses the
// post it is drawn over it, each letter set off from the post's iron and
// lit glass by the name's dark rim.
constexpr int kWorldWalkNameOverPostPixels = 100;
void expectNameOverLampPost(const char* name, int column, int row, const char* shotName) {
    cocos2d::Label* label = apptest::labelWithText(name);
    ASSERT_NE(label, nullptr) << "no label reads " << name;
    const apptest::LabelDrawing drawing = apptest::labelDrawing(label);
    cocos2d::Image* under = apptest::sceneUnderLabel(label);
    cocos2d::Image* shot = apptest::sceneShot(shotName, "MERIDIAN_SHOT_DIR");
    ASSERT_NE(shot, nullptr);
    const apptest::LabelShown whole = apptest::labelShownIn(drawing, shot, under);
    EXPECT_TRUE(whole.inPicture()) << name << " is not in the picture: " << whole.shown << " of " << whole.pixels;
    const apptest::PictureBox post = apptest::worldChipBox(*shot, column, row);
    const apptest::LabelShown overPost = apptest::labelShownIn(drawing, shot, under, post);
    EXPECT_GE(overPost.pixels, kWorldWalkNameOverPostPixels) << name << " does not cross the lamp post";
    EXPECT_GE(overPost.shown, apptest::kLabelShownShare * overPost.pixels)
        << "the lamp post is drawn over " << name << ": " << overPost.shown << " of " << overPost.pixels;
    EXPECT_EQ(apptest::lettersWithoutRim(drawing, label->getTextColor(), post), 0)
        << "letters of " << name << " run into the lamp post";
}

int sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The words a world button shows on it (its visible labels, joined).
std::string buttonWordShown(cocos2d::Node* button) {
    std::string shown;
    for (cocos2d::Node* child : button->getChildren()) {
        auto* label = dynamic_cast<cocos2d::Label*>(child);
        if (label != nullptr && label->isVisible()) shown += label->getString();
    }
    return shown;
}

// From the saved start on the field to the world walking on the island: the
// gate at the end of the field's last map hands the world result and the
// world's entry point (its map data comes with the field's map jumps).
// With dovJoined the party is the one after the first fight (the field's
// script will put Dov in it).
bool enterDemoWorld(apptest::PadWalk& walk, bool dovJoined, int entryRow = kWorldWalkEntryRow) {
    if (!apptest::walkSavedGameToCottage(walk, kWorldWalkLimit)) return false;
    if (dovJoined) gameWork->playData.partyOrder[1] = demoworld::kFollowerCharacter;
    gameWork->playData.mapId = demoworld::kWorldMap;
    gameWork->playData.entryX = kWorldWalkEntryColumn;
    gameWork->playData.entryY = entryRow;
    gameWork->playData.entryDirection = 1;
    SceneFlow::advance(1);
    return walk.run({waitForScene(kSceneWorld, kWorldWalkLimit), idle(kWorldWalkFrames)});
}

TEST(DemoWalkWorldGLTest, TheLeaderWalksTheIslandAndTheMenuComesBackToIt) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(enterDemoWorld(walk, false)) << walk.failure();
        WorldScene* world = apptest::runningLayer<WorldScene>();
        ASSERT_NE(world, nullptr);
        WorldImpl& impl = *world->impl;
        EXPECT_EQ(impl.leaving, 0);
        EXPECT_EQ(memoryImage->read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeWalk));
        EXPECT_EQ(activeVirtualStick, static_cast<VirtualStick*>(world->stick));
        // The world's event script fades the picture in from black over a
        // second and then counts in its object.
        ASSERT_NE(world->fadeLayer, nullptr);
        EXPECT_LT(world->fadeLayer->getOpacity(), 255);
        ASSERT_TRUE(walk.run({idle(kWorldWalkFadeFrames)})) << walk.failure();
        EXPECT_EQ(world->fadeLayer->getOpacity(), 0);
        const uint32_t script = worldScriptObject();
        ASSERT_NE(script, 0u);
        EXPECT_GE(scriptCount(script), 1u);
        EXPECT_EQ(impl.scriptFaults, 0);

        // The leader stands at the entry point and shows.
        const uint32_t player = worldPlayerObject();
        ASSERT_NE(player, 0u);
        EXPECT_EQ(playerX(player), static_cast<int>(kWorldWalkEntryColumn * kWorldWalkTilePixels));
        EXPECT_EQ(playerY(player), static_cast<int>(kWorldWalkEntryRow * kWorldWalkTilePixels));
        EXPECT_GE(coatPixels(apptest::sceneShot("world-stand", "MERIDIAN_SHOT_DIR")), kWorldWalkFigurePixels);
        // The standard look shows the two right buttons, each with its word.
        ASSERT_NE(world->menu, nullptr);
        const int32_t look = gameWork->optionData.classicUi;
        gameWork->optionData.classicUi = 0;
        ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
        apptest::sceneShot("world-buttons", "MERIDIAN_SHOT_DIR");
        for (cocos2d::MenuItemSprite* button : {world->menu->topRightButton, world->menu->bottomRightButton}) {
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible());
            EXPECT_NE(buttonWordShown(button), "") << "a world button without its word";
        }
        gameWork->optionData.classicUi = look;

        // Eight directions, one grid step or two each, back where it began.
        const struct {
            uint32_t buttons;
            int dx, dy;
        } moves[] = {
            {PadButton::kUp, 0, -1},
            {PadButton::kDown, 0, 1},
            {PadButton::kLeft, -1, 0},
            {PadButton::kRight, 1, 0},
            {PadButton::kUp | PadButton::kLeft, -1, -1},
            {PadButton::kDown | PadButton::kRight, 1, 1},
            {PadButton::kUp | PadButton::kRight, 1, -1},
            {PadButton::kDown | PadButton::kLeft, -1, 1},
        };
        for (const auto& m : moves) {
            const int x0 = playerX(player);
            const int y0 = playerY(player);
            ASSERT_TRUE(walk.run({hold(m.buttons, kWorldWalkHoldFrames), idle(kWorldWalkSettleFrames)})) << walk.failure();
            const int dx = playerX(player) - x0;
            const int dy = playerY(player) - y0;
            EXPECT_EQ(sign(dx), m.dx) << m.buttons;
            EXPECT_EQ(sign(dy), m.dy) << m.buttons;
            EXPECT_EQ(dx % static_cast<int>(kWorldWalkTilePixels), 0) << m.buttons;
            EXPECT_EQ(dy % static_cast<int>(kWorldWalkTilePixels), 0) << m.buttons;
        }
        EXPECT_GE(coatPixels(apptest::sceneShot("world-walk", "MERIDIAN_SHOT_DIR")), kWorldWalkFigurePixels);

        // Down to the shore: the open sea stops the leader.
        ASSERT_TRUE(walk.run({hold(PadButton::kDown, kWorldWalkToShoreFrames), idle(kWorldWalkSettleFrames)}))
            << walk.failure();
        const int shoreX = playerX(player);
        const int shoreY = playerY(player);
        EXPECT_GT(shoreY, static_cast<int>(kWorldWalkEntryRow * kWorldWalkTilePixels));
        const int below = shoreY / static_cast<int>(kWorldWalkTilePixels);
        const int column = shoreX / static_cast<int>(kWorldWalkTilePixels);
        EXPECT_NE((impl.tileAttributeAt(column - 1, below) | impl.tileAttributeAt(column, below)) & 3, 0)
            << "the tiles below the leader block";
        ASSERT_TRUE(walk.run({hold(PadButton::kDown, kWorldWalkHoldFrames), idle(kWorldWalkSettleFrames)}))
            << walk.failure();
        EXPECT_EQ(playerY(player), shoreY);
        // Diagonally along the shore only the free part of the step is made.
        ASSERT_TRUE(walk.run({hold(PadButton::kDown | PadButton::kLeft, kWorldWalkHoldFrames),
                              idle(kWorldWalkSettleFrames)}))
            << walk.failure();
        EXPECT_EQ(playerY(player), shoreY);
        EXPECT_LE(playerX(player), shoreX);
        EXPECT_GE(coatPixels(apptest::sceneShot("world-shore", "MERIDIAN_SHOT_DIR")), kWorldWalkFigurePixels);

        // The menu button asks for the menu: it is pushed over the world;
        // leaving it brings the world back walking and running.
        const uint32_t countBeforeMenu = scriptCount(script);
        ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kY, kSceneMenu, kWorldWalkLimit)})) << walk.failure();
        ASSERT_TRUE(walk.run({
            tapUntilScene(PadButton::kCancel, kSceneWorld, kWorldWalkLimit),
            idle(kWorldWalkFrames),
        })) << walk.failure();
        ASSERT_EQ(apptest::runningLayer<WorldScene>(), world);
        EXPECT_EQ(impl.leaving, 0);
        EXPECT_EQ(memoryImage->read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeWalk));
        EXPECT_GE(scriptCount(script), countBeforeMenu);
        EXPECT_EQ(activeVirtualStick, static_cast<VirtualStick*>(world->stick));
        EXPECT_EQ(worldPlayerObject(), player);
        const int yBeforeUp = playerY(player);
        ASSERT_TRUE(walk.run({hold(PadButton::kUp, kWorldWalkHoldFrames), idle(kWorldWalkSettleFrames)}))
            << walk.failure();
        EXPECT_LT(playerY(player), yBeforeUp);
    });
}

// A suite of its own: ctest runs each display suite as one test, and the two
// walks together came near its time limit on a busy machine.
TEST(DemoWalkWaymarkGLTest, DovFollowsTheWaymarkLightsItsLanternAndThePlaceIsNamed) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(enterDemoWorld(walk, true, kWorldWalkGrassRow)) << walk.failure();
        ASSERT_TRUE(walk.run({idle(kWorldWalkFadeFrames)})) << walk.failure();
        WorldScene* world = apptest::runningLayer<WorldScene>();
        ASSERT_NE(world, nullptr);
        ASSERT_NE(world->worldMap, nullptr);
        WorldImpl& impl = *world->impl;
        const uint32_t player = worldPlayerObject();
        ASSERT_NE(player, 0u);
        // The script made a follower for each party slot behind the leader;
        // Dov's stands on the leader's cell, the empty slot's never moves.
        const uint32_t dov = worldFollowerObject(1);
        ASSERT_NE(dov, 0u);
        EXPECT_NE(worldFollowerObject(2), 0u);
        EXPECT_EQ(playerX(dov), playerX(player));
        EXPECT_EQ(playerY(dov), playerY(player));
        EXPECT_EQ(memoryImage->read8(kWorldWalkPlaceNumber), 0u);

        // East along the row: Dov walks after the leader and stays behind him.
        ASSERT_TRUE(walk.run({hold(PadButton::kRight, kWorldWalkEastFrames), idle(kWorldWalkCatchUpFrames)}))
            << walk.failure();
        const int entryX = static_cast<int>(kWorldWalkEntryColumn * kWorldWalkTilePixels);
        EXPECT_GT(playerX(player), entryX);
        EXPECT_GT(playerX(dov), entryX) << "Dov has not moved";
        EXPECT_LT(playerX(dov), playerX(player));
        EXPECT_EQ(playerY(dov), playerY(player));
        EXPECT_EQ(memoryImage->read8(kWorldWalkProbeState), 0u) << "the waymark fired early";
        cocos2d::Image* party = apptest::sceneShot("world-follow", "MERIDIAN_SHOT_DIR");
        const FigureShown onGrass = figureShown(party);
        const ColourPixels leaderPixels = colourPixels(party, kWorldWalkCoat);
        const ColourPixels dovPixels = colourPixels(party, kWorldWalkFollowerCoat);
        EXPECT_GE(leaderPixels.count, kWorldWalkFigurePixels);
        EXPECT_GE(dovPixels.count, kWorldWalkFigurePixels);
        EXPECT_LT(dovPixels.meanX, leaderPixels.meanX) << "Dov is drawn behind the leader";

        // On along the row to the lamp post below it: the waymark's event
        // starts once the leader is beside it (the post's cell stops
        // answering); the party stands while it runs and the lantern lights
        // on the cell above the milestone.
        for (int n = 0; n < kWorldWalkMaxNudges && memoryImage->read8(kWorldWalkProbeState) == 0; ++n) {
            ASSERT_TRUE(walk.run({hold(PadButton::kRight, kWorldWalkNudgeFrames)})) << walk.failure();
        }
        ASSERT_EQ(memoryImage->read8(kWorldWalkProbeState), 1u) << "the waymark's event did not start";
        EXPECT_NE(worldScriptObject(kWorldWalkWaymarkFirst, kWorldWalkWaymarkLast), 0u);
        EXPECT_FALSE(waymarkCellAnswers(waymarkPostRecord())) << "the event cell fires once";
        EXPECT_EQ(world->worldMap->layoutCellAt(kWorldWalkLandLayer, demoworld::kLanternRow, demoworld::kLanternColumn),
                  demoworld::kLandDarkLantern);
        ASSERT_TRUE(walk.run({idle(kWorldWalkSettleFrames)})) << walk.failure();
        EXPECT_EQ(gameWork->commonData.lastFacingAnimation, kWorldWalkStandRight);
        cocos2d::Image* waiting = apptest::sceneShot("world-waymark", "MERIDIAN_SHOT_DIR");
        const int glowBefore = colourPixels(waiting, kWorldWalkGlow).count;
        EXPECT_GE(colourPixels(waiting, kWorldWalkCoat).count, kWorldWalkFigurePixels) << "the leader shows";
        EXPECT_GE(colourPixels(waiting, kWorldWalkFollowerCoat).count, kWorldWalkFigurePixels) << "Dov shows";
        const int standX = playerX(player);
        for (int n = 0; n < kWorldWalkEventFrames && memoryImage->read8(kWorldWalkProbeState) != 0; ++n) {
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
        }
        ASSERT_EQ(memoryImage->read8(kWorldWalkProbeState), 0u) << "the waymark's event did not end";
        EXPECT_EQ(playerX(player), standX);
        EXPECT_EQ(world->worldMap->layoutCellAt(kWorldWalkLandLayer, demoworld::kLanternRow, demoworld::kLanternColumn),
                  demoworld::kLandLitLantern);
        for (int record = 0; record < demoworld::kWaymarkCells; ++record) {
            EXPECT_FALSE(waymarkCellAnswers(record)) << "the waymark's cell " << record << " would fire again";
        }
        cocos2d::Image* lit = apptest::sceneShot("world-lantern", "MERIDIAN_SHOT_DIR");
        EXPECT_GE(colourPixels(lit, kWorldWalkGlow).count - glowBefore, kWorldWalkLanternPixels) << "the lantern does not light";
        EXPECT_GE(colourPixels(lit, kWorldWalkCoat).count, kWorldWalkFigurePixels) << "the leader shows";
        EXPECT_EQ(impl.scriptFaults, 0);

        // Over the waymark again: it does not fire a second time.
        ASSERT_TRUE(walk.run({hold(PadButton::kRight, kWorldWalkHoldFrames), idle(kWorldWalkSettleFrames)}))
            << walk.failure();
        EXPECT_GT(playerX(player), standX);
        EXPECT_EQ(memoryImage->read8(kWorldWalkProbeState), 0u);

        // Up to the road and east to its end: the label names the place.
        EXPECT_FALSE(world->worldMap->placeLabel->isVisible());
        ASSERT_TRUE(walk.run({hold(PadButton::kUp, kWorldWalkToRoadFrames), idle(kWorldWalkSettleFrames)}))
            << walk.failure();
        for (int n = 0; n < kWorldWalkMaxNudges && memoryImage->read8(kWorldWalkPlaceNumber) == 0; ++n) {
            ASSERT_TRUE(walk.run({hold(PadButton::kRight, kWorldWalkNudgeFrames)})) << walk.failure();
        }
        ASSERT_TRUE(walk.run({idle(kWorldWalkSettleFrames)})) << walk.failure();
        EXPECT_EQ(memoryImage->read8(kWorldWalkPlaceNumber), static_cast<uint32_t>(demoworld::kEastPlaceNumber));
        EXPECT_EQ(playerX(player) / kWorldWalkChipPixels, demoworld::kEastPlaceColumn);
        expectNameOverLampPost(demoworld::kEastPlaceName, demoworld::kFordLampColumn, demoworld::kFordLampRow,
                               "world-place-name");
        // On the place the leader stands on the ford, whole, the river
        // running past above him; the grass round it shows in two shades.
        cocos2d::Image* ford = apptest::sceneShot("world-place", "MERIDIAN_SHOT_DIR");
        expectFigureWhole(ford, onGrass, "on Cinder Ford");
        const ShotBox river = chipAboveLeader(ford);
        EXPECT_GE(kWorldWalkWaterShare * (colourPixelsIn(ford, kWorldWalkWater, river) +
                                          colourPixelsIn(ford, kWorldWalkRipple, river)),
                  river.area())
            << "no river above the ford";
        EXPECT_GE(colourPixels(ford, kWorldWalkGrass).count, kWorldWalkGrassPixels);
        EXPECT_GE(colourPixels(ford, kWorldWalkGrassDark).count, kWorldWalkGrassPixels);
        // Back west off the place: the label hides; east again names it.
        ASSERT_TRUE(walk.run({hold(PadButton::kLeft, kWorldWalkOffPlaceFrames), idle(kWorldWalkSettleFrames)}))
            << walk.failure();
        EXPECT_EQ(memoryImage->read8(kWorldWalkPlaceNumber), 0u);
        EXPECT_FALSE(world->worldMap->placeLabel->isVisible());
        ASSERT_TRUE(apptest::walkRoadToCinderFord(walk));
        ASSERT_TRUE(walk.run({idle(kWorldWalkSettleFrames)})) << walk.failure();

        // The decide button enters the place: the world fades out, keeps
        // its state for the way back and the field opens Cinder Ford's map
        // with the party on its east end, Dov still in it.
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kWorldWalkNudgeFrames)})) << walk.failure();
        EXPECT_EQ(memoryImage->read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeEntrance));
        ASSERT_TRUE(walk.run({waitForScene(kSceneField, kWorldWalkLimit), idle(kWorldWalkFrames)})) << walk.failure();
        EXPECT_EQ(gameWork->playData.mapId, demoworld::kCinderFordMap);
        EXPECT_EQ(gameWork->playData.returnMapId, demoworld::kWorldMap);
        EXPECT_EQ(gameWork->playData.partyOrder[1], demoworld::kFollowerCharacter);
        auto* field = apptest::runningLayer<FieldScene>();
        ASSERT_NE(field, nullptr);
        const AtelObject* leader = field->fieldContext->leaderObject();
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->v[atelword::kTileX], demoworld::kCinderFordEntryColumn);
        EXPECT_EQ(leader->v[atelword::kTileY], demoworld::kCinderFordEntryRow);
        EXPECT_EQ(leader->v[atelword::kDirection], demoworld::kCinderFordEntryFacing);
    });
}

// Arriving from Lantern Row's gate: the world's music plays, the label
// names the Lantern Row Gate place two steps up, where the leader stands
// whole in front of the place, and its decide button fades the world out
// and leads back to Lantern Row, in front of its gate.
TEST(DemoWalkGateGLTest, TheWorldPlaysItsMusicAndTheGatePlaceLeadsBackToLanternRow) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::enterWorldAtGate(walk, false)) << walk.failure();
        WorldScene* world = apptest::runningLayer<WorldScene>();
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(soundPort()->soundPortState.currentMusic, demoworld::kWorldMusic);
        EXPECT_TRUE(isPortMusicPlaying()) << "the world's music bank did not start";
        EXPECT_EQ(apptest::roadLeaderColumn(), demoworld::kWestPlaceColumn);
        EXPECT_EQ(apptest::roadPlaceNumber(), 0u);
        const FigureShown onGrass = figureShown(apptest::sceneShot("world-gate-arrival", "MERIDIAN_SHOT_DIR"));
        EXPECT_GT(onGrass.skin, 0);
        EXPECT_GE(onGrass.coat, kWorldWalkFigurePixels);
        EXPECT_GT(onGrass.boots, 0);

        // On the place the leader stands whole at the street's end, below
        // the last cottage of the row with its lit windows.
        ASSERT_TRUE(apptest::walkUpToGatePlace(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({idle(kWorldWalkSettleFrames)})) << walk.failure();
        EXPECT_TRUE(apptest::textInPicture(demoworld::kWestPlaceName, "world-gate-name")) << "the gate's name is not drawn";
        cocos2d::Image* gate = apptest::sceneShot("world-gate", "MERIDIAN_SHOT_DIR");
        expectFigureWhole(gate, onGrass, "on the place");
        const ShotBox cottage = chipAboveLeader(gate);
        EXPECT_GE(colourPixelsIn(gate, kWorldWalkWall, cottage), kWorldWalkWallPixels) << "no cottage above the gate";
        EXPECT_GE(colourPixelsIn(gate, kWorldWalkGlow, cottage), kWorldWalkWindowPixels) << "no lit window above the gate";

        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), waitForScene(kSceneField, kWorldWalkLimit), idle(kWorldWalkFrames)}))
            << walk.failure();
        EXPECT_EQ(gameWork->playData.mapId, demoworld::kLanternRowMap);
        EXPECT_NE(soundPort()->soundPortState.currentMusic, demoworld::kWorldMusic) << "the world's music stopped on the way out";
        auto* field = apptest::runningLayer<FieldScene>();
        ASSERT_NE(field, nullptr);
        const AtelObject* leader = field->fieldContext->leaderObject();
        if (leader != nullptr) {
            EXPECT_EQ(leader->v[atelword::kTileX], demoworld::kLanternRowEntryColumn);
            EXPECT_EQ(leader->v[atelword::kTileY], demoworld::kLanternRowEntryRow);
        }
    });
}

// The row Lantern Row's gate puts the party on runs just below the road:
// walked east with the pad alone (the waymark on the way holds the party a
// moment), it crosses the river on the shallows below the stepping stones.
// The label names Cinder Ford there, drawn over the leader standing on the
// shallows, and the decide button goes in, as on the stones.
TEST(DemoWalkFordShallowsGLTest, TheRowFromTheGateCrossesOnTheShallowsWhereTheFordIsNamedAndEntered) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::enterWorldAtGate(walk, true)) << walk.failure();
        const int arrivalRow = apptest::roadLeaderRow();
        ASSERT_EQ(arrivalRow, demoworld::kGateArrivalRow / 2);
        const uint32_t player = worldPlayerObject();
        ASSERT_NE(player, 0u);
        const int arrivalY = playerY(player);

        ASSERT_TRUE(apptest::nudgeUntil(walk, PadButton::kRight, [] {
            return apptest::roadPlaceNumber() == demoworld::kEastPlaceNumber ||
                   apptest::roadLeaderColumn() > demoworld::kEastPlaceColumn + 1;
        })) << walk.failure();
        ASSERT_EQ(apptest::roadPlaceNumber(), static_cast<uint32_t>(demoworld::kEastPlaceNumber))
            << "the party crossed the river on the shallows and the ford was not named";
        ASSERT_TRUE(walk.run({idle(kWorldWalkSettleFrames)})) << walk.failure();
        EXPECT_EQ(playerY(player), arrivalY) << "the party left the row it arrived on";
        EXPECT_EQ(apptest::roadLeaderColumn(), demoworld::kEastPlaceColumn);
        WorldScene* world = apptest::runningLayer<WorldScene>();
        ASSERT_TRUE(world != nullptr && world->worldMap != nullptr);
        EXPECT_EQ(world->worldMap->layoutCellAt(kWorldWalkLandLayer, demoworld::kFordShallowsRow,
                                                apptest::roadLeaderColumn()),
                  demoworld::kLandFordShallows)
            << "the leader is not over the shallows";
        EXPECT_EQ(apptest::roadPlaceNumber(), static_cast<uint32_t>(demoworld::kEastPlaceNumber));
        EXPECT_TRUE(apptest::textInPicture(demoworld::kEastPlaceName, "world-ford-shallows-name"))
            << "the ford's name is not drawn";
        cocos2d::Image* shallows = apptest::sceneShot("world-ford-shallows", "MERIDIAN_SHOT_DIR");
        EXPECT_GE(coatPixels(shallows), kWorldWalkFigurePixels) << "the leader does not show";

        // The decide button goes in: Cinder Ford's map, the party at its
        // east end.
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), waitForScene(kSceneField, kWorldWalkLimit), idle(kWorldWalkFrames)}))
            << walk.failure();
        EXPECT_EQ(gameWork->playData.mapId, demoworld::kCinderFordMap);
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileX), demoworld::kCinderFordEntryColumn);
        EXPECT_EQ(apptest::fieldLeaderTile(atelword::kTileY), demoworld::kCinderFordEntryRow);
    });
}

}  // namespace
