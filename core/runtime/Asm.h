#pragma once

#include <cstdint>

#include "core/runtime/MemoryImage.h"

class GameWork;

// Console address of banks 0x18-0x1A (0x180000-0x1AFFFF) to its image offset
// 0x30000-0x5FFFF; any other address gives 0.
constexpr uint32_t romAddressToImage(uint32_t address) {
    return (address >= 0x180000 && address <= 0x1AFFFF) ? address - 0x150000 : 0;
}

// The register context of the translated console routines and the helpers for
// the instructions whose flag or address rules are not trivial. Registers hold
// 8- or 16-bit values zero-extended in a 32-bit int; 8-bit results clear bits
// 8 and up, 16-bit results bits 16 and up. The field, battle, world and
// special-event contexts embed or derive from it. Every image access goes
// through the checked accessors.
struct Asm {
    static constexpr uint8_t kCarry = 0x01;
    static constexpr uint8_t kZero = 0x02;
    static constexpr uint8_t kOverflow = 0x40;
    static constexpr uint8_t kNegative = 0x80;

    MemoryImage* image = nullptr;
    uint8_t p = 0;   // processor status
    uint8_t db = 0;  // data bank
    int32_t scratch[10] = {};
    int32_t a = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t aux = 0;
    GameWork* gameWork = nullptr;

    // Image offset of a bank's 64 KB window: banks 0x00, 0x02 and 0x7E share
    // work memory at 0x20000, banks 0x01 and 0x7F lie at 0x10000, any other
    // bank b at b * 0x10000 (outside the image from bank 6 on). A number
    // above 0xFF is no console bank: it maps to bank 0x100's window, so no
    // address sum can wrap round into the image.
    static constexpr uint32_t bankBase(uint32_t bank) {
        switch (bank) {
        case 0x00: case 0x02: case 0x7E: return 0x20000;
        case 0x01: case 0x7F: return 0x10000;
        default: return bank <= 0xFF ? bank << 16 : 0x1000000;
        }
    }
    static constexpr int32_t bankOf(int32_t offset) { return (offset >> 16) & 0xFF; }

    // Address reached through the 16-bit pointer held at pointerOffset, in
    // `bank`, plus `index`; pointer and index are added in full width first,
    // so w + i above 0xFFFF reaches into the following 64 KB.
    static uint32_t indirectAddress(uint32_t pointerOffset, uint32_t bank, int32_t index) {
        const uint32_t w = memoryImage->read16(pointerOffset);
        return bankBase(bank) + ((w + static_cast<uint32_t>(index)) & 0x1FFFFF);
    }

    static void loadIndirectY8(int32_t& dest, uint32_t pointerOffset, uint32_t bank, int32_t& index) {
        dest = memoryImage->read8(indirectAddress(pointerOffset, bank, index));
    }
    static void loadIndirect8(int32_t& dest, uint32_t pointerOffset, uint32_t bank, int32_t index) {
        dest = memoryImage->read8(indirectAddress(pointerOffset, bank, index));
    }
    static void loadIndirectY16(int32_t& dest, uint32_t pointerOffset, uint32_t bank, int32_t& index) {
        dest = static_cast<int32_t>(memoryImage->read16(indirectAddress(pointerOffset, bank, index)));
    }
    static void loadIndirect16(int32_t& dest, uint32_t pointerOffset, uint32_t bank, int32_t index) {
        dest = static_cast<int32_t>(memoryImage->read16(indirectAddress(pointerOffset, bank, index)));
    }

    // Copy (a + 1) & 0xFFFF bytes from bankBase(srcBank) + x to
    // bankBase(dstBank) + y, one byte at a time in ascending order: a
    // destination just above the source repeats the first bytes over the range
    // (translated routines fill memory this way). blockCopy leaves x, y, a;
    // mvn advances x and y by the count (not masked) and sets a to 0xFFFF.
    static void blockCopy(uint32_t srcBank, uint32_t dstBank, int32_t& x, int32_t& y, int32_t& a);
    static void mvn(uint32_t srcBank, uint32_t dstBank, int32_t& x, int32_t& y, int32_t& a);

    // Checked image access through `image`.
    uint32_t rd8(uint32_t offset) const { return image->read8(offset); }
    uint32_t rd16(uint32_t offset) const { return image->read16(offset); }
    uint32_t rd24(uint32_t offset) const { return image->read24(offset); }
    void wr8(uint32_t offset, uint32_t value) const { image->write8(offset, value); }
    void wr16(uint32_t offset, uint32_t value) const { image->write16(offset, value); }

