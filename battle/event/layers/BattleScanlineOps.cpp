// Event ops that draw into the scanline table: copying and mirroring
// window columns between the two buffers, strips and bands that open
// about a point or the screen's middle, the line-shift tables, the squash
// ramp, the shift of the window edges by the line-shift tables, and the
// fills that open or close a window on every scanline. Every op here has
// one operand byte and leaves the script position on it.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/layers/BattleScanlineOps.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"

namespace bscanops {

using namespace scanimage;

constexpr int kCopiedScanlines = 216;    // the column copies leave the last eight scanlines
constexpr uint32_t kColumnMask = 0x7F;   // operand: column 0 (window 1) or 1 (window 2)
constexpr uint32_t kColumns = 2;         // a window entry holds two windows
constexpr uint32_t kWindow2 = 2;         // byte offset of window 2 in a window entry

// Op 0xE7.
constexpr uint32_t kLineModeShifted = 3;   // background line mode of the line-shift tables
constexpr uint32_t kShiftNoAdd = 0x80;     // operand bit 7: add nothing
constexpr uint32_t kShiftKeep = 0xFF;      // and keep the amount (other values reset it)
constexpr int kShiftTableEntries = 32;
constexpr uint32_t kShiftEntryBytes = 4;   // amount word, then a zero word

// Op 0xE8: the band grows about the line between scanlines 105 and 106.
constexpr uint32_t kBandMiddle = 106;

// Op 0xEE.
constexpr uint32_t kStripMaxHalfWidth = 8;
constexpr uint32_t kBandMaxHalfHeight = 9;

// Op 0xEC: the squash ramp runs over the first 192 lines.
constexpr uint32_t kSquashLines = 192;

// shiftWindowLines.
constexpr int kRippleEvent = 114;          // shifts buffer A's line offsets instead of the windows
constexpr uint32_t kRippleSkew = 16;
constexpr uint32_t kShiftFirstScanline = 48;
constexpr uint32_t kShiftEndScanline = 176;
constexpr uint32_t kShiftTableMask = 63;

uint32_t windowEntry(uint32_t buffer, uint32_t scanline) { return buffer + kWindowEntryOffset + kEntryBytes * scanline; }

// The column an operand names, bit 7 ignored; a number past window 2 names
// no window of the entry (its bytes would be the next scanline's), so the
// ops given one write nothing.
bool operandColumn(const SceneBattle& b, uint32_t& column) {
    column = static_cast<uint32_t>(bevent::eventOperand(b, 0)) & kColumnMask;
    return column < kColumns;
}

}  // namespace bscanops

uint32_t bevent::currentScanlineBuffer(const SceneBattle& b) {
    return (b.rd16(battleimage::kFrameCount) & 1) != 0 ? scanimage::kBufferB : scanimage::kBufferA;
}

uint32_t bevent::otherScanlineBuffer(const SceneBattle& b) {
    return (b.rd16(battleimage::kFrameCount) & 1) != 0 ? scanimage::kBufferA : scanimage::kBufferB;
}

void bevent::eventOpCopyScanlineColumn(SceneBattle& b, int) {
    using namespace bscanops;
    uint32_t column = 0;
    if (!operandColumn(b, column)) return;
    const uint32_t o = 2 * column;
    const uint32_t from = bevent::otherScanlineBuffer(b);
    const uint32_t to = bevent::currentScanlineBuffer(b);
    for (uint32_t s = 0; s < static_cast<uint32_t>(kCopiedScanlines); ++s) {
        b.wr16(windowEntry(to, s) + o, b.rd16(windowEntry(from, s) + o));
    }
    for (uint8_t& flag : b.screen.maskClearLayers) flag = 1;
    b.screen.changeFlags[0] = 1;
}

