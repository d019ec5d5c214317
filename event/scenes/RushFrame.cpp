// The rush event's per-step work after the driver: the perspective
// parameters of the surface, the shade and beam line tables, and the
// layout of the sprites from the routines' view record.
#include <cmath>

#include "core/map/Work25000.h"
#include "core/map/Work2C000.h"
#include "core/map/Work2D000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/runtime/WordMath.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/scenes/RushAddresses.h"
#include "event/scenes/SceneSpecialEventRushIntoColossus.h"
#include "field/objects/CharacterAnime.h"

using namespace specialevent;

namespace {

// Turns the state left by the event's routines into what the drawing needs. updateLineTables reads
// the perspective rows and beam bytes from the memory image and fills the line starts, steps,
// shade levels and beam spans; updateLayout turns the view record into sprite offsets, poses and
// visibility, and counts the stages. Both share the view record, and updateLayout clears its
// one-step visibility marks. The line tables therefore have to be updated first in a step, or the
// beam spans would not be renewed.
constexpr int kPerspectiveLines = SpecialEventImpl::kScreenLines;
constexpr int32_t kStartMask = 0x0FFFFFFF;  // the start values keep 28 bits
constexpr int32_t kSubPixel = 256;

// Shade bands (line numbers from the top of the screen).
constexpr int kCockpitDarkEnd = 48;
constexpr int kCockpitRiseEnd = 80;
constexpr int kCockpitFullEnd = 96;
constexpr int kCockpitFallEnd = 128;
constexpr int kOutsideTopEnd = 10;
constexpr int kOutsideFadeEnd = 42;
constexpr int kOutsideClearEnd = 150;
constexpr int kOutsideRiseEnd = 182;
constexpr int kBandLength = 32;

// The beam table starts 16 lines above the screen's first line.
constexpr int kBeamLineBias = 16;
constexpr uint32_t kBeamCountMask = 0x7F;
constexpr int kBeamFullLeft = -8;
constexpr int kBeamFullRight = 255;

// Layout.
constexpr int kPictureBase = 256;
constexpr int kPictureLine = 72;
constexpr int kWideCentreBase = 76;
constexpr int kNarrowCentre = 28;
constexpr int kCockpitAnimWide = 20;
constexpr int kCockpitAnimNarrow = -40;
constexpr int kCockpitAnimLift = 32;
constexpr int kMachineShift = 64;
constexpr int kMachineNarrowShift = 96;
constexpr int kMachineLift = 16;
constexpr int kSideCrewFirst = 5;
constexpr int kFrontCrewFirst = 1;
// Crew (wide x, narrow x, lift): 0 and 1 at the sides, 2 and 3 in front.
struct RushCrewPlace {
    int wideX;
    int narrowX;
    int lift;
};
constexpr RushCrewPlace kCrewPlaces[4] = {{-76, -136, 24}, {100, 40, 24}, {76, 16, 32}, {-44, -104, 32}};
// The machine's zoom in percent: (524288 / zoom) x 100 / 4096.
constexpr int32_t kZoomScaleDividend = 524288;
constexpr int32_t kPercent = 100;
constexpr int32_t kZoomScaleDivisor = 4096;

int32_t rushWordAt(const SpecialEventImpl& e, uint32_t at) { return signed16(e.rd16(at)); }

}  // namespace

void SceneSpecialEventRushIntoColossus::updateLineTables() {
    const RushIntoColossusView& view = rushIntoColossusView;
    const bool inCockpit = view.cockpitView != 0;
    const uint32_t rowsA = inCockpit ? rush::kCockpitRowsA : rush::kOutsideRowsA;
    const uint32_t rowsB = inCockpit ? rush::kCockpitRowsB : rush::kOutsideRowsB;
    const int32_t cx = mode7CenterX;
    const int32_t cy = mode7CenterY;
    const int32_t h = mode7ScrollX;
    const int32_t v = mode7ScrollY;
    for (int i = 0; i < kPerspectiveLines; ++i) {
        const uint32_t at = 4u * static_cast<uint32_t>(i);
        const int32_t a = rushWordAt(*this, rowsA + at);
        const int32_t b = rushWordAt(*this, rowsA + at + 2);
        const int32_t c = rushWordAt(*this, rowsB + at);
        const int32_t d = rushWordAt(*this, rowsB + at + 2);
        lineScroll.ab[i][0] = static_cast<float>(a);
        lineScroll.ab[i][1] = static_cast<float>(b);
        lineScroll.cd[i][0] = static_cast<float>(c);
        lineScroll.cd[i][1] = static_cast<float>(d);
        // Start texel of the line in 1/256 units: the centre plus the matrix applied to the
        // scroll's distance from it. With cx 128, h 100, a 512 and b 0 this is 32768 - 14336 =
        // 18432, or texel 72. The products can exceed 32 bits, hence the 64-bit sums.
        const int64_t sx = static_cast<int64_t>(cx) * kSubPixel + static_cast<int64_t>(a) * (h - cx) +
                           static_cast<int64_t>(b) * (v - cy);
        const int64_t sy = static_cast<int64_t>(cy) * kSubPixel + static_cast<int64_t>(c) * (h - cx) +
                           static_cast<int64_t>(d) * (v - cy);
        // A negative sum becomes a large positive one: -256 turns into 0x0FFFFF00, texel 1048575.
        // For picture sides that are powers of two up to 2^20 this wraps to the same texel as -1
        // would.
        lineScroll.start[i][0] = static_cast<int32_t>(sx & kStartMask);
        lineScroll.start[i][1] = static_cast<int32_t>(sy & kStartMask);
    }

    shadeWhite = inCockpit;
    for (int i = 0; i < kSurfaceLines; ++i) {
        uint16_t level = 0;
        if (inCockpit) {
            if (i >= kCockpitDarkEnd && i < kCockpitRiseEnd) level = static_cast<uint16_t>((i - kCockpitDarkEnd) / 2);
            else if (i >= kCockpitRiseEnd && i < kCockpitFullEnd) level = kShadeMax;
            else if (i >= kCockpitFullEnd && i < kCockpitFallEnd)
                level = static_cast<uint16_t>((kBandLength - (i - kCockpitFullEnd)) / 2);
        } else {
            if (i < kOutsideTopEnd || i >= kOutsideRiseEnd) level = kShadeMax;
            else if (i < kOutsideFadeEnd) level = static_cast<uint16_t>((kBandLength - (i - kOutsideTopEnd)) / 2);
            else if (i >= kOutsideClearEnd) level = static_cast<uint16_t>((i - kOutsideClearEnd) / 2);
        }
        shade[i] = level;
    }

    // The old spans stay in place on this return; drawing depends on beamDrawn, which updateLayout
    // takes from the same mark.
    if (view.beamVisible == 0) return;
    beamFirst = static_cast<int>(rd8(rush::kBeamFirstLine)) - kBeamLineBias;
    beamCount = static_cast<int>(rd8(rush::kBeamLineCount) & kBeamCountMask);
    if (beamFirst + beamCount < 0 || beamFirst + beamCount > kSurfaceLines) return;
    for (auto& span : beamSpans) span[0] = span[1] = 0;
    for (int i = 0; i < beamCount; ++i) {
        const int a = static_cast<int>(rd8(rush::kBeamSpans + 2u * static_cast<uint32_t>(i)));
        const int b = static_cast<int>(rd8(rush::kBeamSpans + 2u * static_cast<uint32_t>(i) + 1));
        if (b < a) continue;
        const int line = beamFirst + i;
        if (line < 0 || line >= kSurfaceLines) continue;
        // A left edge of 0 also stands for positions clamped at the left border, so the span is
        // widened to begin 8 points outside the screen.
        beamSpans[line][0] = a == 0 ? kBeamFullLeft : a;
        beamSpans[line][1] = a == 0 ? kBeamFullRight : b;
    }
}

