// The special-event engine object: the base of every special event. It runs
// the engine's translated routines and command lists on the memory image
// (through Asm's checked accessors) and carries the fields in which those
// routines hand their results to the event's own drawing code, as far as
// every event shares them; what one event alone keeps (the race's, the
// whirlpool's, the endings' records) that event owns and hands to the
// routines. The host scene creates one per event, value-initialised.
#pragma once

#include <cstdint>
#include <memory>

#include "core/runtime/Asm.h"
#include "engine/2d/SpritePool.h"
#include "event/engine/EventAsmSlots.h"
#include "world/effects/LineScatter.h"

namespace cocos2d {
class LayerColor;
class Node;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace cocos2d

class SpecialEventScene;
struct EndingState;
struct RaceState;
struct UzuState;

class SpecialEventImpl : public Asm {
public:
    static constexpr int kScreenLines = 224;
    static constexpr int kStarValueCount = 512;
    // Commands one list may run in one turn before it is cut off: the
    // engine's own lists end every turn within a few dozen.
    static constexpr int kCommandsPerTurn = 10000;

    SpecialEventImpl();
    SpecialEventImpl(const SpecialEventImpl&) = delete;
    SpecialEventImpl& operator=(const SpecialEventImpl&) = delete;
    // Clears the host's 16 bytes at 0x2E0F0.
    virtual ~SpecialEventImpl();

    // The event routines by number (0-64): each event answers its own range;
    // routine 10 returns its argument, the others return it unchanged too.
    virtual int eventRoutine(int number, int argument);
    // The base part of loading, then the engine data; false when the data
    // file is missing or too short to hold the command lists. An event whose
    // load fails still loads its pictures and runs on what the memory holds.
    virtual bool load();
    // One logic step; true on the step in which the event has finished.
    virtual bool step();
    virtual void draw(cocos2d::RenderTexture* target);
    virtual void attach(SpecialEventScene* host);
    // Overlay labels in texture coordinates, on the node that holds the texture.
    virtual void layout(cocos2d::Node* container);

    // The base part of loading: the engine's own fields to their start values.
    void loadBase();
    // Reads "Game/special/SpecialEvent.bin" to 0x40000 (at most the area up
    // to the end of the image) and its bank-2 part to 0x21000; the bank-2
    // copy runs even without the file. False, with a log line, when the file
    // is missing or shorter than the bank-2 part's end.
    bool loadEngineData();

    // Routine lists; the id is the word slot's low 16 bits. A full list
    // ignores the append, a missing id the removal.
    void appendToWordList1();
    void removeFromWordList1();
    void appendToWordList2();
    void removeFromWordList2();

    // The fade layer from the brightness byte: hidden at 15 and above, else
    // opacity (16 - b) x 16 limited to 255.
    void applyBrightness();
    // A sprite of the whole texture (or the rectangle), top-left at console
    // pixel (x, y), drawn into the render texture being filled. The sprite
    // is the event's own and serves again from the next frame.
    cocos2d::Sprite* drawTexture(cocos2d::Texture2D* texture, float x, float y);
    cocos2d::Sprite* drawTextureRect(cocos2d::Texture2D* texture, float x, float y, float rectX, float rectY,
                                     float rectWidth, float rectHeight);

    // The command-list interpreter: runs the engine object in the
    // direct-page slot until a command ends its turn.
    void runCommandList();
    // Loop command c (0x80-0x9F) at the object's position; true when it
    // ends the turn.
    bool runLoopCommand(int command);
    // The native routine named by word 0x2E0F0.
    void callNative();
    // The next byte of the random table, in the word slot.
    void random();

    // The driver: one logic step of the event (set-up on the first, then one
    // engine frame and the stage count); true on the step that ended it and
    // reported its result.
    bool runEvent();
    // Hands the type's result to the scene flow (an event may pick another).
    virtual void reportResult(int type);
    void initEventState();
    void resetDisplayRegisters();
    void stopEventSound();
    void clearSpriteTable();
    void engineFrame();
    void frameEntry();
    void changeMusic();
    // Music number in the word slot.
    void playMusic();
    // Sends the four port bytes at 0x2FE00 straight to the sound controller.
    void sendSoundDirect();
    // Leaves a command in the four port bytes at 0x2FE00.
    void writeSoundPort(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3);
    void resetFrameCounters();
    // The endings' set-up (types 10, 11, 14, 15); an ending event resets
    // its own requests first.
    virtual void setupEnding();
    // The stage the command lists wait on, from the frame count.
    int stageForFrame(int frames) const;

    // The routine lists and their dispatchers.
    void runFrameRoutines();
    void runObjectRoutines();
    void frameRoutine(int id);
    void objectRoutine(int id);

    // General routines; values pass through the word slot and the current
    // object's scratch words (+0xF0 to +0xF7).
    void sine();
    void multiplyUnsigned();
    void multiplySigned();
    void multiplyByteSigned();
    void divide();
    void hardwareDivide();
    // The transfer channels from the bank-2 list at `list` (0xFF ends it).
    void setupLineEffects(uint32_t list);
    void startLineScatter(int direction, int kind);
    void fadeStep(int delta);
    void endingFinish();
    void clearObjectList();