// One window of the other buffer's entry becomes the other window of the
// same scanline's entry in the current buffer: column 0 mirrors window 1
// into window 2, column 1 window 2 into window 1.
void bevent::eventOpMirrorWindow(SceneBattle& b, int) {
    using namespace bscanops;
    uint32_t column = 0;
    if (!operandColumn(b, column)) return;
    const uint32_t from = 2 * column;
    const uint32_t into = 2 * (kColumns - 1 - column);
    const uint32_t other = bevent::otherScanlineBuffer(b);
    const uint32_t to = bevent::currentScanlineBuffer(b);
    for (uint32_t s = 0; s < static_cast<uint32_t>(kScanlines); ++s) {
        const uint32_t e = windowEntry(other, s);
        const uint32_t f = windowEntry(to, s);
        // Reflected about the screen's middle: x becomes 255 - x, and the
        // left and right edges change places.
        b.wr8(f + into + 1, kEdgeFull ^ b.rd8(e + from));
        b.wr8(f + into, kEdgeFull ^ b.rd8(e + from + 1));
    }
}

void bevent::eventOpCopyWindowToSecond(SceneBattle& b, int) {
    using namespace bscanops;
    const uint32_t from = bevent::otherScanlineBuffer(b);
    const uint32_t to = bevent::currentScanlineBuffer(b);
    for (uint32_t s = 0; s < static_cast<uint32_t>(kCopiedScanlines); ++s) {
        b.wr16(windowEntry(to, s) + kWindow2, b.rd16(windowEntry(from, s)));
    }
}

void bevent::eventOpSetLineShiftTables(SceneBattle& b, int) {
    using namespace bscanops;
    const uint32_t d = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    b.wr8(battleimage::kBackgroundLineMode, kLineModeShifted);
    b.wr8(kLineShiftOperand, d);
    uint32_t addend = d;
    if ((d & kShiftNoAdd) != 0) {
        if (d != kShiftKeep) b.wr8(kLineShiftAmount, 0);
        addend = 0;
    }
    const uint32_t amount = (b.rd8(kLineShiftAmount) + addend) & 0xFF;
    b.wr8(kLineShiftAmount, amount);
    for (uint32_t t = 0; t < static_cast<uint32_t>(kShiftTableEntries); ++t) {
        b.wr16(kLineShiftTables + kShiftEntryBytes * t, amount);
        b.wr16(kLineShiftTables + kShiftEntryBytes * t + 2, 0);
        b.wr16(kLineShiftNegated + kShiftEntryBytes * t, (0x10000 - amount) & 0xFFFF);
        b.wr16(kLineShiftNegated + kShiftEntryBytes * t + 2, 0);
    }
}

void bevent::eventOpGrowWindowBand(SceneBattle& sb, int) {
    using namespace bscanops;
    const uint32_t k = (sb.rd8(kGrowBandHeight) + static_cast<uint32_t>(bevent::eventOperand(sb, 0))) & 0xFF;
    sb.wr8(kGrowBandHeight, k);
    const uint32_t b = sb.rd8(kGrowBandEdge);
    const uint32_t to = bevent::currentScanlineBuffer(sb);
    const uint32_t end = (kBandMiddle + k) & 0xFF;
    // A half-height past the middle line wraps the first scanline round;
    // whatever the band then covers, only the table's scanlines are written.
    for (uint32_t s = (kBandMiddle - k) & 0xFF; s != end; s = (s + 1) & 0xFF) {
        if (s >= static_cast<uint32_t>(kScanlines)) continue;
        sb.wr8(windowEntry(to, s), b);
        sb.wr8(windowEntry(to, s) + 1, kEdgeFull ^ b);
    }
}

void bevent::eventOpOpenWindowStrip(SceneBattle& b, int) {
    using namespace bscanops;
    const uint32_t to = bevent::currentScanlineBuffer(b);
    if (bevent::eventOperand(b, 0) == 0) {
        const uint32_t x = b.rd8(kTrackedPoint0X);
        const uint32_t k = b.rd8(kStripCounter);
        const uint32_t left = x >= k ? x - k : 0;
        const uint32_t right = x + k > kEdgeFull ? kEdgeFull : x + k;
        if (k < kStripMaxHalfWidth) b.wr8(kStripCounter, k + 1);
        for (uint32_t s = 0; s < static_cast<uint32_t>(kScanlines); ++s) {
            b.wr8(windowEntry(to, s), left);
            b.wr8(windowEntry(to, s) + 1, right);
        }
        return;
    }
    const uint32_t y = b.rd8(kTrackedPoint0Y);
    const uint32_t k = b.rd8(kBandCounter);
    const uint32_t top = y >= k ? y - k : 0;
    const uint32_t bottom = y + k >= static_cast<uint32_t>(kScanlines) ? static_cast<uint32_t>(kScanlines) : y + k;
    if (k < kBandMaxHalfHeight) b.wr8(kBandCounter, k + 1);
    for (uint32_t s = top; s < bottom; ++s) {
        b.wr8(windowEntry(to, s) + kWindow2, kEdgeNone);
        b.wr8(windowEntry(to, s) + kWindow2 + 1, kEdgeFull);
    }
}

