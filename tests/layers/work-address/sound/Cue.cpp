// A place named outside the map: refused.
#include <cstdint>
namespace {
constexpr uint32_t kCueByte = 0x2E010;  // the planted line
constexpr int kCueSpan = 0x10000;       // a size, not a place
}  // namespace
namespace {
constexpr uint32_t kCueBytes[2] = {0x2E012, 0x2E014};  // a planted table
}  // namespace
