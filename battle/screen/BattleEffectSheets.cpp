/*
 * Loads all 256 sheets once and records the largest sizes met, so a sheet prepared by reserveRoom
 * can then take whichever one copyTo is asked for within that room.
 */
#include "battle/screen/BattleEffectSheets.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kEffectSheetPath = "Game/battle/oef/ObjEffect_%03d.cel";

}  // namespace

BattleEffectSheets::BattleEffectSheets() : sheets_(kSheets) {
    for (int n = 0; n < kSheets; ++n) {
        char path[64];
        std::snprintf(path, sizeof(path), kEffectSheetPath, n);
        CelData& sheet = sheets_[static_cast<size_t>(n)];
        sheet.load(path);
        largestCells_ = std::max(largestCells_, sheet.cellOffsets.size());
        largestParts_ = std::max(largestParts_, sheet.partBytes.size());
        largestCelParts_ = std::max(largestCelParts_, sheet.maxPartCount);
    }
}

void BattleEffectSheets::copyTo(int n, CelData& into) const {
    // A number out of range assigns the empty sheet, so nothing of the target's previous sheet
    // remains.
    into = n >= 0 && n < kSheets ? sheets_[static_cast<size_t>(n)] : empty_;
}

void BattleEffectSheets::reserveRoom(CelData& sheet) const {
    sheet.cellOffsets.reserve(largestCells_);
    sheet.partBytes.reserve(largestParts_);
}
