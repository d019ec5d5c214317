// The colour side of a battle event frame: the flash (fixed) colour, the
// darkening level, the per-line colours and forced colour math chosen by
// the event's colour rule, the placed event layer, and the hand-over of the
// flash to the battle screen in action-sequence frames.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventBytes.h"
#include "battle/event/BattleEventColour.h"
#include "battle/event/BattleEventScreenTables.h"
#include "core/PalAnimaMirror.h"
#include "core/map/Work23000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/runtime/Bgr555.h"
#include "core/runtime/WordMath.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bevcolour {

constexpr uint8_t kRedBit = 0x20;    // colour byte: bits 5, 6, 7 select red, green, blue
constexpr uint8_t kGreenBit = 0x40;
constexpr uint8_t kBlueBit = 0x80;
constexpr uint8_t kIntensityMask = 0x1F;
constexpr uint8_t kIntensityHigh = 0x10;
constexpr int kComponentMax = 31;
constexpr int kGreenShift = 5;
constexpr int kBlueShift = 10;
constexpr uint8_t kMathLayersOnly = 16;  // colour-math layers value that turns the event's layers off
constexpr uint8_t kEventMainLayers = 0x13;
constexpr uint8_t kEventSubLayers = 0x04;
constexpr int kEventGreenTrimmed = 2;    // this event's green is three quarters of the intensity
constexpr int kIntensityBoost = 16;
constexpr int kEventRestartsCounter = 21;  // this forcing event also restarts the flash counter
// Four bits less 17 give -17 to -2, so a darkening level is never 0, the value updateScreenFlash
// takes to mean no level is set.
constexpr int kDarkenBase = 17;          // darkening levels run -17..-2
// The colour cycle of its event: one of eight colours every 20 frames.
constexpr int kCycleFrames = 20;
// The index is masked with 7, so the table has to keep eight entries. Only the three colour bits
// matter here, as cycleColour never reads an intensity from these bytes.
constexpr uint8_t kCycleColours[8] = {128, 32, 64, 192, 96, 160, 224, 192};
constexpr int kCycleComponent = 20;
// Pure red also carries a little green: 84 is 20 + (2 << 5), red 20 and green 2.
constexpr int kCycleRedOnly = 84;
constexpr int kPaletteRows = 16;
constexpr int kRowColours = 16;
constexpr int kSpriteRowFirst = 8;       // rows 8-15 are sprite palettes
constexpr int kSpriteColours = 256;
constexpr int kOutputBank = 2;
constexpr uint8_t kHeldBit = 0x08;       // display shadow bit 3 keeps the colour math as it is
constexpr uint8_t kLayerBit2 = 0x04;
// Clears bits 6 and 2, the same pair that kForcedMath sets.
constexpr uint8_t kTrimmedMath = 0xBB;
constexpr uint8_t kFullColourByte = 223;  // above it all three colour bits are set
constexpr uint16_t kPurple = 0x7C84;
constexpr uint16_t kBlue = 0x7C00;
constexpr uint16_t kWhite = 0x7FFF;
// Forcing colour math.
constexpr uint8_t kForcedMathKeep = 0xFC;
constexpr uint8_t kForcedMath = 0x44;
constexpr uint8_t kForcedMain = 0x04;
constexpr uint8_t kForcedSub = 0x03;
// Per-line colours.
constexpr uint8_t kLineColourMode = 4;   // event effect mode of the per-line colours
constexpr int kLineColourStride = 4;
constexpr int kLineColourByte = 2;
constexpr int kLineGreenEvent = 65;      // this event lifts green and places its layer
constexpr int kLineGreenLift = 6;
constexpr uint32_t kLayerChannel = evimage::kChannelStride;  // channel 1 drives the placed layer
// Matches kDarkenBase, so the darkening levels -17 to -2 reach the screen as brightness 0 to 15.
// Changing one without the other shifts that range.
constexpr int kFlashBrightnessBase = 17;
constexpr int kOpaque = 255;

float unit(int component) { return static_cast<float>(component) / kComponentMax; }

}  // namespace bevcolour

