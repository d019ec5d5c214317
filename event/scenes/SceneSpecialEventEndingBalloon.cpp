/*
 * Drives the ending's balloon scenes: a globe seen from the front or the side, a moon screen, a
 * scrolling cloud screen and a star screen, plus the modes handed to shared ending helpers.
 * Routines 23 to 29 write the console work bytes and raise requests but touch no textures. On the
 * next step(), updateSprites() turns those bytes into scroll values and sprite records, and
 * handleRequests() swaps pictures and switches layers. draw() then reads the prepared state.
 * endingRecord.sceneMode is shared by these stages and picks the branch in each.
 */
#include "event/scenes/SceneSpecialEventEndingBalloon.h"

#include <algorithm>
#include <iterator>

#include "core/map/Work26000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2D000.h"
#include "core/map/Work2E000.h"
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

// Display modes the balloon's routines switch between.
constexpr int kBlModeGlobe = 0;
constexpr int kBlModeMoon = 1;
constexpr int kBlModeScroll = 2;

constexpr int kBlRotationFlat = 0;
constexpr int kBlRotationPerspective = 1;
constexpr int kBlRotationDouble = 2;
// The scroll screen: layers 1 and 2 and the sprites on the main screen,
// the sprites on the sub screen.
constexpr uint8_t kBlScrollMainLayers = 0x13;
constexpr uint8_t kBlScrollSubLayers = 0x10;

// Image words and bytes.
using namespace scenespecialeventendingballoonplaces;  // the places of this file, in core/map/
// The sway moves on every fourth call of placeBalloon() and has three phases, so the first tile
// runs through 0xE0, 0xE4 and 0xE8 and repeats after 12 calls.
constexpr uint8_t kBlSwayTileBase = 0xE0;
constexpr int kBlSwayCalls = 4;
constexpr int kBlSwayPhases = 3;
constexpr uint32_t kBlBalloonRemovedRoutine = 0x9C72;

// Line-effect tables the cloud scroll writes (three top and three bottom halves).
constexpr uint32_t kBlCloudLimit = 224;
constexpr uint32_t kBlCloudStartHeight = 100;
constexpr uint32_t kBlCloudLift = 49;
constexpr uint32_t kBlCloudSecondLayerLift = 32;
constexpr uint32_t kBlNearScrollStart = 0xFF50;
// As a signed word this is -144, the height from which the cloud screen starts.
constexpr uint32_t kBlScrollScreenStart = 0xFF70;
constexpr uint32_t kBlNearScrollBase = 128;

// Line-effect lists of the screens.
constexpr uint32_t kBlMoonLineEffects = 0x6F93;
constexpr uint32_t kBlScrollLineEffects = 0x6F9E;
constexpr uint8_t kBlMoonEffectMask = 1;
constexpr uint8_t kBlScrollEffectMask = 15;

constexpr int kBlPerspectiveDivisor = 4096;
constexpr int kBlBalloonPerspectiveLines = 192;

// Requests in the event's flag bytes.

constexpr int kBlBalloonFireworks[6] = {1, 2, 3, 4, 5, 1};
// The row comes from the low two bits of the balloon kind and the column is the index of the
// balloon record, so a new row needs exactly three entries.
constexpr int kBlBalloonAnimations[4][3] = {{1, 2, 3}, {4, 0, 0}, {5, 0, 0}, {6, 7, 0}};
constexpr int kBlBalloonLiftHigh = 32;
constexpr int kBlBalloonLiftLow = 16;
constexpr int kBlScrollYFloor = -199;  // 0xFF39: the backdrops stop rising here

constexpr int kBlPictureWidth = 256;

}  // namespace

SceneSpecialEventEndingBalloon::SceneSpecialEventEndingBalloon() = default;

SceneSpecialEventEndingBalloon::~SceneSpecialEventEndingBalloon() {
    eventdraw::releaseHeld(globe);
    eventdraw::releaseHeld(glow);
    eventdraw::releaseHeld(backdrop);
    eventdraw::releaseHeld(cloud);
}

