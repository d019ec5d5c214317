// Palette cycles of an action sequence: each of the four channels steps
// through records of the action's colour table and writes the record's
// three or seven colours into OBJ palette 0.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleTables.h"
#include "battle/SceneBattle.h"
#include "core/BattleData.h"
#include "core/BattleWork.h"
#include "core/CommonData.h"
#include "core/GameWork.h"

namespace bcycle {

constexpr int kRecordBytes = 2;           // colour set number, flags
constexpr uint8_t kSevenColours = 0x80;   // flags: a 7-colour set, else a 3-colour set
constexpr int kFirstEntryMask = 0x03;     // flags: q, the first entry written is 1 + 4q
constexpr int kEntriesPerQuarter = 4;
constexpr int kObjPalette0Row = 8;        // palette row map entry of OBJ palette 0
constexpr int kSpriteColours = 256;       // bank colours before the sprite palettes
constexpr int kPaletteColours = 16;
constexpr int kWorkBank = 1;
constexpr int kOutputBank = 2;

}  // namespace bcycle

// The timer is a byte: a period of 0 takes 256 frames, as on the console.
void SceneBattle::stepPaletteCycles() {
    BattleWork& w = *work;
    CommonData& common = gameWork->commonData;
    const int slot = gameWork->battleData.paletteRowMap[bcycle::kObjPalette0Row];
    for (int k = 0; k < BattleWork::kPaletteCycleChannels; ++k) {
        if (w.sequenceGates[k] == 0) continue;
        w.paletteCycleTimer[k] = (w.paletteCycleTimer[k] - 1) & 0xFF;
        if (w.paletteCycleTimer[k] != 0) continue;
        w.paletteCycleTimer[k] = w.paletteCyclePeriod[k];
        ++w.paletteCycleStep[k];
        int record = w.paletteCycleFirst[k] + w.paletteCycleStep[k];
        if (record > w.paletteCycleLast[k]) {
            w.paletteCycleStep[k] = 0;
            record = w.paletteCycleFirst[k];
        }
        const uint32_t at = battleimage::kBattleDataImage +
                            ((static_cast<uint32_t>(w.colourOffset) + static_cast<uint32_t>(bcycle::kRecordBytes * record)) & 0xFFFF);
        const uint32_t set = rd8(at);
        const uint32_t flags = rd8(at + 1);
        const bool seven = (flags & bcycle::kSevenColours) != 0;
        const int count = seven ? 7 : 3;
        const std::vector<cocos2d::Color4B>& source = common.colorTables[seven ? kBattleColor8Table : kBattleColor4Table];
        const int first = bcycle::kSpriteColours + bcycle::kPaletteColours * slot + 1 +
                          bcycle::kEntriesPerQuarter * static_cast<int>(flags & bcycle::kFirstEntryMask);
        for (int j = 0; j < count; ++j) {
            // A colour past the set table is left alone, and nothing is
            // written past the end of the bank.
            const size_t from = static_cast<size_t>(set) * static_cast<size_t>(count) + static_cast<size_t>(j);
            const int to = first + j;
            if (from >= source.size() || to < 0 || to >= CommonData::kPaletteColors) continue;
            common.paletteBanks[bcycle::kWorkBank][to] = source[from];
            common.paletteBanks[bcycle::kOutputBank][to] = source[from];
        }
    }
}