    // Add with carry: C only changes (bit 8 or 16 of the sum); never decimal.
    void adc8(int32_t& reg, int32_t value) { addCarry(reg, static_cast<uint32_t>(value) & 0xFF, 0xFF, 8); }
    void adc16(int32_t& reg, int32_t value) { addCarry(reg, static_cast<uint32_t>(value) & 0xFFFF, 0xFFFF, 16); }
    void adc8Mem(int32_t& reg, uint32_t offset) { addCarry(reg, rd8(offset), 0xFF, 8); }
    void adc16Mem(int32_t& reg, uint32_t offset) { addCarry(reg, rd16(offset), 0xFFFF, 16); }
    void adc8IndirectY(int32_t& reg, uint32_t pointerOffset, uint32_t bank, int32_t& index) {
        addCarry(reg, image->read8(indirectAddress(pointerOffset, bank, index)), 0xFF, 8);
    }

    // Subtract with borrow: C = 1 when no borrow; nothing else changes.
    void sbc8(int32_t& reg, int32_t value) { subBorrow(reg, static_cast<uint32_t>(value) & 0xFF, 0xFF); }
    void sbc16(int32_t& reg, int32_t value) { subBorrow(reg, static_cast<uint32_t>(value) & 0xFFFF, 0xFFFF); }
    void sbc8Mem(int32_t& reg, uint32_t offset) { subBorrow(reg, rd8(offset), 0xFF); }
    void sbc16Mem(int32_t& reg, uint32_t offset) { subBorrow(reg, rd16(offset), 0xFFFF); }
    void sbc16Indirect(int32_t& reg, uint32_t pointerOffset, uint32_t bank, int32_t index) {
        subBorrow(reg, image->read16(indirectAddress(pointerOffset, bank, index)), 0xFFFF);
    }

    // Compare: N, Z, C from reg - m; the carry does not take part.
    void cmp8(int32_t reg, int32_t value) { compare(reg, static_cast<uint32_t>(value) & 0xFF, 0xFF, 0x80); }
    void cmp16(int32_t reg, int32_t value) { compare(reg, static_cast<uint32_t>(value) & 0xFFFF, 0xFFFF, 0x8000); }
    void cmp8Mem(int32_t reg, uint32_t offset) { compare(reg, rd8(offset), 0xFF, 0x80); }
    void cmp16Indirect(int32_t reg, uint32_t pointerOffset, uint32_t bank) {
        compare(reg, image->read16(indirectAddress(pointerOffset, bank, 0)), 0xFFFF, 0x8000);
    }

    // 16-bit bit test: N and V from bits 15 and 14 of the operand, Z from
    // reg & operand; C kept.
    void bit16(int32_t reg, int32_t value) {
        const uint32_t m = static_cast<uint32_t>(value);
        uint8_t flags = p & static_cast<uint8_t>(~(kNegative | kOverflow | kZero));
        if (m & 0x8000) flags |= kNegative;
        if (m & 0x4000) flags |= kOverflow;
        if (((static_cast<uint32_t>(reg) & m) & 0xFFFF) == 0) flags |= kZero;
        p = flags;
    }

private:
    void addCarry(int32_t& reg, uint32_t m, uint32_t mask, int width) {
        const uint32_t s = (static_cast<uint32_t>(reg) & mask) + m + (p & kCarry);
        reg = static_cast<int32_t>(s & mask);
        p = static_cast<uint8_t>((p & ~kCarry) | ((s >> width) & 1));
    }
    void subBorrow(int32_t& reg, uint32_t m, uint32_t mask) {
        const int32_t d = static_cast<int32_t>(static_cast<uint32_t>(reg) & mask) - static_cast<int32_t>(m) - 1 + (p & kCarry);
        reg = static_cast<int32_t>(static_cast<uint32_t>(d) & mask);
        p = static_cast<uint8_t>((p & ~kCarry) | (d >= 0 ? kCarry : 0));
    }
    void compare(int32_t reg, uint32_t m, uint32_t mask, uint32_t signBit) {
        const uint32_t r = static_cast<uint32_t>(reg) & mask;
        const uint32_t d = r - m;
        uint8_t flags = p & static_cast<uint8_t>(~(kNegative | kZero | kCarry));
        if (d & signBit) flags |= kNegative;
        if (r == m) flags |= kZero;
        if (r >= m) flags |= kCarry;
        p = flags;
    }
};
