// The modes of the item and gold routine (FieldContext::changeItemOrGold),
// shared by the event-script opcodes and the chests.
#pragma once

namespace itemgold {

enum Mode : int {
    kItemCount = 0,     // how many of item v are held (0 for v = 0)
    kItemAdd = 1,       // one more of item v; the new count, 0 when nothing was added
    kItemRemove = 2,    // one less of item v; 255 when the last one went
    kGoldCompare = 3,   // 255 when the gold reaches v
    kGoldAdd = 4,       // gold + v up to the cap; 0 when the cap was hit
    kGoldSubtract = 5,  // gold - v; 0 (gold emptied) when it was below v
};

// The routine's yes.
constexpr int kYes = 255;

}  // namespace itemgold
