// The battle engine object: the register context of every translated battle
// routine and the owner of the battle's presentation objects. The battle
// layer owns one; its logic runs on a thread of its own in lock step with
// the main thread (BattleFrameHandshake).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/BattleEffectTables.h"
#include "battle/BattleFrameHandshake.h"
#include "battle/menu/BattleMenuInput.h"
#include "battle/screen/BattleScreen.h"
#include "core/runtime/Asm.h"

class BattleMenu;
class Character;
class FieldMap;
struct BattleState;
struct BattleWork;
struct PlayData;
struct SharedStateData;
namespace cocos2d {
class Layer;
}

class SceneBattle : public Asm {
public:
    static constexpr int kUnits = 11;
    static constexpr int kPartySlots = 3;
    static constexpr int kMonsterSlots = 8;
    static constexpr int kFlashNone = 0x8000;  // flash colour word: no flash

    // Special-wait modes.
    static constexpr int kWaitFrames = 0;
    static constexpr int kWaitResults = 1;
    static constexpr int kWaitPartyPoses = 2;

    SceneBattle(MemoryImage* image, GameWork* work);
    virtual ~SceneBattle();
    SceneBattle(const SceneBattle&) = delete;
    SceneBattle& operator=(const SceneBattle&) = delete;

    // Main thread: loads the battle files, the tables and the menu, resets
    // the battle and starts the logic thread. Always true.
    bool init(cocos2d::Layer* layer);
    bool resetBattle();
    // Stops and joins the logic thread, then releases the presentation.
    virtual void shutdown();
    virtual void refreshMenu();
    // Deletes the battle's own sprite sheet and unbinds it from the screen.
    void releaseEffectCharacter();
    void onMenuDecide();
    void onMenuReturn();

    // The frame handshake (main thread: tick; logic thread: the rest).
    void startLogicThread();
    bool tick();
    bool runFrame();
    // The only blocking primitive of the logic thread (virtual so a test can
    // run the logic on one thread and count the frames instead).
    virtual void waitNextFrame();
    void readInput();
    void syncObjectPositions();
    bool isLogicParked() const { return handshake.parked(); }

    // Data tables.
    void loadEffectTables();

    // The battle random routines: range in the first value slot, low in
    // the second, result in the first (BattleRandom.cpp).

    // Frame services (BattleFrameServices.cpp).
    void runHeldFrames();
    void waitFrame();
    void endLogicFrame();
    // The frame body of the blocking waits: frameTick, the input tick,
    // waitNextFrame (no event teardown).
    void endPlainFrame();
    void runInputTick();
    void takeMessageTimerRequest();
    void playSound(int id, int parameter);
    void redoMathRegisters();
    void restoreDisplayShadows();
    void restoreSavedColors();
    int palAnimaTableOffset();
    void restoreBattlePalAnima();
    // Hands a command to the sound port through the image's port bytes.
    virtual void sendPortCommand(int command, int p1, int p2);
    // One tick of the palette animation.
    virtual void tickPalAnima();

    // Battle math on the image's work places (BattleMath.cpp).
    void sequenceFrameStep();

    // The frame routine (BattleFrameRoutine.cpp).

    // Battle events: the start's display set-up and the event selection
    // (BattleEventStart.cpp), the two-channel event-script interpreter
    // (BattleEventScript.cpp, op table BattleEventOpTable.cpp), its
    // single-store ops (BattleEventOps.cpp), flow and layer position ops
    // (BattleEventFlowOps.cpp), the colour effects (BattleEventColour.cpp)
    // and the screen set-up per event (BattleEventScreen.cpp).

    // ---- Colour, palette and screen ops and the whitening and cycle-colour
    // ---- routines (BattleColourOps.cpp); the effect op and its sub-codes
    // ---- (BattleEffectOp.cpp). setScreenEffectParams is with the sequence
    // ---- ops below.
    // The flash and colour-math state of the events (cleared by resetBattle).
    int flashLevel = 0;
    int flashPhase = 0;
    uint8_t colorMathForced = 0;
    uint8_t eventFlashPending = 0;
    // The window line buffer: per line the first and second interval,
    // (left << 8) | right, 0 for none.
    static constexpr int kWindowLines = 224;
    int32_t windowLines[kWindowLines][2] = {};

