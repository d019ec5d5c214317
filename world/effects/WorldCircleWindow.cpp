// The window table of a filled circle (the console built it line by line
// for the scanline channels) and the flat ellipse squeezed out of it. Every
// write stays inside the table's 224 lines.
#include <algorithm>

#include "core/map/Work10000.h"
#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "world/WorldImpl.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/effects/WorldWindowAddresses.h"
#include "world/objects/WorldObject.h"

namespace {

using namespace worldwindow;

// Window edges are screen columns 0..255.
constexpr int kCwRightmostColumn = 255;
// Value slot 12 asks for the lower half as the mirror of the upper half.
constexpr int32_t kCwMirrorLowerHalf = 1;

bool cwOnTable(int line) { return line >= 0 && line < kScreenLines; }

uint32_t cwTableBase(const WorldImpl& w, uint32_t bank) {
    return (bank == kCircleInBank1 ? kBank1Memory : kWorkMemory) + w.rd16(kCircleTable);
}

}  // namespace

void worldfx::fillEmptyWindowLines(WorldImpl& w, uint32_t bank) {
    const uint32_t base = cwTableBase(w, bank);
    for (int line = 0; line < kScreenLines; ++line) w.wr16(base + 2 * static_cast<uint32_t>(line), kEmptyLine);
}

void worldfx::fillWindowLines(WorldImpl& w, uint32_t bank) {
    const uint32_t base = cwTableBase(w, bank);
    const int cx = static_cast<int>(w.rd8(kCircleX));
    const int cy = static_cast<int>(w.rd16(kCircleY));
    const int r = static_cast<int>(w.rd8(kCircleRadius));
    // Half width per line distance from the centre, by the midpoint circle:
    // each point (x, y) of the octant gives the lines y away a half width of
    // x and the lines x away a half width of y; a line keeps its widest.
    int halfWidth[256] = {};
    std::fill(std::begin(halfWidth), std::end(halfWidth), -1);
    int x = 0;
    int y = r;
    int d = 3 - 2 * r;
    while (x <= y) {
        halfWidth[y] = std::max(halfWidth[y], x);
        halfWidth[x] = std::max(halfWidth[x], y);
        if (d < 0) {
            d += 4 * x + 6;
        } else {
            d += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
    // Lines top to bottom: empty above and below the circle.
    for (int line = 0; line < kScreenLines; ++line) {
        const int distance = line < cy ? cy - line : line - cy;
        uint32_t word = kEmptyLine;
        if (distance <= r && halfWidth[distance] >= 0) {
            const int left = std::max(cx - halfWidth[distance], 0);
            const int right = std::min(cx + halfWidth[distance], kCwRightmostColumn);
            word = static_cast<uint32_t>(left) | (static_cast<uint32_t>(right) << 8);
        }
        w.wr16(base + 2 * static_cast<uint32_t>(line), word);
    }
    if (w.lengthReg() != kCwMirrorLowerHalf) return;
    // The lower half as the upper half copied backwards from the centre
    // (where the upper line lies above the table the computed line stays).
    for (int k = 1; cwOnTable(cy + k) && cwOnTable(cy - k); ++k) {
        w.wr16(base + 2 * static_cast<uint32_t>(cy + k), w.rd16(base + 2 * static_cast<uint32_t>(cy - k)));
    }
}

void worldfx::buildCircleWindowTable(WorldImpl& w) {
    const uint32_t bank = w.rd8(kCircleBank);
    if (w.rd8(kCircleRadius) == 0) {
        worldfx::fillEmptyWindowLines(w, bank);
        return;
    }
    worldfx::fillWindowLines(w, bank);
}

void worldfx::buildCircleWindow(WorldImpl& w) {
    using namespace worldobj;
    const uint32_t objectX = w.rd16(w.objectField(kPosX));
    const uint32_t objectY = w.rd16(w.objectField(kPosY));
    w.wr16(kCircleX, objectX & 0xFF);
    w.wr16(kCircleY, objectY & 0xFF);
    w.wr16(kCircleRadius, w.rd8(w.objectField(kTileAttr)));
    w.wr8(kCircleBank, worldwindow::kTableBank);
    worldfx::buildCircleWindowTable(w);
    // Squeeze the circle to half its height about the centre line: every
    // second line moves toward the centre, and h + 1 lines beyond each end
    // are emptied. Lines outside the table are neither read nor written.
    const uint32_t base = kWorkMemory + w.rd16(kCircleTable);
    const int centre = static_cast<int>(objectY);
    const int h = static_cast<int>(w.rd16(w.objectField(kTileAttr)) / 2);
    auto copyLine = [&](int from, int to) {
        if (cwOnTable(from) && cwOnTable(to)) {
            w.wr16(base + 2 * static_cast<uint32_t>(to), w.rd16(base + 2 * static_cast<uint32_t>(from)));
        }
    };
    auto emptyLine = [&](int line) {
        if (cwOnTable(line)) w.wr16(base + 2 * static_cast<uint32_t>(line), kEmptyLine);
    };
    for (int i = 0; i < h; ++i) copyLine(centre - 2 - 2 * i, centre - 1 - i);
    for (int i = 0; i <= h; ++i) emptyLine(centre - 1 - h - i);
    for (int i = 0; i < h; ++i) copyLine(centre + 1 + 2 * i, centre + i);
    for (int i = 0; i <= h; ++i) emptyLine(centre + h + i);
}
