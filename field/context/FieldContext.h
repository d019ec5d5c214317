// The field's translated-code context: the register record of the console
// routines plus the state the field engine keeps between logic frames. The
// field scene owns exactly one; the field map runs it once per display frame
// (runFrame), and step runs `logicFrames` logic frames of 1/60 s.
//
// Everything the field decides leaves it through report (reportSceneResult,
// the scene flow's way in: low byte the code, bits 8 and up the argument) or
// through fields the field scene and the field draw read every frame
// (subState, battle, menuRequest, the PlayData brightness).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime/Asm.h"
#include "core/state/FieldMapLayers.h"
#include "field/context/FieldServiceState.h"
#include "field/map/ChestAndJumpTables.h"
#include "field/render/effects/FieldEffectState.h"

class AtelInterpreter;
class Character;
struct AtelObject;
class MsgWindowPort;
class FieldBattleLayer;
class FieldMap;
class MsgWindow;
class CommonData;
struct FieldScrollData;
struct PlayData;
struct SharedStateData;
namespace platform::crt {
class RandomGenerator;
}
namespace cocos2d {
struct Color3B;
struct Rect;
class DrawNode;
class GLProgramState;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace cocos2d

// A picture of the warp effect: loaded and animated by the warp routines,
// drawn by the field draw.
struct WarpPicture {
    const char* path = nullptr;
    cocos2d::GLProgramState* state = nullptr;  // retained
    cocos2d::Texture2D* texture = nullptr;     // retained
    std::vector<uint32_t> palette;
    WarpPicture() = default;
    WarpPicture(const WarpPicture&) = delete;
    WarpPicture& operator=(const WarpPicture&) = delete;
    ~WarpPicture();
};

// Field reports to the scene flow (the low byte of the result).
enum FieldReport : int {
    kFieldReportTitle = 0,
    kFieldReportWorld = 1,
    kFieldReportFreshField = 2,
    kFieldReportStaffRoll = 3,
    kFieldReportMenu = 4,
    kFieldReportShop = 5,
    kFieldReportSave = 6,
    kFieldReportNameEntry = 7,
    kFieldReportFormation = 8,
    kFieldReportMovie = 9,
};

// Story movies the map entry plays once per field context.
constexpr int kFieldReportMovie5 = 0x509;
constexpr int kFieldReportMovie6 = 0x609;
constexpr int kFieldReportMovie7 = 0x709;

// Frame results of the field's routines.
enum FieldFrameResult : int {
    kFrameContinue = 0,
    kFrameMapChange = 1,   // enter the next map in a fresh field scene
    kFrameToTitle = 2,     // reported 0 and stopped the drawing
    kFrameEnd = 3,         // a scene report or an effect has taken over this frame
};

// PlayData::fieldRequest bits.
constexpr int kRequestBattle = 0x01;
constexpr int kRequestSound = 0x02;       // play requestSound at the leader
constexpr int kRequestDoor = 0x10;        // open the door in front
constexpr int kRequestAlignPatch = 0x20;  // align the scroll, then apply a tile patch
constexpr int kRequestLeave = 0x40;       // leave with a transition code
constexpr int kRequestMapJump = 0x80;
// PlayData::fieldDone bits.
constexpr int kDoneBattle = 0x01;
constexpr int kDoneBrightnessRamp = 0x02;
constexpr int kDoneWindowRamp = 0x08;
constexpr int kDoneHandOver = 0x40;

constexpr int kBrightnessFull = 15;
constexpr int kBrightnessBlankBit = 0x80;  // brightness shadow: forced blank
constexpr int kNoObject = 0x80;           // an empty object operand
constexpr int kSubModeSpecial = 12;       // the field sub-mode that takes over the frame loop
constexpr int kAfterBattleLost = 2;       // finishBattle: the party fell; the game over waits

class FieldContext : public Asm {
public:
    static constexpr int kObjectSlots = 64;
    static constexpr int kLogicFramesMax = 10;

    // Modes of step.
    static constexpr int kModeEntry = 0;
    static constexpr int kModeRunning = 1;
    static constexpr int kModeGameOver = 2;
    static constexpr int kModeWarp = 3;

    // transitionState: 0-2 the leave request, 3-5 the menu, 6 the return.
    static constexpr int kTransitionFade = 0;
    static constexpr int kTransitionReport = 1;
    static constexpr int kTransitionFinish = 2;
    static constexpr int kTransitionMenuFade = 3;
    static constexpr int kTransitionMenuReport = 4;
    static constexpr int kTransitionMenuRestore = 5;
    static constexpr int kTransitionResume = 6;

    // subState while running: the battle hand-over.
    static constexpr int kBattleStart = 0;
    static constexpr int kBattleRunning = 1;
    static constexpr int kBattleFinished = 2;

