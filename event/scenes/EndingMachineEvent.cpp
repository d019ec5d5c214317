/*
 * Runs the routines the two time-machine endings call by number, and turns their results into the
 * machine's record and the globe's picture. The routines work on bytes and words in the event's
 * memory: one places the machine on a flattened circle round the globe, another turns that place
 * into window edges and a request. The request waits in the members until updateMachine uses it up
 * and fills the record. The direction word links both sides: it is stored as 0x1200 plus a
 * multiple of 1024, and updateMachine turns it back into one of 32 directions.
 */
#include "event/scenes/EndingMachineEvent.h"

#include <algorithm>
#include <iterator>

#include "core/map/Work20000.h"
#include "core/map/Work22000.h"
#include "core/map/Work27000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/WordMath.h"
#include "engine/renderer/Texture2D.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/scenes/EndingAddresses.h"
#include "event/scenes/EndingDraw.h"
#include "event/scenes/EventHeld.h"

using namespace specialevent;
namespace ei = endingimage;

namespace {

using namespace endingmachineeventplaces;  // the places of this file, in core/map/
constexpr uint32_t kMeMachineAngle = 0x0A;   // object word: the angle round the globe
constexpr uint32_t kMeMachineRadius = 0x10;  // object word: the circle's radius
constexpr uint32_t kMeCircleCentreX = 128;
constexpr uint32_t kMeCircleCentreY = 112;
constexpr uint32_t kMeDirectionBase = 0x1200;
constexpr uint32_t kMeDirectionMask = 0x3E0;
constexpr uint32_t kMeDirectionScale = 32;
constexpr int32_t kMeDirectionBackTurn = 769;  // three quarters of a turn and one

constexpr uint32_t kMeMachineWidth = 64;
constexpr uint32_t kMeRightClampFrom = 192;  // from here the right edge stays at the screen's
constexpr uint32_t kMeSideHeight = 32;
constexpr uint32_t kMeTopHeight = 16;
constexpr int kMeSideSprites = 0x686A;
constexpr int kMeTopSprites = 0x6849;

constexpr int kMeGlobeScreenMode = 11;
constexpr uint32_t kMeTileCopyBytes = 512;
constexpr uint8_t kMeGlobeModeValue = 5;
constexpr uint32_t kMeRowBytes = 257;
constexpr uint32_t kMeDirectionStep = 16;
constexpr int kMeDirections = 32;
constexpr int kMeDirectionShift = 10;

}  // namespace

EndingMachineEvent::~EndingMachineEvent() {
    // Both pictures are plain pointers, so the event has to let go of them itself; drawKit is
    // destroyed after this body has run.
    eventdraw::releaseHeld(globe);
    eventdraw::releaseHeld(glow);
}

// Only 32 and 36 return a value of their own; every other number, known or not, hands the argument
// back unchanged.
int EndingMachineEvent::eventRoutine(int number, int argument) {
    switch (number) {
    case 25: ending::copyZoomMatrix(*this); break;
    case 29: ending::startStarScreen(*this); break;
    case 30: clearSwapByte(); break;
    case 31: circlePosition(); break;
    case 32: machineRequestFromObject(); return wordSlot();
    case 33: wr8(kLineEffectEnable, static_cast<uint32_t>(x) & 0xFF); break;
    case 34: globeSwap(); break;
    case 35: climb(); break;
    case 36: return directionWord();
    default: break;
    }
    return argument;
}

void EndingMachineEvent::setupEnding() {
    machineRequest = 0;
    machineVariant = 1;
    machineX = machineY = 0;
    machineZoom = kMachineZoomFull;
    std::fill(std::begin(eventFlags), std::end(eventFlags), 0);
    // The shared set-up comes last, so it starts with no machine request or event flag left from
    // an earlier run.
    SpecialEventImpl::setupEnding();
}

void EndingMachineEvent::clearSwapByte() {
    if (rd8(kMeSwapByte) != 0) wr8(kMeSwapByte, 0);
}

void EndingMachineEvent::circlePosition() {
    const uint32_t angle = rd16(objectAddress(ei::kMachineObject, kMeMachineAngle));
    const int32_t radius = signed16(rd16(objectAddress(ei::kMachineObject, kMeMachineRadius)));
    wordSlot() = static_cast<int32_t>(angle);
    sine();
    const int32_t p = signed16(static_cast<uint32_t>(wordSlot())) * radius;
    // The mask keeps a negative offset as 12-bit two's complement, so the sum is right in its low
    // byte, which is the one machineRequestFromObject reads: an offset of -10 gives 0xFF6 + 128 =
    // 0x1076, and 0x76 is 118.
    wr16(ei::kMachineX, ((static_cast<uint32_t>(p >> 12) & 0x0FFF) + kMeCircleCentreX) & 0xFFFF);
    wordSlot() = static_cast<int32_t>((angle + kQuarterTurn) & 0xFFFF);
    sine();
    const int32_t q = signed16(static_cast<uint32_t>(wordSlot())) * radius;
    // The sine a quarter turn on is the cosine. One more bit of shift than for x halves the
    // height, which flattens the circle.
    wr16(ei::kMachineY, ((static_cast<uint32_t>(q >> 13) & 0x07FF) + kMeCircleCentreY) & 0xFFFF);
    // A turn is 1024 units and the mask keeps steps of 32. Angle 0 gives -769, which is 255 within
    // a turn and 224 after the mask; 0x1200 + 224 x 32 = 0x2E00, direction 7 in updateMachine.
    const uint32_t back = (0u - angle - static_cast<uint32_t>(kMeDirectionBackTurn)) & kMeDirectionMask;
    wr16(ei::kDirectionWord, (kMeDirectionBase + back * kMeDirectionScale) & 0xFFFF);
}

