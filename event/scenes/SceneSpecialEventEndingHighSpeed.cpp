/*
 * Runs an ending in which stars stream past a scrolling text roll until the player confirms. Event
 * routines set up the palette channels, sound, screen registers and command list, and leave
 * requests in endingRecord. Each step() takes those requests first, moves the stars and the roll,
 * advances the closing sequence and only then runs the event, so a request raised during
 * runEvent() is taken one step later. draw() places the roll from the scroll value that
 * updateStars() stored in layerScroll.
 */
#include "event/scenes/SceneSpecialEventEndingHighSpeed.h"

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventTextRoll.h"
#include "event/scenes/EndingAddresses.h"
#include "event/scenes/EndingDraw.h"
#include "sound/game/SoundPort.h"

using namespace specialevent;
namespace ei = endingimage;

namespace {

constexpr int kHsSceneModeStream = 20;
constexpr uint8_t kHsSoundRecordCommand = 0xF6;  // counted and recorded by the sound port
using namespace scenespecialeventendinghighspeedplaces;  // the places of this file, in core/map/
constexpr uint32_t kHsStartZoom = 0xFFF9;
constexpr uint8_t kHsFixedColourWhite = 0xFF;  // all three colour planes at full intensity
constexpr uint32_t kHsStreamLineEffects = 0x6FB3;
constexpr uint8_t kHsStreamEffectMask = 1;
constexpr uint32_t kHsStreamList = 0x7373;
constexpr uint32_t kHsListAtEnd = 0x73DD;     // the first list waits here for the confirm
constexpr uint32_t kHsListJumpTarget = 0x73A5;
constexpr uint32_t kHsRollText = 0x8AFB;
constexpr int kHsHighRollSpan = 17;
constexpr uint8_t kHsHighMusicCommand = 0x10;
constexpr uint8_t kHsMusicDefault = 0xFF;

// PalAnima channel 0 fading the localized title out: kind 4, 15 colours
// from 273, level 224 falling to 0 by 1 a frame.
constexpr int kHsTitleFade[9] = {0x40, 15, 273, 1, 0, 1, 0, 224, 0};

// The three countdowns and the machine words they move.
constexpr uint32_t kHsCountdownTargets[3] = {0x02, 0x04, 0x00};
constexpr uint32_t kHsMotionRoutine = 0x983C;

// endWait() moves on from state 2 to this state by one a step, so five steps pass between the end
// of the fade and the first step that sets the done flag.
constexpr int kHsEndWaitLastStep = 7;
// From the endings' last stage on (frame 14851, about four minutes) the
// confirm is taken wherever the list stands, as the other endings take it,
// so that a list that never reaches its place does not hold the player.
constexpr int kHsLastStage = 10;

constexpr float kHsHighRollFirstLine = 99.0f;
constexpr float kHsHighRollCentreX = 128.0f;

}  // namespace

bool SceneSpecialEventEndingHighSpeed::load() {
    // Pictures load whether or not the engine data did.
    const bool dataLoaded = SpecialEventImpl::load();
    engineDataComplete = dataLoaded;
    ending::loadEndingCharacter(star, "Game/special/ending/star", nullptr, 0);
    ending::loadLocalizedEndingCharacter(localizedTitle, "the_end");
    ending::attachRecords(starRecords, kStars, &star);
    // The record starts from defaults, so nothing from an earlier load survives; it is made
    // visible later, when updateStars() takes the flash request.
    titleRecord = CelAnimationState{};
    titleRecord.character = &localizedTitle;
    titleRecord.offsetX = 112;
    titleRecord.offsetY = 168;
    return dataLoaded;
}

// Numbers without a case do nothing, and the argument comes back unchanged for every number.
int SceneSpecialEventEndingHighSpeed::eventRoutine(int number, int argument) {
    switch (number) {
    case 29: ending::startStarScreen(*this); break;
    case 38: setUp(); break;
    case 39: setUpScreen(); break;
    case 40: jumpAtEnd(); break;
    case 41: startTitleFade(); break;
    case 42: startCountdowns(); break;
    case 43: randomMotion(); break;
    default: break;
    }
    return argument;
}