bool SceneSpecialEventEndingBalloon::load() {
    // Pictures load whether or not the engine data did.
    const bool dataLoaded = SpecialEventImpl::load();
    ending::loadEndingCharacter(fireworks, "Game/special/ending/fireworks", ending::kFireworkTable,
                                ending::kFireworkTableSize);
    ending::loadEndingCharacter(balloon, "Game/special/ending/balloon", ending::kBalloonTable,
                                ending::kBalloonTableSize);
    ending::loadEndingCharacter(star, "Game/special/ending/star", nullptr, 0);
    ending::loadEndingCharacter(title, "Game/special/ending/the_end", nullptr, 0);
    ending::loadLocalizedEndingCharacter(localizedTitle, "the_end");
    ending::loadEndingCharacter(font, "Game/special/ending/font2", nullptr, 0);
    ending::replaceTexture(globe, ei::kGlobeFirst);
    ending::replaceTexture(glow, ei::kGlowPicture, true);
    ending::replaceTexture(backdrop, ei::kBackdropFirst);
    ending::replaceTexture(cloud, ei::kCloudPicture);

    ending::attachRecords(fireworkRecords, 2, &fireworks);
    fireworkRecords[0].offsetX = 128;
    fireworkRecords[0].offsetY = 96;
    fireworkRecords[1].offsetX = 160;
    fireworkRecords[1].offsetY = 80;
    ending::attachRecords(balloonRecords, 3, &balloon);
    ending::attachRecords(starRecords, kStars, &star);
    ending::attachRecords(textRecords, kTextRecords, &font);
    // Record 0 is the localized title and record 1 the common one. draw() addresses them by index
    // because it gives them different opacities.
    titleRecords.assign(2, CelAnimationState{});
    titleRecords[0].character = &localizedTitle;
    titleRecords[0].offsetX = 60;
    titleRecords[0].offsetY = 128;
    titleRecords[1].character = &title;
    selectCelAnimation(titleRecords[1], 1);
    scrollPictures = 0;
    rotationMode = kBlRotationFlat;
    return dataLoaded;
}

// The balloon request and the flags are cleared before the base setup, so whatever that call puts
// into them survives.
void SceneSpecialEventEndingBalloon::setupEnding() {
    balloonRequest = balloonX = balloonY = 0;
    std::fill(std::begin(eventFlags), std::end(eventFlags), 0);
    SpecialEventImpl::setupEnding();
}

int SceneSpecialEventEndingBalloon::eventRoutine(int number, int argument) {
    switch (number) {
    // This routine alone hands back a result of its own, the sprite data address that
    // placeBalloon() leaves in wordSlot(). The others return the argument unchanged.
    case 23: placeBalloon(); return wordSlot();
    case 24: startMoonScreen(); break;
    case 25: copyZoomMatrix(); break;
    case 26: startScrollScreen(); break;
    case 27: scrollClouds(); break;
    case 28: scrollSecondLayer(); break;
    case 29: startStarScreen(); break;
    default: break;
    }
    return argument;
}