    // ---- Scanline and layer effects: the layer scroll and the field
    // ---- layers' auto-scroll (BattleLayerScroll.cpp), the shake generators
    // ---- (BattleLayerShake.cpp), the event frame, the frame-animation
    // ---- timer and the line wave (BattleEventFrames.cpp), and the scanline
    // ---- table ops with their helpers (BattleScanlineOps.cpp,
    // ---- BattleScanlineWaves.cpp). The window line buffer is built by
    // ---- buildWindowLines above (BattleEventWindowLines.cpp).
    // The frame routine's steps are virtual so a test can watch where the
    // frame routine, the frame interrupt and the battle start run them.
    virtual void applyEventFrame();
    virtual void stepFrameAnimation();
    virtual void updateLayerScroll();
    virtual void updateLayerShake();
    virtual void updateLineWaveTable();
    virtual void scrollFieldLayers();
    // ---- Event counters, levels, branches and waits (BattleEventCounterOps.cpp),
    // ---- polygon windows (BattlePolygonWindows.cpp), the rotating triangle
    // ---- objects (BattleTriangleModels.cpp) and the event arithmetic
    // ---- (BattleEventArithmetic.cpp).

    // ---- Triangle object and beam ops of the event scripts: setting,
    // ---- shifting, turning and keeping the two triangle objects
    // ---- (BattleTriangleObjects.cpp), their centre and their triangle
    // ---- windows (BattleTriangleCentre.cpp), the beam quad
    // ---- (BattleBeamQuad.cpp). The op 0xAE routine reads its operand at
    // ---- the PC; the beam quad moves the PC onto its second operand.

    // ---- Display, colour and line-wave ops of the event scripts: window
    // ---- reset, shadows, window edges, fixed colour and effect colours
    // ---- (BattleEventDisplayOps.cpp), the palette-animation channel
    // ---- (BattleEventPalAnimaOp.cpp), the line waves
    // ---- (BattleEventLineWaveOps.cpp) and the path triangle
    // ---- (BattleEventPathTriangle.cpp).
    // The triangle slot the path triangle grows next (mod 4); cleared when
    // an action sequence starts.
    int pathTriangleStep = 0;

    // ---- Circle windows (BattleCircleWindows.cpp): the set, shift, place,
    // ---- draw and box ops, the midpoint circle's half-widths, the fills of
    // ---- the relative line table and the copies into the scanline table.
    // Image place where a fill mirrors its next line (lower half of the
    // relative line table).
    uint32_t circleMirrorCursor = 0;

    // ---- Layer motion of the channel's background layer
    // ---- (BattleLayerMotion.cpp): bounce, shake table, jitter and orbit.

    // Routines of the battle flow, the AI, the sequences and the frame logic
    // the host calls; stand-ins until those are built (BattleStandIns.cpp).
    // The monsters' choice of actions at the start of the fight: resumable,
    // true once every monster has chosen.
    void frameTick();
    void vblank();
    void frameInterrupt();
    // Virtual so a test can watch where the frame routine runs it.
    virtual void runEventScripts();
    void updateObjects();

    // ---- Time gauges and the help line (BattleAtbGauges.cpp), the command
    // ---- input (BattleCommandInput.cpp), the tech and item lists
    // ---- (BattleListInput.cpp), the markers (BattleTargetCursor.cpp) and
    // ---- the target computation with its shapes (BattleAreaTargets.cpp,
    // ---- BattleAreaShapes.cpp).

