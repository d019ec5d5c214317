// The rush event's translated routines (event routines 0-22 of the engine):
// the set-up, the two views, the surface's scroll and rotation, the
// machine's zoom and beam, the crew and the flashes.
#include <algorithm>

#include "core/PalAnima.h"
#include "core/map/Work10000.h"
#include "core/map/Work25000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2C000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/scenes/RushAddresses.h"
#include "event/scenes/SceneSpecialEventRushIntoColossus.h"

using namespace specialevent;

namespace {

// The set-up's list starts (biased bank-2 addresses as the lists hold them).
constexpr uint32_t kSurfaceListStart = 0x5C03;
constexpr uint32_t kMachineListStart = 0x5C83;
constexpr uint32_t kCockpitStartLine = 168;  // word 0x2E046 and the machine's angle at the start

// Display mirrors of the set-up (mode, screens, windows, colour maths).
struct RushMirrorByte {
    uint32_t at;
    uint32_t value;
};
// Pairs of mirror address and byte, written by setup() as its last action so that they stand over
// anything the command list or the other set-up calls stored there.
constexpr RushMirrorByte kSetupMirrors[] = {{kMainScreen, 0x13}, {kSubScreen, 0x13}, {kWindowMain, 0x13},
                                            {kFixedColour, 0xE0}, {kScreenSettings, 0x41}, {kWindowMasks, 0x22},
                                            {kObjectWindowMask, 0x22}, {kBg1Tilemap, 0x60}, {kBg12Tiles, 4}};
constexpr uint32_t kBgModeMirror = kBgMode;
constexpr uint32_t kScreenMirrors = kMainScreen;  // the main, sub and window screens
constexpr uint32_t kColourMathMirror = kFixedColour;
constexpr uint32_t kColourMathAll = 0xE0;
constexpr uint32_t kOutsideBgMode = 7;

// The cockpit view: a distance of 0x80, six line-effect channels.
constexpr uint32_t kCockpitDistance = 0x80;
constexpr uint32_t kCockpitChannels = 63;
// The outside view: the surface far off, five channels.
constexpr uint32_t kOutsideDistance = 0xFF;
constexpr uint32_t kOutsideCentreY = 112;
constexpr uint32_t kOutsideChannels = 31;
constexpr int kPerspectiveOutside = 3;
constexpr int kPerspectiveCockpit = 4;
constexpr int kStepFromTable = 1;
constexpr int kStepDown2 = 2;
constexpr int kStepUp2 = 3;

// The divisors of the two views.
constexpr uint8_t kOutsideOutputByte = 0x18;
constexpr int kOutsideFirstLine = 26;
constexpr uint8_t kCeilingOutputByte = 0xC0;
constexpr int32_t kCeilingFirstDivisor = 255;
constexpr int kCeilingFirstLine = 0;
constexpr int32_t kFloorFirstDivisor = 32;
constexpr int kFloorFirstLine = 128;
constexpr int kDivisorLines = 224;

// The centre of the rotation sits 128 past the scroll.
constexpr uint32_t kRotationCentre = 128;

// Window-table arithmetic of routine 4.
constexpr uint32_t kWindowBase = 255;
constexpr uint32_t kWindowLineBase = 167;
constexpr uint32_t kWindowRightBase = 256;

// Crew placement of routine 8.
constexpr uint32_t kCrewColumnBase = 128;
constexpr uint32_t kCrewLineBase = 168;
constexpr uint32_t kCrewAbove = 40;
constexpr uint32_t kCockpitBelow = 18;
constexpr uint32_t kSecondCrewColumn = 56;
constexpr uint32_t kFourthCrewColumn = 192;

// Zoom tracking: 1024 / zoom gives the machine's size step.
constexpr uint32_t kZoomDividend = 1024;
constexpr uint32_t kZoomSizeBase = 3;
constexpr uint32_t kZoomXOffset = 4;
constexpr uint32_t kZoomXOnScreen = 60001;  // at or above: the word has wrapped off the left
constexpr uint32_t kBeamPaletteNear = 5;
constexpr uint32_t kBeamPaletteFar = 9;
constexpr uint32_t kZoomNearByte = 128;

// The beam spans fill one word of offsets per line; only as many lines as
// the screen has fit before the divisor table.
constexpr uint32_t kBeamSpanLimit = (rush::kDivisorTable - rush::kBeamSpans) / 2;
constexpr uint32_t kBeamOpenRight = 0xFF;

// Palette-animation channels of the flashes: kind 4 moves the level.
constexpr int32_t kLevelRamp = 0x40;
constexpr int32_t kFlashColours = 32;
constexpr int32_t kFlashFirstColour = 32;
constexpr int32_t kWhiteOutSpriteColours = 64;
constexpr int32_t kWhiteOutSpriteFirst = 256;
constexpr int32_t kWhiteOutMapColours = 96;
constexpr int32_t kWhiteOutStep = 8;
constexpr int32_t kLevelFull = 255;

// The iris of the cockpit window.
constexpr uint32_t kIrisTopEnd = 2;
constexpr uint32_t kIrisRightEnd = 30;
constexpr uint32_t kIrisSourceAddress = 0x7B75;

// The direction script: a word, then the frames it is shown.
constexpr uint32_t kDirectionValueBias = 0x2000;
constexpr uint32_t kDirectionNegative = 0xFF80;  // x above this counts as left of the screen

// The tile interleave: 64 blocks of 32 bytes from the loaded tiles into the
// work area.
using namespace rushroutinesplaces;  // the places of this file, in core/map/
constexpr uint32_t kInterleaveBlocks = 64;
constexpr uint32_t kInterleaveBlockBytes = 32;

// Loads a channel with a level ramp that starts at once. The current level goes into p7, which
// drawFlash reads as opacity, and the level to reach goes into p8.
void setRushLevelChannel(PalAnimaChannel& ch, int32_t count, int32_t first, int32_t step, int32_t level,
                     int32_t target) {
    ch.type = kLevelRamp;
    ch.count = count;
    ch.firstColour = first;
    ch.step = step;
    ch.tick = 0;
    ch.period = 1;
    ch.p6 = 0;
    ch.p7 = level;
    ch.p8 = target;
}

int32_t rushLowByte(uint32_t v) { return static_cast<int32_t>(v & 0xFF); }

}  // namespace

