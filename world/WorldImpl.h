// The world's translated-code context: the register record of the console
// world routines plus the state the world keeps between frames. The world
// scene owns exactly one and runs update once per rendered frame; update
// turns frame time into 1..10 logic steps of 1/60 s and runs the mode
// switch, whose frame step runs the object loop once per step.
//
// Everything the world decides leaves it through SceneFlow::advance
// (handResult) or through the fields the world scene reads every frame
// (fadeRequest, minimapOpen, leaving) and the one the layer above it reads
// (unloadableFile).
//
// The class keeps the world's state, its frame and mode switch, the
// dispatchers and its exits. The routines are free functions over it, one
// namespace and header per area, in the folder that holds them: world/
// (WorldMath.h, WorldLoading.h, WorldStart.h, WorldBankImages.h,
// WorldExits.h, WorldAreaMusic.h), world/effects/WorldEffectTasks.h,
// world/map/ (WorldGraphics.h, WorldScrollLayers.h), world/objects/
// (WorldObjectMotion.h, WorldObjectDraw.h), world/party/ (WorldSelector.h,
// WorldFollower.h, WorldPlayerMoves.h, WorldLocation.h) and world/script/
// (WorldScriptRun.h, WorldEventNatives.h), beside the older ones there
// (WorldCarrier.h, WorldFormation.h, WorldScreenOverlays.h, ...).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/WorldAsmSlots.h"
#include "world/effects/LineScatter.h"
#include "world/effects/WorldOverlayState.h"
#include "world/effects/WorldPerspectiveState.h"
#include "world/party/WorldFlightState.h"
#include "world/party/WorldRideState.h"

class GameWork;
class MemoryImage;
class WorldMapPort;
namespace cocos2d {
class Image;
}

// Results the world hands to the scene flow.
enum WorldResult : int {
    kWorldResultTitle = 0,        // back to the title (a button ends the title's demo)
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

    // The next byte of the world's random sequence.
    int randomByte();

    // Per logic step: hide all console sprites.
    void hideAllSprites();

    // Helpers on the current object (the record at word 0x2E04E).
    uint32_t currentObject() const;
    uint32_t objectField(uint32_t field) const;

    // World start-up on the work area the field leaves behind.
    void initWorld();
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

    // The trackers of the object motion (the object slots and the sprite
    // list are world/objects/WorldObjectSlots.h).
    static constexpr int kPairTrackers = 2;
    static constexpr int kFollowTrackers = 3;

    // Sprite chips and picture registrations (world/map/WorldGraphics.h).
    static constexpr int kChipCount = 512;
    static constexpr int kMaxRegistrations = 10;

    // The opcodes one script run and one object loop's step may execute
    // (world/script/WorldScriptRun.h).
    static constexpr int32_t kMaxScriptOpsPerRun = 10000;
    static constexpr int32_t kMaxScriptOpsPerStep = 2 * kMaxScriptOpsPerRun;

    // The player's walk (world/party/WorldPlayerMoves.h).
    int32_t walkDirection = 0;  // 0 up, 1 down, 2 left, 3 right, 4..7 up-left, up-right, down-left, down-right
    int32_t probeX = 0;         // the grid point the last event-tile probe read
    int32_t probeY = 0;
    uint8_t probePending = 0;   // 1 when that probe found an event tile

    // What the steered carriers keep between steps (their routines are
    // world/party/WorldCarrier.h and WorldFormation.h).
    WorldFlightState flight;
    // Which members have counted themselves off the carrier they are leaving
    // (world/party/WorldLeaving.h).
    WorldRideState ride;

    WorldMapPort* worldMap = nullptr;
    float dtRemainder = 0.0f;
    float frameSeconds = 0.0f;  // dt the map layer and overlays get this frame
    uint8_t weatherVisible = 1;
    uint8_t redrawLatch = 1;
    int32_t mapFlags = 0;  // colour-math enable word for the map layer
    uint32_t colours[kColourCount] = {};  // RGBA of the world's colour table
    uint8_t leaving = 0;
    // The file whose absence leaves the world loaded last without its event
    // script, which fades it in (empty: none). The world runs on; the layer
    // that owns the scene changes reads it to tell the player and offer the
    // title.
    std::string unloadableFile;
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
    // The screen overlays' state (their routines are
    // world/effects/WorldScreenOverlays.h).
    WorldOverlayState overlay;
    // Set by refreshLayer for the special view of world 7.
    uint8_t worldSevenMark = 0;
    LineScatter lineWipe;
    struct PairTracker {
        int32_t object = -1;  // record offset, -1 none
        int32_t velocityX = 0;
        int32_t velocityY = 0;
        int32_t stepCount = 0;
        uint8_t active = 0;
    };
    struct FollowTracker {
        int32_t object = -1;
        int32_t stepCount = 0;
    };
    PairTracker pairTrackers[kPairTrackers];
    FollowTracker followTrackers[kFollowTrackers];
    // Start-up values of the world logic and the context's status mode.
    int32_t statusMode = 0;
    int32_t logicWordA = 0;
    int32_t logicWordB = 0;
    // Bank loading: the perspective picture (owned), the extra colours and
    // the palette bytes kept for later copies.
    uint8_t perspectiveOn = 0;
    cocos2d::Image* perspectivePicture = nullptr;
    std::vector<uint32_t> extraColours;
    std::vector<uint8_t> savedPaletteBytes;
    std::vector<uint8_t> altPaletteBytes;
    // Chip table: (picture type << 16) | (x << 8) | y per sprite chip.
    int32_t chipTable[kChipCount] = {};
    struct PictureRegistration {
        int32_t offset = 0;
        int32_t type = 0;
    };
    PictureRegistration registrations[kMaxRegistrations];
    int32_t registrationCount = 0;
    int32_t transferCounter = 0;
    // Screen position of each console sprite (x low 16 bits, y high, both
    // signed), written by the display-list builder.
    int32_t spritePositions[kChipCount / 4] = {};
    int32_t wrapCopyOn = 0;  // chips 66..95 and 128 on are drawn again 160 pixels left
    int32_t cropLineX = 0;
    int32_t cropLineY = 0;
    int32_t spriteCutDepth = 32;
    // Faults logged once per visit.
    uint8_t haltLogged = 0;
    uint8_t spriteDropLogged = 0;
    int32_t scriptFaults = 0;
    // The script budget of the object loop's running step.
    struct StepScriptBudget {
        bool running = false;
        bool spentLogged = false;
        int32_t left = 0;
    };
    StepScriptBudget stepScriptBudget;

    // What the destination selector's start answers when it is refused or
    // no record is free (world/party/WorldSelector.h).
    static constexpr int32_t kNoSelector = -1;
    // The place label (world/party/WorldLocation.h): the place the label's
    // text was made for (-1 none yet) and that text:
    // made again only when the place changes.
    int32_t placeLabelPlace = -1;
    std::string placeLabelText;

    // The object steps' layer that scrolls the map (layers 1 and 2 and the
    // third layer's word; world/objects/WorldObjectMotion.h), and the Y
    // references of the stripe effect and opcode 83.
    static constexpr int kStepScrollsMap = -1;
    int32_t liftBaseY = 0;
    int32_t stripeBaseY = 0;
    int32_t startBaseY = 0;

    // The perspective view's line records and tilt latch (its routines are
    // world/effects/WorldPerspectiveView.h).
    WorldPerspectiveState perspective;

private:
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