namespace {

// The flash colour of components in 0-31, opaque.
void setFlashComponents(SceneBattle& b, int r, int g, int bl) {
    using namespace bevcolour;
    // Each component has to fit five bits, or it would spill into the next colour's field.
    b.flashColour = r | (g << kGreenShift) | (bl << kBlueShift);
    b.screen.fixedColour = cocos2d::Color4F(unit(r), unit(g), unit(bl), 1.0f);
}

// Replaces the low two bits of the colour-math layers with the forced pair, so 0x11 becomes 0x54.
// Bit 0, the script's request, is lost in this, which is why some rules latch colorMathForced to
// go on forcing in later frames. The layer mask is applied after the forced bits are added, so a
// layer it excludes stays off both screens.
void forceColourMath(SceneBattle& b) {
    using namespace bevcolour;
    const uint32_t mask = b.rd8(evimage::kLayerMask);
    b.wr8(evimage::kColourMathLayers, (b.rd8(evimage::kColourMathLayers) & kForcedMathKeep) | kForcedMath);
    b.wr8(evimage::kMainLayers, (b.rd8(evimage::kMainLayers) | kForcedMain) & mask);
    b.wr8(evimage::kSubLayers, (b.rd8(evimage::kSubLayers) | kForcedSub) & mask);
}

using bevbytes::eventIdByte;

// The event whose colour cycles: its colour is taken from every palette row.
void cycleColour(SceneBattle& b) {
    using namespace bevcolour;
    // Phase 45 gives 45 / 20 = 2, the third colour, green. The whole cycle takes 160 frames and
    // then starts again.
    const int f = kCycleColours[(b.events.flashPhase / kCycleFrames) & 7];
    int v = 0;
    // Red is assigned and the other two are added. The five-bit fields don't overlap, so the sums
    // never carry.
    if ((f & kRedBit) != 0) v = f == kRedBit ? kCycleRedOnly : kCycleComponent;
    if ((f & kGreenBit) != 0) v += kCycleComponent << kGreenShift;
    if ((f & kBlueBit) != 0) v += kCycleComponent << kBlueShift;
    ++b.events.flashPhase;
    b.flashColour = v;
    int dr = 0, dg = 0, db = 0;
    bgr555ToRgb(static_cast<uint16_t>(v), dr, dg, db);
    CommonData& common = b.gameWork->commonData;
    for (int row = 0; row < kPaletteRows; ++row) {
        // Each row is looked up through paletteRowMap, and the sprite rows sit 256 colours further
        // on. Row 9 mapped to 3 starts at 16 * 3 + 256 = 304.
        const int base = kRowColours * b.gameWork->battleData.paletteRowMap[row] + (row >= kSpriteRowFirst ? kSpriteColours : 0);
        // Starts at 1 so that colour 0 of each row is left alone.
        for (int c = 1; c < kRowColours; ++c) {
            const int index = base + c;
            if (index < 0 || index >= CommonData::kPaletteColors) continue;
            const cocos2d::Color4B& from = common.paletteBanks[0][index];
            // Reads bank 0 and writes bank 2, so the subtraction starts from the same source
            // colours every frame and doesn't build up. Components stop at 0 instead of wrapping
            // to bright values.
            common.paletteBanks[kOutputBank][index] =
                cocos2d::Color4B(static_cast<uint8_t>(std::max(0, from.r - dr)), static_cast<uint8_t>(std::max(0, from.g - dg)),
                                 static_cast<uint8_t>(std::max(0, from.b - db)), kOpaque);
        }
    }
}

}  // namespace

