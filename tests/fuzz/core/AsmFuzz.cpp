// Differential check of the Asm helpers against a plain model written from
// the instruction rules: each input is a list of 12-byte steps (operation,
// flags, register, operand, bank/index byte). Any difference aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/runtime/Asm.h"

namespace {

#ifdef NDEBUG
constexpr bool kAllowOutside = true;  // debug builds stop on such accesses by design
#else
constexpr bool kAllowOutside = false;
#endif

// A flat reference memory of 0x60000 bytes that the image must agree with. Reads past its end give
// 0 and writes past it are dropped, so a step that runs off the end still has one defined answer
// to compare with.
struct Model {
    std::vector<uint8_t> mem = std::vector<uint8_t>(0x60000, 0);

    // Several banks share one place: 0, 2 and 0x7E all start at 0x20000, while 1 and 0x7F start at
    // 0x10000. Bank 6 gives 0x60000, the first byte past the memory, and a bank above 0xFF lands
    // far outside, where reads give 0.
    static uint64_t base(uint32_t bank) {
        if (bank == 0 || bank == 2 || bank == 0x7E) return 0x20000;
        if (bank == 1 || bank == 0x7F) return 0x10000;
        if (bank > 0xFF) return 0x1000000;
        return static_cast<uint64_t>(bank) * 0x10000;
    }
    uint8_t get(uint64_t at) const { return at < mem.size() ? mem[at] : 0; }
    void put(uint64_t at, uint8_t v) {
        if (at < mem.size()) mem[at] = v;
    }
    // The index is added to the full address and carries into the next bank instead of wrapping at
    // 64K: pointer 0xFFFF with index 2 in bank 3 gives 0x30000 + 0x10001 = 0x40001.
    uint64_t indirect(uint32_t ptr, uint32_t bank, uint32_t index) const {
        const uint64_t w = get(ptr) + 256u * get(static_cast<uint64_t>(ptr) + 1);
        return base(bank) + ((w + index) % 0x200000);
    }
};

[[noreturn]] void mismatch() { std::abort(); }

// An explicit abort, unlike assert, still works in builds with NDEBUG, which is where the outside
// accesses are tried.
void check(bool ok) {
    if (!ok) mismatch();
}

// The top byte is widened to unsigned first, because shifting it by 24 as an int could run into
// the sign bit.
uint32_t le32(const uint8_t* b) { return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Model model;
    MemoryImage* image = createMemoryImage();
    image->clear();
    // The model outlives a run, so it is zeroed along with the image; both must start equal or
    // leftovers of the last input would show up as differences.
    std::fill(model.mem.begin(), model.mem.end(), 0);
    Asm cpu;
    cpu.image = image;

    // The steps of one input share both memories, so what one step stores is what later loads and
    // moves read. A tail shorter than 12 bytes is ignored.
    for (size_t at = 0; at + 12 <= size; at += 12) {
        const uint8_t* s = data + at;
        const uint8_t op = s[0] % 12;
        const uint8_t pIn = s[1];
        const uint32_t reg = le32(s + 2) & 0x3FFFF;  // registers hold small values, a few bits above 16
        const uint32_t operand = le32(s + 6);
        const uint8_t extra = s[10];
        const uint8_t extra2 = s[11];
        cpu.p = pIn;
        int32_t r = static_cast<int32_t>(reg);
        const uint8_t keep = pIn;
        const uint8_t C = pIn & 1;

        switch (op) {
        case 0: case 1: {  // adc8 / adc16
            const bool wide = op == 1;
            const uint64_t mask = wide ? 0xFFFF : 0xFF;
            // In 8 bits, 0xF0 + 0x20 with carry set is 0x111: the register must become 0x11, with
            // its higher bits cleared, and carry is set since 0x111 > 0xFF. The other flags must
            // stay as they were.
            const uint64_t sum = (reg & mask) + (operand & mask) + C;
            wide ? cpu.adc16(r, static_cast<int32_t>(operand)) : cpu.adc8(r, static_cast<int32_t>(operand));
            check(static_cast<uint64_t>(r) == (sum & mask));
            check(cpu.p == ((keep & 0xFE) | ((sum > mask) ? 1 : 0)));
            break;
        }
        case 2: case 3: {  // sbc8 / sbc16
            const bool wide = op == 3;
            const int64_t mask = wide ? 0xFFFF : 0xFF;
            // A clear carry borrows one more. In 8 bits, 0x10 - 0x20 with carry set is -0x10;
            // adding 0x10000 before masking keeps it from being negative and gives 0xF0, and carry
            // ends clear because of the borrow.
            const int64_t d = static_cast<int64_t>(reg & mask) - static_cast<int64_t>(operand & mask) - (1 - C);
            wide ? cpu.sbc16(r, static_cast<int32_t>(operand)) : cpu.sbc8(r, static_cast<int32_t>(operand));
            check(r == static_cast<int32_t>((d + 0x10000) & mask));
            check(cpu.p == ((keep & 0xFE) | (d >= 0 ? 1 : 0)));
            break;
        }
        case 4: case 5: {  // cmp8 / cmp16
            const bool wide = op == 5;
            const uint32_t mask = wide ? 0xFFFF : 0xFF;
            const uint32_t rv = reg & mask, mv = operand & mask;
            // Adding mask + 1 first keeps the unsigned difference from going below zero: 0x10
            // against 0x20 gives 0xF0, which counts as negative.
            const uint32_t diff = (rv + (mask + 1) - mv) & mask;
            const bool negative = wide ? diff >= 0x8000 : diff >= 0x80;
            wide ? cpu.cmp16(r, static_cast<int32_t>(operand)) : cpu.cmp8(r, static_cast<int32_t>(operand));
            uint8_t want = keep & 0x7C;
            if (negative) want |= 0x80;
            if (rv == mv) want |= 0x02;
            if (rv >= mv) want |= 0x01;
            check(cpu.p == want);
            check(r == static_cast<int32_t>(reg));
            break;
        }
        case 6: {  // bit16
            cpu.bit16(r, static_cast<int32_t>(operand));
            // The two top flags come from bits 15 and 14 of the operand itself; only the zero flag
            // depends on the AND with the register.
            uint8_t want = keep & 0x3D;
            if ((operand >> 15) & 1) want |= 0x80;
            if ((operand >> 14) & 1) want |= 0x40;
            if (((reg & operand) % 0x10000) == 0) want |= 0x02;
            check(cpu.p == want);
            break;
        }
        case 7: {  // store bytes into both memories
            // The modulus 0x5FFFF yields at most 0x5FFFE, so the second byte still fits. With
            // outside accesses allowed, a write may straddle the end: at 0x5FFFF the model keeps
            // the low byte and drops the high one. Nothing is compared here; a difference shows
            // when a later step reads the bytes.
            uint32_t where = operand % (kAllowOutside ? 0x61000 : 0x5FFFF);
            image->write16(where, reg);
            model.put(where, static_cast<uint8_t>(reg));
            model.put(static_cast<uint64_t>(where) + 1, static_cast<uint8_t>(reg >> 8));
            break;
        }
        case 8: case 9: {  // indirect loads through a direct-page pointer
            static const uint32_t kBanks[] = {0, 1, 2, 3, 4, 5, 0x7E, 0x7F, 6, 0x80, 0xFF, 0x1234};
            // The first eight banks start inside the memory; the last four start at or past its
            // end and are used only where outside accesses are allowed.
            const uint32_t bank = kBanks[extra % (kAllowOutside ? 12 : 8)];
            // The pointer is even, so its high byte lies at 0x2FFFF at the latest, inside the same
            // 64K.
            const uint32_t ptr = 0x20000 + (operand & 0xFFFE);
            const uint32_t index = reg & 0xFFFF;
            const uint64_t addr = model.indirect(ptr, bank, index);
            if (!kAllowOutside && addr + 1 >= 0x60000) break;
            // No load can yield -1, so a helper that leaves the destination untouched is caught.
            int32_t dest = -1;
            int32_t idx = static_cast<int32_t>(index);
            if (op == 8) {
                Asm::loadIndirectY8(dest, ptr, bank, idx);
                check(dest == model.get(addr));
            } else {
                Asm::loadIndirect16(dest, ptr, bank, idx);
                check(dest == model.get(addr) + 256 * model.get(addr + 1));
            }
            break;
        }
        case 10: case 11: {  // block moves
            static const uint32_t kBanks[] = {0x7E, 0x7F, 3, 4, 5, 6};
            const uint32_t sb = kBanks[extra % (kAllowOutside ? 6 : 5)];
            const uint32_t dbk = kBanks[extra2 % (kAllowOutside ? 6 : 5)];
            int32_t x = static_cast<int32_t>(operand & 0xFFFF);
            int32_t y = static_cast<int32_t>((operand >> 16) & 0xFFFF);
            // The length register holds the count minus one, so -1 means zero bytes and 0x3FE
            // means 0x3FF.
            int32_t a = static_cast<int32_t>(reg & 0x3FF) - 1;  // counts up to 0x3FF, A = -1 style values too
            const uint32_t count = (static_cast<uint32_t>(a) + 1) & 0xFFFF;
            const uint64_t src = Model::base(sb) + static_cast<uint32_t>(x);
            const uint64_t dst = Model::base(dbk) + static_cast<uint32_t>(y);
            if (!kAllowOutside && (src + count > 0x60000 || dst + count > 0x60000)) break;
            // Bytes go one at a time in rising order, which matters when the ranges overlap: with
            // the destination one above the source, the first byte is repeated through the whole
            // range. Both helpers must give this result.
            for (uint32_t k = 0; k < count; ++k) model.put(dst + k, model.get(src + k));
            const int32_t x0 = x, y0 = y, a0 = a;
            if (op == 10) {
                Asm::blockCopy(sb, dbk, x, y, a);
                check(x == x0 && y == y0 && a == a0);
            } else {
                Asm::mvn(sb, dbk, x, y, a);
                // Both positions move on by the count without wrapping at 16 bits, so 0xFFFF after
                // two bytes is 0x10001. The length ends at 0xFFFF even when nothing was moved.
                check(x == x0 + static_cast<int32_t>(count) && y == y0 + static_cast<int32_t>(count) && a == 0xFFFF);
            }
            for (uint32_t k = 0; k < count; ++k) {
                if (dst + k < 0x60000) check(image->read8(static_cast<uint32_t>(dst + k)) == model.get(dst + k));
            }
            break;
        }
        }
    }
    return 0;
}
