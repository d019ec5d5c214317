// The circle window ops: set, shift and place a circle window, and draw it
// into the scanline table by its kind (circle, squashed circle, column,
// tall or wide ellipse), plus the box window. A draw runs the midpoint
// circle into a list of half-widths, a fill routine turns the list into the
// relative line table, and a copy routine puts the table's rows into the
// window's byte pair of the current scanline buffer and records the shape
// for the screen, which also draws it as a smooth shape.
//
// Radii and centres from scripts are clipped, never written past the tables:
// the copies and the box draw at most the line table's 128 rows each side of
// the centre, and no copy writes a scanline from 222 on (the column of kind
// 2 included), whatever the radius byte or the centre y.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "battle/event/layers/BattleScanlineOps.h"
#include "battle/event/ops/BattleEventFlowOps.h"
#include "battle/event/windows/BattleCircleWindowAddresses.h"
#include "battle/event/windows/BattleCircleWindows.h"
#include "core/map/Work23000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"

namespace bcircle {

using namespace circleimage;

constexpr uint32_t kWindowMask = 1;        // two circle windows
constexpr uint32_t kShapeRadiusMask = 0x7F;  // the midpoint circle's radius
constexpr uint32_t kKindMask = 0x7F;       // bit 7 of the kind byte is ignored
constexpr uint32_t kKindShift = 4;         // op 0x8A: the kind in the high nibble of b0
constexpr uint32_t kLowestCentreY = 211;   // op 0x89 keeps the centre above this row
constexpr int kRaisedCentreEvent = 0x84;   // op 0x8A: this event draws its circles 32 rows higher
constexpr uint32_t kRaisedCentreRise = 32;
constexpr uint32_t kLastUpperEntry = 127;  // fills go up the table from here
// The largest radius a copy or the box uses: 128 rows each side of the
// centre fill the whole relative line table.
constexpr int kLargestCopyRadius = 128;
// The copies leave the last two scanlines as they are.
constexpr int kCopyRowsEnd = 222;
constexpr uint32_t kEdgeLeft = 0;
constexpr uint32_t kEdgeRight = 255;

// Circle kinds: the fill and the copy each draws with.
enum class CircleFill { Lines, HalfMirror, Wide };
enum class CircleCopy { Plain, Tall, ShortBottom, Column };
struct CircleKindEntry {
    CircleFill fill;
    CircleCopy copy;
};
// Indexed by kind & 0x7F; kinds past the table draw nothing.
constexpr CircleKindEntry kCircleKinds[] = {
    {CircleFill::Lines, CircleCopy::Plain},             // 0 circle
    {CircleFill::HalfMirror, CircleCopy::ShortBottom},  // 1 lower half squashed
    {CircleFill::HalfMirror, CircleCopy::Column},       // 2 as 1, with a column above
    {CircleFill::Lines, CircleCopy::Tall},              // 3 twice as tall as wide
    {CircleFill::Wide, CircleCopy::Plain},              // 4 twice as wide as tall
    {CircleFill::Wide, CircleCopy::Tall},               // 5 twice the radius, doubled rows
};
constexpr uint32_t kCircleKindCount = sizeof(kCircleKinds) / sizeof(kCircleKinds[0]);

uint32_t relativeEntry(uint32_t e) { return kRelativeLines + 2 * e; }

uint32_t windowIndex(int operand) { return static_cast<uint32_t>(operand) & kWindowMask; }

// The window the inner routines draw; a byte a script poked past 1 still
// names one of the two windows.
uint32_t drawnWindow(const SceneBattle& b) { return b.rd8(kCircleDrawn) & kWindowMask; }

int copyRadius(uint32_t radiusByte) {
    const int r = static_cast<int>(radiusByte & 0xFF);
    return r > kLargestCopyRadius ? kLargestCopyRadius : r;
}

uint32_t edgeLeft(uint32_t c, uint32_t h) { return c >= h ? c - h : kEdgeLeft; }
uint32_t edgeRight(uint32_t c, uint32_t h) { return c + h > kEdgeRight ? kEdgeRight : c + h; }

// Writes the lines of a fill: up the upper half from entry 127 and, for a
// mirrored line, down the lower half at the mirror cursor. A line that
// would leave the table is dropped.
struct CircleLineWriter {
    SceneBattle& b;
    uint32_t centreX;
    uint32_t upper = kLastUpperEntry + 1;
    void write(uint32_t h, bool mirror) {
        const uint32_t left = edgeLeft(centreX, h & 0xFF);
        const uint32_t right = edgeRight(centreX, h & 0xFF);
        if (upper > 0) {
            --upper;
            b.wr8(relativeEntry(upper), left);
            b.wr8(relativeEntry(upper) + 1, right);
        }
        if (!mirror) return;
        if (b.events.circleMirrorCursor + 1 < relativeEntry(kRelativeEntries)) {
            b.wr8(b.events.circleMirrorCursor, left);
            b.wr8(b.events.circleMirrorCursor + 1, right);
            b.events.circleMirrorCursor += 2;
        }
    }
};

// The two passes over the half-width list common to the three fills:
// every listed row, then the rows where the list steps down by one.
// `widthShift` doubles the half-widths of the wide fill; `halfMirror`
// mirrors only every other line.
void fillLines(SceneBattle& b, uint32_t widthShift, bool halfMirror) {
    CircleLineWriter w{b, b.rd8(kCircleX + drawnWindow(b))};
    const uint32_t count = b.rd8(kHalfWidthCount);
    if (count == 0) return;  // no list was built
    uint32_t phase = 0;
    auto line = [&](uint32_t h) {
        w.write((h << widthShift) & 0xFF, !halfMirror || (phase & 1) == 0);
        ++phase;
    };
    for (uint32_t i = 0; i < count; ++i) line(b.rd8(kHalfWidths + i));
    b.wr8(kHalfWidths + count, 0);
    uint32_t width = (b.rd8(kHalfWidths + count - 1) - 1) & 0xFF;
    for (uint32_t i = count - 1; i >= 1; --i) {
        if (b.rd8(kHalfWidths + i) != b.rd8(kHalfWidths + i - 1)) line(width);
        width = (width - 1) & 0xFF;
    }
}

// The first and end relative entries and the first screen row of a copy,
// after the clipping to scanlines 0..221.
struct CopySpan {
    int first;
    int end;
    int top;
};

CopySpan clipCopy(int first, int end, int top, int rowsPerEntry) {
    if (top < 0) {
        first += (0 - top) / rowsPerEntry;
        top = 0;
    }
    // The bottom is measured from the rows left after the top clip, so a
    // shape clipped at both ends keeps every row that is on the screen.
    // Of an entry on two rows whose second row is past 221 the copy writes
    // the first row only.
    const int bottom = top + rowsPerEntry * (end - first);
    if (bottom >= kCopyRowsEnd) end -= (bottom - kCopyRowsEnd) / rowsPerEntry;
    if (end < first) end = first;
    return {first, end, top};
}

// The copy by the drawn window's radius r and centre y: relative entries
// from 128 - r up to the centre plus r (plus r / 2 for a squashed bottom),
// the first on the row r rows above the centre (2r for two rows an entry).
void copyDrawnWindow(SceneBattle& b, bool shortBottom, int rowsPerEntry) {
    const uint32_t n = drawnWindow(b);
    const int r = copyRadius(b.rd8(kCircleRadius + n));
    const int cy = static_cast<int>(b.rd8(kCircleY + n));
    const int centre = static_cast<int>(kCentreEntry);
    bevent::copyWindowLines(b, centre - r, centre + (shortBottom ? r / 2 : r), cy - rowsPerEntry * r, rowsPerEntry);
}

}  // namespace bcircle