// Derives the balloon's cursor, window edges and sway tiles from the work bytes, then raises
// balloonRequest for updateSprites(). The position arithmetic is kept to 8 bits, so positions and
// the right window edge wrap at 256.
void SceneSpecialEventEndingBalloon::placeBalloon() {
    image->fill(ei::kCursorX, 0, 4);
    const uint32_t kind = rd8(kBlBalloonKind);
    // The removal routine is queued only when the kind differs from the one seen last, so a kind
    // that stays the same does not queue it again on each call.
    if (kind != rd8(kBlBalloonKindSeen)) {
        wr8(kBlBalloonKindSeen, kind);
        wordSlot() = static_cast<int32_t>(kBlBalloonRemovedRoutine);
        appendToWordList2();
    }
    // The balloon moves against the machine: with a machine X of 0xA0 and a shift of 0x10 the sum
    // is 0xB0, and its negative in 8 bits is 0x50, or 80.
    const uint32_t x = (0u - (rd8(ei::kMachineX) + rd8(kBlBalloonShiftX))) & 0xFF;
    wr8(ei::kCursorX, x);
    balloonX = static_cast<int>(x);
    wr8(ei::kWindowLeft, x);
    wr8(ei::kWindowLeft2, x);
    wr8(ei::kWindowRight, (x + rd8(kBlBalloonWidth)) & 0xFF);
    wr8(ei::kWindowRight2, (x + rd8(kBlBalloonWidth)) & 0xFF);

    const uint32_t y = (0u - (rd8(ei::kMachineY) + rd8(kBlBalloonShiftY))) & 0xFF;
    wr8(ei::kCursorX + 2, y);
    balloonY = static_cast<int>(y);
    // The vertical position is stored as two halves that must add up to y. The odd line goes to
    // the bottom half: 101 becomes 50 and 51. The height below is split in the same way.
    wr8(ei::kWindowTop, y / 2);
    wr8(ei::kWindowBottom, y / 2 + (y & 1));
    const uint32_t height = rd8(kBlBalloonHeight);
    wr8(ei::kWindowHeightTop, height / 2);
    wr8(ei::kWindowHeightBottom, height / 2 + (height & 1));

    uint32_t calls = rd8(kBlBalloonSwayCount) + 1;
    if (calls >= kBlSwayCalls) {
        calls = 0;
        wr8(kBlBalloonSwayPhase, (rd8(kBlBalloonSwayPhase) + 1) % kBlSwayPhases);
    }
    wr8(kBlBalloonSwayCount, calls);
    const uint32_t phaseTile = (kBlSwayTileBase + 4 * rd8(kBlBalloonSwayPhase)) & 0xFF;
    wr8(kBlSwayTile, phaseTile);
    wr8(kBlSwayTile2, (phaseTile + 2) & 0xFF);

    // Has to come after appendToWordList2(), since wordSlot() carried the queued routine until
    // then. The entries lie 8 bytes apart, and the bias is taken off within 16 bits.
    wordSlot() = static_cast<int32_t>((rd16(kBlBalloonSpriteData + 8 * (kind & 3)) - kListAddressBias) & 0xFFFF);
    balloonRequest = 1;
}

// Raises the picture request and sets the new mode at once, but the globe texture is exchanged
// later in handleRequests(). The screen is cleared before the line effects and register mirrors
// are written, so the values set here are the ones that remain.
void SceneSpecialEventEndingBalloon::startMoonScreen() {
    eventFlags[ei::kMoonRequest] = 1;
    endingRecord.sceneMode = kBlModeMoon;
    ending::clearForNewScreen(*this);
    setupLineEffects(kBlMoonLineEffects);
    wr8(kLineEffectCopy, kBlMoonEffectMask);
    const struct {
        uint32_t at;
        uint32_t value;
    } mirrors[] = {{kMode7Select, 0x80}, {kBgMode, 7}, {kMainScreen, 0x11}, {kSubScreen, 0x10}, {kWindowMain, 0x11},
                   {kWindowSub, 1}, {kColourMathLayers, 0x21}};
    for (const auto& m : mirrors) wr8(m.at, m.value);
}

void SceneSpecialEventEndingBalloon::copyZoomMatrix() { ending::copyZoomMatrix(*this); }

