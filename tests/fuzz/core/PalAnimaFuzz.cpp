// The palette animation on any tables and channels: the input gives the
// set-up records, the address table, the colour table's length and the raw
// words of the channels that the battle and the scripts set up directly;
// selecting a set and ticking it may change colours only inside the banks
// and must never read past a table (the sanitizers check the rest).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/PalAnima.h"
#include "core/PalAnimaMirror.h"
#include "core/state/CommonData.h"

namespace {

constexpr int kTicks = 300;
constexpr size_t kChannelBytes = sizeof(PalAnimaChannel);
constexpr int kFreeChannels = 6;  // channels 6-15 take raw words from the input

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    auto common = std::make_unique<CommonData>(nullptr, nullptr, nullptr, nullptr, nullptr);
    common->palAnimaTablesLoaded = data[0] & 1;
    common->colorTables[0].assign(static_cast<size_t>(data[1]) * 8, cocos2d::Color4B(1, 2, 3, 255));
    const int set = data[2];
    size_t at = 3;
    // Raw channel words for channels 6-15, as far as the input reaches.
    for (int n = kFreeChannels; n < CommonData::kPalAnimaChannels && at + kChannelBytes <= size; ++n) {
        std::memcpy(&common->palAnimaChannels[n], data + at, kChannelBytes);
        at += kChannelBytes;
    }
    // The rest is the set-up data; its u16 pairs are the address table too.
    for (size_t i = at; i < size; ++i) common->palAnimaTables.data.push_back(data[i]);
    for (size_t i = at; i + 1 < size && common->palAnimaTables.addresses.size() < 64; i += 2) {
        common->palAnimaTables.addresses.push_back(data[i] | data[i + 1] << 8);
    }
    // Channels 0-5 from the set; 6-15 are put back afterwards, as a battle
    // that sets its channels after the map load would.
    PalAnimaChannel saved[CommonData::kPalAnimaChannels];
    std::memcpy(saved, common->palAnimaChannels, sizeof saved);
    selectPalAnimaSet(*common, set);
    std::memcpy(&common->palAnimaChannels[kFreeChannels], &saved[kFreeChannels],
                sizeof(PalAnimaChannel) * (CommonData::kPalAnimaChannels - kFreeChannels));
    for (int t = 0; t < kTicks; ++t) updatePalAnima(*common);
    mirrorPalAnimaColours(*common);
    return 0;
}