    FieldContext(MemoryImage* image, GameWork* work);
    FieldContext(const FieldContext&) = delete;
    FieldContext& operator=(const FieldContext&) = delete;
    ~FieldContext();

    // --- One display frame -------------------------------------------------
    // Clears skipFieldDraw, runs step, enables the active stick only while the
    // player has control and no choice is asked, then places the object
    // sprites unless they are frozen or a battle layer exists.
    void runFrame();
    // One display frame of field logic: the mode machine.
    void step();

    // The field's routines are free functions over the context, one
    // namespace and header per area beside their definitions: the frame
    // (field/logic/FieldFrameLogic.h), map entry, battle hand-over, camera,
    // collision, doors, talk, chests, warp and sub-modes in field/logic; the
    // event scripts in field/script/FieldScripts.h; the map's files and
    // jumps in field/map/FieldMapRoutines.h; the objects, party following
    // and object sprites in field/objects; the sprite passes and screen
    // effects in field/render; the hand-over steps in field/FieldTransition.h.
    // What stays here is what the layers below the logic call: the script
    // opcodes, the map load and the object code reach these through the
    // context alone.

    // --- The scene hand-over machine ------------------------------------------
    void runTransition();
    // transitionCode for a leave request byte.
    static int transitionCodeFor(int leaveRequest);
    void saveFieldForScene();
    // Stops the field picture and reports the event kind at image 0x2E384
    // (FieldSpecialEvent.cpp).
    void startSpecialEvent();

    // --- Services of the field's routines ------------------------------------
    void placeCamera(int x, int y);
    void playMapMusic(int music);
    void setupTreasures();
    void clearOpenedDoors();
    // Whether an object's touch event waits next to the leader, from object
    // `operand` down (0: from the last object); FieldApproachProbe.cpp.
    bool probeApproachEvent(int operand = 0);
    // The dash test of the held buttons (FieldDash.cpp); keeps the switch
    // state in the option data.
    bool isDashing(uint32_t held);
    // The probes of one point (1/16 pixel, 16-bit): the result of probeTerrain
    // says whether it is blocked and whether the terrain (not a chest) did it.
    struct ProbeResult {
        bool blocked = false;
        bool terrain = false;
    };
    // Loads attribute bytes A, B, C of chip (low byte column, high byte row)
    // into the scroll block; nothing is read while grid A is empty.
    void readTileAttributes(int chip);
    // Chooses the lower or upper set of the loaded attributes at point (x, y)
    // and stores it in the scroll block.
    void evalTileShape(int x, int y);

    // --- Sub-commands, items and gold (FieldSubCommands.cpp) ------------------
    // Field sub-command n (bit 7 goes to the carry) for character c and word
    // w: the result r (also image byte 0x2E4C1) and an index i.
    struct SubCommandResult {
        int r = 0;
        int i = 0;
    };
    SubCommandResult runSubCommand(int n, int c, int w);
    // Item and gold routine mode m (0-5) with operand v; the result.
    int changeItemOrGold(int m, int32_t v);

    // --- Event scripts (FieldScripts.cpp) -------------------------------------
    // The map's script interpreter (made on first use), reading and writing
    // through the field's message window.
    AtelInterpreter& atel();
    int atelObjectCount = 0;  // the object count byte of the loaded script

    // The party leader's object record; null while party slot 0 is empty.
    AtelObject* leaderObject();

    // --- Reports ---------------------------------------------------------------
    // Hands result on through reportSceneResult (the scene flow).
    void report(int result);
    // Stops the field draw for good (the scene is about to be replaced).
    void stopFieldDraw();

    // --- Data ----------------------------------------------------------------
    PlayData* playData = nullptr;
    FieldScrollData* fieldScrollData = nullptr;
    SharedStateData* sharedStateData = nullptr;
    CommonData* commonData = nullptr;

    // --- Screen effects (FieldScreenEffects.cpp) -------------------------------
    // The effects' kept nodes: one draw node and the spotlights' targets,
    // each made on first use; targetsMade counts the targets ever made.
    static constexpr int kEffectSpotHole = 0;
    static constexpr int kEffectSpotA = 1;
    static constexpr int kEffectSpotB = 2;
    static constexpr int kEffectWarpHole = 3;
    static constexpr int kEffectWave = 4;
    static constexpr int kEffectTargets = 5;
    struct EffectNodes {
        cocos2d::DrawNode* dot = nullptr;                       // retained
        cocos2d::Sprite* sprite = nullptr;                      // retained
        cocos2d::RenderTexture* targets[kEffectTargets] = {};  // retained
        int targetsMade = 0;
    };
    EffectNodes effectNodes;