// Raises a request for the backdrop and cloud pictures and starts both layers at the same height.
// From -144, updateSprites() gets -1 - (-144 + 32) = 111 for the vertical scroll.
void SceneSpecialEventEndingBalloon::startScrollScreen() {
    eventFlags[ei::kScrollOnRequest] = 1;
    endingRecord.sceneMode = kBlModeScroll;
    ending::clearForNewScreen(*this);
    setupLineEffects(kBlScrollLineEffects);
    wr8(kLineEffectCopy, kBlScrollEffectMask);
    wr8(kMainScreen, kBlScrollMainLayers);
    wr8(kSubScreen, kBlScrollSubLayers);
    wr8(kObjectWindowMask, 0);
    // Top and bottom halves start at 100 each; scrollClouds() replaces them with halves of the
    // cloud word.
    for (uint32_t at : kBlCloudTop) wr8(at, kBlCloudStartHeight);
    for (uint32_t at : kBlCloudBottom) wr8(at, kBlCloudStartHeight);
    wr16(ei::kFarScrollY, kBlScrollScreenStart);
    layerOffsets[1][1] = static_cast<int>(kBlScrollScreenStart);
}

// Derives the split heights and three scroll values from the cloud word. For a word of 100 the
// halves are 50 and 50, the far scroll is -(100 + 49) or 0xFF6B, the second layer 0xFF8B and the
// near scroll 28.
void SceneSpecialEventEndingBalloon::scrollClouds() {
    const uint32_t w = rd16(ei::kCloudWord);
    // Only the split heights use the limited value; the scrolls below go on with the full word, so
    // the layers keep moving after the halves have stopped at 112.
    const uint32_t v = std::min(w, kBlCloudLimit);
    for (uint32_t at : kBlCloudTop) wr8(at, v / 2);
    for (uint32_t at : kBlCloudBottom) wr8(at, v / 2 + (v & 1));
    const uint32_t lifted = w + kBlCloudLift;
    const uint32_t carry = lifted > 0xFFFF ? 1 : 0;
    const uint32_t far = (0u - lifted) & 0xFFFF;
    wr16(ei::kFarScrollY, far);
    // The 32 is added to the low byte alone and does not carry into the high byte: 0xFEF3 becomes
    // 0xFE13.
    const uint32_t low = (far + kBlCloudSecondLayerLift + carry) & 0xFF;
    layerOffsets[1][1] = static_cast<int>((far & 0xFF00) | low);
    wr16(ei::kNearScrollY, (kBlNearScrollBase - w) & 0xFFFF);
    wr16(ei::kNearScrollX, kBlNearScrollStart);
}

void SceneSpecialEventEndingBalloon::scrollSecondLayer() {
    layerOffsets[0][1] = static_cast<int>(rd16(ei::kCloudWord));
    wr16(ei::kFarScrollX, rd16(ei::kViewScrollX));
    copyZoomMatrix();
}

void SceneSpecialEventEndingBalloon::startStarScreen() { ending::startStarScreen(*this); }

// Works on what the previous event run left behind, then runs the event. Requests raised by a
// routine during runEvent() therefore take effect one step later.
bool SceneSpecialEventEndingBalloon::step() {
    updateSprites();
    handleRequests();
    return runEvent();
}