void bevent::eventOpSquashLines(SceneBattle& b, int) {
    using namespace bscanops;
    const uint32_t n = (kSquashLines - b.rd8(kStripCounter)) & 0xFF;
    // Past 192 runs the count wraps to a long ramp; it stops at the end of
    // buffer A rather than running into buffer B.
    const uint32_t last = n < static_cast<uint32_t>(kScanlines) ? n : static_cast<uint32_t>(kScanlines) - 1;
    for (uint32_t e = 0; e <= last; ++e) b.wr16(kBufferA + kEntryBytes * e + kColumn1, n - e);
    b.wr16(kStripCounter, b.rd16(kStripCounter) + 1);
}

void bevent::shiftWindowLines(SceneBattle& b) {
    using namespace bscanops;
    if (static_cast<int>(b.rd16(battleimage::kBattleEventId) & 0xFF) == kRippleEvent) {
        for (uint32_t e = 0; e < static_cast<uint32_t>(kScanlines); ++e) {
            const int8_t shift = static_cast<int8_t>(b.rd8(kLineShiftTables + ((kRippleSkew + e) & 0xFF)));
            b.wr16(kBufferA + kEntryBytes * e, static_cast<uint32_t>(static_cast<int32_t>(shift)) & 0xFFFF);
            b.wr16(kBufferA + kEntryBytes * e + kColumn1, 0);
        }
        return;
    }
    const uint32_t to = bevent::currentScanlineBuffer(b);
    const uint32_t window2Table = to == kBufferA ? kShiftWindow2A : kShiftWindow2B;
    for (uint32_t s = kShiftFirstScanline; s < kShiftEndScanline; ++s) {
        const uint32_t u = (s - kShiftFirstScanline) & kShiftTableMask;
        const uint32_t entry = windowEntry(to, s);
        const struct {
            uint32_t at;
            uint32_t shift;
        } windows[2] = {{entry, b.rd8(kLineShiftTables + u)}, {entry + kWindow2, b.rd8(window2Table + u)}};
        for (const auto& w : windows) {
            if (b.rd8(w.at) == kEdgeOff && b.rd8(w.at + 1) == kEdgeNone) continue;
            b.wr8(w.at, b.rd8(w.at) + w.shift);
            b.wr8(w.at + 1, b.rd8(w.at + 1) + w.shift);
        }
    }
}

namespace bscanops {

void fillWindowEdges(SceneBattle& b, uint32_t offset, uint8_t left, uint8_t right) {
    const uint32_t to = bevent::currentScanlineBuffer(b);
    for (uint32_t s = 0; s < static_cast<uint32_t>(kScanlines); ++s) {
        b.wr8(windowEntry(to, s) + offset, left);
        b.wr8(windowEntry(to, s) + offset + 1, right);
    }
}

}  // namespace bscanops

void bevent::fillWindow1Full(SceneBattle& b) { bscanops::fillWindowEdges(b, 0, scanimage::kEdgeNone, scanimage::kEdgeFull); }

void bevent::fillWindow1Off(SceneBattle& b) { bscanops::fillWindowEdges(b, 0, scanimage::kEdgeOff, scanimage::kEdgeNone); }

void bevent::fillWindow2Off(SceneBattle& b) {
    bscanops::fillWindowEdges(b, bscanops::kWindow2, scanimage::kEdgeOff, scanimage::kEdgeNone);
}

void bevent::fillWindowsOff(SceneBattle& b) {
    bevent::fillWindow1Off(b);
    bevent::fillWindow2Off(b);
}
