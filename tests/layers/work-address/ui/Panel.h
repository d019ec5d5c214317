// Data-bank and small constants are not work memory.
#pragma once
#include <cstdint>
inline constexpr uint32_t kPanelTable = 0x30000;
inline constexpr uint32_t kPanelBytes = 0x2E0;