void SceneSpecialEventEndingHighSpeed::setUp() {
    // Both requests are dropped first, so that the next step does not take a text line or show the
    // title for a request left from before.
    endingRecord.requestFlags[ei::kLineRequest] = 0;
    endingRecord.flashRequest = 0;
    if (gameWork != nullptr) {
        for (PalAnimaChannel& ch : gameWork->commonData.palAnimaChannels) ch.type = 0;
        gameWork->commonData.palAnimaTablesLoaded = 0;
    }
    resetFrameCounters();
    endingRecord.sceneMode = kHsSceneModeStream;
    writeSoundPort(kHsSoundRecordCommand, 1, 0, 0);
    sendSoundPortCommand();
    // The count is kept to one byte: 255 is followed by 0.
    wr8(kHsRunCountByte, (rd8(kHsRunCountByte) + 1) & 0xFF);
    wr16(ei::kMachineZoomWord, kHsStartZoom);
    setUpScreen();
}

// Reached from setUp() and also on its own as routine 39, so it must not rely on what setUp() has
// just done.
void SceneSpecialEventEndingHighSpeed::setUpScreen() {
    wr8(kFixedColour, kHsFixedColourWhite);
    starFieldInit();
    if (gameWork != nullptr) {
        for (PalAnimaChannel& ch : gameWork->commonData.palAnimaChannels) {
            ch.type = 0;
            ch.spare = 0;
        }
    }
    setupLineEffects(kHsStreamLineEffects);
    wr8(kLineEffectCopy, kHsStreamEffectMask);
    // The object's list position, the direct page and the data bank must all be in place before
    // runCommandList(), because a list runs with its object in the direct page.
    wr16(objectAddress(kFirstListObject, kObjectPosition), kHsStreamList);
    directPage() = static_cast<int32_t>(kFirstListObject);
    db = kListBank;
    runCommandList();
    const struct {
        uint32_t at;
        uint32_t value;
    } mirrors[] = {{kBg12Tiles, 5}, {kBg34Tiles, 4}, {kBg1Tilemap, 0x60}, {kBg3Tilemap, 0x48}, {kBgMode, 1},
                   {kColourMathLayers, 4}, {kMainScreen, 4}, {kSubScreen, 0x10}, {kWindowMain, 0}, {kWindowSub, 0},
                   {kBg1ScrollX, 0}, {kBg1ScrollY, 0}};
    // Written after the list has run, so these values replace anything the list stored in the same
    // places.
    for (const auto& m : mirrors) wr8(m.at, m.value);
    wr16(kRollTextPointer, kHsRollText);
    wr16(kRollRowWord, kRollFirstRow);
    // The playing and requested bytes get the same number as the command sent below, so the record
    // of the music agrees with what is started here.
    wr8(kMusicPlayingByte, kStreamMusic);
    wr8(kMusicRequestByte, kStreamMusic);
    writeSoundPort(kHsHighMusicCommand, kStreamMusic, kHsMusicDefault, kHsMusicDefault);
    sendSoundPortCommand();
}

void SceneSpecialEventEndingHighSpeed::jumpAtEnd() {
    // The console stores through the direct page indexed by X: the object X
    // names when the direct page is 0, the calling list's own object when X
    // is 0 (a command list leaves X at 0 and runs with its object in D).
    if (rd8(kHsListJumpByte) == 0) return;
    // The sum is cut to 16 bits: a direct page of 0xFFF0 with X at 0x20 names object 0x0010.
    const uint32_t object = static_cast<uint32_t>(directPage() + x) & 0xFFFF;
    wr16(objectAddress(object, kObjectPosition), kHsListJumpTarget);
}

void SceneSpecialEventEndingHighSpeed::startTitleFade() {
    if (gameWork != nullptr) {
        PalAnimaChannel& ch = gameWork->commonData.palAnimaChannels[0];
        ch.type = kHsTitleFade[0];
        ch.count = kHsTitleFade[1];
        ch.firstColour = kHsTitleFade[2];
        ch.step = kHsTitleFade[3];
        ch.tick = kHsTitleFade[4];
        ch.period = kHsTitleFade[5];
        ch.p6 = kHsTitleFade[6];
        ch.p7 = kHsTitleFade[7];
        ch.p8 = kHsTitleFade[8];
    }
    // Raised even when there is no game work, so the title still appears when the palette channel
    // could not be started.
    endingRecord.flashRequest = 1;
}

// Gives each of the three countdowns a random length. The step that randomPair() returns with it
// is dropped, so the machine's words keep their values until randomMotion() sees a countdown run
// out.
void SceneSpecialEventEndingHighSpeed::startCountdowns() {
    for (uint32_t i = 0; i < 3; ++i) {
        int step = 0;
        int count = 0;
        ending::randomPair(*this, step, count);
        wr16(kHsCountdowns + 2 * i, static_cast<uint32_t>(count));
    }
    wordSlot() = static_cast<int32_t>(kHsMotionRoutine);
    objectRoutineResult = kRoutineReplace;
}

