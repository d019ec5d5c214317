/*
 * Shows the time machine over a globe in one of two views, chosen by the sub-mode byte: a flat
 * picture repeated as tiles, or a perspective globe with scroll and shade worked out by line. In
 * each step updateSprites() copies the view's scroll and centre from work memory and takes the
 * firework and text requests, handleRequests() prepares the perspective lines and swaps the globe
 * picture, and the event runs last. draw() then works from the stored results and the channel
 * levels.
 */
#include "event/scenes/SceneSpecialEventEndingTimeMachine.h"

#include "core/map/Work2D000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "engine/renderer/Texture2D.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/scenes/EndingAddresses.h"
#include "event/scenes/EndingDraw.h"

using namespace specialevent;
namespace ei = endingimage;

namespace {


constexpr int kTmMachineScreenLines = 192;

// globeMode takes one of these three values. The last two both draw the perspective globe and
// differ only in the flag that draw() passes for it.
constexpr int kTmMachineGlobeTiled = 0;
constexpr int kTmMachineGlobePerspective = 1;
constexpr int kTmMachineGlobeSwapped = 3;

// Firework kinds 0-7 to the fireworks' animations.
constexpr int kTmMachineFireworks[8] = {1, 2, 3, 4, 5, 0, 1, 2};

// The tiled globe repeats every 512 points.
constexpr int kTmTileSpan = 512;
constexpr int kTmTileCentreShift = 128;



}  // namespace

SceneSpecialEventEndingTimeMachine::~SceneSpecialEventEndingTimeMachine() = default;

bool SceneSpecialEventEndingTimeMachine::load() {
    // Pictures load whether or not the engine data did.
    const bool dataLoaded = SpecialEventImpl::load();
    ending::loadEndingCharacter(fireworks, "Game/special/ending/fireworks", ending::kFireworkTable,
                                ending::kFireworkTableSize);
    ending::loadEndingCharacter(timeMachine, "Game/special/ending/time_machine", nullptr, 0);
    ending::loadEndingCharacter(font, "Game/special/ending/font2", nullptr, 0);
    ending::replaceTextureAndImage(globe, globeImage, globeWidth, globeHeight, ei::kGlobeFirst);
    ending::replaceTexture(glow, ei::kGlowPicture, true);
    ending::attachRecords(fireworkRecords, 2, &fireworks);
    fireworkRecords[0].offsetX = 128;
    fireworkRecords[0].offsetY = 96;
    fireworkRecords[1].offsetX = 160;
    fireworkRecords[1].offsetY = 80;
    machineRecord = CelAnimationState{};
    machineRecord.character = &timeMachine;
    ending::attachRecords(textRecords, kTextRecords, &font);
    globeMode = kTmMachineGlobeTiled;
    // Must agree with the first globe picture loaded above; handleRequests() sets it when the
    // second one replaces it.
    swapped = 0;
    return dataLoaded;
}

bool SceneSpecialEventEndingTimeMachine::step() {
    updateSprites();
    handleRequests();
    return runEvent();
}