// Picks this frame's flash from the colour byte (three colour bits over a five-bit intensity) and
// the rule of the running event. It has to run before updateScreenFlash, which uses up flashColour
// and turns flashLevel into brightness. A rule that sets no colour leaves flashColour as it was.
void bevent::applyEventColorMath(SceneBattle& b) {
    using namespace bevcolour;
    using evscreen::ColourRule;
    const uint32_t a = b.rd8(evimage::kColourMathLayers);
    const uint32_t s = b.rd8(battleimage::kColourByte);
    const int i = static_cast<int>(s & kIntensityMask);
    // This value bypasses the colour rule, so neither the flash colour nor the level is touched in
    // such a frame.
    if (a == kMathLayersOnly) {
        b.wr8(evimage::kMainLayers, b.rd8(evimage::kLayerMask) & kEventMainLayers);
        b.wr8(evimage::kSubLayers, b.rd8(evimage::kLayerMask) & kEventSubLayers);
        return;
    }
    const int e = eventIdByte(b);
    // True on a fresh request in bit 0 or once an earlier frame has latched the forcing, since
    // forceColourMath clears bit 0 itself.
    const bool asked = (a & 1) != 0 || b.events.colorMathForced != 0;
    switch (evscreen::colourRule(e)) {
        case ColourRule::LineColours: bevent::buildLineColors(b); break;
        case ColourRule::DarkenLevel:
            // Outside the busy count the previous level stays. While busy, bits 1-4 of the colour
            // byte set it: 0x1E gives 15 - 17 = -2, shown as brightness 15.
            if (b.rd8(battleimage::kEventBusyCount) != 0) {
                b.flashColour = 0;
                b.events.flashLevel = static_cast<int>((s >> 1) & 0x0F) - kDarkenBase;
                b.screen.fixedColour = cocos2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f);
            }
            break;
        case ColourRule::BrightIntensity: {
            // Intensities 0-15 are lifted to 16-31 and anything from 16 up is full: 5 becomes 21,
            // 20 becomes 31.
            const int level = (s & kIntensityHigh) != 0 ? kComponentMax : i + kIntensityBoost;
            setFlashComponents(b, (s & kRedBit) ? level : 0, (s & kGreenBit) ? level : 0, (s & kBlueBit) ? level : 0);
            break;
        }
        case ColourRule::ColourCycle: cycleColour(b); break;
        case ColourRule::ForceColourMath:
            if (asked) {
                b.events.colorMathForced = 1;
                b.flashStep = 1;
                forceColourMath(b);
                if (e == kEventRestartsCounter) b.flashCounter = 0;
            }
            break;
        case ColourRule::Nothing: break;
        case ColourRule::FixedPurple: bevent::setFlashColour(b, kPurple, kOpaque); break;
        case ColourRule::ForceMathOnce:
            if (asked) {
                // Forces on the first step, and later only while layer bit 2 is on the main
                // screen. Otherwise the forced math bits are taken off again, using the value read
                // at the start of the call.
                if (b.flashStep == 0 || (b.rd8(evimage::kMainLayers) & kLayerBit2) != 0) {
                    b.events.colorMathForced = 1;
                    b.flashStep = 1;
                    forceColourMath(b);
                } else {
                    b.wr8(evimage::kColourMathLayers, a & kTrimmedMath);
                }
            }
            break;
        case ColourRule::RawByte: {
            // The colour byte stands as the colour word; the grey of its raw
            // intensity saturates at white on the screen.
            b.flashColour = static_cast<int>(s);
            const float grey = std::min(1.0f, static_cast<float>(i));
            b.screen.fixedColour = cocos2d::Color4F(grey, grey, grey, 1.0f);
            break;
        }
        case ColourRule::ForceUnlessHeld:
            // Needs a fresh bit 0 each time. The latch is set but not consulted, so after forcing
            // has cleared the bit nothing more happens until it is set again.
            if (!((b.rd8(evimage::kDisplayShadow) & kHeldBit) != 0 || (a & 1) == 0)) {
                b.events.colorMathForced = 1;
                forceColourMath(b);
            }
            break;
        case ColourRule::RawIntensity:
            b.flashCounter = 0;
            bevent::setFlashColour(b, static_cast<uint16_t>(((s & kRedBit) ? i : 0) | ((s & kGreenBit) ? i << kGreenShift : 0) |
                                                        ((s & kBlueBit) ? i << kBlueShift : 0)),
                           kOpaque);
            break;
        case ColourRule::ForceKeep:
            // Unlike ForceUnlessHeld, the latch alone is enough here, so forcing carries on after
            // bit 0 is gone, except in frames where the held bit is set.
            if (!((b.rd8(evimage::kDisplayShadow) & kHeldBit) != 0 || ((a & 1) == 0 && b.events.colorMathForced == 0))) {
                b.events.colorMathForced = 1;
                forceColourMath(b);
            }
            break;
        case ColourRule::LevelFromByte:
            // Only a byte with all three colour bits set changes the level: 0xE5 gives 5, and 0xE0
            // gives 0, which turns brightness off. For lower bytes the old level stays.
            if (s > kFullColourByte) b.events.flashLevel = i;
            break;
        case ColourRule::BlueWhenWindowed: bevent::setFlashColour(b, b.rd8(evimage::kWindowSetting5) != 0 ? kBlue : 0, kOpaque); break;
        case ColourRule::White: bevent::setFlashColour(b, kWhite, kOpaque); break;
        case ColourRule::Default:
            // Either window setting being nonzero suppresses the flash and leaves the counter
            // running.
            if (b.rd8(evimage::kWindowSetting2) == 0 && b.rd8(evimage::kWindowSetting1) == 0) {
                b.flashCounter = 0;
                int g = (s & kGreenBit) ? i : 0;
                // 20 becomes 20 - 5 = 15. This replaces the value chosen above, so the green bit
                // has no say for this event.
                if (e == kEventGreenTrimmed) g = i - (i >> 2);
                setFlashComponents(b, (s & kRedBit) ? i : 0, g, (s & kBlueBit) ? i : 0);
            }
            break;
    }
}

