// The engine's arithmetic: the sine table, products and quotients through
// the current object's scratch words, and the console's hardware divider.
#include "core/runtime/WordMath.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"

using namespace specialevent;

namespace {

// Sine magnitudes, one byte per 1/1024 turn, at file offset 0x100.
constexpr uint32_t kSineTable = 0x40100;
constexpr uint32_t kAngleMask = 0x3FF;
constexpr uint32_t kPositiveHalf = 0x200;  // angles from here give the plus sign

// Scratch words of the current object.
constexpr uint32_t kOperandA = 0xF0;
constexpr uint32_t kOperandB = 0xF2;
constexpr uint32_t kProduct = 0xF4;  // 32 bits



}  // namespace

// The angle wraps at 1024 steps to a turn. The result is a 16-bit word: a table value of 5 comes
// back as 0xFFFB at angle 0x100 and as 5 at angle 0x300.
void SpecialEventImpl::sine() {
    const uint32_t a = static_cast<uint32_t>(wordSlot()) & kAngleMask;
    const int32_t m = static_cast<int32_t>(rd8(kSineTable + a));
    wordSlot() = (a >= kPositiveHalf ? m : -m) & 0xFFFF;
}

// The largest product, 0xFFFF x 0xFFFF = 0xFFFE0001, still fits 32 bits; its low word goes to
// +0xF4 and its high word to +0xF6.
void SpecialEventImpl::multiplyUnsigned() {
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    const uint32_t product = rd16(objectAddress(d, kOperandB)) * rd16(objectAddress(d, kOperandA));
    wr16(objectAddress(d, kProduct), product & 0xFFFF);
    wr16(objectAddress(d, kProduct + 2), product >> 16);
}

// The high word carries the sign: -2 x 3 = -6 is stored as 0xFFFA, then 0xFFFF.
void SpecialEventImpl::multiplySigned() {
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    const int32_t product =
        signed16(rd16(objectAddress(d, kOperandB))) * signed16(rd16(objectAddress(d, kOperandA)));
    const uint32_t bits = static_cast<uint32_t>(product);
    wr16(objectAddress(d, kProduct), bits & 0xFFFF);
    wr16(objectAddress(d, kProduct + 2), bits >> 16);
}

// Takes just the byte at +0xF2 as a signed factor, so 0xFE counts as -2 whatever +0xF3 holds; the
// other factor is a full signed word.
void SpecialEventImpl::multiplyByteSigned() {
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    const int32_t byte = static_cast<int8_t>(static_cast<uint8_t>(rd8(objectAddress(d, kOperandB))));
    const uint32_t bits = static_cast<uint32_t>(byte * signed16(rd16(objectAddress(d, kOperandA))));
    wr16(objectAddress(d, kProduct), bits & 0xFFFF);
    wr16(objectAddress(d, kProduct + 2), bits >> 16);
}

// The quotient goes to +0xF4 and the remainder replaces the dividend in the word slot: 100 / 7
// leaves 14 and 2. A zero divisor stores quotient 0 and leaves the dividend in the slot.
void SpecialEventImpl::divide() {
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    const uint32_t dividend = static_cast<uint32_t>(wordSlot()) & 0xFFFF;
    const uint32_t divisor = rd16(objectAddress(d, kOperandB));
    if (divisor == 0) {
        wr16(objectAddress(d, kProduct), 0);
        return;
    }
    wr16(objectAddress(d, kProduct), dividend / divisor);
    wordSlot() = static_cast<int32_t>(dividend % divisor);
}

// The divisor is a single byte here. Unlike in divide, a zero divisor gives the quotient 0xFFFF,
// and the remainder word keeps its old value.
void SpecialEventImpl::hardwareDivide() {
    const uint32_t dividend = rd16(kDividerDividend);
    const uint32_t divisor = rd8(kDividerDivisor);
    if (divisor == 0) {
        wr16(kDividerQuotient, 0xFFFF);
        return;
    }
    wr16(kDividerQuotient, dividend / divisor);
    wr16(kDividerRemainder, dividend % divisor);
}
