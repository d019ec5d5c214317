/*
 * Checks the helpers that act on the registers, status flags and memory image of a 65816-style
 * processor. The fixture hands each test a cleared image, which the tests reach both through the
 * shared memoryImage pointer and through the cpu object. Arithmetic is driven from a table
 * comparing the register and the whole status byte; the other tests cover bank mapping, indirect
 * loads, block moves and accesses at the image's edges. Image offsets are linear, so an access may
 * run from one 64 KB bank into the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/runtime/Asm.h"

namespace {

class AsmTest : public ::testing::Test {
protected:
    // The image has to exist before the cpu is pointed at it. Clearing matters because several
    // tests expect 0 from bytes they did not write.
    void SetUp() override {
        createMemoryImage()->clear();
        cpu.image = memoryImage;
    }
    Asm cpu;
};

enum class Op { Adc8, Adc16, Sbc8, Sbc16, Cmp8, Cmp16, Bit16, Adc8Mem, Adc16Mem, Sbc8Mem, Sbc16Mem, Cmp8Mem };

// One call with the register and status byte before and after it. The status is compared whole, so
// a flag that changes by mistake fails the case too.
struct FlagCase {
    const char* name;
    Op op;
    int32_t a;
    int32_t operand;  // value, or the value stored at kOperandAt for the Mem forms
    uint8_t pIn;
    int32_t aOut;
    uint8_t pOut;
};

constexpr uint32_t kOperandAt = 0x2FFFF;  // a 16-bit operand here straddles into bank 3's window

TEST_F(AsmTest, ArithmeticCompareAndBitTestSetOnlyTheirFlags) {
    constexpr uint8_t C = Asm::kCarry, Z = Asm::kZero, V = Asm::kOverflow, N = Asm::kNegative;
    constexpr uint8_t Rest = 0x3C;  // bits that no helper may touch
    // Add and subtract change only the carry: 0x80 + 0x80 gives 0x00 with Z still clear.
    // Subtraction takes one more when carry is clear, so 5 - 5 gives 0xFF. Compare ignores the
    // carry coming in and leaves the register alone: 0x10 against 0x20 differs by 0xF0, which sets
    // N and clears C.
    const FlagCase cases[] = {
        {"adc8 clears the high byte, keeps Z and N", Op::Adc8, 0x1234, 0xFF, C, 0x34, C},
        {"adc8 keeps Z, N, V and the rest", Op::Adc8, 0x01, 0x01, Z | N | V | Rest, 0x02, Z | N | V | Rest},
        {"adc8 carries out of bit 7", Op::Adc8, 0x80, 0x80, 0, 0x00, C},
        {"adc8 uses only the operand's low byte", Op::Adc8, 0x10, 0x1F01, 0, 0x11, 0},
        {"adc16 wraps to zero, sets C, Z unchanged", Op::Adc16, 0xFFFF, 0x0001, 0, 0x0000, C},
        {"adc16 carry in", Op::Adc16, 0x1234, 0x1111, C, 0x2346, 0},
        {"adc16 clears bits above 15", Op::Adc16, 0x7FFFF, 0x0001, Z, 0x0000, Z | C},
        {"sbc8 equal with carry", Op::Sbc8, 5, 5, C, 0x00, C},
        {"sbc8 equal without carry borrows", Op::Sbc8, 5, 5, 0, 0xFF, 0},
        {"sbc8 keeps N, V, Z", Op::Sbc8, 0x10, 0x01, C | N | V | Z, 0x0F, C | N | V | Z},
        {"sbc16 below zero", Op::Sbc16, 0x0000, 0x0001, C, 0xFFFF, 0},
        {"sbc16 high bits of reg ignored", Op::Sbc16, 0x30005, 0x0002, C | Rest, 0x0003, C | Rest},
        {"cmp8 less: N set, Z and C clear, V kept", Op::Cmp8, 0x10, 0x20, V | C | Z, 0x10, V | N},
        {"cmp8 equal", Op::Cmp8, 0x1242, 0x42, N, 0x1242, Z | C},
        {"cmp8 ignores carry in", Op::Cmp8, 0x20, 0x10, C | Rest, 0x20, C | Rest},
        {"cmp16 0x8000 vs 1: N clear, C set", Op::Cmp16, 0x8000, 0x0001, N, 0x8000, C},
        {"cmp16 1 vs 2", Op::Cmp16, 0x0001, 0x0002, 0, 0x0001, N},
        {"bit16 N, V from operand, Z from and, C kept", Op::Bit16, 0x00FF, 0xC000, C, 0x00FF, N | V | Z | C},
        {"bit16 clears N, V, Z", Op::Bit16, 0x0101, 0x0100, N | V | Z, 0x0101, 0},
        {"bit16 looks at 16 bits only", Op::Bit16, 0x10000, 0x10000, 0, 0x10000, Z},
        {"adc8Mem", Op::Adc8Mem, 0x7F, 0x01, 0, 0x80, 0},
        {"adc16Mem reads across the bank edge", Op::Adc16Mem, 0x0001, 0xABCD, C, 0xABCF, 0},
        {"sbc8Mem", Op::Sbc8Mem, 0x00, 0x01, C, 0xFF, 0},
        {"sbc16Mem", Op::Sbc16Mem, 0x1000, 0x0FFF, C, 0x0001, C},
        {"cmp8Mem", Op::Cmp8Mem, 0x80, 0x7F, 0, 0x80, C},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored for the direct forms too, which do not use it. The 8-bit Mem forms read just the
        // low byte, at 0x2FFFF.
        memoryImage->write16(kOperandAt, static_cast<uint32_t>(c.operand));
        // The cases share one cpu, so register and status are loaded afresh each time and the
        // order of the table does not matter.
        cpu.a = c.a;
        cpu.p = c.pIn;
        switch (c.op) {
        case Op::Adc8: cpu.adc8(cpu.a, c.operand); break;
        case Op::Adc16: cpu.adc16(cpu.a, c.operand); break;
        case Op::Sbc8: cpu.sbc8(cpu.a, c.operand); break;
        case Op::Sbc16: cpu.sbc16(cpu.a, c.operand); break;
        case Op::Cmp8: cpu.cmp8(cpu.a, c.operand); break;
        case Op::Cmp16: cpu.cmp16(cpu.a, c.operand); break;
        case Op::Bit16: cpu.bit16(cpu.a, c.operand); break;
        case Op::Adc8Mem: cpu.adc8Mem(cpu.a, kOperandAt); break;
        case Op::Adc16Mem: cpu.adc16Mem(cpu.a, kOperandAt); break;
        case Op::Sbc8Mem: cpu.sbc8Mem(cpu.a, kOperandAt); break;
        case Op::Sbc16Mem: cpu.sbc16Mem(cpu.a, kOperandAt); break;
        case Op::Cmp8Mem: cpu.cmp8Mem(cpu.a, kOperandAt); break;
        }
        EXPECT_EQ(cpu.a, c.aOut);
        EXPECT_EQ(cpu.p, c.pOut);
    }
}

TEST_F(AsmTest, HelpersWriteAnyRegisterPassedToThem) {
    cpu.x = 0xFE;
    cpu.p = 0;
    // 0xFE + 3 is 0x101, so x keeps 0x01 and the carry is set. The subtraction below needs that
    // carry: 0x100 - 1 gives 0xFF, while a clear carry would give 0xFE.
    cpu.adc8(cpu.x, 3);
    EXPECT_EQ(cpu.x, 0x01);
    EXPECT_EQ(cpu.p, Asm::kCarry);
    cpu.scratch[3] = 0x100;
    cpu.sbc16(cpu.scratch[3], 1);
    EXPECT_EQ(cpu.scratch[3], 0xFF);
    EXPECT_EQ(cpu.a, 0);
}

TEST_F(AsmTest, BankMappingAndRomAddresses) {
    // Banks 0 and 0x7E share the window at 0x20000, banks 1 and 0x7F the one at 0x10000. Other
    // banks up to 0xFF map to bank * 0x10000, and larger numbers are held at 0x1000000, beyond the
    // image.
    const struct { uint32_t bank; uint32_t base; } banks[] = {
        {0x00, 0x20000}, {0x01, 0x10000}, {0x02, 0x20000}, {0x03, 0x30000}, {0x04, 0x40000},
        {0x05, 0x50000}, {0x06, 0x60000}, {0x7E, 0x20000}, {0x7F, 0x10000}, {0xFF, 0xFF0000},
        {0x100, 0x1000000}, {0xFFFFFFFF, 0x1000000},
    };
    for (const auto& b : banks) EXPECT_EQ(Asm::bankBase(b.bank), b.base) << "bank " << b.bank;
    // bankOf takes the plain upper part of an offset and does not undo bankBase: offset 0x0FFFF
    // gives bank 0, whose base is 0x20000.
    EXPECT_EQ(Asm::bankOf(0x26DF6), 2);
    EXPECT_EQ(Asm::bankOf(0x10000), 1);
    EXPECT_EQ(Asm::bankOf(0x5FFFF), 5);
    EXPECT_EQ(Asm::bankOf(0x0FFFF), 0);
    // Addresses from 0x180000 to 0x1AFFFF map down by 0x150000, and those outside that range give
    // 0.
    EXPECT_EQ(romAddressToImage(0x1A0000), 0x50000u);
    EXPECT_EQ(romAddressToImage(0x180000), 0x30000u);
    EXPECT_EQ(romAddressToImage(0x1AFFFF), 0x5FFFFu);
    EXPECT_EQ(romAddressToImage(0x17FFFF), 0u);
    EXPECT_EQ(romAddressToImage(0x1B0000), 0u);
}

TEST_F(AsmTest, IndirectLoadsAddPointerAndIndexInFullWidth) {
    constexpr uint32_t kPointer = 0x20010;  // direct-page variable
    memoryImage->write16(kPointer, 0xFFFF);
    memoryImage->write8(0x30001, 0x5A);
    memoryImage->write8(0x30002, 0xA5);
    memoryImage->write8(0x20001, 0x11);  // the wrong (wrapped) address
    int32_t index = 2;
    int32_t dest = 0x12345;
    // The address is 0x20000 + 0xFFFF + 2 = 0x30001, carried into the next bank. The load replaces
    // the whole of dest, leaving nothing of 0x12345.
    Asm::loadIndirectY8(dest, kPointer, 2, index);
    EXPECT_EQ(dest, 0x5A);
    Asm::loadIndirect16(dest, kPointer, 2, 2);
    EXPECT_EQ(dest, 0xA55A);
    EXPECT_EQ(index, 2);

    memoryImage->write16(kPointer, 0x1234);
    memoryImage->write16(0x31235, 0xBEEF);  // odd address
    // The assignment sets index and passes it on, giving 0x30000 + 0x1234 + 1 = 0x31235.
    Asm::loadIndirectY16(dest, kPointer, 3, index = 1);
    EXPECT_EQ(dest, 0xBEEF);
    Asm::loadIndirect8(dest, kPointer, 3, 2);
    EXPECT_EQ(dest, 0xBE);

    memoryImage->write16(0x31234, 0x0100);
    cpu.p = Asm::kCarry;
    cpu.a = 0x0100;
    // Equal words leave the carry set, and the subtraction that follows relies on it to reach
    // exactly 0.
    cpu.cmp16Indirect(cpu.a, kPointer, 3);
    EXPECT_EQ(cpu.p, Asm::kZero | Asm::kCarry);
    cpu.sbc16Indirect(cpu.a, kPointer, 3, 0);
    EXPECT_EQ(cpu.a, 0);
    memoryImage->write8(0x31236, 0x05);
    // The carry left by the subtraction has to go, or the sum would be 6.
    cpu.p = 0;
    cpu.adc8IndirectY(cpu.a, kPointer, 3, index = 2);
    EXPECT_EQ(cpu.a, 5);
}

TEST_F(AsmTest, BlockMovesCopyAscendingAndRepeatOverlappingSeeds) {
    // The fill idiom: a two-byte seed copied two bytes higher.
    memoryImage->write8(0x26B56, 0x12);
    memoryImage->write8(0x26B57, 0x34);
    memoryImage->write8(0x26D16, 0x77);  // just past the fill
    int32_t x = 0x6B56, y = 0x6B58, a = 0x01BD;
    // A holds the count less one, so 0x01BD moves 0x1BE bytes, the last to 0x26D15. Copying
    // upwards byte by byte makes each read pick up what was written two bytes earlier, so the seed
    // repeats; a copy that protects overlapping data would break this. X and Y end just past their
    // ranges and A at 0xFFFF.
    Asm::mvn(2, 2, x, y, a);
    for (uint32_t at = 0x26B58; at <= 0x26D15; ++at) {
        ASSERT_EQ(memoryImage->read8(at), (at & 1) ? 0x34 : 0x12) << std::hex << at;
    }
    EXPECT_EQ(memoryImage->read8(0x26D16), 0x77);
    EXPECT_EQ(x, 0x6D14);
    EXPECT_EQ(y, 0x6D16);
    EXPECT_EQ(a, 0xFFFF);

    // A = 0xFFFF moves nothing.
    x = 0x0000, y = 0x0100, a = 0xFFFF;
    // A nonzero source byte, so that even a single moved byte would show at 0x20100.
    memoryImage->write8(0x20000, 0x99);
    Asm::mvn(0x7E, 0x7E, x, y, a);
    EXPECT_EQ(memoryImage->read8(0x20100), 0);
    EXPECT_EQ(x, 0x0000);
    EXPECT_EQ(y, 0x0100);
    EXPECT_EQ(a, 0xFFFF);

    // Destination below the source: a plain forward copy; blockCopy keeps the registers.
    for (uint32_t k = 0; k < 8; ++k) memoryImage->write8(0x30004 + k, 0x40 + k);
    x = 4, y = 2, a = 7;
    Asm::blockCopy(3, 3, x, y, a);
    for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(memoryImage->read8(0x30002 + k), 0x40 + k);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(a, 7);

    // Between banks: bank 0x7F (0x10000) to bank 5; X past 0xFFFF runs into the next window.
    memoryImage->write8(0x1FFFF, 0xAB);
    memoryImage->write8(0x20000, 0xCD);
    x = 0xFFFF, y = 0x10, a = 1;
    // The source bank comes first. The two bytes are read from 0x1FFFF and 0x20000, and X runs on
    // to 0x10001 without wrapping to 16 bits.
    Asm::mvn(0x7F, 5, x, y, a);
    EXPECT_EQ(memoryImage->read16(0x50010), 0xCDABu);
    EXPECT_EQ(x, 0x10001);
    EXPECT_EQ(y, 0x12);
}

TEST_F(AsmTest, AccessorsWorkAtOddAddressesAndBankEdges) {
    // The low byte goes to the lower address, so 0xB2 lands at 0x2FFFF and 0xA1 in the next bank.
    cpu.wr16(0x2FFFF, 0xA1B2);
    EXPECT_EQ(cpu.rd8(0x2FFFF), 0xB2u);
    EXPECT_EQ(cpu.rd8(0x30000), 0xA1u);
    EXPECT_EQ(cpu.rd16(0x2FFFF), 0xA1B2u);
    cpu.wr8(0x30001, 0xC3);
    EXPECT_EQ(cpu.rd24(0x2FFFF), 0xC3A1B2u);
    cpu.wr16(0x5FFFE, 0x1234);
    EXPECT_EQ(cpu.rd16(0x5FFFE), 0x1234u);
}

// Accesses outside the image stop debug builds; release builds read 0 and
// drop writes, never touching memory past the image.
TEST_F(AsmTest, AccessesOutsideTheImageNeverLeaveIt) {
    memoryImage->write8(0x5FFFF, 0x42);
    memoryImage->write8(0, 0x24);
    // In a debug build the statement runs in a child process that must die; with NDEBUG it simply
    // runs here, and the checks below depend on what those writes did.
    EXPECT_DEBUG_DEATH(cpu.wr8(0x60000, 1), "outside");
    EXPECT_DEBUG_DEATH(cpu.wr16(0x5FFFF, 0xFFFF), "outside");
    EXPECT_DEBUG_DEATH(cpu.wr16(0xFFFFFFFF, 0xFFFF), "outside");
#ifdef NDEBUG
    EXPECT_EQ(memoryImage->read8(0x5FFFF), 0xFF);  // the half inside is written
    EXPECT_EQ(memoryImage->read8(0), 0x24);        // no wrap round to offset 0
    EXPECT_EQ(cpu.rd8(0x60000), 0u);
    // Each byte is checked by itself: the low one is the last byte of the image, the high one lies
    // outside and reads as 0.
    EXPECT_EQ(cpu.rd16(0x5FFFF), 0xFFu);
    EXPECT_EQ(cpu.rd24(0xFFFFFFFE), 0u);

    // Indirect access into an unmapped bank, block moves running off the end.
    memoryImage->write16(0x20010, 0x0000);
    int32_t dest = 7;
    Asm::loadIndirect8(dest, 0x20010, 0x80, 0);
    EXPECT_EQ(dest, 0);
    memoryImage->write8(0x5FFFE, 0x5E);
    int32_t x = 0xFFFE, y = 0x0000, a = 3;
    // Four bytes are asked for but only 0x5FFFE and 0x5FFFF lie in the image, so the other two
    // arrive as 0.
    Asm::blockCopy(5, 4, x, y, a);
    EXPECT_EQ(memoryImage->read8(0x40000), 0x5E);
    EXPECT_EQ(memoryImage->read8(0x40001), 0xFF);
    EXPECT_EQ(memoryImage->read8(0x40002), 0);
    x = 0x0000, y = 0xFFFE, a = 3;
    Asm::mvn(4, 5, x, y, a);
    EXPECT_EQ(memoryImage->read8(0x5FFFE), 0x5E);
    EXPECT_EQ(memoryImage->read8(0x5FFFF), 0xFF);
    // Y advances by all four bytes although the last two writes were dropped.
    EXPECT_EQ(y, 0x10002);
    uint8_t buffer[4] = {9, 9, 9, 9};
    // A read that runs over the end reports false but still fills the buffer, with 0 for the bytes
    // outside, whereas span gives no pointer at all.
    EXPECT_FALSE(memoryImage->readBytes(0x5FFFE, buffer, 4));
    EXPECT_EQ(buffer[1], 0xFF);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(memoryImage->span(0x5FFFF, 2), nullptr);
#endif
}

TEST_F(AsmTest, BulkAccessAndSpans) {
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    // 0x5FFFB + 5 is 0x60000, so this range ends exactly at the end of the image and must still be
    // accepted.
    EXPECT_TRUE(memoryImage->writeBytes(0x5FFFB, data, 5));
    uint8_t back[5] = {};
    EXPECT_TRUE(memoryImage->readBytes(0x5FFFB, back, 5));
    EXPECT_EQ(std::string(back, back + 5), std::string(data, data + 5));
    ASSERT_NE(memoryImage->span(0x5FFFB, 5), nullptr);
    EXPECT_EQ(memoryImage->span(0x5FFFB, 5)[4], 5);
    EXPECT_TRUE(memoryImage->fill(0x10000, 0xEE, 0x10000));
    EXPECT_EQ(memoryImage->read16(0x1FFFF), 0x00EEu);  // the fill stops at the bank edge
}

}  // namespace
