/*
 * Encrypts payloads into blobs that carry their own vector and length, and opens them again.
 * sealData lays out payload, padding and length, then enciphers them behind a fresh random vector;
 * openSealedData deciphers and uses the stored length to cut the payload out. Both append to out
 * and restore its old size on failure. The input must not lie inside out, since growing out may
 * move its bytes.
 */
#include "core/save/SealedData.h"

#include <cstring>
#include <random>

#include "core/save/Blowfish.h"
#include "core/save/ProgramKeys.h"

namespace {

constexpr size_t kIvSize = 8;

// Random bytes for vectors and padding; each call has its own source, so the
// functions share no state between threads.
void randomBytes(uint8_t* out, size_t count) {
    std::random_device device;
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(device());
}

}  // namespace

bool sealCipherCore(int direction, const uint8_t iv[8], const uint8_t* data, size_t length, std::vector<uint8_t>& out) {
    if (length % 8 != 0) return false;
    ProgramKeys keys = programKeys();
    Blowfish cipher;
    cipher.setKey(keys.sealKey.data(), keys.sealKey.size());
    uint8_t chain[kIvSize];
    for (size_t i = 0; i < kIvSize; ++i) chain[i] = iv[i] ^ keys.sealIvMask[i];
    // Volatile keeps the compiler from dropping these writes as stores nobody reads. They must
    // stay after setKey, which needs the key bytes.
    volatile uint8_t* wipeKey = keys.sealKey.data();
    for (size_t i = 0; i < keys.sealKey.size(); ++i) wipeKey[i] = 0;

    const size_t oldSize = out.size();
    out.resize(oldSize + length);
    const int result = cipher.cryptCbc(direction == Blowfish::kEncrypt ? Blowfish::kEncrypt : Blowfish::kDecrypt,
                                       length, chain, data, out.data() + oldSize);
    if (result != 0) {
        out.resize(oldSize);
        return false;
    }
    return true;
}

bool sealData(const uint8_t* payload, size_t length, std::vector<uint8_t>& out) {
    if (length > 0xFFFFFFFFu - 16) return false;  // the trailer holds 32 bits
    // Rounds payload plus 4 length bytes up to a multiple of 8: 4 bytes give 8 with no padding, 5
    // give 16 with 7.
    const size_t plainSize = (length + 4 + 7) & ~static_cast<size_t>(7);
    std::vector<uint8_t> plain(plainSize);
    if (length) std::memcpy(plain.data(), payload, length);
    randomBytes(plain.data() + length, plainSize - length - 4);
    const uint32_t n = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i) plain[plainSize - 4 + i] = static_cast<uint8_t>(n >> (8 * i));

    uint8_t iv[kIvSize];
    randomBytes(iv, kIvSize);
    const size_t oldSize = out.size();
    out.insert(out.end(), iv, iv + kIvSize);
    if (!sealCipherCore(Blowfish::kEncrypt, iv, plain.data(), plainSize, out)) {
        out.resize(oldSize);
        return false;
    }
    return true;
}

bool openSealedData(const uint8_t* blob, size_t length, std::vector<uint8_t>& out) {
    // Together the first two tests demand at least 16 bytes, so one whole cipher block exists and
    // the trailer read below stays inside out.
    if (length < 12 || length % 8 != 0 || length - kIvSize > 0xFFFFFFFFu) return false;
    const size_t oldSize = out.size();
    const uint32_t cipherSize = static_cast<uint32_t>(length - kIvSize);
    if (!sealCipherCore(Blowfish::kDecrypt, blob, blob + kIvSize, cipherSize, out)) return false;
    const uint8_t* trailer = out.data() + out.size() - 4;
    // With 16 cipher bytes, lengths 5 to 16 pass; with 8, the subtraction wraps to 4294967292 and
    // no length passes.
    const uint32_t stored = trailer[0] | (trailer[1] << 8) | (trailer[2] << 16) | (static_cast<uint32_t>(trailer[3]) << 24);
    // S - 12 < L <= S on 32-bit values: below 12 cipher bytes nothing opens.
    if (cipherSize - 12u < stored && stored <= cipherSize) {
        out.resize(oldSize + stored);
        return true;
    }
    out.resize(oldSize);
    return false;
}
