/*
 * Checks the block cipher by itself first, then the sealed blobs and the key set that sealing
 * uses. The cipher tests compare raw blocks and chained buffers with published results, decrypting
 * as well as encrypting. The blob tests pass generated payloads through sealData and
 * openSealedData, then cut or alter the bytes in between and look at both the return value and the
 * output vector. Sealing and opening read the current ProgramKeys, which the whole process shares,
 * so the test that swaps them has to put the saved set back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/save/Blowfish.h"
#include "core/save/ProgramKeys.h"
#include "core/save/SealedData.h"

namespace {

// Reads two digits at a time. The loop condition i + 1 < size drops a lone last digit, and
// std::stoi throws on a pair that does not start with a hex digit.
std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Since 37 is odd, 256 successive bytes are all different before the run repeats, so a shifted or
// swapped block shows up in a comparison. Byte 0 is 11, and byte 7 is 270 cut to 14.
std::vector<uint8_t> pattern(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    return bytes;
}

TEST(BlowfishTest, PublishedBlockVectors) {
    const struct { const char* key; const char* plain; const char* cipher; } vectors[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.key);
        const auto key = fromHex(v.key), plain = fromHex(v.plain), cipher = fromHex(v.cipher);
        Blowfish bf;
        bf.setKey(key.data(), key.size());
        uint8_t out[8];
        bf.cryptBlock(Blowfish::kEncrypt, plain.data(), out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + 8), cipher);
        // Input and output are the same buffer here, so cryptBlock must have read the whole block
        // before it writes over it.
        bf.cryptBlock(Blowfish::kDecrypt, out, out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + 8), plain);
    }
}

TEST(BlowfishTest, PublishedCbcVectorAndLengthCheck) {
    const auto key = fromHex("0123456789ABCDEFF0E1D2C3B4A59687");
    // The text has 28 characters, so the last four bytes stay zero and fill the fourth 8-byte
    // block.
    std::vector<uint8_t> data(32, 0);
    const std::string text = "7654321 Now is the time for ";
    std::copy(text.begin(), text.end(), data.begin());
    Blowfish bf;
    bf.setKey(key.data(), key.size());
    auto iv = fromHex("FEDCBA9876543210");
    std::vector<uint8_t> out(32);
    ASSERT_EQ(bf.cryptCbc(Blowfish::kEncrypt, 32, iv.data(), data.data(), out.data()), 0);
    EXPECT_EQ(out, fromHex("6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC"));
    // The vector is built afresh so that decryption starts from the same eight bytes, whatever the
    // first call left in the buffer.
    iv = fromHex("FEDCBA9876543210");
    std::vector<uint8_t> back(32);
    ASSERT_EQ(bf.cryptCbc(Blowfish::kDecrypt, 32, iv.data(), out.data(), back.data()), 0);
    EXPECT_EQ(back, data);
    // 20 is two blocks and a half. The call reports kBadLength for it rather than padding the data
    // itself.
    EXPECT_EQ(bf.cryptCbc(Blowfish::kEncrypt, 20, iv.data(), data.data(), out.data()), Blowfish::kBadLength);
}

TEST(SealedDataTest, PayloadLengthsSealAndOpen) {
    // The sizes follow 8 + (payload + 4 rounded up to a multiple of 8): 12 gives 8 + 16 = 24, 13
    // gives 8 + 24 = 32. Payloads of up to four bytes do seal, but their 16-byte blobs are refused
    // on opening, so a caller must not count on getting such a short payload back.
    const struct { size_t payload; size_t sealed; bool opens; } cases[] = {
        {0, 16, false}, {1, 16, false}, {4, 16, false}, {5, 24, true}, {12, 24, true},
        {13, 32, true}, {27, 40, true}, {28, 40, true}, {29, 48, true}, {8192, 8208, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        const auto payload = pattern(c.payload);
        std::vector<uint8_t> blob = {0xAA};  // sealing appends
        ASSERT_TRUE(sealData(payload.data(), payload.size(), blob));
        // The 1 is the byte already in the vector. The blob proper starts behind it, which is why
        // opening uses data() + 1.
        ASSERT_EQ(blob.size(), 1 + c.sealed);
        std::vector<uint8_t> opened;
        EXPECT_EQ(openSealedData(blob.data() + 1, c.sealed, opened), c.opens);
        if (c.opens) EXPECT_EQ(opened, payload);
        else EXPECT_TRUE(opened.empty());
    }
}

TEST(SealedDataTest, SealingTwiceGivesDifferentBlobsThatBothOpen) {
    const auto payload = pattern(100);
    std::vector<uint8_t> first, second, a, b;
    ASSERT_TRUE(sealData(payload.data(), payload.size(), first));
    ASSERT_TRUE(sealData(payload.data(), payload.size(), second));
    // Equal payloads under equal keys must still give different bytes. Opening receives nothing
    // but the blob, so it has to cope with that difference unaided.
    EXPECT_NE(first, second);
    ASSERT_TRUE(openSealedData(first.data(), first.size(), a));
    ASSERT_TRUE(openSealedData(second.data(), second.size(), b));
    EXPECT_EQ(a, payload);
    EXPECT_EQ(b, payload);
}

TEST(SealedDataTest, DamagedBlobsAreRejectedWithoutTouchingTheOutput) {
    // 40 payload bytes make a blob of 8 + 48 = 56 bytes, the size that the offsets below rely on.
    const auto payload = pattern(40);
    std::vector<uint8_t> blob;
    ASSERT_TRUE(sealData(payload.data(), payload.size(), blob));
    const std::vector<uint8_t> before = {1, 2, 3};

    std::vector<uint8_t> out = before;
    EXPECT_FALSE(openSealedData(blob.data(), blob.size() - 1, out));  // one byte cut off
    EXPECT_EQ(out, before);
    // 20 is not a multiple of eight, 8 is too short to hold any payload, and a null pointer with
    // length 0 must be turned down as well.
    EXPECT_FALSE(openSealedData(blob.data(), 20, out));
    EXPECT_FALSE(openSealedData(blob.data(), 8, out));
    EXPECT_FALSE(openSealedData(nullptr, 0, out));
    EXPECT_EQ(out, before);

    // Damage to the last cipher block scrambles the stored length.
    std::vector<uint8_t> tampered = blob;
    // Index 53 lies in the last block, bytes 48 to 55.
    tampered[tampered.size() - 3] ^= 0x40;
    EXPECT_FALSE(openSealedData(tampered.data(), tampered.size(), out));
    EXPECT_EQ(out, before);

    // Damage to the first block garbles only the payload: no integrity check,
    // the length still fits, so it opens to the right length.
    tampered = blob;
    // Byte 9 lies in the block of bytes 8 to 15, well ahead of the block with the length.
    tampered[9] ^= 0x01;
    std::vector<uint8_t> garbled;
    ASSERT_TRUE(openSealedData(tampered.data(), tampered.size(), garbled));
    EXPECT_EQ(garbled.size(), payload.size());
    EXPECT_NE(garbled, payload);

    // Opening appends after what the vector held.
    out = before;
    ASSERT_TRUE(openSealedData(blob.data(), blob.size(), out));
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 3), before);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 3, out.end()), payload);
}

TEST(SealedDataTest, OtherKeysCannotOpenAndKeysFileOverridesTheDefaults) {
    const auto payload = pattern(64);
    std::vector<uint8_t> blob;
    ASSERT_TRUE(sealData(payload.data(), payload.size(), blob));

    const ProgramKeys saved = programKeys();
    // Starts as a copy because parsing only replaces the keys that the text names: archiveSeed is
    // not in it and has to keep its value.
    ProgramKeys other = saved;
    std::string error;
    // The text also covers what the parser puts up with: a # line, an empty line, an optional 0x,
    // and spaces or none around the equals sign. Byte pairs are stored in the order written.
    ASSERT_TRUE(parseProgramKeys("# test keys\nseal_key = 0x0011223344556677\n\nseal_iv_mask=8899AABBCCDDEEFF\n", other, &error)) << error;
    EXPECT_EQ(other.sealKey[1], 0x11);
    EXPECT_EQ(other.sealIvMask[7], 0xFF);
    EXPECT_EQ(other.archiveSeed, saved.archiveSeed);
    // From here until the saved keys are back there are only EXPECT checks. An ASSERT that failed
    // would leave the test early, with the other keys still set for the tests after it.
    setProgramKeys(other);
    std::vector<uint8_t> opened;
    // With a wrong key the decrypted length is arbitrary and may happen to fit, so a successful
    // open is allowed as long as the payload differs.
    const bool opensWithOtherKey = openSealedData(blob.data(), blob.size(), opened) && opened == payload;
    EXPECT_FALSE(opensWithOtherKey);
    setProgramKeys(saved);
    // Opening appends, so bytes left by the attempt with the other keys would spoil the comparison
    // below.
    opened.clear();
    EXPECT_TRUE(openSealedData(blob.data(), blob.size(), opened));
    EXPECT_EQ(opened, payload);
}

TEST(SealedDataTest, KeysFileErrorsNameTheLineButNotItsText) {
    const struct { const char* text; int line; } bad[] = {
        {"seal_key = 00112233", 1},
        {"seal_key = 001122334455667G", 1},
        {"\narchive_seed = 1234567", 2},
        {"archive_seed 12345678", 1},
        {"secret = 00", 1},
    };
    for (const auto& b : bad) {
        ProgramKeys keys = ProgramKeys::defaults();
        std::string error;
        EXPECT_FALSE(parseProgramKeys(b.text, keys, &error)) << b.text;
        // Comparing the whole message also proves that nothing of the rejected line is repeated in
        // it.
        EXPECT_EQ(error, "keys: line " + std::to_string(b.line) + " not understood");
        // The first two texts aim at this key, so a value taken over halfway would show here.
        EXPECT_EQ(keys.sealKey, ProgramKeys::defaults().sealKey);
    }
    ProgramKeys keys = ProgramKeys::defaults();
    // The error pointer may be left out, and the last line needs no line break. Numbers are read
    // with the highest digit first.
    ASSERT_TRUE(parseProgramKeys("archive_seed=DEADBEEF\narchive_multiplier = 00010DCD\narchive_increment = 00000001", keys));
    EXPECT_EQ(keys.archiveSeed, 0xDEADBEEFu);
    EXPECT_EQ(keys.archiveMultiplier, 0x10DCDu);
    EXPECT_EQ(keys.archiveIncrement, 1u);
}

}  // namespace
