// The window part of the event-script runner, run every frame while an
// event runs: the per-line intervals of the two event windows, combined
// by the window mode (as they are, one of them, their union, difference
// or window 1 minus window 2) from this frame's window edge table into the
// window line buffer, then the event's colour effect and screen set-up.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventBytes.h"
#include "battle/event/BattleEventColour.h"
#include "battle/event/BattleEventScreen.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/windows/BattleEventWindowLines.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"

namespace bevwindow {

constexpr int kNoWindowEvent = 102;     // this event has no window work and no colour effect
constexpr int kSwappedPairEvent = 8;    // window 2 first, window 1 second, lines 0-190
constexpr int kSwappedPairLines = 191;
constexpr int kBothWindowsEvent = 30;   // mode 12 shows both windows for this event
constexpr int kShortFrameEvent = 63;    // mode 0: a frame n + 176 lines high
constexpr int kTallFrameEvent = 35;     // mode 10 on kTallFrameMap: n + 176 lines
constexpr int kTallFrameMap = 475;
constexpr int kTargetFamilyFirst = 136;  // events of the target family: n + 160 lines
constexpr int kTargetFamilyLastMode8 = 137;
constexpr int kTargetFamilyLastMode10 = 138;
constexpr int kLineColourEvent = 65;     // mode 0: builds its line colours
constexpr int kColourAnyEvent = 87;      // mode 0: always takes the colour effect
constexpr int kColourEventsMode0[] = {29, 45, 53, 91, 128};
constexpr uint32_t kColourMathOnAll = 16;  // colour-math layer byte: the whole screen blends

constexpr int kDrawnLines = 192;         // the windows the screen draws
constexpr int kShortFrameBase = 176;     // lines = n + 176, source 16 - n lines later
constexpr int kShortFrameMaxN = 16;
constexpr int kTallFrameBase = 160;      // lines = n + 160, source 32 - n lines later
constexpr int kTallFrameMaxN = 32;

constexpr uint8_t kDifferenceColourWindow = 0xF0;  // colour-window byte: mode 0 shows the difference
constexpr uint32_t kLogicUnion = 16;               // window logic byte of mode 15
constexpr uint32_t kLogicDifference = 48;
constexpr uint32_t kLowNibble = 0x0F;

// Window modes.
constexpr int kModeColourWindow = 0;
constexpr int kModeWindow1 = 2;
constexpr int kModeWindow1Inverted = 3;
constexpr int kModeWindow2 = 8;
constexpr int kModeBoth = 10;
constexpr int kModeMinus = 11;
constexpr int kModeWindow2Or30 = 12;
constexpr int kModeLogic = 15;

struct Edges {
    uint32_t l1, r1, l2, r2;
    bool on1() const { return l1 != scanimage::kEdgeOff; }
    bool on2() const { return l2 != scanimage::kEdgeOff; }
};

struct LinePair {
    int32_t first = 0;
    int32_t second = 0;
};

// The interval rule: (l << 8) | r for l < r, else nothing.
int32_t interval(uint32_t l, uint32_t r) { return l < r ? static_cast<int32_t>((l << 8) | r) : 0; }
// A window as it is, without the order test (0 when it is off).
int32_t raw(uint32_t l, uint32_t r) { return l == scanimage::kEdgeOff ? 0 : static_cast<int32_t>((l << 8) | r); }

// The parts covered by exactly one window, left to right.
LinePair difference(const Edges& e) {
    if (!e.on1() && !e.on2()) return {};
    if (!e.on2()) return {interval(e.l1, e.r1), 0};
    if (!e.on1()) return {interval(e.l2, e.r2), 0};
    // Whether the windows overlap, nest or stand apart, the four edges in
    // order bound the two parts.
    uint32_t p[4] = {e.l1, e.r1, e.l2, e.r2};
    std::sort(std::begin(p), std::end(p));
    return {interval(p[0], p[1]), interval(p[2], p[3])};
}

// One interval for overlapping windows, both (left first) for separate ones.
LinePair unionOf(const Edges& e) {
    if (!e.on1() && !e.on2()) return {};
    if (!e.on2()) return {interval(e.l1, e.r1), 0};
    if (!e.on1()) return {interval(e.l2, e.r2), 0};
    if (e.l2 <= e.r1 && e.l1 <= e.r2) return {interval(std::min(e.l1, e.l2), std::max(e.r1, e.r2)), 0};
    if (e.l1 < e.l2) return {interval(e.l1, e.r1), interval(e.l2, e.r2)};
    return {interval(e.l2, e.r2), interval(e.l1, e.r1)};
}

// Window 1 minus window 2: the part left of window 2 first, the part right
// of it second.
LinePair minus(const Edges& e) {
    if (!e.on1()) return {};
    if (!e.on2() || e.r1 <= e.l2 || e.r2 <= e.l1) return {interval(e.l1, e.r1), 0};
    return {interval(e.l1, e.l2), interval(e.r2, e.r1)};
}

using bevbytes::eventIdByte;

}  // namespace bevwindow

