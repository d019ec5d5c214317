// The battle screen's switches for an event frame: the window switches and
// mask options every frame sets, then what the event's screen rule adds
// (tiling and silhouettes, colour windows, line spans, quads, blends).
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventColour.h"
#include "battle/event/BattleEventScreen.h"
#include "battle/event/BattleEventScreenTables.h"
#include "battle/event/BattleEventScript.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/runtime/WordMath.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"

namespace bevscreen {

// The window mode is tested in two groups of two bits, so mode 3 switches on window 1 alone, mode
// 12 window 2 alone and mode 15 both.
constexpr int kWindow1Modes = 0x03;   // window mode bits that switch window 1 on
constexpr int kWindow2Modes = 0x0C;   // and window 2
// Keep this one below evscreen::kEventIds. A larger table with this limit unchanged would have its
// new ids turned away before their rule is looked up.
constexpr int kLastConfiguredEvent = 138;
constexpr int kSampledMode = 3;       // window mode of the scaled line spans
constexpr int kScreenMode15 = 15;
// Together with the divisor this maps screen line i to source line i * 192 / 256, three quarters
// of i rounded down.
constexpr int kSourceLines = 192;     // window lines scaled onto the 224 screen lines
constexpr int kScaleDivisor = 256;
constexpr uint8_t kDifferenceLogic = 48;  // window logic byte: the difference of both windows
constexpr uint8_t kHeldBit = 0x08;
constexpr uint8_t kColourBlueBit = 0x80;
constexpr uint8_t kIntensityMask = 0x1F;
constexpr int kMaskIntensity = 8;     // above it the intensity rule stores the mask
constexpr int kSubLayersAll = 7;
constexpr int kMainLayersEvent = 23;
constexpr int kRepeatedEvent = 37;
constexpr int kMathLayers4 = 4;
constexpr int kMathLayers36 = 36;
constexpr int kMathLayers68 = 68;
constexpr int kMathAlt = 128;
constexpr int kMathControl2 = 2;
constexpr uint8_t kDarkMathLayers = 196;  // colour-math layers of the darkened sub-screen
constexpr uint8_t kBandWindow = 160;      // colour-window byte of the overlay band
constexpr uint8_t kLineColourMode = 4;
constexpr uint16_t kRed = 31;
constexpr uint16_t kWhite = 0x7FFF;
constexpr int kOpaque = 255;
constexpr int kHalfAlpha = 127;
constexpr int kScrollStep = 32;
constexpr int kTilingPlain = 1, kTilingTwo = 2, kTilingThree = 3, kTilingFour = 4;
constexpr int kSubScreenOff = 0, kSubScreenDarkened = 1, kSubScreenDefault = 2, kSubScreenLayer3 = 3;
constexpr int kLayer3Maps[] = {467, 475, 592};  // maps whose line overlay goes to screen layer 3
constexpr int kFadeFrom = 4;
constexpr int kQuadSize = 256;
constexpr float kLightQuadRed = 0.93333334f, kLightQuadGreen = 0.93333334f, kLightQuadBlue = 0.6117647f;
constexpr float kBrightOverlayAlpha = 0.75f;
constexpr float kDarkenedAlpha = 0.5f;

}  // namespace bevscreen