    // --- The scanline wipe (FieldLineWipe.cpp) --------------------------------
    int wipeMode = 0;
    uint8_t wipeDone = 0;
    int wipeStepsLeft = 0;
    int wipeWidths[256] = {};
    int wipeSteps[256] = {};

    int storyTransitionDone = 0;  // a story movie was reported by this context's map entry
    int endingKind = 0;           // low 6 bits of the ending value while the ending phase runs
    int mode = kModeEntry;
    Character* npcCharacters[kObjectSlots] = {};  // owned; null for an empty slot
    int drawList[kObjectSlots] = {};
    int depthList[kObjectSlots] = {};
    int listCount = 0;
    uint8_t listHasKind8 = 0;
    int listKind8Count = 0;
    uint8_t spritesFrozen = 0;  // left for the world map: object sprites stay where they are
    int entryState = 0;         // mode 0: 0 entering, 1 fading in
    bool entryMetDamagedData = false;  // the last map entry met a damaged or missing file
    // The file whose absence leaves the map last loaded with nothing to show
    // and no script (empty: none). The field runs on; the layer that owns
    // the scene changes reads it to tell the player and offer the title.
    std::string unloadableFile;
    int subState = 0;           // mode 1: battle hand-over; modes 2 and 3: their own steps
    int transitionState = 0;
    int transitionCode = 0;
    uint8_t rebuildPending = 0;  // a map change asks for a fresh field scene
    int enteredMapId = 0;        // the last map entered (the previous one during an entry)
    FieldMap* fieldMap = nullptr;
    int logicFrames = 0;  // logic frames of this display frame, 1-10; 0 before the first
    int warpKind = 0;
    uint8_t warpStepped = 0;
    int scriptNumber = 0;
    int mapFlags = 0;
    uint8_t skipFieldDraw = 0;
    uint8_t decidePressed = 0;  // decide newly pressed or the screen tapped in this display frame
    uint8_t menuRequest = 0;    // written by the field scene every frame
    uint8_t decideRecent = 0;   // decide within the last four display frames
    int framesSinceDecide = 0;
    uint8_t decideLatch = 0;
    uint8_t decideLatchPrev = 0;
    uint8_t approachEventNear = 0;
    int approachCount = 0;
    int leaderLastX = 0;
    int leaderLastY = 0;
    uint8_t examineSpotFound = 0;
    int approachX = 0;
    int approachY = 0;
    uint8_t approachSeen = 0;
    int postBattleObjects[5] = {-1, -1, -1, -1, -1};  // objects shown again after a battle on map 135
    int objectMarkers[2] = {-1, -1};
    MsgWindow* msgWindow = nullptr;
    FieldBattleLayer* battle = nullptr;  // the battle layer while a battle runs
    float screenAngle = 0.0f;
    float effectPhase = 0.0f;
    int shakeX = 0;
    int shakeY = 0;
    uint8_t noDraw = 0;
    uint8_t screenEffectFlags[2] = {};  // two screen-effect switches the map reset clears
    uint8_t subMode12Active = 0;
    int subMode12State = 0;
    WarpPicture warpPictures[2];
    cocos2d::Texture2D* staffFont = nullptr;  // retained
    FieldServiceState service;  // what the service opcodes left for the field's routines
    FieldEffectState effects;   // the screen effects' switches and shapes
    TreasureTables treasureTables;
    MapJumpTables mapJumpTables;
    // Chip grids of the current map: chest index within the map's list and
    // jump record index within the map's list; 128 none.
    ChipGrid<uint8_t> treasureGrid;
    ChipGrid<uint8_t> mapJumpGrid;
    int decideHeldFrames = 0;

private:
    std::unique_ptr<AtelInterpreter> atel_;
    std::unique_ptr<MsgWindowPort> atelWindow_;
    MsgWindow* atelWindowOf_ = nullptr;  // the window atelWindow_ stands for

    // Game over sub-states.
    static constexpr int kGameOverWaiting = 2;
    static constexpr int kGameOverFading = 3;
    // The warp kind whose set-up clears the warp word.
    static constexpr int kWarpKindClearsWord = 3;
    // Maps with their own battle hand-over rules.
    static constexpr int kMapSkipsDrawAtBattle = 174;
    static constexpr int kMapWaterBattle = 140;
    static constexpr int kTerrainWater = 4;
    static constexpr int kMapDrawnAfterVisit = 173;
    static constexpr int kVarMap173State = 524;  // script variable 6, bit 0: map 173 visited
    static constexpr int kMapSkipsDrawAfterBattle = 422;
    static constexpr int kMapShowsObjectsAfterBattle = 135;

    void runBattleHandOver();
};
