// The battle event's path triangle: a channel value steps along the path
// point table, and the edge from that point to the fixed point below the
// centre of the screen grows the triangle window slots one by one.
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/ops/BattleDisplayOpAddresses.h"
#include "battle/event/windows/BattleEventPathTriangle.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"

namespace bpathtri {

// Operand f: bit 1 takes the channel's second value byte, bit 7 only
// stores a into it.
constexpr uint32_t kSecondValue = 0x02;
constexpr uint32_t kStoreOnly = 0x80;
// The fixed end of every edge.
constexpr int kFixedX = 0x80;
constexpr int kFixedY = 0x70;
constexpr uint32_t kChannel1 = 0x10;  // the channel offset X of channel 1
constexpr int kSlots = 4;
constexpr uint32_t kFalling = 0xFF;
constexpr uint32_t kRising = 1;

struct Point {
    int x, y;
};

// The sign byte and the size of the step from a to b.
void stepSign(int a, int b, uint32_t& sign, uint32_t& size) {
    sign = a > b ? kFalling : (a < b ? kRising : 0);
    size = static_cast<uint32_t>(a > b ? a - b : b - a);
}

int signedStep(uint32_t sign, uint32_t size) { return sign == kFalling ? -static_cast<int>(size) : (sign == kRising ? static_cast<int>(size) : 0); }

// Triangle slot t: the first and second triangle of windows 0 and 1.
uint8_t& slotShown(BattleScreen& s, int t) { return t < BattleScreen::kWindows ? s.triangleEnabled[t] : s.secondTriangleEnabled[t - BattleScreen::kWindows]; }

}  // namespace bpathtri

void bevent::pathStepSigns(SceneBattle& b) {
    using namespace bpathtri;
    for (uint32_t k = 0; k < 2; ++k) {
        b.wr8(dispimage::kPathStepSigns + k, 0);
        b.wr8(dispimage::kPathStepSizes + k, 0);
    }
    for (uint32_t k = 0; k < 2; ++k) {
        uint32_t sign = 0;
        uint32_t size = 0;
        stepSign(static_cast<int>(b.rd8(dispimage::kPathFirstPoint + k)), static_cast<int>(b.rd8(dispimage::kPathSecondPoint + k)), sign, size);
        b.wr8(dispimage::kPathStepSigns + k, sign);
        b.wr8(dispimage::kPathStepSizes + k, size);
    }
}

void bevent::eventOpPathTriangle(SceneBattle& b, int) {
    using namespace bpathtri;
    const uint32_t a = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t d = static_cast<uint32_t>(bevent::eventOperand(b, 1));
    const uint32_t f = static_cast<uint32_t>(bevent::eventOperand(b, 2));
    bevent::setEventPc(b, bevent::eventPc(b) + 2);
    const uint32_t i = b.rd16(evimage::kWorkChannel) + ((f & kSecondValue) != 0 ? 1 : 0);
    const uint32_t valueByte = evimage::kChannels + evimage::kChValueBytes + i;
    if ((f & kStoreOnly) != 0) {
        b.wr8(valueByte, a);
        return;
    }
    const uint32_t v = (b.rd8(valueByte) + d) & 0xFF;
    b.wr8(valueByte, v);
    b.wr8(dispimage::kPathLastIndex, v);

    const uint32_t entry = dispimage::kPathPoints + 2 * v;
    const Point p = {static_cast<int>(b.rd8(entry)), static_cast<int>(b.rd8(entry + 1))};
    const Point fixed = {kFixedX, kFixedY};
    const Point first = p.y > kFixedY ? fixed : p;
    const Point second = p.y > kFixedY ? p : fixed;
    b.wr8(dispimage::kPathFirstPoint, static_cast<uint32_t>(first.x));
    b.wr8(dispimage::kPathFirstPoint + 1, static_cast<uint32_t>(first.y));
    b.wr8(dispimage::kPathSecondPoint, static_cast<uint32_t>(second.x));
    b.wr8(dispimage::kPathSecondPoint + 1, static_cast<uint32_t>(second.y));
    bevent::pathStepSigns(b);
    b.wr8(dispimage::kPathWorkX, static_cast<uint32_t>(first.x));
    b.wr8(dispimage::kPathWorkY, static_cast<uint32_t>(first.y));

    const int ex = signedStep(b.rd8(dispimage::kPathStepSigns), b.rd8(dispimage::kPathStepSizes));
    const int ey = signedStep(b.rd8(dispimage::kPathStepSigns + 1), b.rd8(dispimage::kPathStepSizes + 1));
    const int t = b.events.pathTriangleStep & (kSlots - 1);
    int* xs = b.screen.triangleX[t];
    int* ys = b.screen.triangleY[t];
    if (i == kChannel1) {
        xs[0] = first.x, xs[1] = second.x, xs[2] = ex;
        ys[0] = first.y, ys[1] = second.y, ys[2] = ey;
        return;
    }
    const bool atFirst = xs[0] == first.x && ys[0] == first.y;
    const bool atSecond = xs[0] == second.x && ys[0] == second.y;
    bool beyondSecond = atFirst;
    if (atFirst || atSecond) {
        xs[1] += xs[2];
        ys[1] += ys[2];
    } else {
        xs[0] -= xs[2];
        ys[0] -= ys[2];
        beyondSecond = xs[1] == first.x && ys[1] == first.y;
    }
    if (beyondSecond) {
        xs[2] = second.x + ex;
        ys[2] = second.y + ey;
    } else {
        xs[2] = first.x - ex;
        ys[2] = first.y - ey;
    }
    for (int s = 0; s < kSlots; ++s) slotShown(b.screen, s) = 1;
    ++b.events.pathTriangleStep;
}