// Gives the machine's x for step n while its own position is off the left side. It slides out from
// -4 to -180 in steps 0 to 7, is gone in 8 to 15, returns from step 16 and leaves again from 59 to
// 65. Any other step gives kZoomGone.
int32_t SceneSpecialEventRushIntoColossus::zoomTrack(int n) {
    switch (n) {
    case 0: case 59: return -4;
    case 1: case 60: return -22;
    case 2: case 61: return -41;
    case 3: return -62;
    case 4: return -85;
    case 5: return -111;
    case 6: return -142;
    case 7: return -180;
    case 62: return -63;
    case 63: return -89;
    case 64: return -122;
    case 65: return -167;
    default: break;
    }
    // The machine crosses the screen from the left at 4 points a step.
    constexpr int kCrossFirst = 16;
    constexpr int kCrossLast = 58;
    constexpr int kCrossStart = 234;
    // Runs from -170 at step 16 to -2 at step 58, joining the -4 of step 59.
    if (n >= kCrossFirst && n <= kCrossLast) return 4 * n - kCrossStart;
    return kZoomGone;
}

// Resets the view record and counters, builds the tables, then runs the first object's command
// list. The object's position, the direct page and the bank must be in place before
// runCommandList. The second object only gets its list position here. trackZoom comes after the
// angle and height are stored and gives the view record its first machine position.
void SceneSpecialEventRushIntoColossus::setup() {
    rushIntoColossusView = RushIntoColossusView{};
    rushIntoColossusView.crewPose[0] = 2;
    rushIntoColossusView.crewPose[1] = 2;
    rushIntoColossusView.crewPose[2] = 1;
    rushIntoColossusView.crewPose[3] = 2;
    if (gameWork != nullptr) {
        for (PalAnimaChannel& ch : gameWork->commonData.palAnimaChannels) {
            // Clearing the low byte removes a level ramp still set from before, as kLevelRamp lies
            // within that byte; the upper bits are kept.
            ch.type &= ~0xFF;  // the kind byte
            ch.spare = 0;      // the last value
        }
        gameWork->commonData.palAnimaTablesLoaded = 0;
    }
    routineFlags = 0;
    endingFinishState = 0;
    frameCount = 0;
    stage = 0;
    lineStepMode = 0;
    buildImageLineTables();

    wr16(objectAddress(kFirstListObject, kObjectPosition), kSurfaceListStart);
    directPage() = static_cast<int32_t>(kFirstListObject);
    db = kListBank;
    runCommandList();
    wr16(objectAddress(kSecondListObject, kObjectPosition), kMachineListStart);
    wr16(rush::kCockpitHeightWord, kCockpitStartLine);
    wr16(objectAddress(kSecondListObject, rush::kFieldAngle), kCockpitStartLine);
    wr16(rush::kSetupDoneWord, (rd16(rush::kSetupDoneWord) + 1) & 0xFFFF);
    trackZoom();
    setupTail();
    for (const RushMirrorByte& m : kSetupMirrors) wr8(m.at, m.value);
}

