// Work memory 0x11000-0x11FFF: bank 0x7F: the two story bytes the battle reads for unit departures.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace fieldsubmodesplaces { inline constexpr uint32_t kSmSeqCopyToA = 0x114F1; }  // the scripted spotlight sequence (sub-mode 12)

namespace effimage { inline constexpr uint32_t kStoryByteA = 0x11520; }  // unit departures
// The scripted spotlight sequence (sub-mode 12).
namespace fieldsubmodesplaces { inline constexpr uint32_t kSmSeqByteA = effimage::kStoryByteA; }
namespace atelwindow { inline constexpr uint32_t kWindow77Base = effimage::kStoryByteA; }  // byte 0 of script memory window 77
namespace effimage { inline constexpr uint32_t kStoryByteB = 0x11521; }  // unit departures
namespace atelwindow { inline constexpr uint32_t kWindow64Base = effimage::kStoryByteB; }  // byte 0 of script memory window 64
namespace fieldsubmodesplaces { inline constexpr uint32_t kSmSeqByteB = 0x11522; }  // the scripted spotlight sequence (sub-mode 12)
namespace fieldsubmodesplaces { inline constexpr uint32_t kSmSeqCopyToB = 0x11523; }  // the scripted spotlight sequence (sub-mode 12)
namespace fieldimage { inline constexpr uint32_t kOpenedDoors = 0x11CC8; }  // 16 (x, y) pairs of opened door chips; (0x80, 0x80) free

// The hand-over save area: the party objects' positions and draw words,
// three scroll work bytes and four words of the script's own records.
namespace fieldimage { inline constexpr uint32_t kHandOverPosX = 0x11D09; }
namespace fieldimage { inline constexpr uint32_t kHandOverPosY = 0x11D0F; }
namespace fieldimage { inline constexpr uint32_t kHandOverDrawWord = 0x11D15; }
namespace fieldimage { inline constexpr uint32_t kHandOverScrollWork = 0x11D1B; }
namespace fieldimage { inline constexpr uint32_t kHandOverRecordWords = 0x11D1E; }
namespace fieldimage { inline constexpr uint32_t kHandOverLastWord = 0x11D24; }
