// The battle's random numbers: a rolling 8-bit index walks the fixed
// 256-byte random table, and the table byte is folded into the range by the
// long division. random keeps its index in the image (a byte the event
// scripts also use as work space); randomB keeps its own in the battle state.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/BattleStart.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleRandom.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace brandom {

constexpr int kNoRange = 0xFF;    // a lower bound of 0xFF returns the range untouched
constexpr int kRawByte = 0xFF;    // a width of 0xFF returns the table byte itself

// Where a random walk keeps its index.
enum class IndexPlace { ImageByte, StateWord };

}  // namespace brandom

namespace {

// The steps both random routines share; `place` names the index they walk.
int drawRandom(SceneBattle& b, int range, int low, brandom::IndexPlace place) {
    range &= 0xFF;
    low &= 0xFF;
    b.scratch[battleslot::kValue] = range;
    b.scratch[battleslot::kSecond] = low;
    b.wr8(battleimage::kRandomLow, static_cast<uint32_t>(low));
    const uint32_t savedQuotient = b.rd16(battleimage::kLongQuotient);
    const auto finish = [&](int result) {
        b.wr16(battleimage::kLongQuotient, savedQuotient);
        b.scratch[battleslot::kValue] = result & 0xFF;
        return result & 0xFF;
    };
    if (low == brandom::kNoRange) return finish(range);
    b.state->at(BattleState::kRandomRange) = range;
    if (bstart::isSpecialFight(b)) return finish(low);
    if (range == 0) return finish(0);
    if (range == low) return finish(range);
    const int width = (range - low) & 0xFF;
    int32_t& stateIndex = b.state->at(BattleState::kRandomIndexB);
    const uint32_t index = place == brandom::IndexPlace::ImageByte ? b.rd8(battleimage::kRandomIndexByte)
                                                                  : static_cast<uint32_t>(stateIndex) & 0xFF;
    const uint32_t tableByte = b.gameWork->commonData.randomTable[index];
    if (width == brandom::kRawByte) return finish(static_cast<int>(tableByte));
    b.wr16(battleimage::kLongDividend, tableByte);
    b.wr16(battleimage::kLongDivisor, static_cast<uint32_t>(width));
    bframe::div32by16(b);
    const int result = static_cast<int>(b.rd16(battleimage::kLongRemainder)) + low;
    if (place == brandom::IndexPlace::ImageByte) {
        b.wr8(battleimage::kRandomIndexByte, (index + 1) & 0xFF);
    } else {
        stateIndex += 1;
    }
    return finish(result);
}

}  // namespace

int bflow::random(SceneBattle& b, int range, int low) { return drawRandom(b, range, low, brandom::IndexPlace::ImageByte); }

int bflow::randomB(SceneBattle& b, int range, int low) { return drawRandom(b, range, low, brandom::IndexPlace::StateWord); }