void bevent::eventOpSetCircleWindow(SceneBattle& b, int) {
    using namespace bcircle;
    const uint32_t b0 = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t n = b0 & kWindowMask;
    uint32_t y = static_cast<uint32_t>(bevent::eventOperand(b, 2));
    if (static_cast<int>(b.rd16(battleimage::kBattleEventId) & 0xFF) == kRaisedCentreEvent) y = (y - kRaisedCentreRise) & 0xFF;
    b.wr8(kCircleKind + n, b0 >> kKindShift);
    b.wr8(kCircleX + n, static_cast<uint32_t>(bevent::eventOperand(b, 1)));
    b.wr8(kCircleY + n, y);
    b.wr8(kCircleRadius + n, static_cast<uint32_t>(bevent::eventOperand(b, 3)));
    bevent::setEventPc(b, bevent::eventPc(b) + 3);
}

void bevent::eventOpShiftCircleWindow(SceneBattle& b, int) {
    using namespace bcircle;
    // The console takes n as it is; a window number past 1 is taken as
    // window n & 1 rather than writing the bytes of the next records.
    const uint32_t n = windowIndex(bevent::eventOperand(b, 0));
    b.wr8(kCircleX + n, b.rd8(kCircleX + n) + static_cast<uint32_t>(bevent::eventOperand(b, 1)));
    uint32_t y = (b.rd8(kCircleY + n) + static_cast<uint32_t>(bevent::eventOperand(b, 2))) & 0xFF;
    if (y >= kLowestCentreY) y = kLowestCentreY;
    b.wr8(kCircleY + n, y);
    b.wr8(kCircleRadius + n, b.rd8(kCircleRadius + n) + static_cast<uint32_t>(bevent::eventOperand(b, 3)));
    bevent::setEventPc(b, bevent::eventPc(b) + 3);
}