void EndingMachineEvent::machineRequestFromObject() {
    const uint32_t h = rd8(kMeMachineHalfHeight);
    wr8(kMeMachineHalfOut, h / 2);
    const uint32_t y = (rd8(ei::kMachineY) - h / 2) & 0xFF;
    wr8(ei::kCursorY, y);
    machineY = static_cast<int>(y);
    wr8(ei::kWindowTop, y / 2);
    // The two parts add up to y again when it is odd: 77 gives 38 and 39.
    wr8(ei::kWindowBottom, y / 2 + (y & 1));
    const uint32_t x = (rd8(ei::kMachineX) - h) & 0xFF;
    wr8(ei::kCursorX, x);
    machineX = static_cast<int>(x);
    wr8(ei::kWindowLeft, x);
    wr8(ei::kWindowLeft2, x);
    // From 192 on, x + 64 would no longer fit in the byte; 191 still gives 255.
    const uint32_t right = x >= kMeRightClampFrom ? 0xFF : x + kMeMachineWidth;
    wr8(ei::kWindowRight, right);
    wr8(ei::kWindowRight2, right);
    wr8(ei::kCursorX + 1, 0);
    wr8(ei::kCursorY + 1, 0);
    machineRequest = 1;
    if (rd8(ei::kSubModeByte) != 0) {
        wr8(ei::kWindowHeightTop, kMeSideHeight);
        wr8(ei::kWindowHeightBottom, kMeSideHeight);
        machineVariant = 0;
        wordSlot() = kMeSideSprites;
    } else {
        wr8(ei::kWindowHeightTop, kMeTopHeight);
        wr8(ei::kWindowHeightBottom, kMeTopHeight);
        machineVariant = 1;
        wordSlot() = kMeTopSprites;
    }
}

void EndingMachineEvent::globeSwap() {
    const uint32_t value = static_cast<uint32_t>(x) & 0xFF;
    eventFlags[ei::kGlobeSwapRequest] = 1;
    endingRecord.sceneMode = kMeGlobeScreenMode;
    wr8(kLineEffectEnable, value);
    const uint8_t* tiles = image->span(kMeTileBank, kMeTileCopyBytes);
    if (tiles != nullptr) {
        // The bytes are copied out first, so that the write does not read through a pointer into
        // the memory it is changing.
        const std::vector<uint8_t> copy(tiles, tiles + kMeTileCopyBytes);
        image->writeBytes(kMeTileCopy, copy.data(), copy.size());
    }
    wr8(kMeGlobeModeByte, kMeGlobeModeValue);
    for (uint32_t at : {0x0115u, 0x0116u, 0x0117u, 0x011Au}) wr8(at, value);
}

// The sum wraps at 16 bits, so a climb word of 0xFFFF moves the view by -1.
void EndingMachineEvent::climb() { wr16(ei::kViewScrollY, (rd16(ei::kViewScrollY) + rd16(kMeClimbWord)) & 0xFFFF); }

int EndingMachineEvent::directionWord() {
    int32_t v = static_cast<int32_t>(rd16(kViewAngleWord));
    // Sixteen is half a direction step, so the mask rounds to the nearest direction: 40 ends as
    // 32, direction 1, and 50 as 64, direction 2.
    adc16(v, static_cast<int32_t>(kMeDirectionStep));
    const uint32_t bits = static_cast<uint32_t>(v) & kMeDirectionMask;
    wr16(ei::kDirectionWord, (kMeDirectionBase + bits * kMeDirectionScale) & 0xFFFF);
    wordSlot() = v;
    return v;
}

// Shares its destination with globeSwap, so the later of the two decides the first 257 bytes
// there.
void EndingMachineEvent::copyGlobeRows() {
    const uint8_t* rows = image->span(kMeRowSource, kMeRowBytes);
    if (rows == nullptr) return;
    const std::vector<uint8_t> copy(rows, rows + kMeRowBytes);
    image->writeBytes(kMeTileCopy, copy.data(), copy.size());
}

void EndingMachineEvent::updateMachine() {
    // The machine shows only in a frame that brings a request; without one, the record is hidden
    // and keeps its last position and cel.
    machineRecord.visible = machineRequest;
    if (machineRequest != 0) {
        machineRequest = 0;
        machineRecord.offsetX = machineX;
        machineRecord.offsetY = machineY - ei::kSpriteYBias;
        if (machineVariant != 0) {
            // Undoes the packing of the direction word: 0x2E00 - 0x1200 = 0x1C00, shifted by 10
            // gives 7. Animation 0 is the side view, so the directions take 1 to 32.
            const int d =
                static_cast<int>(((rd16(ei::kDirectionWord) - kMeDirectionBase) & 0xFFFF) >> kMeDirectionShift) &
                (kMeDirections - 1);
            selectCelAnimation(machineRecord, d + 1);
        } else {
            selectCelAnimation(machineRecord, 0);
        }
        timeMachine.scalePercent = ending::machineScalePercent(machineZoom);
    }
}

void EndingMachineEvent::drawPerspectiveGlobe(int lines, bool halve) {
    if (globeImage.empty()) return;
    ending::sampleGlobe(*this, globeImage.data(), globeWidth, globeHeight, lines, halve, wrap != 0, globePixels);
    ending::drawPixelBuffer(drawKit, globePixels, lines);
    // The shade has to follow the globe, since each step draws at once over what is there.
    ending::drawShadeLines(drawKit, shade, ending::kShadeLines);
}