    // Monster AI: script files, rule evaluation and action choice, target
    // tokens and condition ops (BattleAi*.cpp).
    // Routines of other areas the AI calls; stand-ins until they are built
    // (BattleStandIns.cpp): the distance selection of battle routine 5, the
    // unit presence update and the prepare handlers of the action ops.
    // Virtual so a test of the AI can give the rules' answers itself.
    virtual void runRangeSelection();
    // Resume records of the AI.
    int aiChooseState = 0;  // 110 while a monster's evaluation waits for frames
    bool aiChooseResume = false;
    int aiChooseMonsterId = 0;
    int aiEvalState = 0;  // 200 first condition, 202 second condition
    bool aiEvalResume = false;
    int aiEvalOpDoubled = 0;
    bool aiOverrideWalk = false;     // the berserk or confusion script's own blocks are walked
    bool aiCondFirstOfTwo = false;   // the first of a block's two conditions is running
    int aiPrepareDepth = 0;          // nesting of prepareAiAction through random branches
    uint8_t tokenSuspended = 0;
    int tokenResumeFlag = 0;
    int suspendedToken = 0;
    int token5State = 0;
    uint8_t token5Suspended = 0;

    // ---- Battle main routine, battle routines and set-up, frame waits,
    // ---- party commands, target resolution and targeting routines.
    // The battle main routine (BattleMain*.cpp): true once the battle is over.
    bool battleMain();
    // Battle routines and the set-up (BattleRoutines*.cpp, BattleSetup*.cpp).
    // Frame waits (BattleFrameWaits.cpp).
    // Party commands (BattlePartyCommands*.cpp): the resumable ones return
    // true once finished, false while their sequence or wait is pending.
    // Target resolution and targeting routines (BattleTargets*.cpp).
    // Monster movement (BattleMonsterMovement.cpp) and the units' animation
    // (BattleUnitAnimation.cpp): the slot and the member in image words.
    // Virtual so a test can see which events the flow starts.
    virtual void setBattleEvent(int eventId);
    // ---- The monster turn (BattleMonsterTurn.cpp), the monster action ops
    // ---- (BattleAiActions.cpp), the unit timer events
    // ---- (BattleUnitTimers.cpp), the unit presence (BattleUnitPresence.cpp)
    // ---- and the end-of-battle bookkeeping (BattleResultsStore.cpp).
    // Gives a member's reserved item back to the battle item list.
    // Flow routines the turn calls (BattleFlowCommands.cpp).
    // Where the turn routines continue.
    int turnStep = 0;            // monsterTurn: the step it resumes at, 0 none
    int turnStatusOffset = 0;    // monsterTurn: the status turn's two arguments
    int turnUnit = 0;            // monsterTurn: the unit of the step that resumes
    int turnReactionSlot = 0;    // monsterTurn: the slot whose reaction runs
    int actionRunState = 0;      // executeAiAction: 500 after the op, 110 after the sequence
    bool actionRunSuspended = false;
    int actionRunOp = 0;
    int actionOpPos = 0;         // executeAiAction: the script position of the op being run
    int techOpState = 0;         // aiOpTech: 0 start, 1 first partner, 2 second, 3 targets
    int turnSpeedState = 0;      // aiOpAdjustTurnTimer: 1 while its token waits
    int departedState = 0;       // processDepartedUnits: the unit reached, resumed when > 0
    bool departedResume = false;
    int presenceState = 0;       // updateUnitPresence: 600 after the revival, 666 after its wait
    bool presenceResume = false;
    int presenceUnit = 0;        // updateUnitPresence: the member being revived

    // Where the resumable routines above continue.
    int mainSubState = 0;       // battleMain: the step the pass or ending resumes at
    int mainTimerKind = 0;      // battleMain: the timer kind whose handler is resumed
    int partyCommandStep = 0;   // executeMonsterAction
    int memberAttackStep = 0;   // performMemberAttack
    int targetStep = 0;         // applyActionToTargets (its miss sequence)
    int targetClass = 0;        // applyActionToTargets: the class of the resolving action

