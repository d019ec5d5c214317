/*
 * Plays a longer time-machine ending whose scene mode decides what is shown: a perspective globe,
 * a flat globe that can be turned and zoomed, a polygon window over a backdrop, or the text roll.
 * updateSprites() copies the scroll values for the mode and uses up the sprite ranges left in
 * endingRecord, handleRequests() changes pictures and prepares line tables, and the event runs
 * after both. layout() builds the roll's text and draw() places it, both in roll mode only.
 */
#include "event/scenes/SceneSpecialEventEndingTimeMachine2.h"

#include "core/map/Work2D000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/WordMath.h"
#include "engine/renderer/Texture2D.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/ViewAngle.h"
#include "event/scenes/EndingAddresses.h"
#include "event/scenes/EndingDraw.h"
#include "event/scenes/EventHeld.h"

using namespace specialevent;
namespace ei = endingimage;

namespace {

// The scene mode with the perspective globe; updateSprites() and handleRequests() must both test
// for it, since one sets the view and the other its line tables.
constexpr int kTnSecondGlobeMode = 11;

constexpr int kTnSecondGlobeFlat = 0;
constexpr int kTnSecondGlobeSwapped = 3;








}  // namespace

// The backdrop is held by this class, so it is released here.
SceneSpecialEventEndingTimeMachine2::~SceneSpecialEventEndingTimeMachine2() { eventdraw::releaseHeld(backdrop); }

// Only routine 37 is handled here; the other numbers go on to the base class.
int SceneSpecialEventEndingTimeMachine2::eventRoutine(int number, int argument) {
    if (number == 37) {
        copyGlobeRows();
        return argument;
    }
    return EndingMachineEvent::eventRoutine(number, argument);
}

bool SceneSpecialEventEndingTimeMachine2::load() {
    // Pictures load whether or not the engine data did.
    const bool dataLoaded = SpecialEventImpl::load();
    ending::loadEndingCharacter(timeMachine, "Game/special/ending/time_machine", nullptr, 0);
    ending::loadEndingCharacter(star, "Game/special/ending/star", nullptr, 0);
    ending::loadEndingCharacter(title, "Game/special/ending/the_end", nullptr, 0);
    ending::loadLocalizedEndingCharacter(localizedTitle, "the_end");
    ending::loadEndingCharacter(font, "Game/special/ending/font2", nullptr, 0);
    ending::replaceTextureAndImage(globe, globeImage, globeWidth, globeHeight, ei::kGlobeSecond);
    ending::replaceTexture(glow, ei::kGlowPicture, true);
    machineRecord = CelAnimationState{};
    machineRecord.character = &timeMachine;
    ending::attachRecords(starRecords, kStars, &star);
    ending::attachRecords(textRecords, kTextRecords, &font);
    // Fixed places: record 0 is faded with channel 0 in draw(), while record 1 is drawn on its own
    // with a constant opacity.
    titleRecords.assign(2, CelAnimationState{});
    titleRecords[0].character = &localizedTitle;
    titleRecords[0].offsetX = 60;
    titleRecords[0].offsetY = 128;
    titleRecords[1].character = &title;
    selectCelAnimation(titleRecords[1], 1);
    globeVisible = 1;
    globeMode = kTnSecondGlobeFlat;
    // All four corners start at one point, so the window has no area until the corners are set.
    for (auto& p : polygon) p[0] = p[1] = 0;
    return dataLoaded;
}

bool SceneSpecialEventEndingTimeMachine2::step() {
    updateSprites();
    handleRequests();
    return runEvent();
}

void SceneSpecialEventEndingTimeMachine2::updateSprites() {
    const int m = endingRecord.sceneMode;
    if (m == kTnSecondGlobeMode) {
        mode7ScrollX = signed16(rd16(ei::kFarScrollX));
        mode7ScrollY = signed16(rd16(ei::kFarScrollY));
        mode7CenterX = signed16(rd16(ei::kFarCentreX));
        mode7CenterY = signed16(rd16(ei::kFarCentreY)) + ei::kFarCentreYBias;
        globeMode = kTnSecondGlobeSwapped;
    } else if (m == ei::kModeStars) {
        // The 8 and 16 shift the picture against its centre: with a centre of 128 and a scroll
        // word of 0, draw() puts the globe at x = 128 - 8 = 120.
        mode7ScrollX = signed16(rd16(ei::kViewScrollX)) + 8;
        mode7ScrollY = signed16(rd16(ei::kViewScrollY)) + 16;
        mode7CenterX = signed16(rd16(ei::kViewCentreX));
        mode7CenterY = signed16(rd16(ei::kViewCentreY));
        // Written in each step spent in this mode, so an angle left by an earlier scene does not
        // carry over.
        wr16(kViewAngleWord, 0x0200);
        globeMode = kTnSecondGlobeFlat;
    } else {
        // The other modes leave globeMode and the scroll values as they were, so a visible globe
        // goes on being drawn in its last view.
        ending::updateRollOffsets(*this, m);
    }
    updateMachine();
    ending::showTextSprites(*this, textRecords, endingRecord.spriteRangeStart, endingRecord.spriteRangeEnd);
    // The ranges here and the scan start below go back to -1 once used, so each request lasts for
    // one step.
    endingRecord.spriteRangeStart = endingRecord.spriteRangeEnd = -1;
    ending::showStars(*this, starRecords, endingRecord.spriteScanStart, false, true);
    endingRecord.spriteScanStart = -1;
    ending::showTitleRequests(*this, titleRecords);
    machineZoom = static_cast<int>(rd16(ei::kMachineZoomWord) & ei::kMachineZoomMask);
}

