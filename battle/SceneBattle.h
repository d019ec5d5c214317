// The battle engine object: the register context of every translated battle
// routine and the owner of the battle's presentation objects. The battle
// layer owns one; its logic runs on a thread of its own in lock step with
// the main thread (BattleFrameHandshake).
//
// The routines themselves are free functions over this context, declared
// next to their sources, one namespace per area: bstart (battle/), battleai
// (ai/), bseq (sequence/), bframe (frame/), bevent (event/), bflow (flow/)
// and bscreen (screen/). The host keeps the set-up, the frame handshake,
// the frame services and the routine table (BattleRoutines) its services
// and the areas' per-frame routines are reached through.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/BattleEffectTables.h"
#include "battle/BattleFrameHandshake.h"
#include "battle/BattleRoutines.h"
#include "battle/ai/BattleAiResume.h"
#include "battle/event/BattleEventState.h"
#include "battle/flow/BattleTurnResume.h"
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
    ~SceneBattle();
    SceneBattle(const SceneBattle&) = delete;
    SceneBattle& operator=(const SceneBattle&) = delete;

    // ---- Host (SceneBattle.cpp).
    // Main thread: loads the battle files, the tables and the menu, resets
    // the battle and starts the logic thread. Always true.
    bool init(cocos2d::Layer* layer);
    bool resetBattle();
    // Stops and joins the logic thread, then releases the presentation.
    void shutdown();
    void refreshMenu();
    // Deletes the battle's own sprite sheet and unbinds it from the screen.
    void releaseEffectCharacter();
    void onMenuDecide();
    void onMenuReturn();
    void loadEffectTables();

    // ---- Frame handshake (BattleFrame.cpp; main thread: tick; logic
    // ---- thread: the rest).
    void startLogicThread();
    bool tick();
    bool runFrame();
    // The only blocking primitive of the logic thread (through the routine
    // table, so another table can run the logic on one thread instead).
    void waitNextFrame() { routines->waitNextFrame(*this); }
    void readInput();
    void syncObjectPositions();
    bool isLogicParked() const { return handshake.parked(); }

    // ---- Frame services (frame/BattleFrameServices.cpp).
    void frameTick();
    void vblank();
    void frameInterrupt();
    void runHeldFrames();
    void sequenceFrameStep();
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
    void sendPortCommand(int command, int p1, int p2) { routines->sendPortCommand(*this, command, p1, p2); }
    // One tick of the palette animation.
    void tickPalAnima() { routines->tickPalAnima(*this); }

    // ---- The areas' routines the host and the frame routine run, each
    // ---- through the routine table.
    // The battle main routine: true once the battle is over; the host runs
    // it every logic frame.
    bool battleMain() { return routines->battleMain(*this); }
    // The frame routine's steps.
    void applyEventFrame() { routines->applyEventFrame(*this); }
    void stepFrameAnimation() { routines->stepFrameAnimation(*this); }
    void updateLayerScroll() { routines->updateLayerScroll(*this); }
    void updateLayerShake() { routines->updateLayerShake(*this); }
    void updateLineWaveTable() { routines->updateLineWaveTable(*this); }
    void scrollFieldLayers() { routines->scrollFieldLayers(*this); }
    // The event scripts and the events the flow starts.
    void runEventScripts() { routines->runEventScripts(*this); }
    void setBattleEvent(int eventId) { routines->setBattleEvent(*this, eventId); }
    // The per-frame object update and the object animations' index.
    void updateObjects() { routines->updateObjects(*this); }
    void parseAnimationIndex() { routines->parseAnimationIndex(*this); }
    // The status-effect visuals of the unit in image word 0x2E094.
    void updateUnitStatusVisual() { routines->updateUnitStatusVisual(*this); }
    void resetUnitVisual() { routines->resetUnitVisual(*this); }
    // The distance selection of battle routine 5 the AI asks for.
    void runRangeSelection() { routines->runRangeSelection(*this); }

    // ---- The battle's own routines, the own table's answers; everything
    // ---- else calls the routines above.
    void ownWaitNextFrame();                                   // BattleFrame.cpp
    void ownSendPortCommand(int command, int p1, int p2);      // frame/BattleFrameServices.cpp
    void ownTickPalAnima();                                    // frame/BattleFrameServices.cpp
    bool ownBattleMain();                                      // BattleMain.cpp
    void ownApplyEventFrame();                                 // event/BattleEventFrames.cpp
    void ownStepFrameAnimation();                              // event/BattleEventFrames.cpp
    void ownUpdateLineWaveTable();                             // event/BattleEventFrames.cpp
    void ownUpdateLayerScroll();                               // event/layers/BattleLayerScroll.cpp
    void ownScrollFieldLayers();                               // event/layers/BattleLayerScroll.cpp
    void ownUpdateLayerShake();                                // event/layers/BattleLayerShake.cpp
    void ownRunEventScripts();                                 // event/BattleEventScript.cpp
    void ownSetBattleEvent(int eventId);                       // event/BattleEventStart.cpp
    void ownUpdateObjects();                                   // frame/BattleObjectUpdate.cpp
    void ownParseAnimationIndex();                             // frame/BattleObjectAnimation.cpp
    void ownUpdateUnitStatusVisual();                          // sequence/BattleStatusVisuals.cpp
    void ownResetUnitVisual();                                 // sequence/BattleStatusVisuals.cpp
    void ownRunRangeSelection();                               // flow/movement/BattlePositionRules.cpp

    // The routine table the routines above go through (never null): the
    // battle's own unless another was put here.
    BattleRoutines* routines = &ownBattleRoutines();

    // ---- Resume records of the resumable routines, one per area.
    BattleAiResume ai;
    BattleTurnResume turn;
    BattleEventState events;
    int savedSequenceByte = 0;  // runActionSequence: the command cycle byte it parks

    // ---- The battle's records, presentation and frame state.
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
};