// Translates the work words into mode 7 and layer values for the current scene, then refreshes the
// sprite records. Most requests are consumed on the way, so a routine has to raise them again to
// keep something on screen.
void SceneSpecialEventEndingBalloon::updateSprites() {
    const int m = endingRecord.sceneMode;
    const bool sideView = rd8(ei::kSubModeByte) != 0;
    int (&scroll)[8] = layerScroll[0];
    const int secondX = signed16(static_cast<uint32_t>(layerOffsets[0][1]));
    const int secondY = signed16(static_cast<uint32_t>(layerOffsets[1][1]));
    if (m == kBlModeGlobe && !sideView) {
        // The front view works at half size, so scroll and centre are halved. The 128 is added to
        // the centre before halving and so counts as 64.
        mode7ScrollX = signed16(rd16(ei::kFarScrollX)) / 2;
        mode7ScrollY = signed16(rd16(ei::kFarScrollY)) / 2;
        mode7CenterX = signed16(rd16(ei::kFarCentreX)) / 2;
        mode7CenterY = (signed16(rd16(ei::kFarCentreY)) + 128) / 2;
        // The globe stays hidden until this request arrives in the front view; draw() tests
        // rotationVisible.
        if (endingRecord.paletteEffectRequest != 0) {
            rotationVisible = 1;
            endingRecord.paletteEffectRequest = 0;
        }
        rotationMode = kBlRotationPerspective;
    } else if (m == kBlModeMoon || m == kBlModeGlobe) {
        // Reached by the moon screen and by the globe's side view. They share the full-size view
        // words, but the side view is drawn at twice the scale.
        mode7ScrollX = signed16(rd16(ei::kViewScrollX));
        mode7ScrollY = signed16(rd16(ei::kViewScrollY)) + 16;
        mode7CenterX = signed16(rd16(ei::kViewCentreX));
        mode7CenterY = signed16(rd16(ei::kViewCentreY));
        rotationMode = m == kBlModeGlobe ? kBlRotationDouble : kBlRotationFlat;
    } else if (m == kBlModeScroll) {
        // Subtracting from 0xFFFF is the same as -1 - x in 16 bits, so a scroll of 0 becomes -1.
        scroll[0] = signed16(0xFFFF - rd16(ei::kFarScrollX));
        // The floor is applied before the sign is turned, which limits scroll[1] to 198. scroll[3]
        // follows the same rule.
        scroll[1] = signed16(static_cast<uint32_t>(-1 - std::max(signed16(rd16(ei::kFarScrollY)) + 32, kBlScrollYFloor)));
        scroll[2] = signed16(static_cast<uint32_t>(-1 - secondX));
        scroll[3] = signed16(static_cast<uint32_t>(-1 - std::max(secondY + 32, kBlScrollYFloor)));
        mode7ScrollX = signed16(rd16(ei::kNearScrollX));
        mode7ScrollY = signed16(rd16(ei::kNearScrollY)) + 16;
        mode7CenterX = signed16(rd16(ei::kViewCentreX));
        mode7CenterY = signed16(rd16(ei::kViewCentreY));
        rotationMode = kBlRotationFlat;
    } else if (m == ei::kModeStars) {
        mode7ScrollX = signed16(rd16(ei::kViewScrollX)) + 8;
        mode7ScrollY = signed16(rd16(ei::kViewScrollY)) + 16;
        mode7CenterX = signed16(rd16(ei::kViewCentreX));
        mode7CenterY = signed16(rd16(ei::kViewCentreY));
        // Written on each step in this mode, so the star screen keeps one fixed angle whatever the
        // event left in the word.
        wr16(kViewAngleWord, 0x0200);
        rotationMode = kBlRotationFlat;
    } else {
        ending::updateRollOffsets(*this, m);
    }

    for (int k = 0; k < 2; ++k) {
        CelAnimationState& r = fireworkRecords[static_cast<size_t>(k)];
        // Hiding comes first, so a firework with both requests set ends up visible. A kind outside
        // 0 to 5 still shows the record but leaves its animation as it was.
        if (endingRecord.effectHide[k] != 0) r.visible = 0;
        if (endingRecord.effectShow[k] != 0) {
            r.visible = 1;
            const int kind = endingRecord.effectKind[k];
            if (kind >= 0 && kind < 6) selectCelAnimation(r, kBlBalloonFireworks[kind]);
        }
        endingRecord.effectHide[k] = endingRecord.effectShow[k] = 0;
    }

    // The balloon is visible only after a step in which placeBalloon() ran; without a new request
    // all its records are hidden again.
    for (CelAnimationState& r : balloonRecords) r.visible = balloonRequest != 0 ? 1 : 0;
    if (balloonRequest != 0) {
        balloonRequest = 0;
        // The front globe view and the cloud screen lift the balloon by 32, the other screens by
        // 16.
        const bool high = (m == kBlModeGlobe && !sideView) || m == kBlModeScroll;
        const int lift = high ? kBlBalloonLiftHigh : kBlBalloonLiftLow;
        const int* triple = kBlBalloonAnimations[rd8(kBlBalloonKind) & 3];
        for (size_t i = 0; i < balloonRecords.size(); ++i) {
            balloonRecords[i].offsetX = balloonX;
            balloonRecords[i].offsetY = balloonY - lift;
            selectCelAnimation(balloonRecords[i], triple[i]);
        }
    }

    ending::showTextSprites(*this, textRecords, endingRecord.spriteRangeStart, endingRecord.spriteRangeEnd);
    // The ranges are reset to -1 after use, so old sprite entries are not shown again on the next
    // step.
    endingRecord.spriteRangeStart = endingRecord.spriteRangeEnd = -1;
    ending::showStars(*this, starRecords, endingRecord.spriteScanStart, false, false);
    endingRecord.spriteScanStart = -1;

    ending::showTitleRequests(*this, titleRecords);
}

