// The race's frame: backdrops, the ground with its haze, the head-up
// display and the racers, drawn into the host's 512 x 192 target.
#include <algorithm>
#include <cmath>

#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "event/engine/SpecialEventRaceAddresses.h"
#include "event/scenes/EventDrawing.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "shell/DesignResolution.h"
#include "ui/input/sticks/VirtualStick.h"

namespace {

constexpr int kRdOpaque = 255;
constexpr int kRdScreenLines = 192;
// The classic interface draws the display 152 lines higher.
constexpr int kRdClassicBase = 40;
constexpr int kRdClassicShift = 32;  // and its left part 32 points further left

// Backdrops: 256-point strips repeated across the 512-point target.
constexpr int kRdBackdropWidth = 256;
constexpr int kRdTargetWidth = 512;
constexpr int kRdFarBackdropTop = 216;  // race_bg0 and bg2 hang this far above the horizon line
// These values index both backdrops and backdropScroll, so they must stay 0 to 2 in the order of
// race_bg0, bg1 and bg2. The drawing order is set separately in drawBackdrop().
enum { kRdBackdrop0, kRdBackdrop1, kRdBackdrop2 };


// Display cels of the labels and the parts.
constexpr int kRdLabelDistance = 0;
constexpr int kRdLabelTime = 1;
constexpr int kRdLabelDistanceUnit = 12;
constexpr int kRdLabelTimeUnit = 13;
constexpr int kRdPlayerMarker = 6;
constexpr int kRdRivalMarker = 7;
constexpr int kRdBoostIcon = 10;
// Digits 0 to 9 take the cels from here on, so a 5 is cel 18 + 5 = 23.
constexpr int kRdFirstDigit = 18;
constexpr int kRdDigitStep = 7;

// Marker placement: the map's left edge c and its scale k by variant.
constexpr float kRdMarkerEdge = 80.0f;
constexpr float kRdMarkerScale = 0.783f;
constexpr float kRdMarkerScaleNoBoost = 0.815f;
constexpr float kRdMarkerSpan = 144.0f;
constexpr float kRdMarkerSpanNoBoost = 168.0f;
constexpr int kRdMarkerBase = 46;
constexpr int kRdMarkerNudge = 6;
constexpr int kRdMarkerClassicNarrow = 12;
constexpr int kRdMarkerWide = 9;
constexpr int kRdMarkerTop = 180;

// The boost gauge: a red bar three points high.
const cocos2d::Color3B kRdGaugeColour(230, 40, 10);
constexpr float kRdGaugeHeight = 3.0f;
constexpr float kRdGaugeTop = 169.5f;
constexpr float kRdGaugeNudge = 0.25f;

// The HUD keeps one character for its labels and one for its parts, and reuses each for many cels
// in a frame. Cel, position and visibility are therefore all set here before each draw, and
// nothing may rely on the values the previous call left.
void rdCel(Character& c, int cel, int x, int y, int base) {
    c.currentCel = cel;
    c.x = x;
    c.y = y;
    c.visible = true;
    c.drawCel(0, base, true, false, nullptr, kRdOpaque, false);
}

}  // namespace

int SceneSpecialRace::baseLine() const { return classic() ? kRdClassicBase : kRdScreenLines; }

// The marker word becomes a raw x, whose distance from the map's left edge c is then scaled by k.
// With the default offsets, a boost race and neither the classic nor the wide layout, word 200
// gives 200 - 18 - 42 + 46 - 6 = 180. That is 100 past the edge at 80, scaled to 78.3, cut to 78,
// and the result is 158.
int SceneSpecialRace::markerScreenX(int markerWord) const {
    const bool wide = isWideScreen != 0;
    const bool cls = classic();
    int x0 = markerWord + raceMarkerOffset + raceHudOffsetA + kRdMarkerBase;
    if (cls) x0 -= kRdClassicShift;
    x0 -= kRdMarkerNudge;
    if (cls && !wide) x0 += kRdMarkerClassicNarrow;
    if (!cls && wide) x0 -= kRdMarkerWide;
    float c = kRdMarkerEdge;
    if (cls) c -= static_cast<float>(kRdClassicShift);
    float k = variantWithoutBoost() ? kRdMarkerScaleNoBoost : kRdMarkerScale;
    // The classic map starts 32 points further left but keeps its right end, so the scale grows to
    // cover 32 more points. For a boost race h is 0.783 * 144 = 112.75 and k becomes about 1.005:
    // the map then runs from 48 to 192.75, where the other layout runs from 80 to the same 192.75.
    if (cls) {
        const float h = k * (variantWithoutBoost() ? kRdMarkerSpanNoBoost : kRdMarkerSpan);
        k *= (h + static_cast<float>(kRdClassicShift)) / h;
    }
    // Truncation goes towards zero, so a marker left of the edge is pulled right towards it, while
    // one to its right is pulled left. Rounding once at the end instead would shift some markers
    // by a point.
    const float scaled = std::trunc((static_cast<float>(x0) - c) * k);
    return static_cast<int>(std::trunc(scaled + c));
}