void SceneSpecialEventRushIntoColossus::buildImageLineTables() {
    wr16(kSurfaceObjectWord, kFirstListObject);
    wr16(rush::kLinePointer, rush::kBeamOffsets & 0xFFFF);
    wr8(rush::kLinePointer + 2, kListBank);
    // With the timer at 1, the first directionStep runs it down to 0 and loads the first script
    // entry immediately instead of waiting.
    wr16(rush::kDirectionTimerWord, 1);
    wr16(rush::kDirectionScriptWord, rush::kDirectionScriptStart);
    // Divisors of the outside view from the sine magnitudes of the data file.
    for (uint32_t k = 0; k < static_cast<uint32_t>(kDivisorLines); ++k) {
        // Each magnitude takes three bytes in the source, hence the stride. Halving keeps the
        // divisors between 255 for a magnitude of 0 and 128 for 255, so none is zero.
        wr8(rush::kDivisorTable + k, 255 - rd8(rush::kSineBytes + 3 * k) / 2);
    }
    constexpr uint32_t kRampLength = 32;
    constexpr uint32_t kRampUpFirst = 224;
    for (uint32_t i = 0; i < kRampLength; ++i) {
        wr8(rush::kRampUp + i, kRampUpFirst + i);
        // The falling ramp is 0, 255, 254 down to 225: its first value, 256, wraps to 0 in a byte.
        // The rising ramp runs from 224 to 255.
        wr8(rush::kRampDown + i, (256 - i) & 0xFF);
    }
}

void SceneSpecialEventRushIntoColossus::copySurfaceWords() {
    // Four words of the surface object kept for nothing the drawing reads.
    for (uint32_t i = 0; i < 4; ++i) surfaceWords[i] = rd16(objectAddress(kFirstListObject, 2 * i));
}

void SceneSpecialEventRushIntoColossus::clearSetupMark() {
    // Only the low byte is tested and cleared, which is enough for the mark of 1 that setup() adds
    // to a zero word.
    if (rd8(rush::kSetupDoneWord) != 0) wr8(rush::kSetupDoneWord, 0);
}

void SceneSpecialEventRushIntoColossus::loadCockpitRoutines() {
    clearObjectList();
    for (uint32_t i = 0; i < 12; ++i) wr8(kObjectRoutineList + i, rd8(rush::kCockpitRoutineIds + i));
}

