// Memory-image cells of the overview picture and the perspective view: the
// sources the event script sets, the work words of the per-line scale, the
// transfer channels and the per-line parameter buffers.
#pragma once

#include <cstdint>

namespace worldview {

// The overview picture in console bank 1 at 0x9000.
constexpr uint32_t kPictureAddress = 0x9000;
constexpr uint32_t kPictureBank = 1;
constexpr uint32_t kPictureBytes = 0x3000;

// Transfer-channel register mirrors (register - 0x2000).
constexpr uint32_t kChannelRegs = 0x2300;
constexpr uint32_t kChannelStride = 0x10;
constexpr uint32_t kVideoAddress = 0x116;
constexpr uint32_t kVideoIncrement = 0x115;
constexpr uint32_t kTransferStart = 0x220B;

}  // namespace worldview
