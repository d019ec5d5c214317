// Work memory 0x11000-0x11FFF: bank 0x7F: the field's opened doors and battle hand-over positions, the spotlight
// sequence bytes, the two story bytes the battle reads for unit departures.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

namespace fieldsubmodesplaces { inline constexpr uint32_t kSmSeqCopyToA = 0x114F1; }  // the spotlight sequence copies byte 0x2FD7F here as it starts; nothing reads it

namespace effimage { inline constexpr uint32_t kStoryByteA = 0x11520; }  // special-event departures copy 0x29E89 here less bit 0; field scripts read it (window 77)
// The spotlight sequence sets this byte to 19 as it starts; nothing reads it.
namespace fieldsubmodesplaces { inline constexpr uint32_t kSmSeqByteA = effimage::kStoryByteA; }
namespace atelwindow { inline constexpr uint32_t kWindow77Base = effimage::kStoryByteA; }  // byte 0 of script memory window 77
namespace effimage { inline constexpr uint32_t kStoryByteB = 0x11521; }  // map 219's special-event departure copies 0x29E8A here; field scripts read it (window 64)
namespace atelwindow { inline constexpr uint32_t kWindow64Base = effimage::kStoryByteB; }  // byte 0 of script memory window 64
namespace fieldsubmodesplaces { inline constexpr uint32_t kSmSeqByteB = 0x11522; }  // the spotlight sequence sets it to 17 as it starts; nothing reads it
namespace fieldsubmodesplaces { inline constexpr uint32_t kSmSeqCopyToB = 0x11523; }  // the spotlight sequence copies byte 0x2FD7F here as it starts; nothing reads it
namespace fieldimage { inline constexpr uint32_t kOpenedDoors = 0x11CC8; }  // 16 (x, y) pairs of opened door chips; (0x80, 0x80) free

// The hand-over save area: the party objects' positions and draw words,
// three scroll work bytes and four words of the script's own records.
namespace fieldimage { inline constexpr uint32_t kHandOverPosX = 0x11D09; }
namespace fieldimage { inline constexpr uint32_t kHandOverPosY = 0x11D0F; }  // 3 words: the party objects' y positions
namespace fieldimage { inline constexpr uint32_t kHandOverDrawWord = 0x11D15; }  // 3 words: the party objects' draw words
namespace fieldimage { inline constexpr uint32_t kHandOverScrollWork = 0x11D1B; }  // 3 bytes: the field's scroll work bytes
namespace fieldimage { inline constexpr uint32_t kHandOverRecordWords = 0x11D1E; }  // 3 words: the first word of each of the script's three 32-byte records
namespace fieldimage { inline constexpr uint32_t kHandOverLastWord = 0x11D24; }  // word: the map's event script word (0x14781)
