// What a battle leaves in the common data: the monsters met and the money won.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "core/state/CommonData.h"

namespace {

constexpr int kMetIds = CommonData::kMetMonsterWords * 8;  // ids 0-255 have a bit
// Monsters recorded together: meeting one of a group marks all of it.
constexpr std::initializer_list<int> kMetGroups[] = {
    {0x35, 0x36}, {0x37, 0x38}, {0x3A, 0xB5, 0xB6}, {0x3E, 0x3F}, {0x40, 0x41}, {0x61, 0x62},
    {0x6B, 0x6C}, {0x6E, 0x6F}, {0x93, 0x94, 0xAD}, {0xA0, 0xA5, 0xA8}, {0xB0, 0xB1, 0xB2},
    {0xB3, 0xB4}, {0xB7, 0xBE}, {0xB8, 0xB9}, {0xCB, 0xCC, 0xCD}, {0xCE, 0xED, 0xEF},
    {0xD1, 0xD2, 0xD3}, {0xD7, 0xD8}, {0xF6, 0xF7},
};
// Meeting form n (0-5) of the growing monster marks forms 0 to n.
constexpr int kGrowingFirst = 0xE0;
constexpr int kGrowingForms = 6;

}  // namespace

void CommonData::markMonsterMet(int id) {
    if (id < 0 || id >= kMetIds) return;
    auto mark = [this](int met) { metMonsterBits[met >> 3] |= 1 << (met & 7); };
    mark(id);
    for (const auto& group : kMetGroups) {
        if (std::find(group.begin(), group.end(), id) == group.end()) continue;
        for (int met : group) mark(met);
    }
    if (id >= kGrowingFirst && id < kGrowingFirst + kGrowingForms) {
        for (int met = kGrowingFirst; met <= id; ++met) mark(met);
    }
}

void CommonData::addGold(int32_t amount) {
    const int64_t sum = static_cast<int64_t>(names.money()) + amount;
    names.money() = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, NameData::kMoneyCap));
}
