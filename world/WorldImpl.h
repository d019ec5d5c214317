// The world's translated-code context: the register record of the console
// world routines plus the state the world keeps between frames. The world
// scene owns exactly one and runs update once per rendered frame; update
// turns frame time into 1..10 logic steps of 1/60 s and runs the mode
// switch, whose frame step runs the object loop once per step.
//
// Everything the world decides leaves it through SceneFlow::advance
// (handResult) or through the fields the world scene reads every frame
// (fadeRequest, minimapOpen, leaving).
#pragma once

#include <cstdint>
#include <functional>

#include "world/LineScatter.h"
#include "world/WorldAsmSlots.h"
#include "world/WorldOverlayState.h"

class GameWork;
class MemoryImage;
class WorldMapPort;

// Results the world hands to the scene flow.
enum WorldResult : int {
    kWorldResultField = 1,        // enter a field location (the scene is replaced)
    kWorldResultWorld = 2,        // a fresh world
    kWorldResultMenu = 3,         // the field menu, pushed over the world
    kWorldResultClearSave = 4,    // the ending's clear-result save (replaced)
    kWorldResultEraSelect = 5,    // the destination selection, pushed over the world
};

class WorldImpl : public WorldAsm {
public:
    // Logic steps run per rendered frame at most, and the length of one.
    static constexpr int kMaxStepsPerFrame = 10;
    static constexpr float kStepSeconds = 1.0f / 60.0f;
    // A frame longer than this counts as one step (a stall never replays).
    static constexpr float kLongFrameSeconds = 0.2f;
    static constexpr int kColourCount = 272;
    static constexpr int kScanlineBufferBytes = 896;

    WorldImpl(MemoryImage* image, GameWork* work);
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;
    ~WorldImpl();

    // A frame longer than kLongFrameSeconds counts as one step.
    static float clampFrameSeconds(float dt) { return dt > kLongFrameSeconds ? kStepSeconds : dt; }
    // One rendered frame: steps, mode switch, map layer and overlays.
    void update(float dt);
    // The steps a frame of dt seconds runs (updates stepsThisFrame and
    // dtRemainder); the first frame after construction runs one step and
    // reports dt as 0 through frameSeconds.
    void takeFrameTime(float dt);
    // The mode switch: the menu's return, the frame step, then the action
    // of the world mode byte (exits, menu, minimap, era selection, ending).
    void runMode();
    // One frame of the world logic: registers, input, the logic steps,
    // camera, sprites, colour math and windows.
    void frameStep();
    // The object loop of one logic step over the 64 records.
    void updateObjects();
    // Dispatchers keyed by the console routine address (tables A, B, C).
    void objectBehaviour(int routine);
    void eventNativeCall();
    void eventNativeCall2();
    // Tile-attribute query of the map layer: the 4-bit attribute of the tile
    // at column col, row row.
    int tileAttributeAt(int col, int row);
    // Hands a result to the scene flow; results that replace the scene (1
    // and 4) stop the world from updating and drawing.
    void handResult(int result);
    static void setResultSinkForTest(std::function<void(int)> sink);

    // Shared routines of the behaviours.
    void sin256();
    static int sin1024Of(const uint8_t* table, int value);
    void sin1024(int32_t& value);
    void angleTo();
    void rectOutcode();
    int randomByte();

    // Scroll layers: word 0x2E000 names the layer (1..3), byte 0x2E001 the
    // signed pixels to scroll; refreshLayer redraws the layer at its tile
    // position and places the map's view there.
    void scrollLayerX();
    void scrollLayerY();
    void refreshLayer();

    // Per logic step: empty the display list and hide all console sprites.
    void resetSpriteLinks();
    void hideAllSprites();

    // Helpers on the current object (the record at word 0x2E04E).
    uint32_t currentObject() const;
    uint32_t objectField(uint32_t field) const;

    WorldMapPort* worldMap = nullptr;
    float dtRemainder = 0.0f;
    float frameSeconds = 0.0f;  // dt the map layer and overlays get this frame
    uint8_t weatherVisible = 1;
    uint8_t redrawLatch = 1;
    int32_t mapFlags = 0;  // colour-math enable word for the map layer
    uint32_t colours[kColourCount] = {};  // RGBA of the world's colour table
    uint8_t leaving = 0;
    uint8_t minimapOpen = 0;  // the minimap is open; the world waits for it
    uint8_t exitStarted = 0;  // a location exit waits for the screen to go dark
    int32_t stepsThisFrame = 0;
    int32_t stepCounter = 0;
    uint8_t hdmaOn = 0;
    uint8_t scanlineBuffer[kScanlineBufferBytes] = {};
    uint8_t firstStepOfFrame = 1;
    int32_t fadeRequest = 0;  // 0 none, 1 fade in, 2 fade out
    float fadeSeconds = 0.0f;
    int32_t menuButtons = 0;
    int32_t worldIndex = 0;
    int32_t layerVariant = 0;
    WorldOverlayState overlay;
    // Set by refreshLayer for the special view of world 7.
    uint8_t worldSevenMark = 0;
    LineScatter lineWipe;
    // The routine a stand-in last stood for, and how many ran (a routine not
    // built yet does nothing else).
    const char* lastStandIn = nullptr;
    int32_t standInCount = 0;
    // The carry an object stand-in leaves (clear: its object stays), and a
    // test's look at each stand-in as it runs.
    bool standInCarry = false;
    std::function<void(const char*)> standInHook;

    // Routines of the object behaviours and native calls.
#define WORLD_ROUTINE(name) void name();
#include "world/WorldRoutineList.h"
#undef WORLD_ROUTINE
    // World start-up on the work area the field leaves behind.
    void initWorld();
    void moveObject(int mode, int a, int b);
    void registerCharaImage(uint32_t source, int slot);
    void uploadPalettes(uint32_t source, int first, int count);
    void drawObjectSprites(int count);
    void applyColourMath(float red, int regA, int regB, float green, float blue);
    void applyWindows(int regWindow, int regMain, int regLogic);
    void updateScreenOverlays(float dt);
    // Records the loaded world in the visited-world bits that the location
    // names read (not during the title's demo).
    void markVisitedWorld();

    // The minimap of the world scene: while it is open only the map layer
    // advances; the first frame after it closed plays the cursor sound,
    // puts the world back to walking and runs no logic. True when the frame
    // is done (the minimap was or has just been open).
    bool waitForMinimap(float dt);
    // The exits that replace the world scene: a field location (flag 0
    // through the active entrance, 1 to a destination an event wrote) and
    // the ending's clear-result save.
    void enterLocation(int flag);
    void enterEnding();

private:
    void standIn(const char* routine);
    void releaseMembers();
    void copyRegisterShadows();
    void copyScanlineWords();
    void takeInput();
    void setBrightness();
    void setScanlineTransfer();
    void placeCamera();
    void slowLayerScroll();
    void locationProbe();
};
