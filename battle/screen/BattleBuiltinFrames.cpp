// The built-in background frames as data. Only the cells listed below are
// known; every other cell is 0 (empty) until the tables are completed from
// the original data: append cells to the lists, nothing else changes.
#include "battle/screen/BattleBuiltinFrames.h"

#include <cstddef>

namespace battleframes {
namespace {

struct FrameCell {
    uint8_t frame;
    uint8_t row;
    uint8_t column;
    uint32_t value;
};

constexpr uint32_t kXY = kFlipX | kFlipY;

// Battle event 0's frames (18): frame 0's top row and its mirror below
// (the frame is mirrored four ways about columns 13|14 and rows 5|6), and
// frames 15-17 in full (one cell mirrored four ways).
constexpr FrameCell kEvent0Cells[] = {
    {0, 1, 11, 6},
    {0, 1, 12, 7},
    {0, 1, 13, 8},
    {0, 1, 14, 8 | kFlipX},
    {0, 1, 15, 7 | kFlipX},
    {0, 1, 16, 6 | kFlipX},
    {0, 10, 11, 6 | kFlipY},
    {0, 10, 12, 7 | kFlipY},
    {0, 10, 13, 8 | kFlipY},
    {0, 10, 14, 8 | kXY},
    {0, 10, 15, 7 | kXY},
    {0, 10, 16, 6 | kXY},
    {15, 2, 13, 27},
    {15, 2, 14, 27 | kFlipX},
    {15, 3, 13, 27 | kFlipY},
    {15, 3, 14, 27 | kXY},
    {16, 2, 13, 12},
    {16, 2, 14, 12 | kFlipX},
    {16, 3, 13, 12 | kFlipY},
    {16, 3, 14, 12 | kXY},
    {17, 2, 13, 47},
    {17, 2, 14, 47 | kFlipX},
    {17, 3, 13, 47 | kFlipY},
    {17, 3, 14, 47 | kXY},
};

// Battle event 2's frames (4): row 0 of frame 0.
constexpr FrameCell kEvent2Cells[] = {
    {0, 0, 1, 0xC0000006u}, {0, 0, 9, 0x40000011u}, {0, 0, 13, 0xC000000Eu},
    {0, 0, 16, 0x8000000Du}, {0, 0, 20, 3},          {0, 0, 21, 4},
};

template <int Frames>
struct FrameTable {
    uint32_t cells[Frames][kRows][kColumns];
};

template <int Frames, size_t N>
constexpr FrameTable<Frames> buildTable(const FrameCell (&list)[N]) {
    FrameTable<Frames> t{};
    for (const FrameCell& c : list) t.cells[c.frame][c.row][c.column] = c.value;
    return t;
}

// Indexed by frame, row and column.
constexpr FrameTable<kEvent0Frames> kBuiltinFramesEvent0 = buildTable<kEvent0Frames>(kEvent0Cells);
constexpr FrameTable<kEvent2Frames> kBuiltinFramesEvent2 = buildTable<kEvent2Frames>(kEvent2Cells);

bool inFrame(int row, int column) { return row >= 0 && row < kRows && column >= 0 && column < kColumns; }

}  // namespace

int builtinFrameCount(int eventId) {
    if (eventId == kFramesEvent0) return kEvent0Frames;
    if (eventId == kFramesEvent2) return kEvent2Frames;
    return 0;
}

uint32_t builtinFrameCell(int eventId, int frame, int row, int column) {
    if (frame < 0 || frame >= builtinFrameCount(eventId) || !inFrame(row, column)) return 0;
    return eventId == kFramesEvent2 ? kBuiltinFramesEvent2.cells[frame][row][column]
                                    : kBuiltinFramesEvent0.cells[frame][row][column];
}

}  // namespace battleframes