void SceneSpecialEventRushIntoColossus::loadOutsideRoutines() {
    // The list is cleared before the copy because this view has ten routines and the cockpit
    // twelve; copying alone would leave the last two cockpit ids in their slots.
    clearObjectList();
    for (uint32_t i = 0; i < 10; ++i) wr8(kObjectRoutineList + i, rd8(rush::kOutsideRoutineIds + i));
}

void SceneSpecialEventRushIntoColossus::windowTableEntries() {
    const uint32_t line = rd16(rush::kCockpitHeightWord);
    wr16(rush::kWindowLeft, (kWindowBase - line) & 0xFFFF);
    for (uint32_t at : rush::kWindowLines) wr16(at, (line - kWindowLineBase) & 0xFFFF);
    const uint32_t below = line < kWindowLineBase ? 1 : 0;
    wr16(rush::kWindowRight, (kWindowRightBase - rd16(rush::kMachineX) - below) & 0xFFFF);
}

// Switches the engine to the cockpit set-up. Changing cockpitView is also what makes
// updateLineTables choose the cockpit rows and updateLayout move on a stage.
void SceneSpecialEventRushIntoColossus::enterCockpitView() {
    perspectiveMode = kPerspectiveCockpit;
    wr16(objectAddress(kFirstListObject, rush::kFieldDistance), kCockpitDistance);
    setupLineEffects(rush::kCockpitLineEffects);
    wr8(kLineEffectCopy, kCockpitChannels);
    // Mode and screen designation come from register X as the list left it.
    const uint32_t designation = static_cast<uint32_t>(x) & 0xFF;
    wr8(kBgModeMirror, designation);
    for (uint32_t i = 0; i < 3; ++i) wr8(kScreenMirrors + i, designation);
    wr8(kColourMathMirror, kColourMathAll);
    rushIntoColossusView.cockpitView = 1;
    frameRoutineResult = kRoutineRemove;
}

void SceneSpecialEventRushIntoColossus::enterOutsideView() {
    perspectiveMode = kPerspectiveOutside;
    // Has to be set on each entry, because cockpitDivisors leaves the mode at one of its fixed
    // steps and outsideDivisors supplies a table instead.
    lineStepMode = kStepFromTable;
    wr16(objectAddress(kFirstListObject, rush::kFieldDistance), kOutsideDistance);
    wr16(objectAddress(kFirstListObject, rush::kFieldScrollY), 0);
    wr16(objectAddress(kFirstListObject, rush::kFieldCentreY), kOutsideCentreY);
    wr8(kBgModeMirror, kOutsideBgMode);
    wr8(kColourMathMirror, kColourMathAll);
    setupLineEffects(rush::kOutsideLineEffects);
    wr8(kLineEffectCopy, kOutsideChannels);
    rushIntoColossusView.cockpitView = 0;
    frameRoutineResult = kRoutineRemove;
}

// Starts a white flash at full level that fades to nothing behind the cockpit. Without game work
// there is nothing to animate and the call does nothing.
void SceneSpecialEventRushIntoColossus::startFlash() {
    if (gameWork == nullptr) return;
    PalAnimaChannel* ch = gameWork->commonData.palAnimaChannels;
    setRushLevelChannel(ch[0], kFlashColours, kFlashFirstColour, 1, kLevelFull, 0);
    updatePalAnima(gameWork->commonData);
    // Cleared after the update, so the sheet in front of the cockpit starts clear even if channel
    // 1 still held a level.
    ch[1].p7 = 0;
}

// Ramps both channels from 0 to 255, so the white rises behind the cockpit and in front of it
// together and ends by covering everything.
void SceneSpecialEventRushIntoColossus::startWhiteOut() {
    if (gameWork == nullptr) return;
    PalAnimaChannel* ch = gameWork->commonData.palAnimaChannels;
    setRushLevelChannel(ch[0], kWhiteOutSpriteColours, kWhiteOutSpriteFirst, kWhiteOutStep, 0, kLevelFull);
    setRushLevelChannel(ch[1], kWhiteOutMapColours, kFlashFirstColour, kWhiteOutStep, 0, kLevelFull);
    updatePalAnima(gameWork->commonData);
}

