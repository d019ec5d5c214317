// The line-scatter screen effect's record: each of 256 rows is a bar whose
// width moves by its step once a frame until the step counter runs out. The
// world's line wipe and the special events each own one.
#pragma once

#include <cstdint>

struct LineScatter {
    static constexpr int kRows = 256;
    int32_t type = 0;  // 0 off; 1, 2 grow from the left edge; 3, 4 shrink back
    uint8_t finished = 0;
    int32_t stepCount = 0;
    int32_t width[kRows] = {};
    int32_t step[kRows] = {};
};

// Starts the effect of `type` on rec with a fresh random start per row.
// Types other than 1..4 only set the type and clear the finished flag.
void lineScatterInit(LineScatter& rec, int type);
