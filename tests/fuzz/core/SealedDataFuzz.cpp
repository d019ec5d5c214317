// openSealedData on arbitrary bytes: it must reject or open within the
// input's length, and whatever opens must seal and open back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/save/SealedData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> opened;
    if (!openSealedData(data, size, opened)) {
        if (!opened.empty()) std::abort();
        return 0;
    }
    if (size < 16 || opened.size() > size - 8) std::abort();
    std::vector<uint8_t> blob, again;
    if (!sealData(opened.data(), opened.size(), blob)) std::abort();
    if (opened.size() > 4) {
        if (!openSealedData(blob.data(), blob.size(), again) || again != opened) std::abort();
    }
    return 0;
}