void SceneSpecialRace::draw(cocos2d::RenderTexture*) {
    drawBackdrop();
    drawGround();
    drawHud();
    // Whoever is drawn last covers the other, so the player goes last when playerAhead is set.
    if (playerAhead) {
        drawCelAnimationStep(rivalAnimation, kRdOpaque);
        drawCelAnimationStep(playerAnimation, kRdOpaque);
    } else {
        drawCelAnimationStep(playerAnimation, kRdOpaque);
        drawCelAnimationStep(rivalAnimation, kRdOpaque);
    }
    // A demo keeps its controls after the finish. Otherwise the hiding repeats on each frame while
    // the race-over word is set, which does no harm because it sets the same states again.
    const bool demo = gameWork != nullptr && gameWork->commonData.demoActive != 0;
    if (!demo && rd16(raceaddr::kRaceOver) != 0) hideControlsAfterFinish();
    applyBrightness();
}

void SceneSpecialRace::drawBackdrop() {
    struct Strip {
        int backdrop;
        int top;  // console line of the top edge
    };
    const Strip strips[kBackdrops] = {{kRdBackdrop1, backdropScroll[kRdBackdrop1][1]},
                                      {kRdBackdrop2, horizonLine + kRdScreenLines - kRdFarBackdropTop},
                                      {kRdBackdrop0, horizonLine + kRdScreenLines - kRdFarBackdropTop}};
    for (const Strip& s : strips) {
        cocos2d::Texture2D* texture = backdrops[s.backdrop];
        if (texture == nullptr) continue;
        int x0 = -backdropScroll[s.backdrop][0];
        // The remainder keeps the sign of x0, so a positive one is moved a strip to the left to
        // leave no gap at the left edge. Scroll 300 gives -44 and strips at -44, 212 and 468;
        // scroll -10 gives 10, then -246, and strips at -246, 10 and 266.
        x0 %= kRdBackdropWidth;
        if (x0 > 0) x0 -= kRdBackdropWidth;
        for (int x = x0; x < kRdTargetWidth; x += kRdBackdropWidth) {
            if (x > -kRdBackdropWidth) drawTexture(texture, static_cast<float>(x), static_cast<float>(s.top));
        }
    }
}

void SceneSpecialRace::drawGround() {
    // A missing course draws no ground (nothing to sample or wrap by).
    if (course.empty()) return;
    if (horizonLine < kShownLines) {
        RaceGround::LineRegisters lines[kShownLines];
        // Rows above the horizon get no values here, which is why refresh() and draw() are handed
        // horizonLine too. The lower bound of 0 keeps the index valid when the horizon lies above
        // the screen.
        for (int y = std::max(horizonLine, 0); y < kShownLines; ++y) {
            lines[y] = {lineScroll.start[y][0], lineScroll.start[y][1], static_cast<int32_t>(lineScroll.ab[y][0]),
                        static_cast<int32_t>(lineScroll.cd[y][0])};
        }
        if (ground.refresh(course, horizonLine, lines)) ground.draw(horizonLine);
    }
    // The haze comes after the ground because it darkens what is already in the target.
    drawHaze();
}

void SceneSpecialRace::drawHaze() {
    for (int y = std::max(horizonLine, 0); y < kShownLines; ++y) {
        const int level = hazeLines[y];
        if (level == 0) continue;
        eventdraw::drawSolidRect(0.0f, static_cast<float>(kRdScreenLines - y - 1), static_cast<float>(kGroundWidth),
                                 1.0f, cocos2d::Color3B(0, 0, 0),
                                 static_cast<uint8_t>(level * kRdOpaque / racehud::kHazeMax));
    }
}

