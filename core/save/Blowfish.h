#pragma once

#include <cstddef>
#include <cstdint>

// The Blowfish block cipher (64-bit blocks, 16 rounds, standard key
// schedule); blocks are two big-endian 32-bit halves. The schedule is wiped
// when the object is destroyed.
class Blowfish {
public:
    static constexpr int kDecrypt = 0;
    static constexpr int kEncrypt = 1;
    static constexpr int kBadLength = -24;

    Blowfish() = default;
    Blowfish(const Blowfish&) = delete;
    Blowfish& operator=(const Blowfish&) = delete;
    ~Blowfish() { wipe(); }

    // Key of 1 to 56 bytes, repeated cyclically over the P-array.
    void setKey(const uint8_t* key, size_t length);
    void encipherBlock(uint32_t& left, uint32_t& right) const;
    void decipherBlock(uint32_t& left, uint32_t& right) const;
    // One 8-byte block; in and out may be the same.
    void cryptBlock(int direction, const uint8_t in[8], uint8_t out[8]) const;
    // CBC over length bytes; iv is updated to the last cipher block. Returns
    // kBadLength when length is not a multiple of 8 (nothing is done), else 0.
    int cryptCbc(int direction, size_t length, uint8_t iv[8], const uint8_t* in, uint8_t* out) const;
    void wipe();

private:
    uint32_t f(uint32_t x) const {
        return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
    }

    uint32_t p_[18] = {};
    uint32_t s_[4][256] = {};
};