void SceneSpecialEventRushIntoColossus::updateLayout() {
    RushIntoColossusView& view = rushIntoColossusView;
    // The first step only opens stage 1. Later each switch between cockpit and outside view
    // advances the stage, up to kLastStage. The test compares against the previous step's
    // cockpitFlag, so it must come before that flag is renewed below.
    if (stageCounter == 0) {
        stageCounter = 1;
    } else if (stageCounter < kLastStage && view.cockpitView != cockpitFlag) {
        ++stageCounter;
    }
    pictureX = 0;
    // A height byte of 168 gives 72 - 168 = -96, masked to 160, so pictureY is 96; drawCockpit
    // subtracts it from each sprite's top line.
    pictureY = kPictureBase - ((kPictureLine - static_cast<int>(rd8(rush::kCockpitHeightWord))) & 0xFF);

    const bool wide = eventdraw::wideLayout();
    const int t = eventdraw::wideShift();
    mode7ScrollX = rushWordAt(*this, rush::kViewX);
    mode7ScrollY = rushWordAt(*this, rush::kViewY);
    mode7CenterX = rushWordAt(*this, rush::kCentreX) + (wide ? kWideCentreBase - t : kNarrowCentre);
    mode7CenterY = rushWordAt(*this, rush::kCentreY);

    cockpitFlag = view.cockpitView;
    cockpitAnim.visible = view.cockpitView;
    for (CelAnimationState& figure : crew) figure.visible = view.cockpitView;

    cockpitAnim.offsetX = wide ? view.crewX - t + kCockpitAnimWide : view.crewX + kCockpitAnimNarrow;
    cockpitAnim.offsetY = view.cockpitAnimY - kCockpitAnimLift;
    for (int i = 0; i < 4; ++i) {
        // Poses run from 0 to 3, so the side figures use animations 5 to 8 and the front figures 1
        // to 4.
        const int first = i < 2 ? kSideCrewFirst : kFrontCrewFirst;
        selectCelAnimation(crew[i], first + view.crewPose[i]);
        crew[i].offsetX = wide ? view.crewX - t + kCrewPlaces[i].wideX : view.crewX + kCrewPlaces[i].narrowX;
        crew[i].offsetY = view.crewY + kCrewPlaces[i].lift;
    }

    zoomAnim.visible = view.beamVisible;
    beamDrawn = view.beamVisible;
    zoomAnim.offsetX = view.zoomX + kMachineShift - (wide ? 0 : kMachineNarrowShift);
    zoomAnim.offsetY = view.zoomY - kMachineLift;
    // The mark lasts one step: trackZoom has to set it again, otherwise the machine and beam
    // vanish on the next update. directionVisible works the same way with directionStep.
    view.beamVisible = 0;

    const int32_t zoom = static_cast<int32_t>(rd16(rush::kMachineZoom));
    if (machineZoom != nullptr) {
        // Larger zoom words mean a smaller machine: 128 gives 100 percent, 256 gives 50. Zero is
        // caught because it would be the divisor.
        machineZoom->scalePercent = zoom != 0 ? (kZoomScaleDividend / zoom) * kPercent / kZoomScaleDivisor : 0;
    }

    directionAnim.visible = view.directionVisible;
    directionAnim.hold = view.directionVisible != 0 ? 0 : 1;
    directionAnim.offsetX = view.directionX + kMachineShift - (wide ? 0 : kMachineNarrowShift);
    directionAnim.offsetY = view.directionY - kMachineLift;
    view.directionVisible = 0;
}
