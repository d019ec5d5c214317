/*
 * Damages one file in place. Removal takes its own early path; the other two kinds load the whole
 * file into memory, change the bytes there and write them back over the same path. The generator
 * restarts from its seed on each call, so the inverted positions depend only on the file's size.
 */
#include "tests/support/DamagedFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace testsupport {

namespace {

// One byte in this many is inverted by kFlipBytes.
constexpr size_t kFlipSpacing = 16;
// A small fixed generator picks the byte within each stretch, so the same
// file is always damaged the same way and header fields are hit as often as
// the body.
constexpr uint32_t kFlipSeed = 0x2545F491u;

// An xorshift step: a state of zero would stay zero, so the seed must be nonzero.
uint32_t nextPick(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

void flipBytes(std::vector<uint8_t>& bytes) {
    uint32_t state = kFlipSeed;
    // A 40-byte file has stretches of 16, 16 and 8 bytes, with one byte inverted in each; the
    // shortened last stretch keeps the index inside the file.
    for (size_t start = 0; start < bytes.size(); start += kFlipSpacing) {
        const size_t stretch = std::min(kFlipSpacing, bytes.size() - start);
        bytes[start + nextPick(state) % stretch] ^= 0xFFu;
    }
}

}  // namespace

const char* damageName(Damage damage) {
    switch (damage) {
        case Damage::kCutShort:
            return "cut short";
        case Damage::kFlipBytes:
            return "bytes flipped";
        case Damage::kRemove:
            return "missing";
    }
    return "damaged";
}

bool damageFile(const std::string& folder, const std::string& relative, Damage damage, std::string* error) {
    const std::filesystem::path path = folder + relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error != nullptr) *error = "no file " + path.string() + " to damage";
        return false;
    }
    if (damage == Damage::kRemove) {
        if (std::filesystem::remove(path, ec)) return true;
        if (error != nullptr) *error = "cannot remove " + path.string();
        return false;
    }
    std::vector<uint8_t> bytes;
    {
        // The inner scope closes the reader before the same path is truncated for writing.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Halving rounds down, so 5 bytes become 2; an empty file stays empty with either damage.
    if (damage == Damage::kCutShort) bytes.resize(bytes.size() / 2);
    else flipBytes(bytes);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) return true;
    if (error != nullptr) *error = "cannot write " + path.string();
    return false;
}

}  // namespace testsupport