// Moves scroll and centre together to keep the centre 128 past the scroll. Both wrap at 16 bits:
// scroll 2 with a step of 4 becomes 0xFFFE, and the centre becomes 126.
void SceneSpecialEventRushIntoColossus::scrollSurfaceY() {
    const uint32_t y = (rd16(objectAddress(kFirstListObject, rush::kFieldScrollY)) - rd16(rush::kScrollStep)) & 0xFFFF;
    wr16(objectAddress(kFirstListObject, rush::kFieldScrollY), y);
    wr16(objectAddress(kFirstListObject, rush::kFieldCentreY), (y + kRotationCentre) & 0xFFFF);
}

void SceneSpecialEventRushIntoColossus::scrollSurfaceX() {
    const uint32_t x0 = (rd16(objectAddress(kFirstListObject, rush::kFieldScrollX)) + rd16(rush::kScrollStep)) & 0xFFFF;
    wr16(objectAddress(kFirstListObject, rush::kFieldScrollX), x0);
    wr16(objectAddress(kFirstListObject, rush::kFieldCentreX), (x0 + kRotationCentre) & 0xFFFF);
}

// Places the crew and cockpit from the machine's x and a random lift. The line stored here is read
// again by windowTableEntries, cockpitDivisors and updateLayout, so they all shake by the same
// amount. The view keeps only the low bytes, so machine x 200 gives 328 and crewX 72.
void SceneSpecialEventRushIntoColossus::placeCrew() {
    RushIntoColossusView& view = rushIntoColossusView;
    const uint32_t column = (rd16(rush::kMachineX) + kCrewColumnBase) & 0xFFFF;
    wr16(rush::kCursorColumnWord, column);
    view.crewX = rushLowByte(column);
    eventRandom();
    const uint32_t lift = static_cast<uint32_t>(wordSlot()) & rd16(rush::kCockpitJitterWord);
    const uint32_t line = (kCrewLineBase + lift) & 0xFFFF;
    wr16(rush::kCockpitHeightWord, line);
    wr16(rush::kCrewLineWord, line);
    view.crewY = rushLowByte(line - kCrewAbove);
    eventRandom();
    view.cockpitAnimY = rushLowByte(line + kCockpitBelow + (static_cast<uint32_t>(wordSlot()) & 1));
    wr16(rush::kCursorRowWord, (line - kCrewAbove) & 0xFFFF);
}

// Copies the distance, angle and tilt as they stand before the build, then builds the perspective
// table with the direct page on the first object. The caller's direct page is put back afterwards,
// since code that runs later addresses its data through it.
void SceneSpecialEventRushIntoColossus::rotateSurface() {
    const uint32_t d = kFirstListObject;
    wr16(objectAddress(d, rush::kFieldSavedDistance), rd16(objectAddress(d, rush::kFieldDistance)));
    wr16(objectAddress(d, rush::kFieldSavedAngle), rd16(objectAddress(d, rush::kFieldAngle)));
    wr16(objectAddress(d, rush::kFieldSavedTilt), rd16(objectAddress(d, rush::kFieldTilt)));
    const int32_t savedD = directPage();
    directPage() = static_cast<int32_t>(d);
    buildPerspectiveTable();
    directPage() = savedD;
}

// Hands over the first divisor in wordSlot() and returns the address of the second, so the
// remaining ones are taken from the table made by buildImageLineTables.
int SceneSpecialEventRushIntoColossus::outsideDivisors() {
    divisorOutputByte = kOutsideOutputByte;
    wordSlot() = static_cast<int32_t>(rd8(rush::kDivisorTable));
    perspectiveStartLine = kOutsideFirstLine;
    return static_cast<int>(rush::kDivisorTable + 1);
}