void SceneSpecialRace::drawHud() {
    const bool cls = classic();
    const int a = raceHudOffsetA;
    const int base = baseLine();
    rdCel(hudLabels, kRdLabelDistance, a + 36 - (cls ? kRdClassicShift : 0), 12, base);
    rdCel(hudLabels, kRdLabelTime, a + (variantWithoutBoost() ? 204 : 180), 12, base);
    drawMarkers();
    if (!variantWithoutBoost()) drawBoost();
    // Units and digits keep the 192 base in both layouts, while the labels, markers and boost
    // display follow baseLine(). The classic layout moves units and digits right by the same 24
    // points, so the first digit stays 8 points left of the unit's x: 16 against 24, or 40 against
    // 48.
    const int unitX = a + 24 + (cls ? 24 : 0);
    rdCel(hudLabels, kRdLabelDistanceUnit, unitX, 16, kRdScreenLines);
    rdCel(hudLabels, kRdLabelTimeUnit, unitX, 24, kRdScreenLines);
    const int numberX = cls ? 40 : 16;
    drawNumber(numberX, 14, shownDistance);
    drawNumber(numberX, 24, shownTime);
}

bool SceneSpecialRace::markersShown() const { return markersVisible && rd16(raceaddr::kRaceOver) == 0; }

void SceneSpecialRace::drawMarkers() {
    if (!markersShown()) return;
    const int base = baseLine();
    const auto player = [&] {
        rdCel(hudParts, kRdPlayerMarker, markerScreenX(race.raceMarkerX0), race.raceMarkerY0 - kRdMarkerTop, base);
    };
    const auto rival = [&] {
        rdCel(hudParts, kRdRivalMarker, markerScreenX(race.raceMarkerX1), race.raceMarkerY1 - kRdMarkerTop, base);
    };
    // With playerAhead set the rival's marker is drawn last and covers the player's where they
    // overlap, the reverse of the racers' order in draw().
    if (playerAhead) {
        player();
        rival();
    } else {
        rival();
        player();
    }
}

void SceneSpecialRace::drawBoost() {
    const int a = raceHudOffsetA;
    const int b = raceHudOffsetB;
    const int base = baseLine();
    hudParts.drawTextureRect(base, b + 228, 20, 104, 0, 24, 16);
    if (boost.gaugeVisible && boost.gaugeWidth > 0) {
        // The bar is a plain rectangle and takes no base, so the 192 - 40 = 152 points between the
        // two bases are subtracted by hand. Its top is at 169.5, or 17.5 in the classic layout.
        const float top = kRdGaugeTop - (classic() ? static_cast<float>(kRdScreenLines - kRdClassicBase) : 0.0f);
        eventdraw::drawSolidRect(static_cast<float>(b + 232) - kRdGaugeNudge, top - kRdGaugeHeight,
                                 static_cast<float>(boost.gaugeWidth), kRdGaugeHeight, kRdGaugeColour, kRdOpaque);
    }
    // Icon 0 is the rightmost and each further one stands 8 points to its left. The flashing
    // picture is cut straight from the sheet and placed from offset b; the steady one is a cel
    // placed from offset a, so the two x formulas can't be swapped.
    for (int i = 0; i < racehud::kBoostIcons; ++i) {
        if (!boost.visible[i]) continue;
        if (boost.flashing[i]) {
            hudParts.drawTextureRect(base, b + 244 - 8 * i, 28, 80, 8, 8, 8);
            boostFlashSeen = true;
        } else {
            rdCel(hudParts, kRdBoostIcon, a + 240 - 8 * i, 24, base);
        }
    }
}

// The first digit stands at x and each further one 7 points to its left, so a longer number grows
// leftwards and its right end stays put. raceHudOffsetA is added here, so callers pass x without
// it.
void SceneSpecialRace::drawNumber(int x, int y, int value) {
    int digits[racehud::kMaxDigits];
    const int count = racehud::counterDigits(value, digits);
    for (int k = 0; k < count; ++k) {
        rdCel(hudParts, kRdFirstDigit + digits[k], raceHudOffsetA + x - kRdDigitStep * k, y, kRdScreenLines);
    }
}

// The nodes are hidden, not removed, so the pointers stay valid. A cocos2d menu takes no touches
// while it is invisible, which also stops the buttons.
void SceneSpecialRace::hideControlsAfterFinish() {
    if (decoration != nullptr) decoration->setVisible(false);
    if (controlMenu != nullptr) controlMenu->setVisible(false);
    getActiveVirtualStick()->setEnabled(false);
}
