/*
 * Packs members into one archive in memory. Each member is compressed, appended and passed through
 * descrambleArchiveData with a seed that depends on its offset, while a table of entries and a
 * list of names grow beside the archive. Table and names together become the last block, and the
 * 16-byte header that points to it is filled in at the end. The caller's out is assigned only on
 * success.
 */
#include "core/files/ArchiveWriter.h"

#include <zlib.h>

#include <algorithm>

#include "core/files/OstrelResource.h"

namespace {

// Writes little-endian over bytes that already exist, so out must reach at least at + 4.
void putU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

std::vector<uint8_t> makeSizedBlock(const uint8_t* data, size_t length) {
    // The worst-case size serves as the buffer's capacity; compress2 replaces it with the length
    // actually written, to which the block is then cut.
    uLongf bound = compressBound(static_cast<uLong>(length));
    std::vector<uint8_t> block(4 + bound);
    const uint32_t n = static_cast<uint32_t>(length);
    block[0] = static_cast<uint8_t>(n >> 24);
    block[1] = static_cast<uint8_t>(n >> 16);
    block[2] = static_cast<uint8_t>(n >> 8);
    block[3] = static_cast<uint8_t>(n);
    // An empty vector's data() may be null, so a zero-length block gets a valid address instead.
    static const Bytef kNothing = 0;
    compress2(block.data() + 4, &bound, length ? data : &kNothing, static_cast<uLong>(length), Z_BEST_COMPRESSION);
    block.resize(4 + bound);
    return block;
}

bool buildArchive(std::vector<ArchiveMember> members, const ProgramKeys& keys, std::vector<uint8_t>& out,
                  std::string* error) {
    // Sorting also brings equal names together, so comparing each with its predecessor finds every
    // duplicate.
    std::sort(members.begin(), members.end(),
              [](const ArchiveMember& a, const ArchiveMember& b) { return a.name < b.name; });  // byte-wise, unsigned
    for (size_t i = 0; i < members.size(); ++i) {
        const std::string& name = members[i].name;
        if (name.empty()) return fail(error, "empty member name");
        if (name.find('\0') != std::string::npos) return fail(error, "member name holds a NUL byte");
        if (i > 0 && name == members[i - 1].name) return fail(error, "member name given twice: " + name);
        if (members[i].data.size() > OstrelResource::kMaxInflatedSize) return fail(error, "member too large: " + name);
    }

    // Room for the header, which makes 16 the offset of the first block.
    std::vector<uint8_t> archive(16, 0);
    std::vector<uint8_t> entries(4 + 12 * members.size(), 0);
    std::vector<uint8_t> names;
    putU32(entries, 0, static_cast<uint32_t>(members.size()));
    // The seed includes the block's offset, so a block is appended first and must not move
    // afterwards.
    auto place = [&](const std::vector<uint8_t>& block) -> uint64_t {
        const uint64_t offset = archive.size();
        archive.insert(archive.end(), block.begin(), block.end());
        descrambleArchiveData(archive.data() + offset, block.size(), keys.archiveSeed + static_cast<uint32_t>(offset),
                              keys.archiveMultiplier, keys.archiveIncrement);
        return offset;
    };
    for (size_t i = 0; i < members.size(); ++i) {
        const std::vector<uint8_t> block = makeSizedBlock(members[i].data.data(), members[i].data.size());
        const uint64_t offset = place(block);
        if (archive.size() > 0xFFFFFFFFu) return fail(error, "archive past 4 GiB");
        // Name offsets count from the start of the index block, so entries must keep its size
        // until the loop ends. With two members it is 4 + 24 = 28 bytes: the first name starts at
        // 28 and, if that is "a.bin" with its NUL, the second at 34.
        putU32(entries, 4 + 12 * i, static_cast<uint32_t>(entries.size() + names.size()));
        putU32(entries, 8 + 12 * i, static_cast<uint32_t>(offset));
        putU32(entries, 12 + 12 * i, static_cast<uint32_t>(block.size()));
        names.insert(names.end(), members[i].name.begin(), members[i].name.end());
        names.push_back(0);
    }
    entries.insert(entries.end(), names.begin(), names.end());
    const std::vector<uint8_t> indexBlock = makeSizedBlock(entries.data(), entries.size());
    const uint64_t indexOffset = place(indexBlock);
    if (archive.size() > 0xFFFFFFFFu) return fail(error, "archive past 4 GiB");

    const uint8_t magic[4] = {'A', 'R', 'C', '1'};
    std::copy(magic, magic + 4, archive.begin());
    putU32(archive, 4, static_cast<uint32_t>(archive.size()));
    putU32(archive, 8, static_cast<uint32_t>(indexOffset));
    putU32(archive, 12, static_cast<uint32_t>(indexBlock.size()));
    // Comes after the last header field is written; the header sits at offset 0, so its seed is
    // archiveSeed alone.
    descrambleArchiveData(archive.data(), 16, keys.archiveSeed, keys.archiveMultiplier, keys.archiveIncrement);
    out = std::move(archive);
    return true;
}