// Alternates between the two halves of the cockpit's view: odd counts prepare the ceiling, even
// counts the floor, so two calls are needed to cover both. The divisors follow a fixed step, and
// -1 is returned because there is no table to read.
int SceneSpecialEventRushIntoColossus::cockpitDivisors() {
    const uint32_t count = (rd16(rush::kCockpitCountWord) + 1) & 0xFFFF;
    wr16(rush::kCockpitCountWord, count);
    if ((count & 1) != 0) {
        // The ceiling: divisors fall by 2 a line from the top.
        lineStepMode = kStepDown2;
        wr16(rush::kCeilingCountWord, (rd16(rush::kCeilingCountWord) + 1) & 0xFFFF);
        divisorOutputByte = kCeilingOutputByte;
        wordSlot() = kCeilingFirstDivisor;
        perspectiveStartLine = kCeilingFirstLine;
    } else {
        // The floor: divisors rise by 2 a line from the middle.
        lineStepMode = kStepUp2;
        // Only the low byte survives: height 168 gives 672, stored as 160.
        divisorOutputByte = static_cast<uint8_t>(rd16(rush::kCockpitHeightWord) * 4);
        wordSlot() = kFloorFirstDivisor;
        perspectiveStartLine = kFloorFirstLine;
    }
    return -1;
}

// The source is the size word written by trackZoom, so the copy is only as recent as that
// routine's last run.
void SceneSpecialEventRushIntoColossus::copyZoomScale() { wr16(rush::kZoomScaleWord, rd16(rush::kZoomScaleSource)); }

void SceneSpecialEventRushIntoColossus::buildBeamTable() {
    const uint32_t d = kSecondListObject;
    const uint32_t v = rd8(objectAddress(d, rush::kFieldBeamWidth));
    for (uint32_t at : rush::kBeamBytes) wr8(at, v);
    const uint32_t first = (rd8(objectAddress(d, rush::kFieldScrollY)) - v - 1) & 0xFF;
    wr8(rush::kBeamFirstLine, first);
    wr8(rush::kBeamFirstLineCopy, first);
    wr8(rush::kBeamLineCountCopy, (2 * v) & 0xFF);
    wr8(rush::kBeamLineCount, ((2 * v) & 0xFF) | 0x80);
    uint32_t n = (2 * (rd16(objectAddress(d, rush::kFieldBeamWidth)) + 1)) & 0xFFFF;
    // More lines than the table holds would run over the divisor table
    // and on into the engine's own words.
    n = std::min(n, kBeamSpanLimit);
    const uint32_t machineX = rd16(objectAddress(d, rush::kFieldScrollX));
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t s = (rd16(rush::kBeamOffsets + 2 * i) + machineX) & 0xFFFF;
        // A sum with bit 15 set lies left of the screen and is clamped to 0, which
        // updateLineTables widens to a full-width span.
        wr8(rush::kBeamSpans + 2 * i, (s & 0x8000) != 0 ? 0 : s & 0xFF);
        wr8(rush::kBeamSpans + 2 * i + 1, kBeamOpenRight);
    }
}

// Draws a random pose from 0 to 3 for each of the four figures. The first two pick a sprite word,
// the other two an eight-byte group of sprite data. Each masked value is already the byte offset
// into its table, and dividing it gives the pose number.
void SceneSpecialEventRushIntoColossus::pickCrewPoses() {
    RushIntoColossusView& view = rushIntoColossusView;
    for (int figure = 0; figure < 2; ++figure) {
        eventRandom();
        const uint32_t r = static_cast<uint32_t>(wordSlot()) & 6;
        view.lastPose = static_cast<uint16_t>(r / 2);
        const uint32_t word = rd16(rush::kCrewPoseWords + r);
        wr16(rush::kScratchWordA, word);
        wr16(rush::kCrewSpriteWords[figure], word);
        view.crewPose[figure] = view.lastPose;
    }
    const uint32_t columns[2] = {kSecondCrewColumn, kFourthCrewColumn};
    for (uint32_t figure = 0; figure < 2; ++figure) {
        wr8(rush::kScratchWordA, columns[figure]);
        eventRandom();
        const uint32_t r = static_cast<uint32_t>(wordSlot()) & 0x18;
        view.lastPose = static_cast<uint16_t>(r / 8);
        const uint32_t to = rush::kCrewSpriteEntries + 8 * figure;
        for (uint32_t i = 0; i < 8; ++i) {
            uint32_t b = rd8(rush::kCrewPoseSprites + r + i);
            // Bytes 2 and 6 of the group take the figure's column and wrap at a byte: 0xF0 plus
            // 192 becomes 176.
            if (i % 4 == 2) b = (b + columns[figure]) & 0xFF;
            wr8(to + i, b);
        }
        view.crewPose[2 + figure] = view.lastPose;
    }
}