void bevent::eventOpPlaceCircleWindow(SceneBattle& b, int) {
    const uint32_t k = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    bevent::clampPointPair(b, 0);
    const uint32_t n = (k & 0x80) != 0 ? 1 : 0;
    const uint32_t point = evimage::kTrackedPoints + 2 * (k & 0x7F);
    b.wr8(circleimage::kCircleX + n, b.rd8(point));
    b.wr8(circleimage::kCircleY + n, b.rd8(point + 1));
}

void bevent::eventOpDrawCircleWindow(SceneBattle& b, int) {
    using namespace bcircle;
    const uint32_t n = windowIndex(bevent::eventOperand(b, 0));
    b.wr8(kCircleDrawn, n);
    if (!bevent::computeCircleHalfWidths(b)) {
        b.screen.shapeEnabled[n] = 0;
        return;
    }
    const uint32_t kind = b.rd8(kCircleKind + n);
    if ((kind & kKindMask) < kCircleKindCount) {
        const CircleKindEntry& entry = kCircleKinds[kind & kKindMask];
        switch (entry.fill) {
        case CircleFill::Lines: bevent::fillCircleLines(b); break;
        case CircleFill::HalfMirror: bevent::fillCircleLinesHalfMirror(b); break;
        case CircleFill::Wide: bevent::fillCircleLinesWide(b); break;
        }
        switch (entry.copy) {
        case CircleCopy::Plain: bevent::copyCircleWindow(b); break;
        case CircleCopy::Tall: bevent::copyCircleWindowTall(b); break;
        case CircleCopy::ShortBottom: bevent::copyCircleWindowShortBottom(b); break;
        case CircleCopy::Column: bevent::copyCircleWindowColumn(b); break;
        }
    }
    b.screen.shapeKind[n] = static_cast<int>(kind);
    b.screen.shapeX[n] = static_cast<int>(b.rd8(kCircleX + n));
    b.screen.shapeY[n] = static_cast<int>(b.rd8(kCircleY + n));
    b.screen.shapeSize[n] = static_cast<int>(b.rd8(kCircleRadius + n));
    b.screen.shapeEnabled[n] = 1;
}