void bevent::buildLineColors(SceneBattle& sb) {
    using namespace bevcolour;
    if (sb.rd8(evimage::kEventEffectMode) != kLineColourMode) return;
    const bool lifted = eventIdByte(sb) == kLineGreenEvent;
    for (int k = 0; k < BattleScreen::kLineColours; ++k) {
        // The colour is byte 2 of each four-byte record, so line entry 3 is read at offset 14.
        const uint32_t b = sb.rd8(evimage::kLineColourBytes + static_cast<uint32_t>(kLineColourStride * k + kLineColourByte));
        const int level = static_cast<int>(b & kIntensityMask);
        int g = (b & kGreenBit) ? level : 0;
        // The lift applies even where the green bit is clear, and is capped at 31: 28 + 6 gives
        // 31, 0 + 6 gives 6.
        if (lifted) g = std::min(kComponentMax, g + kLineGreenLift);
        sb.screen.lineColours[k] = cocos2d::Color4F(unit((b & kRedBit) ? level : 0), unit(g), unit((b & kBlueBit) ? level : 0), 1.0f);
    }
    if (lifted) bevent::placeEventLayer(sb);
    sb.screen.lineColoursEnabled = 1;
}

// Base and offset are summed as 16-bit words and then read as signed, so 0xFFF0 + 8 gives -8.
// eventOpPlaceLayerAtPoint depends on this, as it stores a point's negated position as the base.
// The vertical origin is one line further.
void bevent::placeEventLayer(SceneBattle& b) {
    const uint32_t ch = evimage::kChannels + bevcolour::kLayerChannel;
    b.screen.fixedOriginX = signed16(b.rd16(ch + evimage::kChScrollBaseX) + b.rd16(ch + evimage::kChScrollOffsetX));
    b.screen.fixedOriginY = signed16(b.rd16(ch + evimage::kChScrollBaseY) + b.rd16(ch + evimage::kChScrollOffsetY) + 1);
    b.screen.backgroundFixedOrigin = 1;
}

// Sets both the colour word and the screen colour. Writing flashColour is what makes
// updateScreenFlash keep the screen colour for the frame.
void bevent::setFlashColour(SceneBattle& sb, uint16_t colour, int alpha) {
    sb.flashColour = colour;
    int r = 0, g = 0, b = 0;
    bgr555ToRgb(colour, r, g, b);
    sb.screen.fixedColour = cocos2d::Color4F(r / 255.0f, g / 255.0f, b / 255.0f, alpha / 255.0f);
}

// A flash lasts one call: a colour set since the last call stays on screen and flashColour goes
// back to kFlashNone, so unless it is set again the next call makes the fixed colour transparent.
// The level isn't used up this way and holds until something changes it.
void bevent::updateScreenFlash(SceneBattle& b) {
    if (b.events.flashLevel != 0) {
        b.screen.brightnessEnabled = 1;
        b.screen.brightness = b.events.flashLevel + bevcolour::kFlashBrightnessBase;
    } else {
        b.screen.brightness = 0;
        b.screen.brightnessEnabled = 0;
    }
    if (b.flashColour == SceneBattle::kFlashNone) {
        b.screen.fixedColour = cocos2d::Color4F(0.0f, 0.0f, 0.0f, 0.0f);
    } else {
        b.flashColour = SceneBattle::kFlashNone;
    }
    CommonData& common = b.gameWork->commonData;
    // The flag makes the mirroring run once, until something clears it.
    if (common.palAnimaTablesLoaded == 0) {
        common.palAnimaTablesLoaded = 1;
        mirrorPalAnimaColours(common);
    }
    ++b.flashCounter;
}
