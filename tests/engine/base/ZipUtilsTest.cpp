/*
 * Checks the inflate functions of ZipUtils against data that zlib itself has compressed. Generated
 * bytes are deflated by the helpers, then inflated whole, damaged first, or held to an output
 * limit. Success gives the length and a buffer the caller releases with std::free; failure gives
 * -1 and a null buffer.
 */
#include "engine/base/ZipUtils.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <vector>

using cocos2d::ZipUtils;

namespace {

std::vector<unsigned char> deflateBytes(const std::vector<unsigned char>& raw) {
    // compressBound gives the worst-case size; compress then overwrites len with the real one,
    // which the resize trims to.
    uLongf len = compressBound(raw.size());
    std::vector<unsigned char> out(len);
    EXPECT_EQ(compress(out.data(), &len, raw.data(), raw.size()), Z_OK);
    out.resize(len);
    return out;
}

std::vector<unsigned char> pattern(size_t n) {
    std::vector<unsigned char> v(n);
    // The shifted term changes every 32 bytes, so the sequence does not simply repeat after 256.
    // For i = 40: 280 ^ 1 = 281, and the cast keeps 25.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>((i * 7) ^ (i >> 5));
    return v;
}

}  // namespace

TEST(ZipUtilsTest, InflatesGoodStreams) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{1000}, size_t{700000}}) {
        const auto raw = pattern(n);
        const auto z = deflateBytes(raw);
        unsigned char* out = nullptr;
        ssize_t len = ZipUtils::inflateMemory(z.data(), static_cast<ssize_t>(z.size()), &out);
        ASSERT_EQ(len, static_cast<ssize_t>(n));
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(std::equal(raw.begin(), raw.end(), out));
        std::free(out);
    }
}

TEST(ZipUtilsTest, DamagedStreamsFail) {
    const auto raw = pattern(5000);
    const auto z = deflateBytes(raw);
    std::vector<std::vector<unsigned char>> bad;
    bad.emplace_back(z.begin(), z.begin() + static_cast<long>(z.size() / 2));  // truncated
    bad.emplace_back(z.begin(), z.end() - 1);                                  // checksum cut
    auto flipped = z;
    flipped[z.size() / 2] ^= 0x55;
    bad.push_back(flipped);
    auto header = z;
    header[0] = 0x12;  // not a zlib header
    bad.push_back(header);
    bad.push_back({0x78});
    for (const auto& b : bad) {
        // Starts as a non-null dummy, so the null check below proves the call itself cleared it.
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(ZipUtils::inflateMemory(b.data(), static_cast<ssize_t>(b.size()), &out), -1);
        EXPECT_EQ(out, nullptr);
    }
    unsigned char* out = nullptr;
    EXPECT_EQ(ZipUtils::inflateMemory(nullptr, 10, &out), -1);
}

TEST(ZipUtilsTest, HintBoundLimitsOutput) {
    const auto raw = pattern(4096);
    const auto z = deflateBytes(raw);
    unsigned char* out = nullptr;
    // Exactly at the bound: accepted.
    EXPECT_EQ(ZipUtils::inflateMemoryWithHint(z.data(), static_cast<ssize_t>(z.size()), &out, 4096, 4096), 4096);
    std::free(out);
    // One byte under: refused.
    EXPECT_EQ(ZipUtils::inflateMemoryWithHint(z.data(), static_cast<ssize_t>(z.size()), &out, 100, 4095), -1);
    // out still held the address freed above, so null here shows that the refused call reset it.
    EXPECT_EQ(out, nullptr);
}