void bevent::buildWindowLines(SceneBattle& b) {
    using namespace bevwindow;
    const int e = eventIdByte(b);
    int m = static_cast<int>(b.rd8(evimage::kWindowSetting2));
    if (m == 0) {
        const uint32_t setting = b.rd8(evimage::kWindowSetting1);
        m = static_cast<int>((setting & kLowNibble) != 0 ? setting & kLowNibble : setting >> 4);
    }
    const uint32_t table = (b.rd16(battleimage::kFrameCount) & 1) != 0 ? evimage::kWindowEdgesOdd : evimage::kWindowEdges;
    auto edges = [&](int line) {
        const uint32_t at = table + scanimage::kEntryBytes * static_cast<uint32_t>(line);
        return Edges{b.rd8(at), b.rd8(at + 1), b.rd8(at + 2), b.rd8(at + 3)};
    };
    // Writes `lines` lines from source lines `skip` on, then clears the rest
    // of the drawn lines.
    auto fill = [&](int lines, int skip, LinePair (*rule)(const Edges&)) {
        for (int i = 0; i < lines; ++i) {
            const LinePair pair = rule(edges(i + skip));
            b.events.windowLines[i][0] = pair.first;
            b.events.windowLines[i][1] = pair.second;
        }
        for (int i = lines; i < kDrawnLines; ++i) b.events.windowLines[i][0] = b.events.windowLines[i][1] = 0;
    };
    // A frame of n + base lines whose source starts (maxN - n) lines later;
    // n outside 0..maxN would run past the 224 lines or start before line 0.
    auto frame = [&](int32_t count, int base, int maxN, LinePair (*rule)(const Edges&)) {
        const int n = std::clamp(static_cast<int>(count), 0, maxN);
        fill(n + base, maxN - n, rule);
    };
    const BattleData& data = b.gameWork->battleData;

    if (e == kSwappedPairEvent) {
        fill(kSwappedPairLines, 0, [](const Edges& w) { return LinePair{raw(w.l2, w.r2), raw(w.l1, w.r1)}; });
    } else if (e != kNoWindowEvent) {
        switch (m) {
        case kModeColourWindow:
            if (b.rd8(evimage::kColourWindow) != kDifferenceColourWindow) {
                const uint32_t colourMath = b.rd8(evimage::kColourMathLayers);
                const bool listed = std::find(std::begin(kColourEventsMode0), std::end(kColourEventsMode0), e) !=
                                    std::end(kColourEventsMode0);
                if (listed || colourMath == kColourMathOnAll || e == kColourAnyEvent) bevent::applyEventColorMath(b);
                if (e == kLineColourEvent) bevent::buildLineColors(b);
                bevent::configureEventScreen(b, e, m);
                return;
            }
            if (e == kShortFrameEvent) {
                frame(data.eventLineCount2, kShortFrameBase, kShortFrameMaxN, difference);
            } else {
                fill(kDrawnLines, 0, difference);
            }
            break;
        case kModeWindow1:
        case kModeWindow1Inverted:
            fill(kDrawnLines, 0, [](const Edges& w) { return LinePair{interval(w.l1, w.r1), 0}; });
            break;
        case kModeWindow2: {
            LinePair (*second)(const Edges&) = [](const Edges& w) { return LinePair{interval(w.l2, w.r2), 0}; };
            if (e >= kTargetFamilyFirst && e <= kTargetFamilyLastMode8) {
                frame(data.eventLineCount, kTallFrameBase, kTallFrameMaxN, second);
            } else {
                fill(kDrawnLines, 0, second);
            }
            break;
        }
        case kModeBoth: {
            LinePair (*both)(const Edges&) = [](const Edges& w) {
                return w.on1() ? LinePair{raw(w.l1, w.r1), raw(w.l2, w.r2)} : LinePair{raw(w.l2, w.r2), 0};
            };
            if (e == kTallFrameEvent && b.play != nullptr && b.play->mapId == kTallFrameMap) {
                frame(data.eventLineCount2, kShortFrameBase, kShortFrameMaxN, both);
            } else if (e >= kTargetFamilyFirst && e <= kTargetFamilyLastMode10) {
                frame(data.eventLineCount, kTallFrameBase, kTallFrameMaxN, both);
            } else {
                fill(kDrawnLines, 0, both);
            }
            break;
        }
        case kModeMinus: fill(kDrawnLines, 0, minus); break;
        case kModeWindow2Or30:
            if (e == kBothWindowsEvent) {
                fill(kDrawnLines, 0, [](const Edges& w) { return LinePair{interval(w.l1, w.r1), interval(w.l2, w.r2)}; });
            } else {
                fill(kDrawnLines, 0, [](const Edges& w) { return LinePair{interval(w.l2, w.r2), 0}; });
            }
            break;
        case kModeLogic:
            if (b.rd8(evimage::kWindowLogic) == kLogicUnion) {
                fill(BattleEventState::kWindowLines, 0, unionOf);
            } else if (b.rd8(evimage::kWindowLogic) == kLogicDifference) {
                fill(kDrawnLines, 0, difference);
            }
            break;
        default: break;
        }
    }
    if (e != kNoWindowEvent) bevent::applyEventColorMath(b);
    bevent::configureEventScreen(b, e, m);
}
