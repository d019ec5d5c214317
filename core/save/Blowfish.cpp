/*
 * Encrypts and decrypts bytes in CBC mode with a key-dependent block cipher. setKey must run
 * first, since it builds the tables that the encrypting and decrypting methods only read. cryptCbc
 * works block by block through cryptBlock and carries the chain in the caller's iv, so a second
 * call can continue where the first ended.
 */
#include "core/save/Blowfish.h"

#include <cstring>

#include "core/save/BlowfishTables.h"

namespace {

uint32_t loadBe(const uint8_t* b) {
    return (static_cast<uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

void storeBe(uint8_t* b, uint32_t v) {
    b[0] = static_cast<uint8_t>(v >> 24);
    b[1] = static_cast<uint8_t>(v >> 16);
    b[2] = static_cast<uint8_t>(v >> 8);
    b[3] = static_cast<uint8_t>(v);
}

}  // namespace

void Blowfish::setKey(const uint8_t* key, size_t length) {
    std::memcpy(p_, kBlowfishInitialP, sizeof p_);
    std::memcpy(s_, kBlowfishInitialS, sizeof s_);
    // An empty key leaves the initial P values unmixed and avoids a modulo by zero below.
    if (length > 0) {
        size_t k = 0;
        for (uint32_t& word : p_) {
            uint32_t data = 0;
            for (int i = 0; i < 4; ++i) {
                data = (data << 8) | key[k];
                k = (k + 1) % length;
            }
            word ^= data;
        }
    }
    // Each encryption uses the entries replaced so far and feeds its result to the next, so the P
    // words and then the boxes must be filled in exactly this order.
    uint32_t left = 0, right = 0;
    for (int i = 0; i < 18; i += 2) {
        encipherBlock(left, right);
        p_[i] = left;
        p_[i + 1] = right;
    }
    for (auto& box : s_) {
        for (int i = 0; i < 256; i += 2) {
            encipherBlock(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

void Blowfish::encipherBlock(uint32_t& left, uint32_t& right) const {
    uint32_t l = left, r = right;
    for (int i = 0; i < 16; i += 2) {
        l ^= p_[i];
        r ^= f(l);
        r ^= p_[i + 1];
        l ^= f(r);
    }
    l ^= p_[16];
    r ^= p_[17];
    // Swapping the halves on the way out lets decipherBlock undo the rounds with the same steps,
    // taking the P words from 17 down to 0.
    left = r;
    right = l;
}

void Blowfish::decipherBlock(uint32_t& left, uint32_t& right) const {
    uint32_t l = left, r = right;
    for (int i = 17; i > 1; i -= 2) {
        l ^= p_[i];
        r ^= f(l);
        r ^= p_[i - 1];
        l ^= f(r);
    }
    l ^= p_[1];
    r ^= p_[0];
    left = r;
    right = l;
}

void Blowfish::cryptBlock(int direction, const uint8_t in[8], uint8_t out[8]) const {
    uint32_t l = loadBe(in), r = loadBe(in + 4);
    if (direction == kEncrypt) encipherBlock(l, r);
    else decipherBlock(l, r);
    storeBe(out, l);
    storeBe(out + 4, r);
}

int Blowfish::cryptCbc(int direction, size_t length, uint8_t iv[8], const uint8_t* in, uint8_t* out) const {
    if (length % 8 != 0) return kBadLength;
    uint8_t block[8];
    for (size_t at = 0; at < length; at += 8) {
        if (direction == kEncrypt) {
            for (int i = 0; i < 8; ++i) block[i] = in[at + i] ^ iv[i];
            cryptBlock(kEncrypt, block, out + at);
            std::memcpy(iv, out + at, 8);
        } else {
            uint8_t cipher[8];
            // Saved before out is written, because this cipher block is the next iv and would be
            // lost when decrypting in place.
            std::memcpy(cipher, in + at, 8);
            cryptBlock(kDecrypt, cipher, block);
            for (int i = 0; i < 8; ++i) out[at + i] = block[i] ^ iv[i];
            std::memcpy(iv, cipher, 8);
        }
    }
    return 0;
}

void Blowfish::wipe() {
    // Writing through volatile keeps the compiler from dropping stores to an object about to die.
    volatile uint32_t* words = p_;
    for (size_t i = 0; i < 18; ++i) words[i] = 0;
    volatile uint32_t* boxes = &s_[0][0];
    for (size_t i = 0; i < 4 * 256; ++i) boxes[i] = 0;
}