namespace {

// The arguments are invert 0, invert 1, enable 0, enable 1. All four fields are written, so a call
// with zeros at the end also undoes the enables taken from the window mode. Rules that must keep
// those enables write the single field instead.
void setSwitches(BattleScreen& s, int s0, int s1, int s2, int s3) {
    s.windowInvert[0] = static_cast<uint8_t>(s0);
    s.windowInvert[1] = static_cast<uint8_t>(s1);
    s.windowEnabled[0] = static_cast<uint8_t>(s2);
    s.windowEnabled[1] = static_cast<uint8_t>(s3);
}

// The order is swap, cut triangles, shape over background, shape cut lines. maskModeTwoShapes is
// not among them and keeps its value.
void setOptions(BattleScreen& s, int o0, int o1, int o2, int o3) {
    s.windowSwap = static_cast<uint8_t>(o0);
    s.maskModeCutTriangles = static_cast<uint8_t>(o1);
    s.maskModeShapeOverBackground = static_cast<uint8_t>(o2);
    s.maskModeShapeCutLines = static_cast<uint8_t>(o3);
}

// The mask: window 0 minus window 1, filled with the fixed colour.
void storeMask(BattleScreen& s) {
    setSwitches(s, 0, 1, 1, 1);
    // Written directly, not through setOptions, so the three mask modes stay as they are.
    s.windowSwap = 1;
    // configureEventScreen does not clear this at its start, so the fill stays on after the frame
    // that stored the mask.
    s.fixedColourEnabled = 1;
}

// The first interval of window line `source` as a span of line `line`.
void copyLineSpan(SceneBattle& b, int line, int source) {
    // Both edges are packed in one value, left in bits 8-15 and right in bits 0-7. For example
    // 0x2080 gives left 32 and right 128, stored as start 32 and length 96; equal edges give
    // length 0.
    const int32_t interval = b.events.windowLines[source][0];
    const int left = (interval >> 8) & 0xFF;
    const int right = interval & 0xFF;
    b.screen.lineWindowX[line] = left;
    b.screen.lineWindowLength[line] = right - left;
}

// Whether window 1 is on in some line 0-191 of this frame's edge table.
bool firstWindowOnSomewhere(const SceneBattle& b) {
    // The edges live in two tables, and the lowest bit of the frame counter picks the one for this
    // frame.
    const uint32_t table = (b.rd16(battleimage::kFrameCount) & 1) != 0 ? evimage::kWindowEdgesOdd : evimage::kWindowEdges;
    for (uint32_t line = 0; line < bevscreen::kSourceLines; ++line) {
        // Each line has four bytes and only the first is looked at; 0xFF there counts as off. The
        // scan stops at the first line that is on.
        if (b.rd8(table + 4 * line) != 0xFF) return true;
    }
    return false;
}

}  // namespace