// Works out the machine's position and size from its zoom and passes them to the view record. The
// carry runs from one sum to the next, so the order of the three additions and subtractions
// matters.
void SceneSpecialEventRushIntoColossus::trackZoom() {
    RushIntoColossusView& view = rushIntoColossusView;
    const uint32_t zoom = rd16(rush::kMachineZoom);
    wr16(rush::kScratchWordB, zoom);
    wr16(rush::kZoomCopyWord, zoom);
    const uint32_t q = zoom != 0 ? kZoomDividend / zoom : 0;
    wr16(rush::kScratchWordC, q);
    int32_t a = static_cast<int32_t>(rd16(rush::kMachineY));
    // A set carry means no borrow going in. Zoom 128 gives q = 8, so y 100 becomes 92 and the
    // carry stays set; the size is then 8 + 3 + 1 = 12. With y below q the borrow clears the carry
    // and the size is 11.
    p |= kCarry;
    sbc16(a, static_cast<int32_t>(q));
    wr16(rush::kCursorRowWord, static_cast<uint32_t>(a));
    view.zoomY = signed16(static_cast<uint32_t>(a));
    // The size word takes the carry the subtraction left (set: no borrow).
    a = static_cast<int32_t>(q);
    adc16(a, kZoomSizeBase);
    wr16(rush::kZoomScaleSource, static_cast<uint32_t>(a));
    a = static_cast<int32_t>(rd16(rush::kMachineX));
    adc16(a, kZoomXOffset);
    wr16(rush::kCursorColumnWord, static_cast<uint32_t>(a));
    if (static_cast<uint32_t>(a) < kZoomXOnScreen) {
        view.zoomX = a;
    } else {
        // The word has wrapped below zero, so the position comes from the fixed track. The counter
        // advances only on such steps, which means the track pauses while the machine is on
        // screen.
        view.zoomX = zoomTrack(zoomTrackCounter);
        beamStartOffset = view.zoomX;
        ++zoomTrackCounter;
    }
    wr8(rush::kBeamPaletteByte, rd8(rush::kZoomCopyWord) >= kZoomNearByte ? kBeamPaletteNear : kBeamPaletteFar);
    view.beamVisible = 1;
}

// The sum wraps at 16 bits, and updateLayout reads the word as signed when it sets the surface's
// vertical scroll.
void SceneSpecialEventRushIntoColossus::raiseView() { wr16(rush::kViewY, (rd16(rush::kViewY) + 3) & 0xFFFF); }

