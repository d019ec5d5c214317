// The cel sheet parser on arbitrary bytes: whatever the file holds, every
// cell keeps inside its part bytes, the largest cell is the one counted,
// and every part places in each chip layout and clip mode without reading
// outside the sheet.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "field/objects/CelData.h"
#include "field/objects/CelDataLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CelData sheet;
    const CelData::LoadResult result = sheet.parse(data, size);
    if (result == CelData::LoadResult::kMissing) std::abort();
    if (sheet.cellCount < 0 || sheet.pageCount < 0) std::abort();
    if (sheet.cellOffsets.size() != static_cast<size_t>(sheet.cellCount)) std::abort();
    int largest = 0;
    for (int cel = 0; cel < sheet.cellCount; ++cel) largest = std::max(largest, sheet.partCount(cel));
    if (largest != sheet.maxPartCount) std::abort();
    const int modes[] = {0, kCelModeShortDat, kCelModeLongDat, kCelModeSplitPages, kCelModeLinearScaled,
                         kCelModeLinearScaled | kCelModeUnsignedXY};
    for (int cel = 0; cel < sheet.cellCount; ++cel) {
        const size_t offset = static_cast<size_t>(sheet.cellOffsets[static_cast<size_t>(cel)]);
        const size_t end = offset + 1 + static_cast<size_t>(sheet.partCount(cel)) * static_cast<size_t>(sheet.partSize());
        if (sheet.partCount(cel) != 0 && end > sheet.partBytes.size()) std::abort();
        for (int i = 0; i < sheet.partCount(cel); ++i) {
            CelPart part;
            if (!sheet.part(cel, i, (i & 1) != 0, part)) std::abort();
            for (int mode : modes) {
                for (int clip = kClipWhole; clip <= kClipLower; ++clip) {
                    const CelPartPlacement p = placeCelPart(part, mode, (i & 2) != 0, sheet.pageWidth, clip, 64);
                    if (p.skipped || p.clippedAway) continue;
                    if (p.srcWidth <= 0 || p.srcHeight <= 0 || p.page < 0) std::abort();
                }
            }
        }
    }
    return 0;
}