    // Routines several events share: a random number (seed word stirred,
    // value from the C run-time generator) in the word slot, the rotation
    // view words into the display mirrors, and the star field.
    void eventRandom();
    void copyMatrixRegisters();
    void starFieldInit();
    void starFieldStep();
    // The event's own star values: per star offset, row 0 the depth, 1 the
    // x, 2 the screen x; null for an event that keeps none (the stars' x and
    // screen x then live in the image).
    using StarValueRow = int[kStarValueCount];
    virtual StarValueRow* hostStarValues();
    void spinAndRoutine45();
    void orbitPoint();

    // Text: sprites laid out from a text (0x40 ends it), the rolling text
    // (its start and its step of each frame), the shaded text pages, and the
    // sprite table's high bits.
    void textWriter();
    void startTextRoll();
    void textRollStep();
    void shadeStep();
    void spriteHighBits();
    void scrollSetup();
    // Views: the perspective table, the rotation and globe words, the
    // roll marker, the effect slots and the palette wave.
    void buildPerspectiveTable();
    void perspectiveStep();
    void setHorizonLines();
    void balloonMatrixWords();
    void cameraWords();
    void globeWaveWords();
    void globeTiltWords();
    void startGlobeScreen();
    void rollMarker();
    void startEffects();
    void pickEffect(int slot);
    void effectTimers();
    void paletteWave();

    // The race's and the whirlpool's own records. The routine lists reach
    // their routines by id whatever event runs: the race and the whirlpool
    // hand their own records, any other event a spare one made at first
    // use, which no drawing reads.
    virtual RaceState& raceState();
    virtual UzuState& uzuState();
    // The endings' record, which the ending routines keep; the same lending
    // as above for the other events.
    virtual EndingState& endingState();

    int32_t& wordSlot() { return scratch[eventslot::kSlotWord]; }
    int32_t& directPage() { return scratch[eventslot::kSlotDirectPage]; }

    // Fields handed between the engine's routines and the events' drawing.
    LineScatter lineScatter{};
    uint8_t savedPalMirrorFlag = 0;
    int eventType = 0;
    int textCursorX = 0;
    int textCursorY = 0;
    int textSourceFromSlot = 0;
    int scrollLayerIndex = 0;
    int textScrollMode = 0;
    int textScrollPhase = 0;
    int starFlag = 1;
    int textStart = 0;
    int textEnd = 0;
    int periodMask = 15;
    int phase = 0;
    int layerScroll[2][8] = {};
    int mode7CenterX = 0;
    int mode7CenterY = 0;
    int mode7ScrollX = 0;
    int mode7ScrollY = 0;
    // Per screen line: the (A, B) and (C, D) factors and the start (X, Y)
    // in 1/256 units of the rotated layer.
    struct LineScroll {
        float ab[kScreenLines][2] = {};
        float cd[kScreenLines][2] = {};
        int32_t start[kScreenLines][2] = {};
    } lineScroll;
    int layerOffsets[2][4] = {};
    // The start signal's variant (the sky fortress's short scatter).
    int routineVariant = 0;
    int routineFlags = 0;
    int endingFinishState = 0;
    int frameCount = 0;
    int stage = 0;
    int lineStepMode = 0;
    int perspectiveMode = 0;
    int objectRoutineResult = 0;
    int frameRoutineResult = 0;
    int lastScatterRequest = 0;
    int inputWord = 0;
    cocos2d::LayerColor* fadeLayer = nullptr;  // made by the host, owned by the scene graph

    // --- The rush and fortress events' hand-over to the perspective table:
    // the screen line from which event routines 10 and 11 have the table
    // built (they give the first divisor in the word slot).
    int perspectiveStartLine = 0;

private:
    cocos2d::SpritePool drawnSprites_;  // drawTexture's sprites, kept from frame to frame
    // The records raceState, uzuState and endingState lend an event that keeps none.
    std::unique_ptr<RaceState> spareRace_;
    std::unique_ptr<UzuState> spareUzu_;
    std::unique_ptr<EndingState> spareEnding_;

    // The faults a command list can meet on every frame.
    enum class ListFault : uint8_t { kLoopCounter, kTurnCap };
    // True the first time this event meets fault in the list of object;
    // later calls for the same fault and object are false. A list object
    // other than the two the engine runs shares one record.
    bool firstListFault(ListFault fault, uint32_t object);

    // The faults above already logged, one bit per fault and list object,
    // so that a damaged list formats its line on its first meeting only.
    uint8_t listFaultsLogged_ = 0;

    void appendToList(uint32_t list, int slots);
    void removeFromList(uint32_t list, int slots);
    // One command of c >= 0xA0 (by its low four bits); true when it ends the turn.
    bool runOtherCommand(int command);
};