void bevent::eventOpDrawBoxWindow(SceneBattle& b, int) {
    using namespace bcircle;
    const uint32_t n = windowIndex(bevent::eventOperand(b, 0));
    const uint32_t c = b.rd8(kCircleX + n);
    const uint32_t r = static_cast<uint32_t>(copyRadius(b.rd8(kCircleRadius + n)));
    if (r == 0) return;
    const uint32_t left = edgeLeft(c, r);
    const uint32_t right = edgeRight(c, r);
    for (uint32_t k = 0; k < r; ++k) {
        for (uint32_t e : {kCentreEntry + k, kCentreEntry - 1 - k}) {
            b.wr8(relativeEntry(e), left);
            b.wr8(relativeEntry(e) + 1, right);
        }
    }
    b.wr8(kCircleDrawn, 0);
    bevent::copyCircleWindow(b);
}

bool bevent::computeCircleHalfWidths(SceneBattle& b) {
    using namespace bcircle;
    const uint32_t r = b.rd8(kCircleRadius + drawnWindow(b)) & kShapeRadiusMask;
    if (r == 0) return false;
    uint32_t d = r;
    uint32_t x = r;
    uint32_t y = 0;
    uint32_t count = 0;
    while (x >= y) {
        b.wr8(kHalfWidths + count, x);
        ++count;
        const uint32_t step = (2 * y + 1) & 0xFF;
        const bool borrow = d < step;
        d = (d - step) & 0xFF;
        ++y;
        if (borrow) {
            --x;
            d = (d + 2 * x) & 0xFF;
        }
    }
    b.wr8(kHalfWidthCount, count);
    b.events.circleMirrorCursor = relativeEntry(kCentreEntry);
    return true;
}

void bevent::fillCircleLines(SceneBattle& b) { bcircle::fillLines(b, 0, false); }

void bevent::fillCircleLinesHalfMirror(SceneBattle& b) { bcircle::fillLines(b, 0, true); }

void bevent::fillCircleLinesWide(SceneBattle& b) { bcircle::fillLines(b, 1, false); }

void bevent::copyCircleWindow(SceneBattle& b) { bcircle::copyDrawnWindow(b, false, 1); }

void bevent::copyCircleWindowTall(SceneBattle& b) { bcircle::copyDrawnWindow(b, false, 2); }

void bevent::copyCircleWindowShortBottom(SceneBattle& b) { bcircle::copyDrawnWindow(b, true, 1); }

void bevent::copyCircleWindowColumn(SceneBattle& b) {
    using namespace bcircle;
    bevent::copyCircleWindowShortBottom(b);
    const uint32_t n = drawnWindow(b);
    const uint32_t cy = b.rd8(kCircleY + n);
    const uint32_t end = cy < static_cast<uint32_t>(kCopyRowsEnd) ? cy : static_cast<uint32_t>(kCopyRowsEnd);
    const uint32_t centreRow = b.rd16(relativeEntry(kCentreEntry));
    const uint32_t to = bevent::currentScanlineBuffer(b) + scanimage::kWindowEntryOffset + 2 * n;
    for (uint32_t row = 0; row < end; ++row) b.wr16(to + scanimage::kEntryBytes * row, centreRow);
}

void bevent::copyWindowLines(SceneBattle& b, int first, int end, int top, int rowsPerEntry) {
    using namespace bcircle;
    const CopySpan span = clipCopy(first, end, top, rowsPerEntry);
    const uint32_t n = drawnWindow(b);
    const uint32_t to = bevent::currentScanlineBuffer(b) + scanimage::kWindowEntryOffset + 2 * n;
    uint32_t row = static_cast<uint32_t>(span.top);
    for (int e = span.first; e < span.end; ++e) {
        const uint32_t pair = b.rd16(relativeEntry(static_cast<uint32_t>(e)));
        for (int k = 0; k < rowsPerEntry; ++k, ++row) {
            if (row < static_cast<uint32_t>(kCopyRowsEnd)) b.wr16(to + scanimage::kEntryBytes * row, pair);
        }
    }
}