// Consumes the picture requests, clearing each flag so that a texture is not replaced on every
// step. The off and earth requests are handled after their counterparts, so they win if both are
// set in the same step.
void SceneSpecialEventEndingBalloon::handleRequests() {
    // The line scroll is needed only by the front globe view, the one scene that draw() shows with
    // the widened globe.
    if (endingRecord.sceneMode == kBlModeGlobe && rd8(ei::kSubModeByte) == 0) {
        ending::computeLineScroll(*this, ei::kNearPerspectiveAB, ei::kNearPerspectiveCD, kBlBalloonPerspectiveLines,
                                  kBlPerspectiveDivisor);
    }
    if (eventFlags[ei::kMoonRequest] != 0) {
        ending::replaceTexture(globe, ei::kGlobeMoon);
        eventFlags[ei::kMoonRequest] = 0;
    }
    if (eventFlags[ei::kScrollOnRequest] != 0) {
        scrollPictures = 1;
        eventFlags[ei::kScrollOnRequest] = 0;
    }
    if (endingRecord.requestFlags[ei::kScrollOffRequest] != 0) {
        scrollPictures = 0;
        endingRecord.requestFlags[ei::kScrollOffRequest] = 0;
    }
    if (endingRecord.requestFlags[ei::kEarthRequest] != 0) {
        ending::replaceTexture(globe, ei::kGlobeEarth);
        endingRecord.requestFlags[ei::kEarthRequest] = 0;
    }
    ending::handleRollRequests(*this, roll, shade, backdrop, polygon);
}

namespace {

// The remainder with the dividend's sign, as the drawing expects.
int signedRemainder(int value, int divisor) { return value % divisor; }

// Reduces the roll's scroll to a remainder of its period, so the placing of the pictures repeats
// as the scroll grows.
float rollShift(const SpecialEventImpl& e) {
    return static_cast<float>(e.layerScroll[0][3] % static_cast<int>(ei::kRollPeriod));
}

}  // namespace

// Rebuilds the roll's nodes in the container, then places them with the formula draw() uses. The
// two placements must stay the same, or the roll would jump between layout and drawing.
void SceneSpecialEventEndingBalloon::layout(cocos2d::Node* container) {
    if (endingRecord.sceneMode != ei::kModeRoll) return;
    roll.rebuild(container, 0.0f);
    const float s = rollShift(*this);
    roll.place(32.0f, -ei::kScreenHeight - s, ei::kScreenHeight - s);
}