// Lowers the three countdowns by one a call; when one runs out, its machine word gets a new random
// step and the countdown a new length. A count of 3 becomes 2, 1, 0 and is renewed on the third
// call.
void SceneSpecialEventEndingHighSpeed::randomMotion() {
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t countdown = kHsCountdowns + 2 * i;
        const uint32_t left = (rd16(countdown) - 1) & 0xFFFF;
        wr16(countdown, left);
        // Only the low byte is tested. A count of 0 wraps to 0xFFFF and runs out at 0xFF00, on the
        // 256th call, not after 65536.
        if ((left & 0xFF) != 0) continue;
        int step = 0;
        int count = 0;
        ending::randomPair(*this, step, count);
        // The targets are not in order: countdown 0 feeds the word at 0x02, countdown 1 the one at
        // 0x04 and countdown 2 the one at 0x00.
        wr16(objectAddress(ei::kMachineObject, kHsCountdownTargets[i]), static_cast<uint32_t>(step));
        wr16(countdown, static_cast<uint32_t>(count));
    }
    const uint32_t first = objectAddress(ei::kMachineObject, 0x00);
    // Three zero steps at once would leave no motion in any of the words, so the first is then
    // forced to 1.
    if (rd16(objectAddress(ei::kMachineObject, 0x02)) == 0 && rd16(objectAddress(ei::kMachineObject, 0x04)) == 0 &&
        rd16(first) == 0) {
        wr16(first, 1);
    }
}

bool SceneSpecialEventEndingHighSpeed::step() {
    updateStars();
    if (endingRecord.requestFlags[ei::kLineRequest] != 0) {
        roll.takeLine(*this);
        // Cleared once the line is taken, so one request adds one line.
        endingRecord.requestFlags[ei::kLineRequest] = 0;
    }
    endWait();
    return runEvent();
}

void SceneSpecialEventEndingHighSpeed::updateStars() {
    layerScroll[0][0] = 0;
    // The roll offset is negated and moved by the span, then read as a signed word: offset 0 gives
    // -17 and offset 100 gives -117.
    layerScroll[0][1] = signed16(0u - rd16(ei::kRollOffsetWord) - kHsHighRollSpan);
    ending::showStars(*this, starRecords, 0, true, true);
    if (endingRecord.flashRequest != 0) {
        titleRecord.visible = 1;
        endingRecord.flashRequest = 0;
    }
}

// A small state machine kept in endingFinishState: 0 waits for the confirm, 1 fades the screen, 2
// to 6 count a short pause, and 7 sets the done flag on each step. runEvent() follows in the same
// step.
void SceneSpecialEventEndingHighSpeed::endWait() {
    int& w = endingFinishState;
    if (w == 0) {
        const bool atEnd = rd16(objectAddress(kFirstListObject, kObjectPosition)) == kHsListAtEnd ||
                           stage >= kHsLastStage || !engineDataComplete;
        if (atEnd && (inputWord & ei::kDecideBit) != 0) w = 1;
        return;
    }
    if (w == 1) {
        // Brightness falls by one a step, and the step that finds it at 0 moves on: from 15 the
        // fade takes fifteen steps and the sixteenth changes the state.
        const uint32_t b = rd8(kBrightnessByte);
        if (b == 0) w = 2;
        else wr8(kBrightnessByte, b - 1);
        return;
    }
    if (w < kHsEndWaitLastStep) {
        ++w;
        return;
    }
    wr8(kDoneWord, 1);
}

void SceneSpecialEventEndingHighSpeed::layout(cocos2d::Node* container) { roll.rebuild(container, 0.5f); }

void SceneSpecialEventEndingHighSpeed::draw(cocos2d::RenderTexture*) {
    ending::drawRecords(starRecords);
    drawCelAnimationStep(titleRecord, 255);
    // The scroll is negative, and the remainder keeps its sign, so the roll's position grows with
    // the offset: a scroll of -17 gives 17 - 99 = -82, for a period above 17. The second position
    // lies one period further on, so that text is in place when the remainder wraps.
    const float a = -static_cast<float>(layerScroll[0][1] % ei::kRollPeriod) - kHsHighRollFirstLine;
    roll.place(kHsHighRollCentreX, a + static_cast<float>(ei::kRollPeriod), a);
    applyBrightness();
}
