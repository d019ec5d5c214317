// Return codes of the engine's public operations.
#pragma once

#include <cstdint>

namespace TAVO::Sd {

constexpr int32_t kResultOk = 0;
constexpr int32_t kResultFailed = -1;
constexpr int32_t kResultEmptyHandle = static_cast<int32_t>(0x82000000U);
constexpr int32_t kResultNoAction = static_cast<int32_t>(0x80000001U);
constexpr int32_t kResultQueueFull = static_cast<int32_t>(0xFF000001U);
constexpr int32_t kResultNotCreated = static_cast<int32_t>(0x80000000U);

}  // namespace TAVO::Sd