void SceneSpecialEventEndingTimeMachine::updateSprites() {
    if (rd8(ei::kSubModeByte) != 0) {
        mode7ScrollX = signed16(rd16(ei::kViewScrollX));
        mode7ScrollY = signed16(rd16(ei::kViewScrollY));
        mode7CenterX = signed16(rd16(ei::kViewCentreX));
        mode7CenterY = signed16(rd16(ei::kViewCentreY));
        globeMode = kTmMachineGlobeTiled;
    } else {
        mode7ScrollX = signed16(rd16(ei::kFarScrollX));
        mode7ScrollY = signed16(rd16(ei::kFarScrollY));
        mode7CenterX = signed16(rd16(ei::kFarCentreX));
        mode7CenterY = signed16(rd16(ei::kFarCentreY)) + ei::kFarCentreYBias;
        // The request is looked at only in the perspective view, so one raised during the tiled
        // view stays pending until the view changes. The globe stays visible afterwards.
        if (endingRecord.paletteEffectRequest != 0) {
            globeVisible = 1;
            endingRecord.paletteEffectRequest = 0;
        }
        globeMode = swapped != 0 ? kTmMachineGlobeSwapped : kTmMachineGlobePerspective;
    }
    for (int k = 0; k < 2; ++k) {
        CelAnimationState& r = fireworkRecords[static_cast<size_t>(k)];
        // Hide is handled before show, so a firework with both requests in one step ends up
        // visible with its new animation.
        if (endingRecord.effectHide[k] != 0) r.visible = 0;
        if (endingRecord.effectShow[k] != 0) {
            r.visible = 1;
            // The mask keeps the index within the table's eight entries: kind 9 is read as kind 1
            // and selects animation 2.
            selectCelAnimation(r, kTmMachineFireworks[endingRecord.effectKind[k] & 7]);
        }
        endingRecord.effectHide[k] = endingRecord.effectShow[k] = 0;
    }
    updateMachine();
    ending::showTextSprites(*this, textRecords, endingRecord.spriteRangeStart, endingRecord.spriteRangeEnd);
    // Putting -1 back marks the range as used, so the same sprites are not taken again in the next
    // step.
    endingRecord.spriteRangeStart = endingRecord.spriteRangeEnd = -1;
    machineZoom = static_cast<int>(rd16(ei::kMachineZoomWord) & ei::kMachineZoomMask);
}

void SceneSpecialEventEndingTimeMachine::handleRequests() {
    // The line tables serve only the perspective globe, so the tiled view skips this work.
    if (rd8(ei::kSubModeByte) == 0) {
        ending::computeLineScroll(*this, ei::kFarPerspectiveAB, ei::kFarPerspectiveCD, ei::kPerspectiveLines, 1);
        ending::horizonShade(shade, static_cast<int>(rd16(ei::kHorizonWord)));
    }
    if (eventFlags[ei::kGlobeSwapRequest] != 0) {
        ending::replaceTextureAndImage(globe, globeImage, globeWidth, globeHeight, ei::kGlobeSecond);
        wrap = 1;
        // updateSprites() has already run in this step, so globeMode becomes the swapped mode in
        // the next one.
        swapped = 1;
        eventFlags[ei::kGlobeSwapRequest] = 0;
    }
}

void SceneSpecialEventEndingTimeMachine::draw(cocos2d::RenderTexture*) {
    if (globeVisible != 0) {
        if (globeMode == kTmMachineGlobeTiled) {
            const float x0 = static_cast<float>(mode7ScrollX - mode7CenterX - kTmTileCentreShift);
            int n = mode7CenterY;
            // A negative centre is raised by whole tiles until it is no longer negative: -100
            // becomes 412 and -600 becomes 424. The picture repeats every 512 points, so the view
            // is the same and the three rows can be counted upwards from here.
            if (n < 0) n += ((-n + kTmTileSpan - 1) / kTmTileSpan) * kTmTileSpan;
            for (int j = 0; j < 3; ++j) {
                for (int i = -1; i <= 1; ++i) {
                    // Nine copies are drawn: one column to each side of x0, and rows at n, n + 512
                    // and n + 1024.
                    ending::drawPictureAt(drawKit, globe, x0 + static_cast<float>(kTmTileSpan * i),
                                          static_cast<float>(n + kTmTileSpan * j));
                }
            }
        } else {
            drawPerspectiveGlobe(kTmMachineScreenLines, globeMode == kTmMachineGlobePerspective);
        }
    }
    ending::drawGlow(drawKit, glow, ending::channelLevel(1));
    drawCelAnimationStep(machineRecord, 255);
    ending::drawRecords(fireworkRecords);
    // Channel 0 fades the text sprites and channel 1 the glow. At level 0 the text is not drawn at
    // all.
    const int level = ending::channelLevel(0);
    if (level > 0) ending::drawRecords(textRecords, level);
    applyBrightness();
}