// Works in three stages: common switches are reset from the window mode and the colour-math bytes,
// a first switch settles rules that may return early or turn into another rule, and a second
// switch applies the final rule. Later stages overwrite earlier ones, so the order matters. Fields
// outside the common reset, such as effectLayer, maskClearLayers, changeFlags, quadEnabled and
// lineWindowEnabled, carry over from call to call unless a rule writes them.
void bevent::configureEventScreen(SceneBattle& b, int eventId, int windowMode) {
    using namespace bevscreen;
    using evscreen::ScreenRule;
    BattleScreen& s = b.screen;
    const int m = windowMode;
    setSwitches(s, 0, 0, (m & kWindow1Modes) != 0 ? 1 : 0, (m & kWindow2Modes) != 0 ? 1 : 0);
    setOptions(s, 0, 0, 0, 0);
    // From here to the fade modes, fields go back to their neutral state on each call, so a rule
    // only has to set what it wants and its setting lasts no longer than the next call.
    s.lineOffsetsPending = 0;
    s.fieldIntermediate = 0;
    s.tilingMode = 0;
    s.silhouetteMode = 0;
    s.silhouetteFilter = 0;
    s.backgroundExtraOffsetOff = 0;
    s.backgroundOverShapes = 0;
    // These are starting values. Rules below may replace them on the screen while the bytes they
    // came from stay unchanged.
    s.colourMathLayers = static_cast<int>(b.rd8(evimage::kColourMathLayers));
    s.colourMathControl = static_cast<int>(b.rd8(evimage::kColourMathControl));
    s.fadeModes[0] = s.fadeModes[1] = 0;
    // Stored before the range check, so the background also learns of ids that have no rule,
    // including negative ones.
    s.background.battleEventId = eventId;
    // Ids outside the table end here with just the common switches, and none of the carried-over
    // fields are touched.
    if (eventId < 0 || eventId > kLastConfiguredEvent) return;
    // Rules test this raw byte rather than s.colourMathLayers, which a rule may already have
    // overwritten.
    const uint32_t mathLayers = b.rd8(evimage::kColourMathLayers);
    const uint32_t subLayers = b.rd8(evimage::kSubLayers);
    ScreenRule rule = evscreen::screenRule(eventId);
    // Rules that end "as" another rule continue there.
    switch (rule) {
        case ScreenRule::OffOrSecondWindow:
            // With the difference logic byte, 48, both windows end up off and uninverted. Any
            // other value continues as SecondWindowOnly, which also clears both enables but
            // inverts window 1.
            if (b.rd8(evimage::kWindowLogic) == kDifferenceLogic) {
                setSwitches(s, 0, 0, 0, 0);
                return;
            }
            rule = ScreenRule::SecondWindowOnly;
            break;
        case ScreenRule::DarkenedLayers:
            // Without colour math the event keeps the common switches and effectLayer is left
            // alone; otherwise the rule clears the math and goes on to turn the effect layer off.
            if (b.rd8(evimage::kColourMathControl) == 0) return;
            s.windowEnabled[0] = s.windowEnabled[1] = 0;
            setOptions(s, 1, 0, 0, 0);
            s.colourMathLayers = s.colourMathControl = 0;
            s.changeFlags[0] = 1;
            rule = ScreenRule::SubScreenMode0;
            break;
        case ScreenRule::MaskOrSilhouette:
            // Bit 0 of the layer byte decides: 0x21 stores the mask and finishes, while 0x20 goes
            // on to the silhouette, where the layers are replaced by 4.
            if ((mathLayers & 1) != 0) {
                s.maskClearLayers[0] = 1;
                storeMask(s);
                s.changeFlags[0] = 1;
                return;
            }
            rule = ScreenRule::Silhouette;
            break;
        case ScreenRule::MaskUnlessHeld:
            // While the held bit is set the mask is not stored, whatever the math layers say. Once
            // it is clear, bit 0 of the math layers still has to be set.
            if ((b.rd8(evimage::kDisplayShadow) & kHeldBit) != 0) return;
            rule = ScreenRule::MaskWhenMathLayer0;
            break;
        case ScreenRule::ScrollBoth:
            // The accumulators are not reset here, so the scroll builds up: two calls starting
            // from 0 leave both at -64. The second axis is moved by the ScrollY case below.
            s.scrollAccum[0] -= kScrollStep;
            rule = ScreenRule::ScrollY;
            break;
        default: break;
    }
    switch (rule) {
        case ScreenRule::SampledLineWindow:
            if (m == kSampledMode) {
                s.windowInvert[0] = 0;
                s.windowEnabled[0] = 1;
                for (int i = 0; i < BattleScreen::kScreenLines; ++i) copyLineSpan(b, i, (i * kSourceLines) / kScaleDivisor);
                s.lineWindowEnabled = 1;
            }
            // Line scroll is traded for the intermediate field. Since fieldIntermediate is cleared
            // on each call and line scroll is now off, the flag lasts one call unless line scroll
            // is switched on again.
            if (s.lineScrollEnabled != 0) {
                s.lineScrollEnabled = 0;
                s.fieldIntermediate = 1;
            }
            break;
        case ScreenRule::SecondPairFlag:
            s.windowEnabled[0] = s.windowEnabled[1] = 0;
            s.backgroundOverShapes = 1;
            break;
        case ScreenRule::MainWindowOnly:
            setSwitches(s, 1, 0, 0, 0);
            s.colourMathLayers = s.colourMathControl = 0;
            break;
        case ScreenRule::BothWindowsEnabled:
            setSwitches(s, 0, 0, 1, 1);
            s.changeFlags[2] = 1;
            break;
        case ScreenRule::StoreMask: storeMask(s); break;
        case ScreenRule::ClearMaskLayer0: s.maskClearLayers[0] = 1; break;
        case ScreenRule::PointsGate:
            s.maskClearLayers[0] = 1;
            s.changeFlags[0] = 1;
            // PointQuad draws its quad only while pointsValid is set, so clearing it here also
            // stops that rule until the points are marked valid again.
            if (subLayers == 0) s.pointsValid = 0;
            break;
        case ScreenRule::ColourCycleWhite:
            s.colourMathLayers = 0;
            s.windowEnabled[0] = s.windowEnabled[1] = 0;
            s.backgroundLayerFlags = 0;
            bevent::setFlashColour(b, kWhite, kOpaque);
            break;
        case ScreenRule::LevelWindows:
            // Equal levels take the else branch and invert window 0. LevelBands below differs, as
            // equal levels there invert neither window.
            if (s.levelB < s.levelA) {
                setSwitches(s, 0, 1, 0, 0);
                setOptions(s, 1, 0, 0, 0);
            } else {
                setSwitches(s, 1, 0, 0, 0);
            }
            break;
        case ScreenRule::MaskWhenMathLayer0:
            if ((mathLayers & 1) != 0) storeMask(s);
            break;
        case ScreenRule::TilingMode1: s.tilingMode = kTilingPlain; break;
        case ScreenRule::PointQuad:
            if (mathLayers != 0) {
                s.windowInvert[0] = 0;
                s.windowEnabled[0] = 1;
                s.tilingMode = kTilingPlain;
                // The window and tiling are set even without valid points; only the quad waits for
                // them.
                if (s.pointsValid != 0) {
                    // Despite its name, y is the second horizontal edge. Points 40 and 200 with
                    // scale 100 give the corners (40,100), (40,0), (200,0), (200,100), a rectangle
                    // 160 wide and 100 high.
                    const int x = s.eventPoints[0], y = s.eventPoints[1], q = s.pointScale;
                    const int quadX[4] = {x, x, y, y};
                    const int quadY[4] = {q, 0, 0, q};
                    for (int k = 0; k < 4; ++k) {
                        s.quadX[0][k] = quadX[k];
                        s.quadY[0][k] = quadY[k];
                    }
                    s.quadEnabled[0] = 1;
                }
            }
            break;
        case ScreenRule::ColourWindowBand:
            if (b.rd8(evimage::kColourWindow) != 0) {
                setSwitches(s, 1, 0, 1, 1);
                s.fixedColourEnabled = 1;
            }
            break;
        // Also the end of DarkenedLayers, after that rule has cleared the math and the windows.
        case ScreenRule::SubScreenMode0: s.effectLayer = kSubScreenOff; break;
        case ScreenRule::TilingMode2NoMath:
            s.tilingMode = kTilingTwo;
            s.colourMathLayers = s.colourMathControl = 0;
            break;
        // Only the exact value 7 turns the effect layer off; any other set of sub layers,
        // including 0, selects the default.
        case ScreenRule::SubScreenBySubLayers: s.effectLayer = subLayers == kSubLayersAll ? kSubScreenOff : kSubScreenDefault; break;
        case ScreenRule::SecondWindowOnly: setSwitches(s, 0, 1, 0, 0); break;
        case ScreenRule::MaskAndSecondPair:
            storeMask(s);
            s.backgroundOverShapes = 1;
            break;
        case ScreenRule::LineOverlay: {
            bool layer3Map = false;
            // The result is accumulated over the list, so one matching map is enough and later
            // entries cannot undo it.
            for (int map : kLayer3Maps) layer3Map = layer3Map || b.play->mapId == map;
            s.effectLayer = layer3Map ? kSubScreenLayer3 : kSubScreenOff;
            s.windowEnabled[1] = 0;
            bevent::setFlashColour(b, 0, kOpaque);
            // Both conditions are needed: line scroll still on from earlier and the main layer
            // byte exactly 23. Otherwise the overlay flag keeps its previous value.
            if (s.lineScrollEnabled != 0 && b.rd8(evimage::kMainLayers) == kMainLayersEvent) {
                s.overlayFlags[1] = 1;
                s.colourOverShapes = 1;
            }
            break;
        }
        case ScreenRule::RepeatedEvent:
            // This rule belongs to event 37 itself, so the test tells a frame that follows the
            // same event from one that follows another. lastEventId is read here but not updated.
            if (s.lastEventId == kRepeatedEvent) {
                setSwitches(s, 1, 0, 0, 0);
            } else {
                setSwitches(s, 0, 1, 0, 0);
                setOptions(s, 1, 0, 0, 0);
            }
            s.fixedColourEnabled = 1;
            s.maskClearLayers[0] = 1;
            break;
        case ScreenRule::PlacedLayerFlash:
            s.windowEnabled[0] = s.windowEnabled[1] = 0;
            s.colourMathLayers = s.colourMathControl = 0;
            s.backgroundOverShapes = 1;
            bevent::placeEventLayer(b);
            // Red at about half strength, 127 of 255, is set only if some window line is on this
            // frame; otherwise the flash colour is left as it was.
            if (firstWindowOnSomewhere(b)) bevent::setFlashColour(b, kRed, kHalfAlpha);
            break;
        case ScreenRule::Silhouette:
            s.tilingMode = kTilingPlain;
            s.silhouetteMode = 1;
            s.silhouetteFilter = 1;
            // Replaces the value read from the layer byte. SilhouetteWhenMath sets the same
            // silhouette fields but keeps that value.
            s.colourMathLayers = kMathLayers4;
            break;
        case ScreenRule::TilingMode2: s.tilingMode = kTilingTwo; break;
        case ScreenRule::TilingMode3:
            s.maskClearLayers[0] = 1;
            s.tilingMode = kTilingThree;
            break;
        case ScreenRule::FadeLayers:
            s.pointsValid = 0;
            s.windowEnabled[0] = s.windowEnabled[1] = 0;
            s.colourMathLayers = kMathLayers68;
            s.fadeModes[1] = kFadeFrom;
            break;
        case ScreenRule::MainBandTiling:
            setSwitches(s, 1, 0, 1, 1);
            s.tilingMode = kTilingTwo;
            s.changeFlags[0] = 1;
            break;
        case ScreenRule::BlendFlag: s.blendFlag = 1; break;
        case ScreenRule::AllButFirstWindow:
            setSwitches(s, 0, 1, 1, 1);
            if (b.rd8(evimage::kWindowSetting2) == 0) s.maskClearLayers[0] = 1;
            break;
        case ScreenRule::SilhouetteWhenMath:
            if (mathLayers != 0) {
                s.tilingMode = kTilingPlain;
                s.silhouetteMode = 1;
                s.silhouetteFilter = 1;
            }
            break;
        case ScreenRule::SubScreenTiling:
            s.effectLayer = kSubScreenOff;
            setSwitches(s, 0, 1, 0, 0);
            s.maskModeShapeOverBackground = 1;
            s.tilingMode = kTilingTwo;
            s.changeFlags[0] = 1;
            break;
        case ScreenRule::BlendNoMath:
            s.colourMathLayers = s.colourMathControl = 0;
            s.blendFlag = 1;
            break;
        case ScreenRule::DoubleFlags:
            // A held effect keeps the background layer flags, while the double flags are set in
            // either case.
            if (s.effectHold == 0) s.backgroundLayerFlags = 0;
            s.doubleFlags[0] = s.doubleFlags[1] = 1;
            break;
        case ScreenRule::SpecialBlend:
            s.specialBlend = 1;
            s.colourMathLayers = s.colourMathControl = 0;
            break;
        case ScreenRule::ForcedSubScreen:
            s.effectLayer = b.events.colorMathForced != 0 ? kSubScreenOff : kSubScreenDefault;
            // Must follow the choice above, because layer byte 196 overrides it: the effect layer
            // becomes the darkened one, with a half-transparent black fixed colour and window 0
            // off.
            if (mathLayers == kDarkMathLayers) {
                s.windowEnabled[0] = 0;
                b.flashColour = 0;
                s.fixedColour = cocos2d::Color4F(0.0f, 0.0f, 0.0f, kDarkenedAlpha);
                s.effectLayer = kSubScreenDarkened;
            }
            break;
        case ScreenRule::TilingMode4:
            s.tilingMode = kTilingFour;
            s.maskModeCutTriangles = 1;
            break;
        case ScreenRule::IntensityMask: {
            const uint32_t c = b.rd8(battleimage::kColourByte);
            // The low five bits must be 9 or more. Byte 0x8C has intensity 12 and bit 0x80, so it
            // stores the mask; 0x2C has 12 without that bit, so it switches the windows off and
            // uses math layers 36; 0x88 has just 8 and changes nothing.
            if (static_cast<int>(c & kIntensityMask) > kMaskIntensity) {
                if ((c & kColourBlueBit) != 0) {
                    storeMask(s);
                } else {
                    s.windowEnabled[0] = s.windowEnabled[1] = 0;
                    s.colourMathLayers = kMathLayers36;
                    s.colourMathAlt = kMathAlt;
                }
                s.backgroundExtraOffsetOff = s.backgroundOverShapes = 1;
            }
            break;
        }
        case ScreenRule::MaskWhenColourWindow:
            if (b.rd8(evimage::kColourWindow) != 0) {
                storeMask(s);
            } else {
                s.windowEnabled[0] = s.windowEnabled[1] = 0;
            }
            break;
        case ScreenRule::SecondWindowTiling:
            setSwitches(s, 0, 1, 0, 0);
            s.tilingMode = kTilingPlain;
            break;
        case ScreenRule::SubScreenMathLayers:
            s.effectLayer = kSubScreenOff;
            s.colourMathLayers = kMathLayers68;
            break;
        case ScreenRule::OverlayTiling:
            s.tilingMode = kTilingTwo;
            s.maskClearLayers[0] = 1;
            s.changeFlags[0] = 1;
            // This only clears the overlay flag. OverlayBand is the rule that sets it, and
            // OverlayMathControl reads it on a later call.
            if (b.rd8(evimage::kWindowSetting2) == 0) s.overlayFlags[0] = 0;
            break;
        case ScreenRule::MathControl2: s.colourMathControl = kMathControl2; break;
        case ScreenRule::RedWhenMath:
            if (mathLayers != 0) {
                s.windowEnabled[0] = s.windowEnabled[1] = 0;
                bevent::setFlashColour(b, kRed, kOpaque);
            }
            break;
        case ScreenRule::OverlayMathControl:
            s.tilingMode = kTilingTwo;
            if (s.overlayFlags[0] != 0) s.colourMathControl = kMathControl2;
            break;
        case ScreenRule::LightQuad:
            if (subLayers == 0 && b.rd8(evimage::kMainLayers) == kMainLayersEvent) {
                b.flashColour = 0;
                s.fixedColour = cocos2d::Color4F(kLightQuadRed, kLightQuadGreen, kLightQuadBlue, 1.0f);
                // The offset is signed, so 0xFFF0 counts as -16. It sets the quad's height up from
                // 256: an offset of 32 gives y from 224 to 256 across the full 256 width, and 0
                // gives a quad without height.
                const int f = signed16(b.rd16(evimage::kChannels + evimage::kChScrollOffsetY));
                const int quadX[4] = {0, kQuadSize, kQuadSize, 0};
                const int quadY[4] = {kQuadSize - f, kQuadSize - f, kQuadSize, kQuadSize};
                for (int k = 0; k < 4; ++k) {
                    s.quadX[0][k] = quadX[k];
                    s.quadY[0][k] = quadY[k];
                }
                s.quadEnabled[0] = 1;
            }
            break;
        case ScreenRule::MathLayers68: s.colourMathLayers = kMathLayers68; break;
        case ScreenRule::LineScroll: s.lineScrollEnabled = 1; break;
        case ScreenRule::WindowsWhenDifference:
            if (b.rd8(evimage::kWindowLogic) == kDifferenceLogic) setSwitches(s, 1, 0, 1, 1);
            break;
        case ScreenRule::LevelBands:
            if (s.levelA < s.levelB) setSwitches(s, 1, 0, 0, 0);
            if (s.levelB < s.levelA) {
                setSwitches(s, 0, 1, 0, 0);
                setOptions(s, 1, 0, 0, 0);
            }
            // Has to come after the level tests, since setSwitches clears both enables there. Both
            // windows end up on whichever level is higher, and only the inversion differs.
            s.windowEnabled[0] = s.windowEnabled[1] = 1;
            s.fixedColourEnabled = 1;
            break;
        case ScreenRule::ColourWindowRed:
            s.fixedColourEnabled = 1;
            bevent::setFlashColour(b, kRed, kOpaque);
            break;
        case ScreenRule::TilingMode2Invert:
            s.tilingMode = kTilingTwo;
            // Sets the inversion alone, so the enables from the window mode survive;
            // SecondWindowTiling goes through setSwitches and loses them.
            s.windowInvert[1] = 1;
            break;
        case ScreenRule::OverlayBand:
            if (b.rd8(evimage::kColourWindow) == kBandWindow) {
                s.windowEnabled[0] = s.windowEnabled[1] = 1;
                s.maskModeShapeCutLines = 1;
                s.changeFlags[1] = 1;
                s.overlayFlags[0] = 1;
            }
            break;
        case ScreenRule::WindowsInLineMode:
            if (b.rd8(evimage::kEventEffectMode) == kLineColourMode) setSwitches(s, 0, 0, 1, 1);
            break;
        case ScreenRule::UnscaledLineWindow: {
            s.maskClearLayers[0] = 1;
            s.windowInvert[0] = 0;
            s.windowEnabled[0] = 1;
            s.effectLayer = kSubScreenOff;
            // When the counter is 0 no spans are copied and the ones from an earlier call remain
            // in use.
            if (b.rd8(bevent::eventChannelBase(b) + evimage::kChLoopCounter) != 0) {
                // Lines map one to one here, unlike the three-quarter scaling of
                // SampledLineWindow, so windowLines is read for every screen line.
                for (int i = 0; i < BattleScreen::kScreenLines; ++i) copyLineSpan(b, i, i);
            }
            // With no sub layers the enable is left as it was, not switched off.
            if (subLayers != 0) s.lineWindowEnabled = 1;
            break;
        }
        case ScreenRule::LayersAndWindows:
            s.maskClearLayers[0] = 1;
            s.changeFlags[0] = 1;
            setSwitches(s, 0, 0, 1, 1);
            break;
        case ScreenRule::BrightOverlay:
            if (m != kScreenMode15) {
                s.maskClearLayers[0] = 1;
                break;
            }
            s.windowEnabled[1] = 0;
            s.maskModeTwoShapes = 1;
            // Writes the byte itself, not s.colourMathLayers, which was already read from it
            // above. The screen field therefore holds the old value in this call, and 68 is seen
            // by the next read of the byte.
            b.wr8(evimage::kColourMathLayers, kMathLayers68);
            s.fixedColour = cocos2d::Color4F(1.0f, 1.0f, 1.0f, kBrightOverlayAlpha);
            b.flashColour = kWhite;
            s.changeFlags[0] = 1;
            s.maskClearLayers[0] = 1;
            break;
        case ScreenRule::WhiteNoMath:
            s.colourMathLayers = s.colourMathControl = 0;
            s.tilingMode = kTilingTwo;
            bevent::setFlashColour(b, kWhite, kOpaque);
            break;
        // Serves ScrollBoth as well, which has already moved the first axis by the time it gets
        // here.
        case ScreenRule::ScrollY: s.scrollAccum[1] -= kScrollStep; break;
        default: break;
    }
}