// Runs the direction script and returns the current entry's value. Each entry is a frame count
// byte followed by a value word, and the script word points at the value. Adding 2 therefore
// reaches the next count: from the start 0x6486 the first count is at 0x6488, its value at 0x6489
// and the next count at 0x648B.
int SceneSpecialEventRushIntoColossus::directionStep() {
    RushIntoColossusView& view = rushIntoColossusView;
    const uint32_t timer = (rd16(rush::kDirectionTimerWord) - 1) & 0xFFFF;
    wr16(rush::kDirectionTimerWord, timer);
    if ((timer & 0xFF) == 0) {
        const uint32_t bank = bankBase(kListBank);
        uint32_t pointer = (rd16(rush::kDirectionScriptWord) + 2) & 0xFFFF;
        uint32_t frames = rd8(bank + pointer);
        if (frames == 0) {
            // The end of the script: once more from its start (a script
            // whose first entry is also empty stays there).
            pointer = (rush::kDirectionScriptStart + 2) & 0xFFFF;
            frames = rd8(bank + pointer);
        }
        wr16(rush::kDirectionTimerWord, frames);
        pointer = (pointer + 1) & 0xFFFF;
        wr16(rush::kDirectionScriptWord, pointer);
    }
    const uint32_t mx = rd16(rush::kMachineX);
    wr16(rush::kCursorColumnWord, mx);
    // Brings positions just left of the screen back to negative numbers: 0xFFF0 becomes -16.
    view.directionX = mx > kDirectionNegative ? static_cast<int32_t>(mx) - 0x10000 : static_cast<int32_t>(mx);
    const uint32_t my = rd16(rush::kMachineY);
    wr16(rush::kCursorRowWord, my);
    view.directionY = static_cast<int32_t>(my);
    view.directionVisible = 1;
    const uint32_t value = rd16(bankBase(kListBank) + rd16(rush::kDirectionScriptWord));
    wordSlot() = static_cast<int32_t>((value - kDirectionValueBias) & 0xFFFF);
    return wordSlot();
}

// Opens the window in two phases, one step per call: first the top and bottom move apart until the
// top reaches 2, then the sides until the right edge reaches 30. After that the call changes
// nothing. Both ends are tested for equality while moving by 2, so the starting values must be
// even.
void SceneSpecialEventRushIntoColossus::irisStep() {
    if (rd8(rush::kIrisTop) != kIrisTopEnd) {
        wr8(rush::kIrisTop, (rd8(rush::kIrisTop) - 2) & 0xFF);
        wr8(rush::kIrisBottom, (rd8(rush::kIrisBottom) + 2) & 0xFF);
        wr8(rush::kIrisHeight, (rd8(rush::kIrisHeight) + 1) & 0xFF);
        return;
    }
    if (rd8(rush::kIrisRight) == kIrisRightEnd) return;
    wr8(rush::kIrisRight, (rd8(rush::kIrisRight) + 2) & 0xFF);
    wr8(rush::kIrisLeft, (rd8(rush::kIrisLeft) - 2) & 0xFF);
    wr8(rush::kIrisBottom, (rd8(rush::kIrisBottom) + 2) & 0xFF);
    wr16(rush::kFirstChannelSource, kIrisSourceAddress);
}

// Wraps like raiseView: 1 becomes 0xFFFE, which updateLayout reads as -2.
void SceneSpecialEventRushIntoColossus::lowerCentre() { wr16(rush::kCentreY, (rd16(rush::kCentreY) - 3) & 0xFFFF); }

void SceneSpecialEventRushIntoColossus::interleaveTiles() {
    for (uint32_t c = 0; c < kInterleaveBlocks; ++c) {
        // Blocks 0 to 15 go to every second 32-byte slot and blocks 16 to 31 fill the gaps: block
        // 1 lands at byte 64, block 16 at 32 and block 17 at 96. Blocks 32 to 63 repeat the
        // pattern from byte 1024, so all 2048 bytes are written once.
        const uint32_t place = ((((c & 0x20) | ((c & 0x0F) << 1)) << 4) | (c & 0x10));
        for (uint32_t i = 0; i < kInterleaveBlockBytes; ++i) {
            wr8(kInterleaveTarget + 2 * place + i, rd8(kInterleaveSource + kInterleaveBlockBytes * c + i));
        }
    }
}

void SceneSpecialEventRushIntoColossus::setupTail() {
    // The set-up raised the mark just before: this always returns at once.
    if (rd16(rush::kSetupDoneWord) != 0) return;
}