void SceneSpecialEventEndingTimeMachine2::handleRequests() {
    if (endingRecord.sceneMode == kTnSecondGlobeMode) {
        ending::computeLineScroll(*this, ei::kFarPerspectiveAB, ei::kFarPerspectiveCD, ei::kPerspectiveLines, 1);
        ending::horizonShade(shade, static_cast<int>(rd16(ei::kHorizonWord)));
    }
    if (endingRecord.requestFlags[ei::kEarthRequest] != 0) {
        // Only the texture is replaced, which is enough for the flat globe sprite.
        ending::replaceTexture(globe, ei::kGlobeEarth);
        globeImage.clear();  // the perspective globe is not drawn from here on
        globeWidth = globeHeight = 0;
        endingRecord.requestFlags[ei::kEarthRequest] = 0;
    }
    // Once set, the flag stays set; draw() still shows the shade lines only in roll mode.
    if (ending::handleRollRequests(*this, roll, shade, backdrop, polygon)) shadeVisible = 1;
}

void SceneSpecialEventEndingTimeMachine2::layout(cocos2d::Node* container) {
    // Outside roll mode the container is left untouched, so no roll text is built for the other
    // scenes.
    if (endingRecord.sceneMode != ei::kModeRoll) return;
    roll.rebuild(container, 0.0f);
}

void SceneSpecialEventEndingTimeMachine2::draw(cocos2d::RenderTexture*) {
    if (globeVisible != 0) {
        if (globeMode == kTnSecondGlobeFlat) {
            const uint32_t zoom = rd16(ei::kGlobeZoomWord);
            if (zoom != 0 && globe != nullptr) {
                // A zoom of 0 would give an unbounded scale: the globe is skipped.
                const float w = globe->getContentSize().width;
                const float h = globe->getContentSize().height;
                const float cx = static_cast<float>(mode7CenterX);
                const float cy = static_cast<float>(mode7CenterY);
                if (w > 0.0f && h > 0.0f) {
                    // The anchor is the view's centre as a fraction of the picture, with y turned
                    // round because the engine measures from the bottom: a centre of (256, 256) in
                    // a 1024 by 1024 picture gives (0.25, 0.75). The scale is the inverse of the
                    // zoom word: 0x100 gives 1, 0x200 gives one half and 0x80 gives 2.
                    ending::drawGlobeSprite(drawKit, globe, cx / w, 1.0f - cy / h, viewAngleDegrees(rd16(kViewAngleWord)),
                                            256.0f / static_cast<float>(zoom),
                                            cx - static_cast<float>(mode7ScrollX),
                                            static_cast<float>(mode7ScrollY) - cy + ei::kScreenHeight);
                }
            }
        } else if (globeMode == kTnSecondGlobeSwapped) {
            drawPerspectiveGlobe(ei::kPerspectiveLines, false);
        }
    }
    // The glow belongs to the perspective view alone, and does not depend on globeVisible.
    if (globeMode == kTnSecondGlobeSwapped) ending::drawGlow(drawKit, glow, ending::channelLevel(1));
    drawCelAnimationStep(machineRecord, 255);
    ending::drawRecords(starRecords);
    drawCelAnimationStep(titleRecords[0], ending::channelLevel(0));
    ending::drawRecordsLayer(drawKit, &titleRecords[1], 1, ei::kTitleGlowOpacity, true);
    // The backdrop can still be null in this mode; the window is then left out.
    if (endingRecord.sceneMode == ei::kModeWindow && backdrop != nullptr) {
        ending::drawPolygonWindow(drawKit, backdrop, polygon, layerScroll[0][0], layerScroll[0][1]);
    }
    // The same channel as the localized title, so the two fade together.
    const int level = ending::channelLevel(0);
    if (level > 0) ending::drawRecords(textRecords, level);
    if (endingRecord.sceneMode == ei::kModeRoll) {
        // The roll's two positions lie two screen heights apart and move together: a remainder of
        // 0 puts them one screen height either side of zero, and a remainder of 10 lowers both by
        // 10.
        const float s = static_cast<float>(layerScroll[0][3] % ei::kRollPeriod);
        roll.place(32.0f, -ei::kScreenHeight - s, ei::kScreenHeight - s);
        if (shadeVisible != 0) ending::drawShadeLines(drawKit, shade, ending::kShadeLines);
    }
    // Brightness comes last, after all the layers have been drawn.
    applyBrightness();
}
