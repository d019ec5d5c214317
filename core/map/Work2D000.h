// Work memory 0x2D000-0x2DFFF: the event perspective tables and view work.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

// The perspective table area (the rotated ground's per-line matrix rows).
namespace specialevent { inline constexpr uint32_t kPerspectiveArea = 0x2D000; }
namespace worldstart { inline constexpr uint32_t kQueuePointerValue = specialevent::kPerspectiveArea; }  // the world's chip upload queue, whose pointer the start and the chip sources set
namespace fortressdrawplaces { inline constexpr uint32_t kFortressLineOffsets = specialevent::kPerspectiveArea; }  // the fortress lines' scroll offsets, a signed word each
// The line offsets of the picture: every other line of 224.
namespace fortressroutinesplaces { inline constexpr uint32_t kLineOffsets = specialevent::kPerspectiveArea; }

// The perspective table: per line offset (4 bytes a line, 224 lines) the
// two rows of the rotation matrix.
namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMatrixRowsA = 0x2D100; }
// Per screen line y: the ground's (A, B) at +4y and (C, D) at +4y, signed words.
namespace racescene { inline constexpr uint32_t kGroundFactorsAB = specialeventviewroutinesplaces::kMatrixRowsA; }

// Per-line perspective tables: near view and far view.
namespace endingimage { inline constexpr uint32_t kNearPerspectiveAB = 0x2D140; }
namespace rush { inline constexpr uint32_t kOutsideRowsA = endingimage::kNearPerspectiveAB; }  // (A, B) words per line of the outside view, 16 lines into the table

namespace endingimage { inline constexpr uint32_t kFarPerspectiveAB = 0x2D180; }  // (A, B) words per line of the far view, 32 lines into the table
// The perspective rows the rotation routine writes, by view.
namespace rush { inline constexpr uint32_t kCockpitRowsA = endingimage::kFarPerspectiveAB; }

namespace specialeventviewroutinesplaces { inline constexpr uint32_t kMatrixRowsB = 0x2D488; }  // the perspective table of the second view, two words a line
namespace racescene { inline constexpr uint32_t kGroundFactorsCD = specialeventviewroutinesplaces::kMatrixRowsB; }  // per screen line y: the ground's (C, D) at + 4y, signed words

namespace endingimage { inline constexpr uint32_t kNearPerspectiveCD = 0x2D4C8; }  // (C, D) words per line of the near view, 16 lines into the table
namespace rush { inline constexpr uint32_t kOutsideRowsB = endingimage::kNearPerspectiveCD; }  // (C, D) words per line of the outside view

namespace endingimage { inline constexpr uint32_t kFarPerspectiveCD = 0x2D508; }  // (C, D) words per line of the far view, 32 lines into the table
namespace rush { inline constexpr uint32_t kCockpitRowsB = endingimage::kFarPerspectiveCD; }  // (C, D) words per line of the cockpit view
