// A harness whose every input overflows a signed int. Its ctest test is
// expected to fail: that shows undefined behaviour ends a fuzz run (so the
// fuzzer keeps the input as an artifact) instead of being reported and
// passed over.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t size) {
    volatile int largest = INT_MAX;
    const int overflowed = largest + static_cast<int>(size % 2) + 1;
    std::printf("still running after an overflow to %d\n", overflowed);
    return 0;
}