    // ---- Action effects: effect resolution (BattleEffectResolve.cpp), damage
    // ---- (BattleDamage.cpp), restoration and statuses (BattleRestore.cpp,
    // ---- BattleStatusEffects.cpp), special effects, drain and steal
    // ---- (BattleSpecialEffects.cpp, BattleDrainSteal.cpp), defeats
    // ---- (BattleDefeats.cpp) and unit departures (BattleDepartures.cpp).
    // The party preparations (resolvePartyTech above) and the monsters'.
    // ---- How units look: the results popups (BattleSeqResultsOp.cpp), the
    // ---- sound and screen-effect ops (BattleSeqSoundOps.cpp), the colour
    // ---- ops (BattleSeqColourOps.cpp), the display ops
    // ---- (BattleSeqDisplayOps.cpp) and the status-effect visuals
    // ---- (BattleStatusVisuals.cpp). The status routines work on the unit
    // ---- in image word 0x2E094.
    // Decodes the screen-effect block op 0x80 leaves at image 0x2E053.
    void updateUnitStatusVisual();
    void resetUnitVisual();
    // ---- The battle flow's small routines: rewards (BattleRewards.cpp), the
    // ---- results display (BattleResultsDisplay.cpp), experience
    // ---- (BattleExperience.cpp), tech learning (BattleTechLearning.cpp),
    // ---- command cancels, status turns and reactions (BattleFlowCommands.cpp).
    int resultsStep = 0;     // showBattleResults: 0-32
    int resultsMember = 0;   // the party slot whose results are shown
    int resultsCount = 0;    // entries of the current kind still to show
    int statusTurnStep = 0;  // monsterStatusTurn: 1 while its attack plays
    bool reactionResume = false;  // checkAccessoryReactions: a strike back plays

    // Action sequences: the driver and its scheduler (BattleSequence.cpp),
    // the set-up (BattleSequenceSetup.cpp), the op table and the flow and
    // variable ops (BattleSeqOps*.cpp), target points and facing rules
    // (BattleTargetPoints.cpp), palette cycles (BattlePaletteCycle.cpp).
    // Ops whose families are built later: each advances past its operands
    // and ends the slot's frame (BattleSeqOpStubs.cpp).
    void parseAnimationIndex();

    // ---- Object motions (BattleObjectMotion.cpp) and the per-frame object
    // ---- update (BattleObjectUpdate.cpp).
    // Move geometry on the point places (BattleMoveGeometry.cpp).
    // ---- Sequence animations, unit-state and movement ops and the battle
    // ---- grid's paths (BattleSeqAnimationOps.cpp, BattleSeqUnitOps.cpp,
    // ---- BattleSeqMoveOps.cpp, BattleGridPath.cpp).

    // ---- Move ops of the sequences: the shared body of the moves to a point
    // ---- (BattleMoveToPointOps.cpp), the circles' set-up
    // ---- (BattleWalkCircleOps.cpp) and the throw's geometry, timing and the
    // ---- point along a line (BattleThrowOps.cpp).
    int savedSequenceByte = 0;
    int eventOpValue = 0;

    BattleState* state;
    BattleWork* work;
    SharedStateData* shared;
    PlayData* play;
    Character* const* partyCharacters = nullptr;
    Character* const* monsterCharacters = nullptr;
    Character* effectCharacter = nullptr;
    std::vector<uint8_t> bgEffectColors;
    int stepIndex = 0;
    FieldMap* fieldMap = nullptr;
    BattleScreen screen;
    std::unique_ptr<BattleMenu> menu;
    BattleMenuInput touchInput;
    int framesThisTick = 1;
    std::atomic<bool> tapConfirmed{false};
    bool paused = false;
    bool sequencePending = false;
    bool sequenceDone = false;
    bool specialWaitPending = false;
    bool specialWaitDone = false;
    int specialWaitFrames = 0;
    int specialWaitMode = kWaitFrames;
    BattleEffectTables effectTables;
    int battleMainState = 0;
    int actionSequenceState = 0;
    int messageDelay = 0;
    int flashColour = kFlashNone;
    int flashCounter = 0;
    int flashStep = 0;
    int flashFlags = 0;
    bool wideProduct = false;  // set by the 16-bit multiply, taken by the division
    bool finished = false;     // the battle logic has ended (main thread's copy)
    uint8_t eventDisplayActive = 0;  // a battle event's display is up; the field draw reads it
    BattleFrameHandshake handshake;

    // What the stand-in routines were asked (until they are built).
    int battleMainCalls = 0;  // calls of the battle main routine
    int standInCalls = 0;
    std::function<void(const char*)> standInHook;  // told the name of every stand-in called
};
