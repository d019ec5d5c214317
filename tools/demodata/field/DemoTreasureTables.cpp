// The demo maps' place in the common treasure tables: every map is there,
// and none holds a chest the tables keep (the cottage's chest is a script
// object of its own, DemoCottageChest.h). The field reads both tables when
// a map loads, and a missing one is logged.
#include <cstdint>
#include <vector>

#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoCottageChest.h"
#include "tools/demodata/field/DemoStoreRoom.h"

namespace fs = std::filesystem;

namespace demofield {

namespace {

using Bytes = std::vector<uint8_t>;

// The demo's field maps run from 0 to the store room; the offsets hold one
// entry more than the maps, the end of the last map's (empty) range.
constexpr uint32_t kTreasureMaps = demostore::kStoreMap + 1;
constexpr uint16_t kNoRecord = 0;  // every range starts and ends at record 0

void putTableCount(Bytes& out, uint32_t count) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(count >> (8 * k)));
}

}  // namespace

bool writeDemoTreasureTables(const fs::path& root, std::string* error) {
    Bytes offsets;
    putTableCount(offsets, kTreasureMaps + 1);
    for (uint32_t m = 0; m <= kTreasureMaps; ++m) {
        offsets.insert(offsets.end(), {static_cast<uint8_t>(kNoRecord), static_cast<uint8_t>(kNoRecord >> 8)});
    }
    Bytes records;
    putTableCount(records, 0);
    return writeDemoBytes(root / "Game/common/TakaraOffsetTbl.dat", offsets, error) &&
           writeDemoBytes(root / "Game/common/TakaraDataTbl.dat", records, error);
}

}  // namespace demofield