void SceneSpecialEventEndingBalloon::draw(cocos2d::RenderTexture*) {
    const int* scroll = layerScroll[0];
    if (rotationVisible != 0 && globe != nullptr) {
        const float a = viewAngleDegrees(rd16(kViewAngleWord));
        const float w = globe->getContentSize().width;
        const float h = globe->getContentSize().height;
        float cx = static_cast<float>(mode7CenterX);
        float cy = static_cast<float>(mode7CenterY);
        const float sx = static_cast<float>(mode7ScrollX);
        const float sy = static_cast<float>(mode7ScrollY);
        const uint32_t zoom = rd16(ei::kGlobeZoomWord);
        if (rotationMode == kBlRotationPerspective) {
            // The perspective view replaces the centre with a point 48 right of and 101 below the
            // scroll position.
            cx = sx + 48.0f;
            cy = sy + 101.0f;
            // The anchor's height is taken from 1 because the centre counts from the top of the
            // picture while an anchor counts from the bottom.
            ending::drawWidenedGlobe(drawKit, globe, cx / w, 1.0f - cy / h, a, 200.0f - sx, -sy - 8.0f);
        } else if (zoom != 0 && w > 0.0f && h > 0.0f) {
            // A zoom of 0 would give an unbounded scale: the globe is skipped.
            const float scale = (rotationMode == kBlRotationDouble ? 2.0f : 1.0f) * 256.0f / static_cast<float>(zoom);
            // In the double mode the centre is given in doubled pixels, so it is halved to find
            // the point in the picture: 128 becomes 64.
            const float div = rotationMode == kBlRotationDouble ? 2.0f : 1.0f;
            ending::drawGlobeSprite(drawKit, globe, cx / div / w, 1.0f - cy / div / h, a, scale, cx - sx, sy - cy + 192.0f);
        }
        // Lies inside the globe's block, so the cloud is drawn only while the globe itself is
        // shown.
        if (scrollPictures != 0) {
            const int c = signedRemainder(scroll[2], kBlPictureWidth);
            const float top = ei::kScreenHeight - static_cast<float>(scroll[3]);
            ending::drawPictureAt(drawKit, cloud, static_cast<float>(c), top);
            // The picture wraps at 256: with c at 10 it starts at 10, and its columns 246 to 255
            // fill the strip to the left.
            if (c > 0) {
                ending::drawPictureRectAt(drawKit, cloud, 0.0f, top,
                                          cocos2d::Rect(static_cast<float>(kBlPictureWidth - c), 0.0f,
                                                        static_cast<float>(c), 48.0f));
            }
        }
    }
    ending::drawGlow(drawKit, glow, ending::channelLevel(1));
    ending::drawRecords(balloonRecords);
    ending::drawRecords(fireworkRecords);
    ending::drawRecords(starRecords);
    drawCelAnimationStep(titleRecords[0], ending::channelLevel(0));
    ending::drawRecordsLayer(drawKit, &titleRecords[1], 1, ei::kTitleGlowOpacity, true);
    if (endingRecord.sceneMode == ei::kModeWindow) ending::drawPolygonWindow(drawKit, backdrop, polygon, scroll[0], scroll[1]);
    // Drawn after the sprite records, so the backdrop covers the balloon and fireworks where they
    // overlap, while the text still comes on top.
    if (scrollPictures != 0) {
        const int e = signedRemainder(scroll[0], kBlPictureWidth);
        const float top = ei::kScreenHeight - static_cast<float>(scroll[1]);
        ending::drawPictureAt(drawKit, backdrop, static_cast<float>(e), top);
        ending::drawPictureRectAt(drawKit, backdrop, 0.0f, top,
                                  cocos2d::Rect(static_cast<float>(kBlPictureWidth - e), 0.0f, static_cast<float>(e),
                                                32.0f));
    }
    ending::drawRecordsLayer(drawKit, textRecords.data(), textRecords.size(), ending::channelLevel(0), false);
    if (endingRecord.sceneMode == ei::kModeRoll) {
        const float s = rollShift(*this);
        // Placed again here because the scroll may have changed since layout() ran; the shade
        // lines then go over the area.
        roll.place(32.0f, -ei::kScreenHeight - s, ei::kScreenHeight - s);
        ending::drawShadeLines(drawKit, shade, ending::kShadeLines);
    }
    // Comes last so that the brightness applies to the complete picture.
    applyBrightness();
}
