// The object-effect cel sheets ("Game/battle/oef/ObjEffect_%03d.cel") a
// battle can call for, read when the battle opens. An action's effect then
// takes its sheet from here on the logic thread, without a file read or a
// heap allocation while the battle runs.
#pragma once

#include <vector>

#include "field/objects/CelData.h"

class BattleEffectSheets {
public:
    // Effect numbers come from a byte of the battle's tables.
    static constexpr int kSheets = 256;

    // Reads every sheet the data holds; a missing or rejected one is kept
    // empty, as a load of it leaves the sheet.
    BattleEffectSheets();

    // Sheet n as CelData::load would leave it (empty for a number outside
    // 0-255), copied into `into` within the room reserveRoom gave it.
    void copyTo(int n, CelData& into) const;
    // Gives `sheet` room for the largest sheet kept.
    void reserveRoom(CelData& sheet) const;
    // The most parts a cel of any sheet kept has.
    int largestCelParts() const { return largestCelParts_; }

private:
    std::vector<CelData> sheets_;
    CelData empty_;
    size_t largestCells_ = 0;
    size_t largestParts_ = 0;
    int largestCelParts_ = 0;
};
